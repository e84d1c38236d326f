/*
 * Keeps settings as text in one INI file through QSettings, addressed by section and key, and
 * offers tolerant conversions from text to bool and int. The constructor decides once which file
 * is used, and the other methods work on that choice.
 */
#include "settings/settingsstore.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace mirvano {

namespace {
QString settingsKey(const QString& section, const QString& key)
{
    return section + QLatin1Char('/') + key;
}
} // namespace

SettingsStore::SettingsStore()
{
    // QSettings reads its file at once; a FIFO there would block the start for good.
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         QStringLiteral("/Mirvano/Mirvano.ini");
    // The path tested has to be the file QSettings chooses below, otherwise the test guards the
    // wrong one. A missing file passes, since QSettings creates it when it first writes.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        m_usable = false;
        // Reads and writes go on working against an empty file in a temporary directory, so
        // callers need no special case. The directory is declared before m_settings and therefore
        // outlives it: QSettings can still write its pending changes on destruction.
        m_standIn = std::make_unique<QTemporaryDir>();
        m_settings = std::make_unique<QSettings>(m_standIn->filePath(QStringLiteral("Mirvano.ini")),
                                                 QSettings::IniFormat);
        return;
    }
    m_settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             QStringLiteral("Mirvano"), QStringLiteral("Mirvano"));
}

// Defined here because the unique_ptr members need the complete Qt types, which the header only
// declares.
SettingsStore::~SettingsStore() = default;

QString SettingsStore::read(const QString& section, const QString& key, const QString& defaultValue) const
{
    const QVariant value = m_settings->value(settingsKey(section, key));
    return value.isValid() ? value.toString() : defaultValue;
}

void SettingsStore::write(const QString& section, const QString& key, const QString& value)
{
    m_settings->setValue(settingsKey(section, key), value);
}

void SettingsStore::deleteAll()
{
    m_settings->clear();
    m_settings->sync();
}

void SettingsStore::sync()
{
    m_settings->sync();
}

QString SettingsStore::fileName() const
{
    return m_settings->fileName();
}

namespace SettingsText {

// "TRUE" and "2" give true, "0" gives false; "1.5" and an empty text are no integers and give the
// fallback.
bool toBool(const QString& text, bool fallback)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const int number = t.toInt(&ok);
    return ok ? number != 0 : fallback;
}

// "12 px" gives 12 and "3,5" gives 3. A lone sign, or a number too large for int, gives the
// fallback.
int toInt(const QString& text, int fallback)
{
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+')))
        ++end;
    const qsizetype digitsStart = end;
    while (end < t.size() && t[end].isDigit())
        ++end;
    if (end == digitsStart)
        return fallback;
    bool ok = false;
    const int value = t.left(end).toInt(&ok);
    return ok ? value : fallback;
}

} // namespace SettingsText

} // namespace mirvano
