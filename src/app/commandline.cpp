/*
 * Turns the program's arguments into one CommandLine value, prints the help and the version, and
 * decides who carries out the rest. runProgram() hands the words after the program's name to
 * parse(), which matches them against two tables, one of actions and one of names for a
 * conversion, and fills the value from left to right. Checks that need the whole line wait for
 * finish(), after the loop. A wrong line comes back as the Error action with its message, so
 * runProgram() can choose what to do from the action alone.
 */
#include "app/commandline.h"

#include "app/toolmessages.h"
#include "exchange/exportformat.h"
#include "import/importformat.h"
#include "jet/jetconvertcommand.h"
#include "platform/systempath.h"
#include "search/searchcommands.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <span>

namespace mirvano {

namespace {
// A row of the action table. parse() finds it by name; takeValues() uses the count, which is three
// for --export and --import: a format, a source and a target.
struct Option {
    const char* name;
    CommandLine::Action action;
    // How many arguments follow it: none, a file, or a word and a file.
    int values;
};

// Help and Version take no values because parse() returns as soon as it meets them. A new action
// whose values are not a file, or a word and a file, also needs its own list in takeValues().
const Option options[] = {
    {"--help", CommandLine::Action::Help, 0},
    {"--version", CommandLine::Action::Version, 0},
    {"--rtf-to-text", CommandLine::Action::RtfToText, 1},
    {"--text-to-rtf", CommandLine::Action::TextToRtf, 1},
    {"--list", CommandLine::Action::List, 1},
    {"--search", CommandLine::Action::Search, 2},
    {"--convert", CommandLine::Action::Convert, 2},
    {"--export", CommandLine::Action::Export, 3},
    {"--import", CommandLine::Action::Import, 3},
};

// The options that name the table and columns a conversion takes.
struct MappingOption {
    const char* name;
    // The field it names; -1 for the table.
    int field;
};

const MappingOption mappingOptions[] = {
    {"--table", -1},
    {"--title", JetCardMapping::Title},
    {"--text", JetCardMapping::Text},
    {"--source", JetCardMapping::Source},
};

// The pointer is to a row of the constant table, so it stays valid; nullptr means the word is not
// one of these options.
const MappingOption* findMappingOption(const QString& name)
{
    for (const MappingOption& option : mappingOptions) {
        if (name == QLatin1String(option.name))
            return &option;
    }
    return nullptr;
}

// With --convert or --import, --text names a column; otherwise it is the switch of --search.
bool converting(const QStringList& arguments)
{
    // The whole line is searched before parsing starts, so --text means a column even when it
    // stands before --convert. Words after "--" are names and do not count: with "--" first, no
    // words are searched.
    const qsizetype end = arguments.indexOf(QLatin1String("--"));
    const QStringList options = arguments.mid(0, end < 0 ? arguments.size() : end);
    return options.contains(QLatin1String("--convert")) || options.contains(QLatin1String("--import"));
}

const Option* findOption(const QString& name)
{
    for (const Option& option : options) {
        if (name == QLatin1String(option.name))
            return &option;
    }
    return nullptr;
}

// The way back from an action to its option, for the message about two actions: List gives --list.
// Run and Error have no row and give an empty string.
QString actionName(CommandLine::Action action)
{
    for (const Option& option : options) {
        if (option.action == action)
            return QLatin1String(option.name);
    }
    return QString();
}

// What was read so far stays in the line beside the error.
CommandLine failed(CommandLine line, const QString& error)
{
    line.action = CommandLine::Action::Error;
    line.error = error;
    return line;
}

// A mapping option at arguments[i] and its value, which i moves past: false for any other
// argument. A missing value is kept in line.error for finish().
bool takeMappingOption(CommandLine& line, const QStringList& arguments, int& i, bool conversion)
{
    const QString& arg = arguments[i];
    const MappingOption* mapping = findMappingOption(arg);
    // Without a conversion --text is left for parse() to read as a switch. The other mapping
    // options are still taken here with their values, so that finish() can report them as
    // misplaced.
    if (!mapping || (!conversion && arg == QLatin1String("--text")))
        return false;
    line.mappingNamed = true;
    if (i + 1 >= arguments.size()) {
        if (line.error.isEmpty())
            line.error = QStringLiteral("Valitsin %1 tarvitsee arvon.").arg(arg);
        // True although the value is missing: the option was recognised, and false would send
        // parse() on to read it as a switch or an action.
        return true;
    }
    // The value is taken as it stands, even if it begins with a dash. With the option at 3 it is
    // read from 4, and the loop in parse() goes on at 5.
    const QString& value = arguments[++i];
    if (mapping->field < 0)
        line.mapping.table = value;
    else
        line.mapping.name(JetCardMapping::Field(mapping->field), value);
    return true;
}

// The values that follow a tool's option at arguments[i]; false when they run out.
bool takeValues(CommandLine& line, const Option& option, const QStringList& arguments, int& i)
{
    QString* const toolValues[] = {&line.word, &line.file};
    QString* const convertValues[] = {&line.file, &line.target};
    // Export and import both take a format, a source and a target.
    QString* const formatValues[] = {&line.format, &line.file, &line.target};
    // Taking from the end fits both smaller shapes: one value leaves the file, two give the word
    // and the file. Export and import ask for 3, more than this array holds, so std::min keeps
    // last() within bounds until their own list replaces it.
    std::span<QString* const> values = std::span<QString* const>(toolValues).last(std::min(option.values, 2));
    if (option.action == CommandLine::Action::Convert)
        values = convertValues;
    else if (option.action == CommandLine::Action::Export || option.action == CommandLine::Action::Import)
        values = formatValues;
    // Values are stored as they are read, so --export with a single word after it keeps the format
    // and then answers false.
    for (QString* value : values) {
        if (i + 1 >= arguments.size())
            return false;
        *value = arguments[++i];
    }
    return true;
}

// The checks that need every argument read.
CommandLine finish(CommandLine line, const QStringList& positional)
{
    // Tested first, so a missing value is reported even when its option is also out of place.
    if (!line.error.isEmpty())
        return failed(line, line.error);
    if (line.mappingNamed && line.action != CommandLine::Action::Convert &&
        line.action != CommandLine::Action::Import)
        return failed(line, QStringLiteral("Valitsimet --table, --title, --text ja --source kuuluvat "
                                           "valitsimen --convert kanssa."));
    if (line.action == CommandLine::Action::Import && line.mapping.table != JetCardMapping().table)
        return failed(line, QStringLiteral("Valitsin --table kuuluu valitsimen --convert kanssa."));
    // The flag is set when --text is read without a conversion; in a conversion the word was taken
    // as a column name and the flag stays false.
    if (line.searchTexts && line.action != CommandLine::Action::Search)
        return failed(line, QStringLiteral("Valitsin --text kuuluu valitsimen --search kanssa."));
    if (line.searchForms && line.action != CommandLine::Action::Search)
        return failed(line, QStringLiteral("Valitsin --forms kuuluu valitsimen --search kanssa."));
    // A word of blanks counts as missing. The trimming is for the test and leaves the stored word
    // unchanged.
    if (line.action == CommandLine::Action::Search && line.word.trimmed().isEmpty())
        return failed(line, QStringLiteral("Hakusana puuttuu: valitsin --search tarvitsee sanan."));
    // An unquoted name such as my cards.crf arrives as two words and is joined with one space.
    // With no words the name is empty, which is allowed.
    if (line.action == CommandLine::Action::Run) {
        // The whole command-line text names the card file, spaces included.
        line.cardFile = positional.join(QLatin1Char(' '));
    } else if (!positional.isEmpty()) {
        // A tool has already taken its files in takeValues(), so a word left over is an error, and
        // the first one is named.
        return failed(line, QStringLiteral("Ylimääräinen argumentti: %1").arg(positional.constFirst()));
    }
    return line;
}
} // namespace

// The order of the tests matters: "--" and -h, then names, mapping options, the search switches
// and last the action table, where a word not found is an error. The action stays Run until an
// action option is met, which is how a second one is noticed.
CommandLine CommandLine::parse(const QStringList& arguments)
{
    CommandLine line;
    QStringList positional;
    const bool conversion = converting(arguments);
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (arg == QLatin1String("--")) {
            positional += arguments.mid(i + 1);
            break;
        }
        if (arg == QLatin1String("-h")) {
            line.action = Action::Help;
            return line;
        }
        // "-" alone is a name; other words that begin with a dash are options (a file whose name
        // begins with one comes after "--").
        if (!arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-")) {
            positional << arg;
            continue;
        }
        // Must come before the --text test below, since in a conversion the same word carries a
        // value.
        if (takeMappingOption(line, arguments, i, conversion))
            continue;
        if (arg == QLatin1String("--text")) {
            line.searchTexts = true;
            continue;
        }
        if (arg == QLatin1String("--forms")) {
            line.searchForms = true;
            continue;
        }
        const Option* option = findOption(arg);
        if (!option)
            return failed(line, QStringLiteral("Tuntematon valitsin: %1").arg(arg));
        // These win over an action read earlier and skip finish(): --list a.crf --help shows the
        // help. An error further left has already returned.
        if (option->action == Action::Help || option->action == Action::Version) {
            line.action = option->action;
            return line;
        }
        // Stops before the second action can overwrite the first one's values, as in --list a.crf
        // --convert b c.
        if (line.action != Action::Run)
            return failed(
                line,
                QStringLiteral("Vain yksi toiminto kerrallaan: %1 ja %2.").arg(actionName(line.action), arg));
        line.action = option->action;
        if (!takeValues(line, *option, arguments, i))
            return failed(line, QStringLiteral("Valitsin %1 tarvitsee arvon.").arg(arg));
    }
    return finish(line, positional);
}

QString usageText()
{
    // The number fills %1 first. The two-argument arg() then fills %2 and %3 in one pass, so a
    // percent sign in the first list is not taken for a place.
    return QStringLiteral(
               "Käyttö: mirvano [VALITSIN]... [KORTISTO]\n"
               "Mirvano - kortisto-ohjelma. Avaa KORTISTOn, kun se annetaan.\n"
               "\n"
               "  --list KORTISTO              tulostaa korttien otsikot taulukon järjestyksessä\n"
               "  --search SANA KORTISTO [--text] [--forms]\n"
               "                               tulostaa sanan osumat otsikoista (tai teksteistä):\n"
               "                               kortin numero, kohta ja otsikko, jonka yli\n"
               "                               %1 merkin osa korvataan merkillä …; --forms\n"
               "                               etsii sanan kaikki taivutusmuodot\n"
               "  --convert VANHA UUSI [--table T] [--title S] [--text S] [--source S]\n"
               "                               muuntaa Jet-tietokannan (Access) VANHA uudeksi\n"
               "                               kortistoksi UUSI, joka ei saa olla olemassa; oletus\n"
               "                               on taulukko tietoa ja sarakkeet Sana, Tietoa ja\n"
               "                               Tietolähde\n"
               "  --export MUOTO KORTISTO KOHDE\n"
               "                               vie KORTISTOn kaikki kortit uuteen tiedostoon KOHDE,\n"
               "                               joka ei saa olla olemassa\n"
               "                               (MUOTO: %2)\n"
               "  --import MUOTO LÄHDE UUSI [--title S] [--text S] [--source S]\n"
               "                               tuo LÄHTEEN kortit uuteen kortistoon UUSI, joka ei\n"
               "                               saa olla olemassa; CSV-tiedostosta otetaan\n"
               "                               otsikkorivin sarakkeet Otsikko, Teksti ja Lähde tai\n"
               "                               nimetyt sarakkeet, muuten kolme ensimmäistä\n"
               "                               (MUOTO: %3)\n"
               "  --rtf-to-text TIEDOSTO       tulostaa RTF-tiedoston pelkkänä tekstinä\n"
               "  --text-to-rtf TIEDOSTO       tulostaa tekstitiedoston RTF-muodossa\n"
               "  -h, --help                   näyttää tämän ohjeen\n"
               "  --version                    näyttää version\n"
               "  --                           päättää valitsimet\n"
               "\n"
               "Paluuarvo: 0 onnistui, 1 tulosteen kirjoittaminen epäonnistui,\n"
               "2 virheellinen komento tai tiedosto, joka ei kelpaa (muunnoksessa ja tuonnissa\n"
               "1: uutta kortistoa ei voitu kirjoittaa).\n")
        .arg(searchTitleLength)
        .arg(ExportFormats::names(), ImportFormats::names());
}

namespace {
// 0 when the text reached the stream, else 1 after a message on standard error.
int printLine(FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    const bool written =
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size());
    // Bytes may still sit in the stream's buffer after fwrite, so a full disk can show up at the
    // flush. The flush runs even after a short write.
    if (std::fflush(stream) == 0 && written)
        return 0;
    // The test ends the recursion: a failure on standard error itself is not reported again.
    if (stream != stderr)
        printLine(stderr, QStringLiteral("mirvano: tulostetta ei voitu kirjoittaa.\n"));
    return 1;
}
} // namespace

int runProgram(int argc, char* argv[], const std::function<int(const CommandLine&)>& needsGui)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << SystemPath::fromBytes(argv[i]);
    const CommandLine line = CommandLine::parse(arguments);
    switch (line.action) {
    case CommandLine::Action::Help:
        return printLine(stdout, usageText());
    case CommandLine::Action::Version:
        return printLine(stdout, QStringLiteral("mirvano %1\n").arg(QLatin1String(MIRVANO_VERSION)));
    case CommandLine::Action::Error:
        printLine(stderr, QStringLiteral("mirvano: %1\n\n%2").arg(line.error, usageText()));
        // The code is 2 whether or not the message could be written.
        return 2;
    case CommandLine::Action::Run:
        return needsGui(line);
    default:
        break;
    }
    // Comes before both ways a tool can run, here or through needsGui(). Opening the window has
    // already returned above without it.
    ToolMessages::install();
    if (line.action != CommandLine::Action::Convert)
        return needsGui(line);
    // The conversion's rich texts are made in its child: the command itself needs no fonts.
    const QCoreApplication app(argc, argv);
    // app lives until the conversion returns, and it refers to argc and argv, which outlive it as
    // this function's parameters.
    return convertCommand(line.file, line.target, line.mapping);
}

} // namespace mirvano
