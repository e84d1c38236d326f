// The window's walks set against the command line's walks of the same file, side by side: a
// search press that finds nothing (titles, texts) from the search box of the main window against
// `mirvano --search`, and "Lista korteista" against `mirvano --list`, on card files of 1,000,
// 10,000 and 100,000 cards. Goal: the window costs no more than 1.15x the command line.
#include "app/mainwindow.h"
#include "benchtools.h"
#include "cards/cardsession.h"
#include "platform/prompts.h"
#include "search/cardlistcommand.h"
#include "search/searchcommands.h"
#include "search/searchcontroller.h"
#include "settings/settingsstore.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace mirvano;
using namespace mirvano::bench;

namespace {

// Occurs in no generated card.
const QString missingWord = QStringLiteral("qxzqxz");

[[noreturn]] void fail(const char* what)
{
    failBench("bench_windowwalk", what);
}

// Answers every question at once, as a user who presses Enter would; windows close unseen.
class ImmediatePrompts final : public Prompts {
public:
    PromptAnswer message(const QString&, const QString&, PromptIcon, PromptButtons, PromptDefault) override
    {
        ++messages;
        return PromptAnswer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    std::optional<QString> openFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<QColor> chooseColour(const QColor&) override { return std::nullopt; }
    std::optional<FontChoice> chooseFont(const FontChoice&) override { return std::nullopt; }
    int exec(QDialog&) override { return 0; }
    int messages = 0;
};

// A command line's exit status: anything but 0 ends the benchmark.
void succeeded(int status, const char* what)
{
    if (status != 0)
        fail(what);
}

// Median processor milliseconds of the window's walk and the command line's, taking turns.
// Processor time, not the wall clock: it is what the walk costs whatever else the machine does.
struct SideBySide {
    double window = 0;
    double command = 0;
};

SideBySide medianMs(int runs, const std::function<void()>& window, const std::function<void()>& command)
{
    const QList<Time> times = medianTimesInTurn(runs, {window, command});
    return {times.at(0).cpu, times.at(1).cpu};
}

void printRow(const char* what, int cards, double window, double commandLine)
{
    std::printf("%-22s %7d %11.1f %11.1f %6.2f %s\n", what, cards, window, commandLine, window / commandLine,
                window <= 1.15 * commandLine ? "met" : "MISSED");
}

} // namespace

int main(int argc, char* argv[])
{
    // The program folder and settings of this run only.
    QTemporaryDir home;
    qputenv("MIRVANO_HOME", home.filePath(QStringLiteral("ohjelma")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("asetukset")).toUtf8());
    QApplication app(argc, argv);
    ImmediatePrompts prompts;
    SettingsStore settings;
    MainWindow window(prompts, settings);
    window.show();

    std::printf("%-22s %7s %11s %11s %6s\n", "walk", "cards", "window cpu", "command cpu", "ratio");
    for (const int size : sizesToRun({1000, 10000, 100000})) {
        const QString path = generatedCardFile(size, "bench_windowwalk");
        if (!window.session().open(path))
            fail("the window cannot open the generated card file");
        // Small files walk in milliseconds: more runs, so that the median stands still.
        const int runs = runsToTake(size >= 100000 ? 7 : size >= 10000 ? 15 : 41);
        auto* word = window.findChild<QComboBox*>(QStringLiteral("Combo1"));
        auto* titles = window.findChild<QCheckBox*>(QStringLiteral("Option1"));
        auto* texts = window.findChild<QCheckBox*>(QStringLiteral("option2"));
        if (!word || !titles || !texts)
            fail("the search box is missing");
        word->setEditText(missingWord);
        QString printed;
        QTextStream out(&printed);
        QTextStream err(stderr);
        for (const bool inTexts : {false, true}) {
            titles->setChecked(!inTexts);
            texts->setChecked(inTexts);
            const int before = prompts.messages;
            const SideBySide search = medianMs(
                runs, [&] { window.search().searchNext(); },
                [&] {
                    succeeded(searchCommand(missingWord, path, inTexts, out, err),
                              "the command-line search failed");
                });
            if (prompts.messages == before)
                fail("the window's search did not end");
            printRow(inTexts ? "search press, texts" : "search press, titles", size, search.window,
                     search.command);
        }
        const SideBySide list = medianMs(
            runs, [&] { window.cardList().run(); },
            [&] {
                printed.clear();
                succeeded(listCommand(path, out, err), "the command-line list failed");
            });
        printRow("card list", size, list.window, list.command);
    }
    window.session().close();
    return 0;
}
