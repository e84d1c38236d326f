#include "templates/templatestore.h"

#include "cards/recordnavigator.h"
#include "platform/programfolder.h"

namespace mirvano {

QString TemplateStore::path()
{
    return ProgramFolder::templateStore();
}

std::optional<TemplateRecord> TemplateStore::findFirst(const QString& name)
{
    RecordNavigator navigator;
    TextFieldBinding nameField, title, text, source;
    navigator.bindField(QStringLiteral("MallinNimi"), &nameField);
    navigator.bindField(QStringLiteral("OtsikkoMalli"), &title);
    navigator.bindField(QStringLiteral("TietoMalli"), &text);
    navigator.bindField(QStringLiteral("TietolähdeMalli"), &source);
    navigator.bind(path(), QStringLiteral("mallit"));
    if (!navigator.reload() || !navigator.findFirst(QStringLiteral("MallinNimi"), name))
        return std::nullopt;
    return TemplateRecord{nameField.value(), title.value(), text.value(), source.value()};
}

} // namespace mirvano
