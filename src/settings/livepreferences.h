#pragma once

#include "settings/preferences.h"

#include <QObject>

#include <functional>

namespace mirvano {

class PreferencesStore;

// Each setting of Preferences, as the change signal names it.
enum class Setting {
    DefaultCardFile,
    DefaultFolder,
    BackgroundPicture,
    DefaultTemplate,
    WindowSizeAtStart,
    LastWindowState,
    TitleStyle,
    PasswordAtStart,
    StartPasswordHash,
    CopyPicturesToProgramFolder,
    BigBrowseButtons,
    TagTips,
    Favourites,
    CardBackground,
    LabelColour,
    CardListAlphabetical,
    AutoAddTemplate,
    TextMargin,
    RecentFiles,
    HintBar,
    FolderSlots,
    WelcomeAtStart,
};

// The one owner of the program's live settings. Code reads them with value() and changes
// them with change(); each setting that changed is announced, so that the panels and
// windows showing it follow, as they follow the card session's mode. Writing the settings
// to disk stays with PreferencesStore, at the moments the program saves them.
class LivePreferences final : public QObject {
    Q_OBJECT
public:
    explicit LivePreferences(PreferencesStore& store, QObject* parent = nullptr);

    const Preferences& value() const { return m_value; }
    PreferencesStore& store() const { return m_store; }

    // Reads every setting from the store, announces each one, then emits loaded().
    void load();
    // Edits the settings and announces each one the edit changed.
    void change(const std::function<void(Preferences&)>& edit);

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
