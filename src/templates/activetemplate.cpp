#include "templates/activetemplate.h"

#include "rtf/rtf.h"
#include "templates/templatestore.h"

namespace mirvano {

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
    const std::optional<TemplateRecord> found = TemplateStore::findFirst(name);
    if (found && found->name == name)
        activate(*found);
    else
        clear();
}

void ActiveTemplate::loadDefault(const QString& name)
{
    if (name.isEmpty())
        return;
    if (const std::optional<TemplateRecord> found = TemplateStore::findFirst(name))
        activate(*found);
}

bool ActiveTemplate::isActivated() const
{
    for (const QTextDocument* part : {&m_title, &m_text, &m_source}) {
        if (!part->toPlainText().trimmed().isEmpty())
            return true;
    }
    return false;
}

std::array<QByteArray, 3> ActiveTemplate::rtfParts() const
{
    return {rtf::write(m_title), rtf::write(m_text), rtf::write(m_source)};
}

} // namespace mirvano
