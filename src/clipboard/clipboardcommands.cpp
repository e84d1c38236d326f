/*
 * Carries out the copy, cut and paste commands on the shown card. Copying a title or body text
 * fills both the system clipboard and the card store, while copying a whole card fills the store
 * alone. The two pastes into the card read only the store; the selection commands use only the
 * system clipboard and the focused box. Commands that change the card first call ensureEditMode()
 * and stop when it returns false.
 */
#include "clipboard/clipboardcommands.h"

#include "cards/cardsession.h"
#include "clipboard/richtextjoin.h"
#include "editing/cardediting.h"
#include "editing/cardview.h"
#include "editing/copiedtext.h"
#include "editing/longparagraph.h"
#include "editing/richtextbox.h"
#include "platform/prompts.h"
#include "rtf/rtf.h"
#include "ui/commandregistry.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QMimeData>
#include <QTextDocumentFragment>

namespace mirvano {

namespace {
QString selectedCharacters(const RichTextBox* box)
{
    // toPlainText() gives line feeds between paragraphs, where the cursor's selectedText() would
    // give Unicode paragraph separators.
    return box->textCursor().selection().toPlainText();
}
} // namespace

// The session is the QObject parent and so deletes this object. The parts are kept as references,
// so each must live as long as the commands can be triggered.
ClipboardCommands::ClipboardCommands(const Parts& parts)
    : QObject(&parts.session), m_parts(parts), m_largestText(rtf::MaxReadSize)
{
    connectCommands();
    // Ctrl+V and drops reach a box without passing through the commands.
    for (RichTextBox* box : parts.cardView.boxes()) {
        connect(box, &RichTextBox::pasteRefused, this, &ClipboardCommands::refusePaste);
        connect(box, &RichTextBox::pasteParagraphRefused, this, &ClipboardCommands::refuseParagraph);
    }
}

void ClipboardCommands::refusePaste(qsizetype characters)
{
    sayRefused(QStringLiteral("Liitettävä teksti on liian pitkä (%1 merkkiä).\n"
                              "Korttiin voi liittää kerralla enintään %2 merkkiä."),
               characters, RichTextBox::MaxPastedCharacters);
}

void ClipboardCommands::refuseParagraph(qsizetype characters)
{
    sayRefused(QStringLiteral("Liitettävässä tekstissä on liian pitkä kappale (%1 merkkiä).\n"
                              "Kappaleessa voi olla enintään %2 merkkiä."),
               characters, LongParagraph::MaxShownLength);
}

void ClipboardCommands::sayRefused(const QString& text, qsizetype characters, qsizetype limit)
{
    // The numbers are written the Finnish way whatever the system's locale. The text must have %1
    // for the count and %2 for the limit, as both are filled in one call.
    const QLocale finnish(QLocale::Finnish, QLocale::Finland);
    m_parts.prompts.message(text.arg(finnish.toString(characters), finnish.toString(limit)),
                            QStringLiteral("Huom!"), PromptIcon::Exclamation, PromptButtons::Ok);
}

void ClipboardCommands::connectCommands()
{
    const std::pair<Command, void (ClipboardCommands::*)()> commands[] = {
        {Command::CopySelection, &ClipboardCommands::copySelection},
        {Command::CutSelection, &ClipboardCommands::cutSelection},
        {Command::PasteSelection, &ClipboardCommands::pasteSelection},
        {Command::CopyCard, &ClipboardCommands::copyCard},
        {Command::PasteIntoCard, &ClipboardCommands::pasteIntoCard},
        {Command::PasteReplacingCard, &ClipboardCommands::pasteReplacingCard}};
    for (const auto& [command, method] : commands)
        connect(m_parts.commands.action(command), &QAction::triggered, this, method);
    const std::tuple<Command, Field, Form> fieldCopies[] = {
        {Command::CopyTitleRichText, Field::Title, Form::RichText},
        {Command::CopyTextRichText, Field::Text, Form::RichText},
        {Command::CopyTitlePlainText, Field::Title, Form::PlainText},
        {Command::CopyTextPlainText, Field::Text, Form::PlainText}};
    // The structured bindings are copied into captures of their own, by value, because the action
    // fires long after this loop and its array are gone.
    for (const auto& [command, field, form] : fieldCopies)
        connect(m_parts.commands.action(command), &QAction::triggered, this,
                [this, field = field, form = form] { copyField(field, form); });
}

void ClipboardCommands::copySelection()
{
    const RichTextBox* box = m_parts.cardView.focusedBox();
    if (!box || !m_parts.session.hasCardFile())
        return;
    // An empty selection leaves what another program put on the clipboard.
    const QString selected = selectedCharacters(box);
    if (!selected.isEmpty())
        QGuiApplication::clipboard()->setText(selected);
}

void ClipboardCommands::cutSelection()
{
    RichTextBox* box = m_parts.cardView.focusedBox();
    if (!box || !m_parts.session.hasCardFile())
        return;
    if (!m_parts.editing.ensureEditMode(CardEditing::OnEmpty::Stop))
        return;
    // Read only after ensureEditMode(), so that the characters put on the clipboard are the ones
    // removed below, even if that call changed the box or its selection.
    const QString selected = selectedCharacters(box);
    if (selected.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(selected);
    // textCursor() returns a copy, but removing through it edits the box's own document.
    box->textCursor().removeSelectedText();
}

void ClipboardCommands::pasteSelection()
{
    RichTextBox* box = m_parts.cardView.focusedBox();
    if (!box || !m_parts.session.hasCardFile())
        return;
    if (!m_parts.editing.ensureEditMode(CardEditing::OnEmpty::Stop))
        return;
    // A clipboard without text keeps the selection rather than deleting it.
    if (const QMimeData* offered = QGuiApplication::clipboard()->mimeData())
        box->paste(*offered);
}

bool ClipboardCommands::hasCardToCopy()
{
    CardSession& session = m_parts.session;
    if (!session.hasCardFile())
        return false;
    // A card being written on an empty card file is copied like any other.
    if (!session.isEditing() && session.navigator().isEmpty()) {
        // Here the copy command acts as the new-card command instead, and false tells the caller
        // to leave the store and the clipboard as they are.
        m_parts.editing.newOrSave();
        return false;
    }
    return true;
}

void ClipboardCommands::copyField(Field field, Form form)
{
    if (!hasCardToCopy())
        return;
    const RichTextBox* box =
        m_parts.cardView.box(field == Field::Title ? CardView::Box::Title : CardView::Box::Text);
    // The store gets the rich text whichever form was asked for, so a title copied as plain text
    // still keeps its formatting when pasted into a card.
    const QByteArray rtf = box->rtf();
    if (field == Field::Title)
        m_store.keepTitle(rtf);
    else
        m_store.keepText(rtf);
    QMimeData* data = nullptr;
    if (form == Form::RichText) {
        data = new CopiedText(QTextDocumentFragment(box->document()), box->document()->defaultFont());
    } else {
        data = new QMimeData;
        data->setText(box->text());
    }
    // The clipboard takes ownership of data, so it must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

void ClipboardCommands::copyCard()
{
    if (!hasCardToCopy())
        return;
    // Enabled only after the check above, so a copy that was turned away does not make the pastes
    // available. Copying a single field does not enable them here either.
    for (const Command command : {Command::PasteIntoCard, Command::PasteReplacingCard})
        m_parts.commands.action(command)->setEnabled(true);
    const CardSession& session = m_parts.session;
    // A whole card is read from the session's shown values, not from the boxes as in copyField().
    // The session keeps them as strings and the store as UTF-8 bytes; replaceFromStore() converts
    // them back.
    const auto rtfOf = [&session](const QString& field) { return session.shownValue(field).toUtf8(); };
    m_store.keepCard(rtfOf(CardSession::titleField), rtfOf(CardSession::textField),
                     rtfOf(CardSession::sourceField), session.shownValue(CardSession::pictureField));
}

void ClipboardCommands::pasteReplacingCard()
{
    if (!m_parts.session.hasCardFile() || !m_parts.editing.ensureEditMode(CardEditing::OnEmpty::StartNewCard))
        return;
    replaceFromStore();
}

void ClipboardCommands::replaceFromStore()
{
    CardSession& session = m_parts.session;
    const auto change = [&session](const QString& field, const QByteArray& rtf) {
        session.changeShownValue(field, QString::fromUtf8(rtf));
    };
    // Only the fields the copied kind holds are changed: a copied title leaves the text, source
    // and picture alone, while a whole card overwrites all four, also with values that are empty.
    // With nothing copied the card's values stay as they are.
    switch (m_store.kind()) {
    case CopiedKind::None:
        break;
    case CopiedKind::Title:
        change(CardSession::titleField, m_store.title());
        break;
    case CopiedKind::Text:
        change(CardSession::textField, m_store.text());
        break;
    case CopiedKind::Card:
        change(CardSession::titleField, m_store.title());
        change(CardSession::textField, m_store.text());
        change(CardSession::sourceField, m_store.source());
        session.changeShownValue(CardSession::pictureField, m_store.picture());
        break;
    }
}

void ClipboardCommands::pasteIntoCard()
{
    if (!m_parts.session.hasCardFile() || !m_parts.editing.ensureEditMode(CardEditing::OnEmpty::StartNewCard))
        return;
    const CardView& view = m_parts.cardView;
    // A single field is added after what its box already holds, while a whole card replaces the
    // shown one just as pasteReplacingCard() does.
    switch (m_store.kind()) {
    case CopiedKind::Title:
        appendFromStore(view.box(CardView::Box::Title), m_store.title());
        break;
    case CopiedKind::Text:
        appendFromStore(view.box(CardView::Box::Text), m_store.text());
        break;
    case CopiedKind::None:
    case CopiedKind::Card:
        replaceFromStore();
        break;
    }
}

void ClipboardCommands::appendFromStore(RichTextBox* box, const QByteArray& copied)
{
    // Kept for putting back, since whether the box can read the joined text is known only after
    // setRtf() has replaced its contents.
    const QByteArray kept = box->rtf();
    const std::optional<QByteArray> joined = joinRichTexts(kept, copied, m_largestText);
    if (joined) {
        box->setRtf(*joined);
        // An empty notice means the box took the text without complaint. Otherwise the paste
        // counts as failed, even though the joined text was within m_largestText.
        if (box->readNotice().isEmpty())
            return;
    }
    m_parts.prompts.message(QStringLiteral("Tietojen liittämisessä tapahtui virhe.\n"
                                           "Kokeile vähentää tekstin määrää tietoruudussa\n"
                                           "ja kokeile sitten uudestaan"),
                            QStringLiteral("Virhe!"), PromptIcon::Critical, PromptButtons::Ok);
    // When the join itself was refused for size, the box was never touched and needs no restoring.
    // Setting its text again is left for the case where setRtf() ran and gave a notice.
    if (joined)
        box->setRtf(kept);
}

} // namespace mirvano
