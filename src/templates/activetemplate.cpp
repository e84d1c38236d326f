#include "templates/activetemplate.h"

#include "app/form1.h"
#include "rtf/rtf.h"
#include "templates/templatestore.h"

namespace mirvano {

void ActiveTemplate::activate(const TemplateRecord& record)
{
    rtf::read(record.title.toUtf8(), m_form.Otsikko_Malli);
    rtf::read(record.text.toUtf8(), m_form.Tieto_Malli);
    rtf::read(record.source.toUtf8(), m_form.Tietolahde_Malli);
}

void ActiveTemplate::clear()
{
    m_form.Otsikko_Malli.clear();
    m_form.Tieto_Malli.clear();
    m_form.Tietolahde_Malli.clear();
}

void ActiveTemplate::LoadTemplateByName(const QString& name)
{
    const std::optional<TemplateRecord> found = TemplateStore::findFirst(name);
    if (found && found->name == name)
        activate(*found);
    else
        clear();
}

void ActiveTemplate::loadDefaultTemplate(const QString& name)
{
    if (name.isEmpty())
        return;
    if (const std::optional<TemplateRecord> found = TemplateStore::findFirst(name))
        activate(*found);
}

bool ActiveTemplate::isActivated() const
{
    for (const QTextDocument* part : {&m_form.Otsikko_Malli, &m_form.Tieto_Malli, &m_form.Tietolahde_Malli}) {
        if (!part->toPlainText().trimmed().isEmpty())
            return true;
    }
    return false;
}

} // namespace mirvano
