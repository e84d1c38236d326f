/*
 * Keeps the template a new card may start with as three rich-text documents, and converts it from
 * and to RTF. Look-ups by name and the hand-over from the editor both end in rtf::read() into
 * those documents, while rtfParts() writes them out in the order of TemplatePart. An unmatched or
 * failed look-up empties the documents in loadByName() but leaves them alone in loadDefault().
 */
#include "templates/activetemplate.h"

#include "rtf/rtf.h"
#include "templates/templatestore.h"

namespace mirvano {

namespace {
bool blank(const QString& plain)
{
    return plain.trimmed().isEmpty();
}
} // namespace

void ActiveTemplate::activate(const TemplateRecord& record)
{
    // A part the reader cannot read whole keeps what could be read.
    static_cast<void>(rtf::read(record.title.toUtf8(), m_title));
    static_cast<void>(rtf::read(record.text.toUtf8(), m_text));
    static_cast<void>(rtf::read(record.source.toUtf8(), m_source));
}

void ActiveTemplate::clear()
{
    m_title.clear();
    m_text.clear();
    m_source.clear();
}

void ActiveTemplate::loadByName(const QString& name)
{
    const TemplateLookup found = TemplateStore::lookUp(name);
    if (found.status == TemplateLookup::Status::StoreUnavailable && m_storeProblem)
        m_storeProblem(found.error);
    // The look-up may answer with a name in other capitals, so the exact comparison decides: with
    // "Kirje" stored and "kirje" asked for, the active template is emptied.
    if (found.status == TemplateLookup::Status::Found && found.record.name == name)
        activate(found.record);
    else
        clear();
}

void ActiveTemplate::loadDefault(const QString& name)
{
    if (name.isEmpty())
        return;
    const TemplateLookup found = TemplateStore::lookUp(name);
    if (found.status == TemplateLookup::Status::StoreUnavailable && m_storeProblem)
        m_storeProblem(found.error);
    if (found.status == TemplateLookup::Status::Found)
        activate(found.record);
}

void ActiveTemplate::activateEditorParts(const std::array<QByteArray, 3>& rtf)
{
    // A box's rich text is never empty, so every part of the shown template replaces the active one,
    // blank ones too: the user never gets a mix of two templates.
    for (const TemplatePart which : {TemplatePart::Title, TemplatePart::Text, TemplatePart::Source}) {
        // The enum values 0, 1 and 2 are the indexes, so callers must pass title, text and source
        // in that order.
        const QByteArray& given = rtf[std::size_t(which)];
        if (!given.isEmpty())
            static_cast<void>(rtf::read(given, part(which)));
    }
}

QTextDocument& ActiveTemplate::part(TemplatePart which)
{
    switch (which) {
    case TemplatePart::Title:
        return m_title;
    case TemplatePart::Text:
        return m_text;
    case TemplatePart::Source:
        break;
    }
    return m_source;
}

const QTextDocument& ActiveTemplate::part(TemplatePart which) const
{
    // The cast only lets both overloads share one switch; the other overload changes nothing
    // itself.
    return const_cast<ActiveTemplate*>(this)->part(which);
}

// Judged on the plain text, so a part with nothing but spaces, line breaks or formatting is blank.
bool ActiveTemplate::isBlank(TemplatePart which) const
{
    return blank(part(which).toPlainText());
}

bool ActiveTemplate::isActivated() const
{
    return !isBlank(TemplatePart::Title) || !isBlank(TemplatePart::Text) || !isBlank(TemplatePart::Source);
}

std::array<QByteArray, 3> ActiveTemplate::rtfParts() const
{
    return {rtf::write(m_title), rtf::write(m_text), rtf::write(m_source)};
}

} // namespace mirvano
