#include "app/commandline.h"

#include "app/startup.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>

namespace mirvano {

CommandLine CommandLine::parse(const QStringList& arguments)
{
    CommandLine line;
    QStringList positional;
    bool optionsEnded = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (optionsEnded || !arg.startsWith(QLatin1String("--"))) {
            positional << arg;
            continue;
        }
        auto takeValue = [&](QString* out) {
            if (i + 1 >= arguments.size()) {
                line.action = Action::Error;
                line.error = QStringLiteral("Valitsin %1 tarvitsee arvon.").arg(arg);
                return false;
            }
            *out = arguments[++i];
            return true;
        };
        if (arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (arg == QLatin1String("--help")) {
            line.action = Action::Help;
            return line;
        } else if (arg == QLatin1String("--version")) {
            line.action = Action::Version;
            return line;
        } else if (arg == QLatin1String("--rtf-to-text")) {
            line.action = Action::RtfToText;
            if (!takeValue(&line.file))
                return line;
        } else if (arg == QLatin1String("--text-to-rtf")) {
            line.action = Action::TextToRtf;
            if (!takeValue(&line.file))
                return line;
        } else if (arg == QLatin1String("--list")) {
            line.action = Action::List;
            if (!takeValue(&line.file))
                return line;
        } else if (arg == QLatin1String("--search")) {
            line.action = Action::Search;
            if (!takeValue(&line.word) || !takeValue(&line.file))
                return line;
        } else if (arg == QLatin1String("--text")) {
            line.searchTexts = true;
        } else {
            line.action = Action::Error;
            line.error = QStringLiteral("Tuntematon valitsin: %1").arg(arg);
            return line;
        }
    }
    if (line.searchTexts && line.action != Action::Search) {
        line.action = Action::Error;
        line.error = QStringLiteral("Valitsin --text kuuluu valitsimen --search kanssa.");
        return line;
    }
    if (line.action == Action::Run) {
        // The whole command-line text names the card file, spaces included.
        line.cardFile = positional.join(QLatin1Char(' '));
    } else if (!positional.isEmpty()) {
        line.action = Action::Error;
        line.error = QStringLiteral("Ylimääräinen argumentti: %1").arg(positional.constFirst());
    }
    return line;
}

QString usageText()
{
    return QStringLiteral("Käyttö: mirvano [VALITSIN]... [KORTISTO]\n"
                          "Mirvano - kortisto-ohjelma. Avaa KORTISTOn, kun se annetaan.\n"
                          "\n"
                          "  --list KORTISTO              tulostaa korttien otsikot taulukon järjestyksessä\n"
                          "  --search SANA KORTISTO [--text]\n"
                          "                               tulostaa sanan osumat otsikoista (tai teksteistä)\n"
                          "  --rtf-to-text TIEDOSTO       tulostaa RTF-tiedoston pelkkänä tekstinä\n"
                          "  --text-to-rtf TIEDOSTO       tulostaa tekstitiedoston RTF-muodossa\n"
                          "  --help                       näyttää tämän ohjeen\n"
                          "  --version                    näyttää version\n"
                          "  --                           päättää valitsimet\n");
}

namespace {
int printLine(FILE* stream, const QString& text)
{
    QTextStream out(stream);
    out << text;
    return 0;
}
} // namespace

int runProgram(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine line = CommandLine::parse(arguments);
    switch (line.action) {
    case CommandLine::Action::Help:
        return printLine(stdout, usageText());
    case CommandLine::Action::Version:
        return printLine(stdout, QStringLiteral("mirvano %1\n").arg(QLatin1String(MIRVANO_VERSION)));
    case CommandLine::Action::Error:
        printLine(stderr, QStringLiteral("mirvano: %1\n%2\n")
                              .arg(line.error, QStringLiteral("Katso ohje: mirvano --help")));
        return 2;
    case CommandLine::Action::RtfToText:
    case CommandLine::Action::TextToRtf:
    case CommandLine::Action::List:
    case CommandLine::Action::Search:
        return runTool(argc, argv, line);
    case CommandLine::Action::Run:
        break;
    }
    return runWindow(argc, argv, line.cardFile);
}

} // namespace mirvano
