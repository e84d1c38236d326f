#pragma once

#include <QString>

#include <memory>

class QSettings;
class QTemporaryDir;

namespace mirvano {

// The per-user store: (section, key) -> text for the application "Mirvano".
class SettingsStore final {
public:
    SettingsStore();
    ~SettingsStore();
    Q_DISABLE_COPY_MOVE(SettingsStore)

    // The stored text, or defaultValue when the key is absent (a present empty value reads as empty).
    QString read(const QString& section, const QString& key, const QString& defaultValue = QString()) const;
    void write(const QString& section, const QString& key, const QString& value);
    void deleteAll();
    // Writes pending changes to disk now.
    void sync();
    QString fileName() const;
    // False when the settings file is not a regular file (a FIFO, a device): it is then neither
    // read nor written, and the program runs with its defaults.
    bool isUsable() const { return m_usable; }

private:
    std::unique_ptr<QTemporaryDir> m_standIn;
    std::unique_ptr<QSettings> m_settings;
    bool m_usable = true;
};

// Value forms used by the store.
namespace SettingsText {
// "True"/"False" in any letter case, or a number (non-zero is true); anything else gives fallback.
bool toBool(const QString& text, bool fallback);
// The leading integer of the text; fallback when the text does not begin with one.
int toInt(const QString& text, int fallback);
} // namespace SettingsText

} // namespace mirvano
