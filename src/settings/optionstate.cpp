/*
 * Moves option state between OptionState and the "Startup" section of the settings store, under
 * fixed key names. readStartup() fills the whole state at once, while SaveSettingGroup() writes
 * back either one favourite slot or the general options, chosen by the group's text. The key
 * strings are repeated in both functions and must stay the same, or a saved option is not found at
 * the next read. StartWindowSize is read here but belongs to neither written group.
 */
#include "settings/optionstate.h"

#include "settings/settingsstore.h"

namespace mirvano {

namespace {
const QString startup = QStringLiteral("Startup");
const QString asetus = QStringLiteral("asetus");
const QString pikanappi = QStringLiteral("pikanappi");
} // namespace

void OptionState::readStartup(const SettingsStore& store)
{
    // Passing the text through toBool() and back gives TagTipsOn the spelling fromBool() uses,
    // whatever form the store held; true is the fallback handed to toBool().
    TagTipsOn = SettingsText::fromBool(
        SettingsText::toBool(store.read(startup, QStringLiteral("TagTips"), {}), true));
    for (int i = 0; i < 5; ++i) {
        FavouriteNames[i] = store.read(startup, QStringLiteral("Pikanimi%1").arg(i));
        FavouriteFiles[i] = store.read(startup, QStringLiteral("Pikakortti%1").arg(i));
    }
    PasswordAtStart = store.read(startup, QStringLiteral("S_alasana"), SettingsText::flagOff);
    CopyPicturesToProgramFolder = store.read(startup, QStringLiteral("Kuvat_k"), SettingsText::flagOn);
    FullPathInTitle = store.read(startup, QStringLiteral("koko_p"), SettingsText::flagOn);
    StartPassword = store.read(startup, QStringLiteral("S_A_lasana"));
    DefaultCardFile = store.read(startup, QStringLiteral("Oletus"));
    DefaultFolder = store.read(startup, QStringLiteral("OletusHak"));
    BackgroundPicture = store.read(startup, QStringLiteral("Tausta_k"));
    DefaultTemplate = store.read(startup, QStringLiteral("OletusMalli"));
    BigBrowseButtons = store.read(startup, QStringLiteral("Isommat_Napit"), SettingsText::flagOff);
    StartWindowSize = store.read(startup, QStringLiteral("ikkunankoko"), QStringLiteral("kutenviimeksi"));
}

void SaveSettingGroup(const QString& group, const OptionState& state, SettingsStore& store)
{
    // The length test admits exactly one character after the name: "pikanappi3" writes Pikanimi3
    // and Pikakortti3, while "pikanappi12" falls through to the test for asetus and writes
    // nothing.
    if (group.size() == pikanappi.size() + 1 && group.startsWith(pikanappi)) {
        const int n = group.back().digitValue();
        // digitValue() gives -1 for a character that is no digit, and the arrays have five slots,
        // so this check keeps the index within 0 to 4.
        if (n < 0 || n > 4)
            return;
        store.write(startup, QStringLiteral("Pikanimi%1").arg(n), state.FavouriteNames[n]);
        store.write(startup, QStringLiteral("Pikakortti%1").arg(n), state.FavouriteFiles[n]);
        return;
    }
    if (group != asetus)
        return;
    store.write(startup, QStringLiteral("S_alasana"), state.PasswordAtStart);
    store.write(startup, QStringLiteral("Kuvat_k"), state.CopyPicturesToProgramFolder);
    store.write(startup, QStringLiteral("koko_p"), state.FullPathInTitle);
    store.write(startup, QStringLiteral("S_A_lasana"), state.StartPassword);
    store.write(startup, QStringLiteral("Oletus"), state.DefaultCardFile);
    store.write(startup, QStringLiteral("OletusHak"), state.DefaultFolder);
    store.write(startup, QStringLiteral("Tausta_k"), state.BackgroundPicture);
    store.write(startup, QStringLiteral("OletusMalli"), state.DefaultTemplate);
    store.write(startup, QStringLiteral("Isommat_Napit"), state.BigBrowseButtons);
    store.write(startup, QStringLiteral("TagTips"), state.TagTipsOn);
}

} // namespace mirvano
