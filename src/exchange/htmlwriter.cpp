/*
 * Writes the page front to back through put(), so what is once written is not changed later. The
 * order is head, list of titles, articles, closing tags, and each step first makes sure that the
 * one before it is done: start() and endList() keep flags and may be called again without effect.
 * All listTitle() calls must come before the first writeCard(), because the list is not opened
 * again once it has ended. Several steps drop the result of put(), so finish() also asks failure()
 * before it reports success.
 */
#include "exchange/htmlwriter.h"

#include "exchange/cardtexts.h"
#include "exchange/exportdevice.h"
#include "exchange/exportfile.h"
#include "exchange/richhtml.h"
#include "pictures/divisionlayout.h"
#include "platform/privatefile.h"

#include <QFileInfo>
#include <QTextDocument>
#include <QUrl>

namespace mirvano {

namespace {
// The class names must stay those that writeCard() gives its elements: kortti-ala, kuva and lahde.
const char pageStyle[] = "body{font-family:sans-serif;margin:2em auto;max-width:60em;padding:0 1em}"
                         "p{margin:0}"
                         "nav ol{columns:2}"
                         "article{border-top:1px solid #999;margin-top:2em;padding-top:.5em}"
                         ".kortti-ala{display:flex;gap:1%;align-items:flex-start}"
                         ".kuva{margin:0}"
                         ".kuva img{max-width:100%;height:auto}"
                         ".lahde{margin-top:1em;color:#444}";

// A share of 0.5 gives "50.0%". QString::number() ignores the locale, so the decimal mark is the
// point CSS needs, not the Finnish comma.
QString percent(qreal share)
{
    return QString::number(share * 100, 'f', 1) + QLatin1Char('%');
}

QString untitled()
{
    return QStringLiteral("(ei otsikkoa)");
}
} // namespace

HtmlWriter::HtmlWriter(ExportFile& file, QString target, QString documentTitle)
    : m_file(file), m_target(std::move(target)), m_documentTitle(std::move(documentTitle))
{}

// Both the link in the list and the id of the article come from here, so they always match: 7
// gives "kortti-7". Two cards with the same number would share one anchor.
QString HtmlWriter::anchor(int number)
{
    return QStringLiteral("kortti-%1").arg(number);
}

bool HtmlWriter::put(const QString& html)
{
    // The count compared is of UTF-8 bytes, not of characters: "ä" is two bytes. A short write
    // counts as a failure.
    const QByteArray bytes = html.toUtf8();
    return m_file.device().write(bytes) == bytes.size() ||
           fail(QStringLiteral("Tiedostoa ei voitu kirjoittaa."));
}

void HtmlWriter::start()
{
    if (m_started)
        return;
    m_started = true;
    const QString title = RichHtml::escaped(m_documentTitle);
    // Title and style go in with one arg() call, so a title that itself contains "%2" stays as it
    // is instead of receiving the style sheet.
    put(QStringLiteral("<!DOCTYPE html>\n<html lang=\"fi\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                       "<title>%1</title>\n<style>%2</style>\n</head>\n<body>\n<h1>%1</h1>\n")
            .arg(title, QLatin1String(pageStyle)));
}

void HtmlWriter::listTitle(int number, const QString& title)
{
    start();
    if (!m_listOpen) {
        m_listOpen = true;
        put(QStringLiteral("<nav>\n<ol>\n"));
    }
    put(QStringLiteral("<li><a href=\"#%1\">%2</a></li>\n")
            .arg(anchor(number), RichHtml::escaped(title.isEmpty() ? untitled() : title)));
}

void HtmlWriter::endList()
{
    start();
    if (m_listEnded)
        return;
    m_listEnded = true;
    if (m_listOpen)
        put(QStringLiteral("</ol>\n</nav>\n"));
}

std::optional<QString> HtmlWriter::copyPicture(const ExportedCard& card, const QString& file)
{
    QString reason;
    const std::optional<QString> folder = m_file.picturesFolder(&reason);
    if (!folder) {
        fail(reason);
        return std::nullopt;
    }
    // The card's number keeps pictures of the same name apart.
    const QString name = QStringLiteral("%1_%2").arg(card.number).arg(QFileInfo(file).fileName());
    if (!PrivateFile::copy(file, *folder + QLatin1Char('/') + name, &reason)) {
        fail(QStringLiteral("Kuvaa %1 ei voitu kopioida. %2").arg(file, reason));
        return std::nullopt;
    }
    // The two names are encoded apart so that the slash between them stays a separator; "2_oma
    // kuva.png" becomes "2_oma%20kuva.png". The encoded form is pure ASCII, which makes
    // fromLatin1() enough.
    return QString::fromLatin1(QUrl::toPercentEncoding(ExportFile::picturesFolderName(m_target)) + '/' +
                               QUrl::toPercentEncoding(name));
}

// Gathers the whole article in one string and writes it last, so when the picture cannot be copied
// the card fails before any part of its article is in the page.
bool HtmlWriter::writeCard(const ExportedCard& card)
{
    endList();
    QTextDocument title;
    CardTexts::readRich(card.title, title);
    QTextDocument text;
    CardTexts::readRich(card.text, text);
    QTextDocument source;
    CardTexts::readRich(card.source, source);

    QString html = QStringLiteral("<article id=\"%1\">\n<h2>%2</h2>\n")
                       .arg(anchor(card.number),
                            title.isEmpty() ? RichHtml::escaped(untitled()) : RichHtml::inlineText(title));
    const QString body = RichHtml::paragraphs(text);
    const QString file = CardTexts::pictureFile(card);
    QString picture;
    if (!file.isEmpty()) {
        const std::optional<QString> link = copyPicture(card, file);
        if (!link)
            return false;
        picture = QStringLiteral("<img src=\"%1\" alt=\"%2\">")
                      .arg(RichHtml::escaped(*link), RichHtml::escaped(QFileInfo(file).fileName()));
    }
    // An empty result equals none of the divisions compared below, so such a card falls to the
    // last branch: text first, then the picture if there is one.
    const std::optional<PictureDivision> division = PictureDivisionCode::parse(card.division);
    if (!picture.isEmpty() && (division == PictureDivision::Half || division == PictureDivision::Third)) {
        // Side by side in the shares of the card's own window.
        const CardPictureLayout layout = DivisionLayout::forDivision(*division);
        // Held as qreal so that the divisions below keep their fractions.
        const qreal whole = DivisionLayout::fullTextWidth;
        html +=
            QStringLiteral("<div class=\"kortti-ala\">\n<div class=\"teksti\" style=\"width:%1\">\n%2</div>\n"
                           "<figure class=\"kuva\" style=\"width:%3\">%4</figure>\n</div>\n")
                .arg(percent(layout.textWidth / whole), body, percent(layout.pictureArea.width() / whole),
                     picture);
    } else if (!picture.isEmpty() && division == PictureDivision::Whole) {
        // The picture takes the card's place; its text follows, so nothing is lost.
        html += QStringLiteral("<figure class=\"kuva\">%1</figure>\n<div class=\"teksti\">\n%2</div>\n")
                    .arg(picture, body);
    } else {
        html += QStringLiteral("<div class=\"teksti\">\n%1</div>\n").arg(body);
        if (!picture.isEmpty())
            html += QStringLiteral("<figure class=\"kuva\">%1</figure>\n").arg(picture);
    }
    if (!source.isEmpty())
        html += QStringLiteral("<div class=\"lahde\">\n%1</div>\n").arg(RichHtml::paragraphs(source));
    html += QStringLiteral("</article>\n");
    return put(html);
}

bool HtmlWriter::finish()
{
    endList();
    // The end tags are attempted even after an earlier failure; put() stands first in the
    // condition.
    return put(QStringLiteral("</body>\n</html>\n")) && failure().isEmpty();
}

} // namespace mirvano
