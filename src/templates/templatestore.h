#pragma once

#include <QString>

#include <optional>

namespace mirvano {

// One template of the template store (mallit.mdb, table Mallit).
struct TemplateRecord {
    QString name;
    QString title;  // RTF
    QString text;   // RTF
    QString source; // RTF
};

class TemplateStore final {
public:
    // The store in the program folder.
    static QString path();
    // The first template in table order whose name equals name without regard to case.
    static std::optional<TemplateRecord> findFirst(const QString& name);
};

} // namespace mirvano
