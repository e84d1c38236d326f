#pragma once

#include <QString>

#include <array>

namespace mirvano {

class SettingsStore;

// The main window's option state that start-up reads from the settings store and
// the settings window and favourite slots write back.
struct OptionState {
    QString DefaultCardFile;
    QString DefaultFolder;
    QString BackgroundPicture;
    QString DefaultTemplate;
    QString StartWindowSize = QStringLiteral("kutenviimeksi");
    QString FullPathInTitle = QStringLiteral("t");
    QString PasswordAtStart = QStringLiteral("f");
    QString StartPassword;
    QString CopyPicturesToProgramFolder = QStringLiteral("t");
    QString BigBrowseButtons = QStringLiteral("f");
    QString TagTipsOn = QStringLiteral("True");
    std::array<QString, 5> FavouriteNames;
    std::array<QString, 5> FavouriteFiles;

    // Fills the "Startup" keys of start-up step 4 (defaults for absent keys).
    void readStartup(const SettingsStore& store);
};

// Writes one group of the option state: "pikanappi0".."pikanappi4" or "asetus";
// any other text writes nothing.
void SaveSettingGroup(const QString& group, const OptionState& state, SettingsStore& store);

} // namespace mirvano
