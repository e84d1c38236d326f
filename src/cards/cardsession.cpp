#include "cards/cardsession.h"

#include "platform/writeaccess.h"
#include "rtf/rtf.h"

#include <QDir>

namespace mirvano {

const QString CardSession::titleField = QStringLiteral("Sana");
const QString CardSession::textField = QStringLiteral("Tietoa");
const QString CardSession::sourceField = QStringLiteral("Tietolähde");
const QString CardSession::pictureField = QStringLiteral("Kuva");
const QString CardSession::divisionField = QStringLiteral("Temp1");
const QString CardSession::cardTable = QStringLiteral("tietoa");

namespace {
// These fields are restored by cancelEdit and decide whether a card is blank; picture and division
// count in neither. m_undo uses the same indexes, so the order here ties beginEdit to cancelEdit.
const std::array<const QString*, 3> textFields = {&CardSession::titleField, &CardSession::textField,
                                                  &CardSession::sourceField};
}

CardSession::CardSession(QObject* parent) : QObject(parent)
{
    connect(&m_navigator, &RecordNavigator::currentChanged, this, &CardSession::cardChanged);
}

CardSession::~CardSession() = default;

void CardSession::setMode(CardMode mode)
{
    if (mode == m_mode)
        return;
    const CardMode previous = m_mode;
    // Set before the signal, so that a slot asking for the mode already gets the new one.
    m_mode = mode;
    Q_EMIT modeChanged(mode, previous);
}

bool CardSession::open(const QString& path)
{
    if (isEditing())
        return false;
    const QString previous = m_path;
    const auto loads = [this, &path] {
        // A relative path would be read against the process's folder, which need not be where it
        // was given; whoever takes a path in makes it absolute against its own folder.
        if (QDir::isRelativePath(path))
            return false;
        m_navigator.bind(path, cardTable);
        return m_navigator.reload();
    };
    if (!loads()) {
        // The card file open before stays open when the new one cannot be loaded.
        m_navigator.bind(previous, cardTable);
        if (previous.isEmpty() || !m_navigator.reload())
            close();
        return false;
    }
    m_path = path;
    setMode(CardMode::Browsing);
    Q_EMIT cardFileChanged(m_path);
    return true;
}

void CardSession::close()
{
    // Asked before the state is cleared, so that closing an already closed session does not
    // announce a change of file.
    const bool hadCardFile = hasCardFile();
    m_navigator.close();
    m_path.clear();
    setMode(CardMode::NoCardFile);
    if (hadCardFile)
        Q_EMIT cardFileChanged(m_path);
}

bool CardSession::canBeginEdit()
{
    return m_mode == CardMode::Browsing && !m_held && !m_navigator.isEmpty();
}

std::optional<FailureCause> CardSession::readOnlyCause() const
{
    if (!hasCardFile())
        return std::nullopt;
    // A connection SQLite opened for writing keeps writing the file whatever its mode becomes;
    // one it had to open read-only never writes.
    if (m_navigator.isReadOnly())
        return WriteAccess::fileRefusal(m_path).value_or(FailureCause::ReadOnlyFile);
    return WriteAccess::folderRefusal(m_path);
}

bool CardSession::beginEdit()
{
    if (!canBeginEdit() || readOnlyCause())
        return false;
    for (std::size_t i = 0; i < textFields.size(); ++i)
        m_undo[i] = m_navigator.boundValue(*textFields[i]);
    setMode(CardMode::EditingCard);
    return true;
}

bool CardSession::beginNewCard()
{
    if (m_mode != CardMode::Browsing || readOnlyCause())
        return false;
    // Edits the file refuses cannot be kept anywhere; the new card starts all the same.
    static_cast<void>(m_navigator.store());
    m_navigator.addNew();
    setMode(CardMode::AddingCard);
    return true;
}

bool CardSession::save(StoreConsent consent)
{
    if (!isEditing())
        return false;
    // On refusal the mode stays as it is and the values stay in the boxes, so the user can try
    // again or give the edit up.
    if (!m_navigator.store(consent))
        return false;
    if (m_mode == CardMode::AddingCard) {
        // Spaces count as text here: a new card holding a single space is not blank. Only a blank
        // one makes the table be read again. If that fails the session closes, but the result is
        // true because the store itself succeeded.
        if (shownCardIsBlank(false) && !m_navigator.reload()) {
            close();
            return true;
        }
        // On a card file that was emptied meanwhile there is no last card: the blank card shows.
        static_cast<void>(m_navigator.moveLast());
    }
    setMode(CardMode::Browsing);
    return true;
}

bool CardSession::cancelEdit(StoreConsent consent)
{
    if (m_mode != CardMode::EditingCard)
        return false;
    // Only what was changed here goes back; an untouched box writes nothing.
    for (std::size_t i = 0; i < textFields.size(); ++i) {
        if (m_navigator.boundValue(*textFields[i]) != m_undo[i])
            m_navigator.changeBoundValue(*textFields[i], m_undo[i]);
    }
    // Restoring is an ordinary save of the old values. If the file refuses it, editing goes on
    // with the old values already in the boxes.
    return save(consent);
}

bool CardSession::saveAsNewCard()
{
    if (m_mode != CardMode::EditingCard || !m_navigator.storeAsNew())
        return false;
    setMode(CardMode::Browsing);
    return true;
}

void CardSession::dropEdit()
{
    if (m_mode != CardMode::EditingCard)
        return;
    // Unlike cancelEdit, this writes nothing: the navigator goes back to showing the stored card.
    if (!m_navigator.showStored()) {
        // Deleted elsewhere: the edits have no card to be written to, and reloading drops them.
        setMode(CardMode::Browsing);
        // Must follow the mode change: it may close the session, and setting Browsing afterwards
        // would overwrite NoCardFile.
        showFirstCardAndSettle();
        return;
    }
    setMode(CardMode::Browsing);
}

bool CardSession::discardNewCard()
{
    if (m_mode != CardMode::AddingCard)
        return false;
    m_navigator.discardAdded();
    setMode(CardMode::Browsing);
    return true;
}

bool CardSession::deleteShownCard()
{
    if (m_mode != CardMode::Browsing)
        return false;
    const qint64 rowId = m_navigator.currentRowId();
    // Read before deleting, since the row is gone afterwards and cardDeleted has to carry its
    // contents.
    const CardFields fields = storedFields(rowId);
    const bool deleted = rowId > 0 && m_navigator.deleteCurrent();
    // Runs even when nothing was deleted, so the boxes show a freshly read card in either case.
    showFirstCardAndSettle();
    if (deleted)
        Q_EMIT cardDeleted(m_path, fields);
    return deleted;
}

void CardSession::showFirstCard()
{
    if (m_mode == CardMode::Browsing)
        showFirstCardAndSettle();
}

bool CardSession::addCard(const CardFields& fields)
{
    if (m_mode != CardMode::Browsing)
        return false;
    // Edits the file refuses cannot be kept anywhere; the card is added all the same.
    static_cast<void>(m_navigator.store());
    // The card is added without leaving Browsing, so no modeChanged is emitted; a refused store is
    // undone by dropping the added card.
    m_navigator.addNew();
    m_navigator.changeBoundValue(titleField, fields.title);
    m_navigator.changeBoundValue(textField, fields.text);
    m_navigator.changeBoundValue(sourceField, fields.source);
    m_navigator.changeBoundValue(pictureField, fields.picture);
    m_navigator.changeBoundValue(divisionField, fields.division);
    if (!m_navigator.store()) {
        m_navigator.discardAdded();
        return false;
    }
    // A card with every field empty is not added; the card shown before comes back.
    if (m_navigator.hasCurrent())
        static_cast<void>(m_navigator.moveLast());
    return true;
}

CardFields CardSession::storedFields(qint64 rowId)
{
    CardFields fields;
    // Zero or less means no stored row; the caller gets five empty fields.
    if (rowId <= 0)
        return fields;
    fields.title = m_navigator.value(rowId, titleField);
    fields.text = m_navigator.value(rowId, textField);
    fields.source = m_navigator.value(rowId, sourceField);
    fields.picture = m_navigator.value(rowId, pictureField);
    fields.division = m_navigator.value(rowId, divisionField);
    return fields;
}

CardFields CardSession::shownFields() const
{
    return CardFields{shownValue(titleField), shownValue(textField), shownValue(sourceField),
                      shownValue(pictureField), shownValue(divisionField)};
}

void CardSession::showFirstCardAndSettle()
{
    if (!m_navigator.reload()) {
        close();
        return;
    }
    // Here spaces alone do count as blank, unlike in save.
    if (!shownCardIsBlank(true))
        return;
    // A blank first card: read once more and write what the boxes show; a refusal changes nothing.
    if (!m_navigator.reload()) {
        close();
        return;
    }
    static_cast<void>(m_navigator.store());
}

bool CardSession::shownCardIsBlank(bool trimmed) const
{
    for (const QString* field : textFields) {
        // The boxes hold RTF, so a field without visible text can still contain markup; the plain
        // text is what has to be empty.
        const QString text = rtf::plainText(m_navigator.boundValue(*field).toUtf8());
        if (!(trimmed ? text.trimmed() : text).isEmpty())
            return false;
    }
    return true;
}

QString CardSession::shownValue(const QString& field) const
{
    return m_navigator.boundValue(field);
}

void CardSession::changeShownValue(const QString& field, const QString& value)
{
    m_navigator.changeBoundValue(field, value);
    Q_EMIT shownValueChanged(field);
}

void CardSession::setCardHeld(bool held)
{
    m_held = held;
}

CardSession::Walk::Walk(CardSession& session) : m_session(session)
{
    // Walks may nest, and only the outermost one signals: going 0, 1, 2, 1, 0 emits true at the
    // first step and false at the last.
    if (m_session.m_walks++ == 0)
        Q_EMIT m_session.walkingChanged(true);
}

CardSession::Walk::~Walk()
{
    if (--m_session.m_walks == 0)
        Q_EMIT m_session.walkingChanged(false);
}

} // namespace mirvano
