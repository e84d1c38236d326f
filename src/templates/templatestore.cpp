/*
 * Reads templates from the store file by name and lists their names. Each look-up or chooser list
 * binds a navigator of its own to path() and loads it, so nothing is kept between calls;
 * listedNames() instead scans a navigator that the caller has already opened. Failures come back
 * as a status, a nullopt or an error text, and unavailableMessage() words them for the user.
 */
#include "templates/templatestore.h"

#include "cards/cardfileprobe.h"
#include "cards/recordnavigator.h"
#include "platform/programfolder.h"

#include <QFileInfo>

namespace mirvano {

namespace {
const QString nameField = QStringLiteral("MallinNimi");
} // namespace

QString TemplateStore::path()
{
    return ProgramFolder::templateStore();
}

// The bindings receive the fields of the record the navigator stands on, so they are read only
// after findFirst() has succeeded.
TemplateLookup TemplateStore::lookUp(const QString& name)
{
    RecordNavigator navigator;
    TextFieldBinding nameBinding, title, text, source;
    navigator.bindField(nameField, &nameBinding);
    navigator.bindField(QStringLiteral("OtsikkoMalli"), &title);
    navigator.bindField(QStringLiteral("TietoMalli"), &text);
    navigator.bindField(QStringLiteral("TietolähdeMalli"), &source);
    navigator.bind(path(), QStringLiteral("mallit"));
    TemplateLookup result;
    if (!navigator.reload()) {
        result.status = TemplateLookup::Status::StoreUnavailable;
        result.error = navigator.lastError();
        return result;
    }
    if (!navigator.findFirst(nameField, name)) {
        // A read that fails half-way counts as a store that cannot be read.
        const QString error = navigator.lastError();
        // findFirst() returns false in both cases and the error text tells them apart: empty or
        // "no match" leaves the status at NotFound, anything else means the read failed.
        if (!error.isEmpty() && error != QLatin1String("no match")) {
            result.status = TemplateLookup::Status::StoreUnavailable;
            result.error = error;
        }
        return result;
    }
    result.status = TemplateLookup::Status::Found;
    result.record = TemplateRecord{nameBinding.value(), title.value(), text.value(), source.value()};
    return result;
}

std::optional<TemplateRecord> TemplateStore::findFirst(const QString& name)
{
    TemplateLookup found = lookUp(name);
    if (found.status != TemplateLookup::Status::Found)
        return std::nullopt;
    return std::move(found.record);
}

std::optional<QStringList> TemplateStore::listedNames(RecordNavigator& navigator, int limit)
{
    QStringList names;
    int seen = 0;
    const bool read = navigator.scan(nameField, 0, [&](qint64, QByteArrayView value) {
        // The limit counts templates looked at, not names kept. With limit 3 and the names "A",
        // "", "B", "C" the result is "A" and "B".
        if (limit >= 0 && seen >= limit)
            return false;
        ++seen;
        QString name = QString::fromUtf8(value);
        if (isListed(name))
            names << std::move(name);
        return true;
    });
    if (!read)
        return std::nullopt;
    return names;
}

std::optional<QStringList> TemplateStore::chooserNames(QString* error)
{
    RecordNavigator navigator;
    TextFieldBinding name;
    navigator.bindField(nameField, &name);
    navigator.bind(path(), QStringLiteral("Mallit"));
    std::optional<QStringList> names;
    if (navigator.reload())
        names = listedNames(navigator, chooserLimit);
    // The reason is fetched here, while the navigator still exists; error is left untouched on
    // success.
    if (!names && error)
        *error = navigator.lastError();
    return names;
}

QString TemplateStore::unavailableMessage()
{
    const QString file = path();
    QString reason;
    // Existence is tested first, so the probe for a lock runs only on a file that is there.
    if (!QFileInfo::exists(file))
        reason = QStringLiteral("Tiedostoa ei löydy.");
    else if (CardFileProbe::probe(file) == CardFileProbe::Result::Locked)
        reason = QStringLiteral("Tiedosto on toisen ohjelman käytössä. Yritä myöhemmin uudelleen.");
    else
        reason = QStringLiteral("Tiedosto ei ole mallitiedosto, se on vioittunut tai sitä ei voi lukea.");
    return QStringLiteral(
               "Mallitiedostoa ei voitu lukea:\n%1\n\n%2\n\nMallit eivät ole käytettävissä. Ohjelma toimii "
               "muuten tavalliseen tapaan.")
        .arg(file, reason);
}

} // namespace mirvano
