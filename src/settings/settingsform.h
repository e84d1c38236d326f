#pragma once

#include "settings/preferences.h"

#include <QString>

namespace mirvano {

// What the settings window shows and edits, filled afresh from the live preferences each time
// it opens, and the rules by which "Tallenna" takes it over. No widgets: the window only shows
// these values and asks the questions the rules call for.
struct SettingsForm {
    QString defaultCardFile;
    QString defaultTemplate;
    bool passwordAtStart = false;
    // A new password typed in the window; the box starts empty, as the stored one is a hash.
    QString newPassword;
    bool copyPicturesToProgramFolder = true;
    bool fullPathInTitle = true;
    bool bigBrowseButtons = false;
    bool tagTips = true;
    WindowSizeAtStart windowSizeAtStart = WindowSizeAtStart::AsLastTime;
    QString defaultFolder;
    QString backgroundPicture;
    bool spellCheck = true;

    static SettingsForm of(const Preferences& preferences);

    // What "Tallenna" must settle about the password before it takes the form over.
    enum class PasswordCheck {
        // Not asked at start: nothing to settle.
        NotAsked,
        // Asked, but there is no password, typed or stored: say so and stop asking it.
        Missing,
        // Asked, with a password: remind the user to keep it somewhere.
        Remind,
    };
    PasswordCheck checkPassword(const QString& storedHash) const;

    // The default folder as stored: typed text that is blank or already ends in a separator
    // is kept as typed; any other is trimmed and given a separator of the kind it uses.
    static QString storedFolder(const QString& typed);

    // Takes the form over into the preferences. A new password is stored as its hash (made by
    // hash); with none typed the stored one stays. The start window size is not taken here: it
    // is stored before the password is settled.
    template <class Hash> void applyTo(Preferences& preferences, Hash hash) const
    {
        applyExceptPassword(preferences);
        if (!newPassword.trimmed().isEmpty())
            preferences.startPasswordHash = hash(newPassword);
    }

    // Whether a name the "..." file dialog returned may fill its box: an existing file, not
    // the dialog's own pattern (in any letter case), not "*.*".
    static bool acceptsChosenFile(const QString& chosen, const QString& pattern, bool exists);

private:
    void applyExceptPassword(Preferences& preferences) const;
};

} // namespace mirvano
