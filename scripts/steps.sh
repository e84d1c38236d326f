# shellcheck shell=bash
# Sourced by the scripts that run a check in steps: step NAME COMMAND... runs the command between
# lines naming the step and its time, keeps the time for step_times and returns its status.
step_times=()
step() {
  local name="$1"
  shift
  echo "== $name"
  local start=$SECONDS status=0
  "$@" || status=$?
  step_times+=("$name: $((SECONDS - start)) s")
  echo "== $name: $((SECONDS - start)) s"
  return "$status"
}

# Every step's time once more, and the whole run's.
print_step_times() {
  echo "== step times"
  printf '  %s\n' "${step_times[@]}" "total: $SECONDS s"
}
