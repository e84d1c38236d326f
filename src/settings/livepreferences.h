#pragma once

#include "settings/preferences.h"
#include "settings/setting.h"

#include <QObject>

#include <functional>
#include <initializer_list>

namespace mirvano {

class PreferencesStore;

// The one owner of the program's live settings. Code reads them with value() and changes
// them with change(); each setting that changed is announced, so that the panels and
// windows showing it follow, as they follow the card session's mode. Each setting is stored
// at its own moment: most as soon as they change; the options and colours when their window
// saves them, the recent list, the hint bar and the templates' automatic adding as the program
// closes, and the card file named on the command line never (save()). Only this class and
// PreferencesStore, which knows how each is written, touch the settings file.
class LivePreferences final : public QObject {
    Q_OBJECT
public:
    explicit LivePreferences(PreferencesStore& store, QObject* parent = nullptr);

    const Preferences& value() const { return m_value; }

    // Reads every setting from the store, announces each one, then emits loaded().
    void load();
    // Edits the settings, stores each one the edit changed that is stored as it changes, and
    // announces each one the edit changed.
    void change(const std::function<void(Preferences&)>& edit);
    // Stores the given settings as they are now, whether they changed or not.
    void save(std::initializer_list<Setting> settings);
    // Reads one setting again from the store, as a window does that shows what another
    // running copy of the program may have stored meanwhile, and announces it if it changed.
    void reread(Setting setting);

    // Runs apply now and after every change of the setting, while receiver lives.
    template <class Apply> void follow(Setting setting, const QObject* receiver, Apply apply)
    {
        apply();
        connect(this, &LivePreferences::changed, receiver, [setting, apply](Setting changed) {
            if (changed == setting)
                apply();
        });
    }

Q_SIGNALS:
    void changed(mirvano::Setting setting);
    // After load() has announced every setting.
    void loaded();

private:
    void replace(const Preferences& next, bool announceAll);

    PreferencesStore& m_store;
    Preferences m_value;
};

} // namespace mirvano

Q_DECLARE_METATYPE(mirvano::Setting)
