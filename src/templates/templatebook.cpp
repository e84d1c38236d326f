/*
 * Keeps the template table, the editor's boxes and the list of names in step through one navigator
 * and its field bindings. Starting or removing a template first stores the shown edits, then
 * changes the table and announces the names again. Both do nothing until the navigator is open.
 */
#include "templates/templatebook.h"

#include "rtf/rtf.h"
#include "templates/templatestore.h"

namespace mirvano {

namespace {
const QString nameField = QStringLiteral("MallinNimi");

bool blank(const QString& text)
{
    return text.trimmed().isEmpty();
}
} // namespace

TemplateBook::TemplateBook(const Parts& parts, QObject* parent) : QObject(parent), m_parts(parts)
{
    m_navigator.bindField(nameField, &m_name);
    m_navigator.bindField(QStringLiteral("OtsikkoMalli"), &m_parts.title);
    m_navigator.bindField(QStringLiteral("TietoMalli"), &m_parts.text);
    m_navigator.bindField(QStringLiteral("TietolähdeMalli"), &m_parts.source);
    connect(&m_navigator, &RecordNavigator::currentChanged, this, &TemplateBook::shownChanged);
}

TemplateBook::~TemplateBook()
{
    // The navigator is closed and lets go of the bindings while they still exist. The three part
    // bindings are the caller's and must outlive this object.
    m_navigator.close();
    for (FieldBinding* binding : {&m_parts.title, &m_parts.text, &m_parts.source})
        m_navigator.unbindField(binding);
    m_navigator.unbindField(&m_name);
}

TemplateBook::DashFill TemplateBook::dashFill(const QString& titlePlain, const QString& textPlain)
{
    DashFill fill;
    // A title "Resepti" with a blank text sets only text; two blank or two filled boxes set
    // neither, so at most one flag is ever true.
    fill.text = !blank(titlePlain) && blank(textPlain);
    fill.title = !fill.text && !blank(textPlain) && blank(titlePlain);
    return fill;
}

bool TemplateBook::open()
{
    m_navigator.bind(TemplateStore::path(), QStringLiteral("mallit"));
    m_error.clear();
    if (!m_navigator.reload()) {
        m_error = m_navigator.lastError();
        // The old names go too, so that the list does not offer templates that can no longer be
        // read.
        m_names.clear();
        Q_EMIT namesChanged();
        return false;
    }
    rebuildNames();
    return true;
}

void TemplateBook::rebuildNames()
{
    // Names that cannot be read give an empty list, and listeners are told all the same.
    m_names = TemplateStore::listedNames(m_navigator).value_or(QStringList());
    Q_EMIT namesChanged();
}

bool TemplateBook::show(const QString& name)
{
    return m_navigator.findFirst(nameField, name);
}

bool TemplateBook::storeEdits()
{
    // With nothing open there is nothing to store, which counts as success.
    return !m_navigator.isOpen() || m_navigator.store();
}

bool TemplateBook::isTableEmpty()
{
    // A count that cannot be read counts as none, as -1 does.
    return m_navigator.recordCount() <= 0;
}

void TemplateBook::emptyTitleAndText()
{
    m_parts.title.changeValue(QString());
    m_parts.text.changeValue(QString());
}

void TemplateBook::startNew(const QString& name)
{
    if (!m_navigator.isOpen())
        return;
    // Each step goes on whatever the step before came to.
    static_cast<void>(m_navigator.store());
    // The boxes hold RTF, whose markup would make an empty text look filled, so blankness is
    // judged on the plain text.
    const DashFill fill = dashFill(rtf::plainText(m_parts.title.value().toUtf8()),
                                   rtf::plainText(m_parts.text.value().toUtf8()));
    if (fill.text)
        m_parts.text.changeValue(QStringLiteral("-"));
    if (fill.title)
        m_parts.title.changeValue(QStringLiteral("-"));
    if (isTableEmpty())
        emptyTitleAndText();
    m_navigator.addNew();
    m_name.changeValue(name);
    // The name joins the list before either signal goes out, so a listener of shownChanged already
    // finds it in names().
    m_names << name;
    Q_EMIT namesChanged();
    Q_EMIT shownChanged();
}

void TemplateBook::remove(bool confirmed)
{
    if (!m_navigator.isOpen())
        return;
    static_cast<void>(m_navigator.store());
    // With no records there is nothing to delete, so the answer in confirmed plays no part here.
    if (isTableEmpty()) {
        emptyTitleAndText();
        m_navigator.addNew();
        rebuildNames();
        return;
    }
    if (confirmed)
        static_cast<void>(m_navigator.deleteCurrent());
    if (m_navigator.reload() && blank(shownName())) {
        if (m_navigator.reload())
            static_cast<void>(m_navigator.store());
    }
    // Deleting the last template leaves the table empty; the boxes are then emptied and a new
    // record is started, as in the branch above.
    if (isTableEmpty()) {
        emptyTitleAndText();
        m_navigator.addNew();
    }
    // The list shows the names that remain, whichever entry was selected.
    rebuildNames();
}

} // namespace mirvano
