#include "language/spellunderline.h"

#include "language/changedparagraphs.h"
#include "language/spellchecker.h"

#include <QEvent>
#include <QFontMetrics>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace mirvano {

namespace {
// A change larger than this is judged as it comes into view, not at once.
constexpr int mostCharactersAtOnce = 50'000;

// A block is judged for the text it has while its user state holds its revision.
bool isJudged(const QTextBlock& block)
{
    return block.userState() == block.revision();
}

// The first and the last paragraph in the box's view.
std::pair<QTextBlock, QTextBlock> blocksInView(const QTextEdit& box)
{
    // Points inside the document's margin: a point in the margin finds no line, and while the layout
    // is still being made it can then name any paragraph.
    const int margin = int(box.document()->documentMargin()) + 1;
    const QRect view = box.viewport()->rect().adjusted(margin, margin, -margin, -margin);
    QTextBlock first = box.cursorForPosition(view.topLeft()).block();
    QTextBlock last = box.cursorForPosition(view.bottomRight()).block();
    if (first.blockNumber() > last.blockNumber())
        std::swap(first, last);
    return {first, last};
}

} // namespace

SpellUnderline::SpellUnderline(QTextEdit& box, SpellChecker& checker)
    : QObject(&box), m_box(box), m_checker(checker)
{
    m_misspelt.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    m_misspelt.setUnderlineColor(Qt::red);
    m_box.viewport()->installEventFilter(this);
    follow(m_box.document());
    connect(&m_checker, &SpellChecker::wordsAccepted, this, &SpellUnderline::recheckUnderlined);
    connect(&m_box, &QTextEdit::textChanged, this, &SpellUnderline::textChanged);
}

void SpellUnderline::textChanged()
{
    // Typing changes the document followed. A document put in place is announced before the box
    // lays it out at its width: its beginning, where it shows, is judged now and so laid out once
    // with its underline, while a paragraph underlined after the layout costs a walk of all of it.
    if (m_box.document() == m_document)
        return;
    follow(m_box.document());
    if (!m_active)
        return;
    const QFontMetrics metrics(m_document->defaultFont());
    const QSize view = m_box.viewport()->size();
    const int lineCharacters = std::max(1, view.width() / std::max(1, metrics.averageCharWidth()));
    // Twice the lines the view holds in the default font, for text in smaller ones.
    const int lines = 2 * (view.height() / std::max(1, metrics.lineSpacing()) + 1);
    int newWords = NewWordsPerPass;
    int linesJudged = 0;
    for (QTextBlock block = m_document->begin(); block.isValid() && linesJudged < lines;
         block = block.next()) {
        linesJudged += block.length() / lineCharacters + 1;
        if (!underline(block, newWords, nullptr))
            return;
    }
}

void SpellUnderline::follow(QTextDocument* document)
{
    if (m_document == document)
        return;
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = document;
    connect(document, &QTextDocument::contentsChange, this, &SpellUnderline::contentsChanged);
}

void SpellUnderline::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    follow(m_box.document());
    if (active)
        scheduleCheck();
    else
        clearAll();
}

bool SpellUnderline::eventFilter(QObject* watched, QEvent* event)
{
    // Whatever comes into view, a new text the box was given included, is judged after it shows.
    if (event->type() == QEvent::Paint && m_active)
        scheduleCheck();
    return QObject::eventFilter(watched, event);
}

void SpellUnderline::scheduleCheck()
{
    if (m_checkScheduled)
        return;
    m_checkScheduled = true;
    QTimer::singleShot(0, this, &SpellUnderline::checkInView);
}

void SpellUnderline::contentsChanged(int position, int /*removed*/, int added)
{
    if (!m_active || !m_document)
        return;
    // Judged now, before the layout takes the change, so the paragraph is laid out once.
    int newWords = NewWordsPerPass;
    int characters = 0;
    ChangedParagraphs changed(*m_document);
    for (QTextBlock block = m_document->findBlock(position);
         block.isValid() && block.position() <= position + added; block = block.next()) {
        characters += block.length();
        if (characters > mostCharactersAtOnce || !underline(block, newWords, &changed)) {
            scheduleCheck();
            return;
        }
    }
}

void SpellUnderline::checkInView()
{
    m_checkScheduled = false;
    follow(m_box.document());
    if (!m_active)
        return;
    const auto [first, last] = blocksInView(m_box);
    int newWords = NewWordsPerPass;
    ChangedParagraphs changed(*m_document);
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        if (!isJudged(block) && !underline(block, newWords, &changed)) {
            scheduleCheck();
            return;
        }
        if (block == last)
            return;
    }
}

bool SpellUnderline::hasPendingWords() const
{
    if (m_checkScheduled)
        return true;
    if (!m_active)
        return false;
    const auto [first, last] = blocksInView(m_box);
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        if (!isJudged(block))
            return true;
        if (block == last)
            break;
    }
    return false;
}

bool SpellUnderline::underline(const QTextBlock& block, int& newWords, ChangedParagraphs* changed)
{
    const QString text = block.text();
    QTextLayout* layout = block.layout();
    // Formats of others (an input method's text being composed) stay.
    QList<QTextLayout::FormatRange> ranges;
    for (const QTextLayout::FormatRange& range : layout->formats()) {
        if (range.format != m_misspelt)
            ranges.append(range);
    }
    bool whole = true;
    if (m_active) {
        for (const CheckedWords::Word& found : CheckedWords::in(text)) {
            const QString word = text.sliced(found.start, found.length);
            std::optional<bool> misspelt = m_checker.knownMisspelt(word);
            if (!misspelt && newWords > 0) {
                --newWords;
                misspelt = m_checker.isMisspelt(word);
            }
            if (!misspelt)
                whole = false;
            else if (*misspelt)
                ranges.append({int(found.start), int(found.length), m_misspelt});
        }
    }
    if (ranges != layout->formats()) {
        layout->setFormats(ranges);
        if (changed)
            changed->add(block);
    }
    QTextBlock judged = block;
    judged.setUserState(whole && m_active ? block.revision() : -1);
    return whole;
}

void SpellUnderline::clearAll()
{
    if (!m_document)
        return;
    int none = 0;
    ChangedParagraphs changed(*m_document);
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        if (block.layout()->formats().isEmpty())
            block.setUserState(-1);
        else
            underline(block, none, &changed);
    }
}

void SpellUnderline::recheckUnderlined()
{
    if (!m_document || !m_active)
        return;
    // Only accepted words change their verdict: the paragraphs with none underlined stand.
    ChangedParagraphs changed(*m_document);
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        if (block.layout()->formats().isEmpty())
            continue;
        int newWords = NewWordsPerPass;
        underline(block, newWords, &changed);
    }
}

std::optional<CheckedWords::Word> SpellUnderline::misspeltWordAt(int position) const
{
    if (!m_document || m_box.document() != m_document)
        return std::nullopt;
    const QTextBlock block = m_document->findBlock(position);
    if (!block.isValid())
        return std::nullopt;
    const int inBlock = position - block.position();
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
        if (range.format == m_misspelt && range.start <= inBlock && inBlock <= range.start + range.length)
            return CheckedWords::Word{block.position() + range.start, range.length};
    }
    return std::nullopt;
}

} // namespace mirvano
