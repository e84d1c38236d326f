// Every benchmark compiles this file in (an interface source of mirvano_bench_common), so each one,
// whether run by scripts/bench.sh, by hand or as a short pass among the tests, works in a home of its
// own from before main: the backups, recovery files and settings of the program it drives never reach
// the user's folders. Cached card files stay in the build tree, where CardFileGenerator keeps them.
#include "isolatedenvironment.h"

namespace {
const mirvano::test::IsolatedEnvironment benchHome("bench");
} // namespace
