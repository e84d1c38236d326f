// Spell checking while typing: the time from a key press in the middle of a card of 1 MB of Finnish
// prose (some words misspelt) until the box has repainted, with checking on and off; the time to show
// a card of 4 MB with no checker, checking off and checking on (until what is in view is judged); and
// Voikko's own rate of spell checks and analyses.
// Goals: a key with checking on within 1.2x of off and under 16 ms; the 4 MB card shown with checking on
// no more than 10 % slower than without a checker.
#include "benchtools.h"
#include "editing/richtextbox.h"
#include "language/checkedwords.h"
#include "language/spellchecker.h"
#include "language/spellunderline.h"
#include "language/voikko.h"
#include "rtf/rtf.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextBlock>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace mirvano;

namespace {

const char* const words[] = {
    "kortisto",    "kirjastossa", "kirjoitti",  "ihmiset",        "talvella",   "järven",       "rannalla",
    "vanha",       "mökki",       "jossa",      "isoisä",         "kalasti",    "kesäisin",     "puolukoita",
    "metsästä",    "poimittiin",  "syksyllä",   "sauna",          "lämpeni",    "lauantaina",   "naapurit",
    "tulivat",     "kahville",    "keskustelu", "kääntyi",        "sääntöihin", "joita",        "kunta",
    "päätti",      "kokouksessa", "opettaja",   "kertoi",         "lapsille",   "tarinoita",    "sodasta",
    "pakolaisina", "saapuneista", "perheistä",  "joiden",         "kohtalot",   "jäivät",       "mieleen",
    "koulun",      "käytävällä",  "riippui",    "kartta",         "Suomesta",   "kaupungeista", "joilla",
    "oli",         "omat",        "vaakunansa", "lääkäri",        "neuvoi",     "liikkumaan",   "ulkona",
    "hyvä",        "päivä",       "työ",        "kirjastokortti", "käsissä",    "kädessään",    "juoksimme"};

// A word with two neighbouring letters swapped, as a typing slip makes.
QString misspelt(QString word, QRandomGenerator& random)
{
    if (word.size() < 4)
        return word;
    const qsizetype at = 1 + random.bounded(int(word.size()) - 2);
    std::swap(word[at], word[at - 1]);
    return word;
}

QString prose(qsizetype chars)
{
    QRandomGenerator random(7);
    QString text;
    text.reserve(chars + 100);
    int inParagraph = 0;
    while (text.size() < chars) {
        QString word = QString::fromUtf8(words[random.bounded(int(std::size(words)))]);
        // About one word in twenty is misspelt, in many ways, so the card has many distinct words.
        if (random.bounded(20) == 0)
            word = misspelt(word, random);
        text += word;
        if (++inParagraph % 12 == 0)
            text += QStringLiteral(". ");
        else
            text += u' ';
        if (inParagraph >= 90) {
            text += u'\n';
            inParagraph = 0;
        }
    }
    return text;
}

void settle(SpellUnderline* underline)
{
    do
        QApplication::processEvents();
    while (underline && underline->hasPendingWords());
}

// The box of the main window's text, with or without a checker.
struct Box {
    RichTextBox box;
    SpellUnderline* underline = nullptr;

    Box(SpellChecker* checker, bool on)
    {
        box.resize(542, 193);
        if (checker) {
            underline = new SpellUnderline(box, *checker);
            underline->setActive(on);
        }
        box.show();
        QApplication::processEvents();
    }
};

// Milliseconds from showing the card until it is painted and what is in view is judged.
double showMs(Box& target, const QByteArray& rtf)
{
    target.box.showValue(QStringLiteral("{\\rtf1 }"));
    settle(target.underline);
    QElapsedTimer timer;
    timer.start();
    target.box.showValue(QString::fromLatin1(rtf));
    target.box.repaint();
    settle(target.underline);
    target.box.repaint();
    return double(timer.nsecsElapsed()) / 1e6;
}

struct Keys {
    double median = 0;
    double worst = 0;
};

// Types keys letters into the middle of the card, each followed by the repaint and the checking it
// causes; the milliseconds of each key.
Keys typeKeys(Box& target, const QByteArray& rtf, int keys)
{
    target.box.setLocked(false);
    target.box.showValue(QString::fromLatin1(rtf));
    QTextCursor middle(target.box.document()->findBlock(target.box.document()->characterCount() / 2));
    target.box.setTextCursor(middle);
    target.box.ensureCursorVisible();
    target.box.setFocus();
    settle(target.underline);
    target.box.repaint();
    QList<double> times;
    const QString typed = QStringLiteral("kirjstoissa on hyvä ");
    for (int i = 0; i < keys; ++i) {
        const QChar c = typed[i % typed.size()];
        const int key = c == u' ' ? Qt::Key_Space : Qt::Key_A;
        QElapsedTimer timer;
        timer.start();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&target.box, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&target.box, &release);
        settle(target.underline);
        target.box.repaint();
        times.append(double(timer.nsecsElapsed()) / 1e6);
    }
    return {bench::median(times), *std::max_element(times.begin(), times.end())};
}

// Spell checks and analyses a second on this thread, each word new to the checker.
void voikkoRates(int count)
{
    QRandomGenerator random(3);
    QStringList forms;
    for (int i = 0; i < count; ++i)
        forms << misspelt(QString::fromUtf8(words[random.bounded(int(std::size(words)))]), random) +
                     QString(QChar(u'a' + i % 26)) + QString(QChar(u'a' + i / 26 % 26));
    Voikko voikko;
    QElapsedTimer timer;
    timer.start();
    for (const QString& form : std::as_const(forms))
        static_cast<void>(voikko.spells(form));
    const double spellMs = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    for (const QString& form : std::as_const(forms))
        static_cast<void>(voikko.spells(form));
    const double keptMs = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    qsizetype readings = 0;
    for (int i = 0; i < count; ++i)
        readings += voikko.analyse(QString::fromUtf8(words[i % std::size(words)])).size();
    const double analyseMs = double(timer.nsecsElapsed()) / 1e6;
    std::printf(
        "Voikko on one thread: %.0f spell checks/s, %.0f kept verdicts/s, %.0f analyses/s (%lld readings)\n",
        count / spellMs * 1000, count / keptMs * 1000, count / analyseMs * 1000,
        static_cast<long long>(readings));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir folder;
    SpellChecker checker(folder.filePath("sanasto.txt"));
    if (!checker.isAvailable())
        bench::failBench("bench_spelling", qPrintable(checker.unavailableReason()));

    const bool smoke = bench::smokePass();
    const int scale = smoke ? 64 : 1;
    const QByteArray oneMb = rtf::fromPlainText(prose(1024 * 1024 / scale).toUtf8());
    const QByteArray fourMb = rtf::fromPlainText(prose(4 * 1024 * 1024 / scale).toUtf8());
    const int keys = smoke ? 5 : 200;
    const int runs = bench::runsToTake(5);

    voikkoRates(smoke ? 500 : 50000);

    std::printf("\nTyping into a 1 MB card (%d keys; ms from the key to the repaint)\n", keys);
    std::printf("%-20s %10s %10s\n", "checking", "median", "worst");
    Keys off;
    Keys on;
    {
        Box box(&checker, false);
        off = typeKeys(box, oneMb, keys);
    }
    {
        Box box(&checker, true);
        on = typeKeys(box, oneMb, keys);
    }
    std::printf("%-20s %10.3f %10.3f\n", "off", off.median, off.worst);
    std::printf("%-20s %10.3f %10.3f\n", "on", on.median, on.worst);
    std::printf("on / off: %.2fx (goal: 1.2x at most, and under 16 ms a key)\n", on.median / off.median);

    std::printf("\nShowing a 4 MB card (median of %d; ms until painted and what is in view judged)\n", runs);
    const auto medianShow = [&](SpellChecker* with, bool active) {
        Box box(with, active);
        QList<double> times;
        for (int i = 0; i < runs; ++i)
            times.append(showMs(box, fourMb));
        return bench::median(times);
    };
    const double without = medianShow(nullptr, false);
    const double checkingOff = medianShow(&checker, false);
    // A checker of its own, so no verdict is kept from before.
    QTemporaryDir freshFolder;
    SpellChecker fresh(freshFolder.filePath("sanasto.txt"));
    const double checkingOn = medianShow(&fresh, true);
    std::printf("%-20s %10.2f\n", "no checker", without);
    std::printf("%-20s %10.2f\n", "checking off", checkingOff);
    std::printf("%-20s %10.2f\n", "checking on", checkingOn);
    std::printf("on / no checker: %.2fx (goal: 1.1x at most)\n", checkingOn / without);
    return 0;
}
