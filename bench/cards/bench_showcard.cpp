// Showing hostile fields: the time to show a card whose text box holds a 400 KB unbroken word,
// a 4 MB body of prose, a field with a 200,000-font table or 200,000 run formats, or whose title
// is 10 MB of prose in one paragraph or in many, each as a ratio to an ordinary card,
// and the RTF reader on a font table bomb and a run format bomb.
// Goal: each card shown in under 0.5 s; each bomb read in under 0.2 s.
#include "benchtools.h"
#include "editing/richtextbox.h"
#include "rtf/rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace mirvano;

namespace {

// Plain text as 7-bit RTF with one font and a few paragraphs marks, as the boxes store it.
QByteArray rtfOf(const QString& text)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
    for (const QChar c : text) {
        if (c == u'\n')
            rtf += "\\par\n";
        else if (c.unicode() < 0x80)
            rtf += c.toLatin1();
        else
            rtf += "\\u" + QByteArray::number(qint16(c.unicode())) + '?';
    }
    return rtf + '}';
}

QString prose(qsizetype chars, qsizetype paragraph)
{
    const QString words = QStringLiteral("kortisto ja tietokanta ovat hyv\u00e4 p\u00e4iv\u00e4 ty\u00f6 ");
    QString text;
    text.reserve(chars + words.size());
    while (text.size() < chars) {
        text += words;
        if (paragraph > 0 && text.size() % paragraph < words.size())
            text += u'\n';
    }
    return text;
}

QByteArray fontBomb(int fonts)
{
    QByteArray rtf = "{\\rtf1{\\fonttbl";
    for (int i = 0; i < fonts; ++i)
        rtf += "{\\f" + QByteArray::number(i) + " Fontti" + QByteArray::number(i) + ";}";
    return rtf + "}\\f7 teksti}";
}

// Each run a format of its own: 1000 sizes times 200 colours.
QByteArray formatBomb(int formats)
{
    QByteArray rtf = "{\\rtf1{\\colortbl;";
    for (int i = 0; i < 200; ++i)
        rtf += "\\red" + QByteArray::number(i) + "\\green0\\blue0;";
    rtf += "}";
    for (int i = 0; i < formats; ++i)
        rtf += "\\fs" + QByteArray::number(2 + i % 1000) + "\\cf" + QByteArray::number(1 + i / 1000 % 200) +
               " x";
    return rtf + "}";
}

struct Timing {
    double shown = 0;   // until the box is painted with the card
    double laidOut = 0; // until the whole document is laid out (done in steps, between events)
};

double bestOf(int runs, const std::function<double()>& once)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i)
        best = std::min(best, once());
    return best;
}

Timing showCard(RichTextBox& box, const QByteArray& rtf, int runs)
{
    // Milliseconds from an empty box to the card shown and painted; with wholeLayout, until the
    // whole document is laid out too.
    const auto timeShowing = [&](bool wholeLayout) {
        box.showValue(QStringLiteral("{\\rtf1 }"));
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        box.showValue(QString::fromLatin1(rtf));
        box.repaint();
        if (wholeLayout)
            static_cast<void>(box.document()->documentLayout()->documentSize());
        return double(timer.nsecsElapsed()) / 1e6;
    };
    Timing timing;
    timing.shown = bestOf(runs, [&] { return timeShowing(false); });
    timing.laidOut = bestOf(runs, [&] { return timeShowing(true); });
    return timing;
}

double readMs(const QByteArray& rtf, bool document)
{
    return bestOf(3, [&] {
        QElapsedTimer timer;
        timer.start();
        if (document) {
            QTextDocument target;
            static_cast<void>(rtf::read(rtf, target));
        } else {
            static_cast<void>(rtf::plainText(rtf));
        }
        return double(timer.nsecsElapsed()) / 1e6;
    });
}

// What Qt alone needs for the run format bomb's document: its 200,000 one-character runs
// inserted through a cursor, each with a format of its own or all with one format.
double qtRunsMs(int runs, bool formatEach)
{
    QList<QTextCharFormat> formats;
    for (int i = 0; i < (formatEach ? runs : 1); ++i) {
        QTextCharFormat format;
        format.setFontPointSize(1 + i % 1000);
        format.setForeground(QColor(i / 1000 % 200, 0, 0));
        formats.append(format);
    }
    return bestOf(3, [&] {
        QElapsedTimer timer;
        timer.start();
        QTextDocument target;
        target.setUndoRedoEnabled(false);
        QTextCursor cursor(&target);
        cursor.beginEditBlock();
        const QString x = QStringLiteral("x");
        for (int i = 0; i < runs; ++i)
            cursor.insertText(x, formats.at(formatEach ? i : 0));
        cursor.endEditBlock();
        return double(timer.nsecsElapsed()) / 1e6;
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The text box of the main window: 8130 x 2895 twips.
    RichTextBox box;
    box.resize(542, 193);
    box.show();
    QApplication::processEvents();

    // A short pass shows inputs this many times smaller.
    const int scale = bench::smokePass() ? 64 : 1;
    const QByteArray ordinary = rtfOf(prose(3000, 600));
    const QByteArray longWord =
        rtfOf(QStringLiteral("alku ") + QString(400 * 1024 / scale, QLatin1Char('g')));
    const QByteArray bigBody = rtfOf(prose(4 * 1024 * 1024 / scale, 2000));
    const int bomb = 200000 / scale;
    const QByteArray fonts = fontBomb(bomb);
    const QByteArray formats = formatBomb(bomb);

    std::printf("Showing a card in the text box (best of runs; ms)\n");
    std::printf("%-28s %10s %10s %12s %10s\n", "field", "RTF KB", "shown", "laid out", "ratio");
    const Timing base = showCard(box, ordinary, 9);
    const auto rowIn = [&](RichTextBox& target, const char* name, const QByteArray& rtf, int runs) {
        const Timing t = showCard(target, rtf, runs);
        std::printf("%-28s %10.0f %10.2f %12.2f %9.1fx\n", name, double(rtf.size()) / 1024, t.shown,
                    t.laidOut, t.shown / base.shown);
        return t.shown;
    };
    const auto row = [&](const char* name, const QByteArray& rtf, int runs) {
        return rowIn(box, name, rtf, runs);
    };
    row("ordinary card", ordinary, 9);
    double worst = 0;
    worst = std::max(worst, row("400 KB unbroken word", longWord, 3));
    worst = std::max(worst, row("4 MB body of prose", bigBody, 3));
    worst = std::max(worst, row("200,000-font field", fonts, 3));
    worst = std::max(worst, row("200,000 run formats", formats, 3));
    // The title box: one line high, without scroll bars.
    RichTextBox title;
    title.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    title.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    title.resize(520, 22);
    title.show();
    worst = std::max(
        worst, rowIn(title, "10 MB title, one paragraph", rtfOf(prose(10 * 1024 * 1024 / scale, 0)), 1));
    worst = std::max(worst, rowIn(title, "10 MB title, 2,000-char lines",
                                  rtfOf(prose(10 * 1024 * 1024 / scale, 2000)), 1));
    std::printf("(ratio: shown time over the ordinary card's; the rest of a long document is laid out\n"
                " in steps between events, so the window answers meanwhile)\n");
    std::printf("goal: every card shown in under 500 ms: %s\n\n", worst < 500 ? "met" : "NOT MET");

    std::printf("Reading RTF bombs (best of 3; ms)\n");
    std::printf("%-28s %10s %12s %12s\n", "input", "RTF KB", "plainText", "read");
    double slowest = 0;
    for (const auto& [name, rtf] :
         {std::pair{"200,000 fonts", fonts}, std::pair{"200,000 run formats", formats}}) {
        const double plain = readMs(rtf, false);
        const double read = readMs(rtf, true);
        slowest = std::max({slowest, plain, read});
        std::printf("%-28s %10.0f %12.2f %12.2f\n", name, double(rtf.size()) / 1024, plain, read);
    }
    std::printf("goal: each bomb read in under 200 ms: %s\n", slowest < 200 ? "met" : "NOT MET");
    std::printf("Qt's own share of the run format bomb: 200,000 one-character runs inserted with\n"
                " QTextCursor, %.2f ms with a format each, %.2f ms all of one format\n",
                qtRunsMs(bomb, true), qtRunsMs(bomb, false));
    return 0;
}
