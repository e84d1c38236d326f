#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace mirvano {

class RecordNavigator;

// One template of the template store (mallit.mdb, table Mallit).
struct TemplateRecord {
    QString name;
    QString title;  // RTF
    QString text;   // RTF
    QString source; // RTF
};

// What a look-up in the store came to.
struct TemplateLookup {
    enum class Status { Found, NotFound, StoreUnavailable };
    Status status = Status::NotFound;
    // The first match, when found.
    TemplateRecord record;
    // Why the store could not be read, when unavailable.
    QString error;
};

class TemplateStore final {
public:
    // The program's own template, which the editor refuses to delete.
    static QString protectedName() { return QStringLiteral("Zazevadezirozo"); }
    // The chooser looks at this many templates at most.
    static constexpr int chooserLimit = 100;

    // The store in the program folder, built anew on every use.
    static QString path();
    // The first template in table order whose name equals name without regard to case. The name
    // is compared as a value: any character, an apostrophe included, is looked up like any other.
    static TemplateLookup lookUp(const QString& name);
    // The same, without telling a missing template from a store that cannot be read.
    static std::optional<TemplateRecord> findFirst(const QString& name);

    // A name is listed unless it is blank.
    static bool isListed(const QString& name) { return !name.trimmed().isEmpty(); }
    // The listed names of the first limit templates in table order (all when limit < 0), read
    // without moving the navigator; nullopt when the table cannot be read.
    static std::optional<QStringList> listedNames(RecordNavigator& navigator, int limit = -1);
    // The chooser's list: the listed names among the first chooserLimit templates; nullopt,
    // with the reason in error, when the store cannot be read.
    static std::optional<QStringList> chooserNames(QString* error = nullptr);

    // The message for a store that cannot be read: missing, held by another program's lock, or
    // not a template store.
    static QString unavailableMessage();
};

} // namespace mirvano
