/*
 * Translates between the typed Preferences and the texts in the settings store. load() reads every
 * key, giving many a default for when it is absent, and write() puts one setting back under the
 * same section and key in the spelling load() understands. A key or spelling changed on one side
 * must therefore change on the other, or the setting is lost at the next start. Writes are
 * followed by sync(), which LivePreferences calls once after a group of them.
 */
#include "settings/preferencesstore.h"

#include "settings/settingsstore.h"
#include "settings/vbcolour.h"

namespace mirvano {

namespace {
const QString startup = QStringLiteral("Startup");
const QString other = QStringLiteral("muut");
const QString recent = QStringLiteral("Pikat");
const QString folderSlotSection = QStringLiteral("Paikka");
const QString flagOn = QStringLiteral("t");
const QString flagOff = QStringLiteral("f");

// Yes and no have three spellings here, and each key keeps its own. The keys written with this one
// are compared with "t" exactly when read, so "True" in such a key would count as off.
QString flagText(bool on)
{
    return on ? flagOn : flagOff;
}

// For the keys that load() reads through SettingsText::toBool().
QString boolText(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

// For "autolisaa", read as a number where anything but zero is on, and for "onvaiei", where only
// the exact texts "1" and "0" count.
QString numberText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Any text other than exactly "t" or "f", an empty one included, means Unchanged. An absent key is
// different: load() supplies "t" for it, which gives FullPath.
TitleStyle titleStyleOf(const QString& text)
{
    if (text == flagOn)
        return TitleStyle::FullPath;
    if (text == flagOff)
        return TitleStyle::FileName;
    return TitleStyle::Unchanged;
}

QString titleStyleText(TitleStyle style)
{
    // Without a default label, a compiler can warn when a style is added and not handled here.
    switch (style) {
    case TitleStyle::FullPath:
        return flagOn;
    case TitleStyle::FileName:
        return flagOff;
    case TitleStyle::Unchanged:
        break;
    }
    return QString();
}

QString windowSizeText(WindowSizeAtStart size)
{
    switch (size) {
    case WindowSizeAtStart::Normal:
        return QStringLiteral("normaali");
    case WindowSizeAtStart::Maximised:
        return QStringLiteral("suurennettu");
    case WindowSizeAtStart::AsLastTime:
        break;
    }
    return QStringLiteral("kutenviimeksi");
}

// Unknown text gives Normal, but an absent key gives AsLastTime, because load() passes
// "kutenviimeksi" as the default.
WindowSizeAtStart windowSizeOf(const QString& text)
{
    if (text == QLatin1String("kutenviimeksi"))
        return WindowSizeAtStart::AsLastTime;
    if (text == QLatin1String("suurennettu"))
        return WindowSizeAtStart::Maximised;
    return WindowSizeAtStart::Normal;
}

// Maps the numbers one by one instead of casting, so a stored 7 or -1 becomes Normal and not a
// value outside the enum.
LastWindowState lastWindowStateOf(int number)
{
    if (number == 1)
        return LastWindowState::Minimised;
    if (number == 2)
        return LastWindowState::Maximised;
    return LastWindowState::Normal;
}

// No colour is the program's own default, stored as no text.
QString colourText(const std::optional<QColor>& colour)
{
    return colour ? VbColour::format(*colour) : QString();
}

// Slots count from 0 here, "Pikanimi0" to "Pikanimi4", unlike the recent files and folder slots,
// whose keys start at 1.
QString favouriteNameKey(int slot)
{
    return QStringLiteral("Pikanimi%1").arg(slot);
}

// Takes the same slot number as the name key; the two together make one favourite.
QString favouriteFileKey(int slot)
{
    return QStringLiteral("Pikakortti%1").arg(slot);
}
} // namespace

Preferences PreferencesStore::load() const
{
    Preferences p;
    p.autoAddTemplate =
        SettingsText::toInt(m_store.read(other, QStringLiteral("autolisaa"), numberText(false)), 0) != 0;
    p.tagTips = SettingsText::toBool(m_store.read(startup, QStringLiteral("TagTips")), true);
    // The default is 10080 twips, which is 7 inches at 1440 twips to the inch.
    p.textMarginTwips = SettingsText::toInt(
        m_store.read(other, QStringLiteral("marginaali"), QString::number(Preferences::defaultTextMargin)),
        Preferences::defaultTextMargin);
    p.favourites = loadFavourites();
    // This flag is trimmed before the comparison, so " t " turns the password on; the other "t"
    // flags must match without spaces.
    p.passwordAtStart = m_store.read(startup, QStringLiteral("S_alasana"), flagOff).trimmed() == flagOn;
    // Copying is on when the key is absent, but any stored text other than "t" turns it off.
    p.copyPicturesToProgramFolder = m_store.read(startup, QStringLiteral("Kuvat_k"), flagOn) == flagOn;
    p.titleStyle = titleStyleOf(m_store.read(startup, QStringLiteral("koko_p"), flagOn));
    p.startPasswordHash = m_store.read(startup, QStringLiteral("S_A_lasana"));
    p.defaultCardFile = m_store.read(startup, QStringLiteral("Oletus"));
    p.defaultFolder = m_store.read(startup, QStringLiteral("OletusHak"));
    p.backgroundPicture = m_store.read(startup, QStringLiteral("Tausta_k"));
    p.defaultTemplate = m_store.read(startup, QStringLiteral("OletusMalli"));
    p.bigBrowseButtons = m_store.read(startup, QStringLiteral("Isommat_Napit"), flagOff) == flagOn;
    p.windowSizeAtStart =
        windowSizeOf(m_store.read(startup, QStringLiteral("ikkunankoko"), QStringLiteral("kutenviimeksi")));
    p.lastWindowState = lastWindowStateOf(SettingsText::toInt(
        m_store.read(startup, QStringLiteral("viimeksiikkunankoko"), QStringLiteral("0")), 0));
    // The two colour keys differ only in the final 3: "Vari3" is the card background and "Vari"
    // the label colour, as in write().
    p.cardBackground = VbColour::parse(m_store.read(startup, QStringLiteral("Vari3")));
    p.labelColour = VbColour::parse(m_store.read(startup, QStringLiteral("Vari")));
    // There is no earlier order to keep at load, so unrecognised text falls back to false.
    p.cardListAlphabetical = loadCardListAlphabetical(false);
    p.folderSlots = loadFolderSlots();
    // Preferences creates the list with recentCount empty entries, so assigning by index stays in
    // range. Entry 0 comes from "Pika1" and entry 3 from "Pika4".
    for (int i = 0; i < Preferences::recentCount; ++i)
        p.recentFiles[i] = m_store.read(recent, QStringLiteral("Pika%1").arg(i + 1));
    p.hintBar = SettingsText::toBool(m_store.read(recent, QStringLiteral("Vihjepalkki")), false);
    p.spellCheck = SettingsText::toBool(m_store.read(other, QStringLiteral("oikeinkirjoitus")), true);
    p.findAllForms = SettingsText::toBool(m_store.read(other, QStringLiteral("taivutusmuodot")), false);
    p.welcomeAtStart = SettingsText::toBool(m_store.read(startup, QStringLiteral("tervetuloa")), true);
    return p;
}

// An absent key reads as "0" and gives false; current is returned only when the key holds some
// other text, such as "x".
bool PreferencesStore::loadCardListAlphabetical(bool current) const
{
    // Only "1" and "0" are read; any other text keeps the list as it is.
    const QString order = m_store.read(startup, QStringLiteral("onvaiei"), numberText(false));
    if (order == QLatin1String("1"))
        return true;
    if (order == QLatin1String("0"))
        return false;
    return current;
}

std::array<FavouriteSlot, Preferences::favouriteCount> PreferencesStore::loadFavourites() const
{
    std::array<FavouriteSlot, Preferences::favouriteCount> favourites;
    for (int i = 0; i < Preferences::favouriteCount; ++i) {
        favourites[i].name = m_store.read(startup, favouriteNameKey(i));
        favourites[i].file = m_store.read(startup, favouriteFileKey(i));
    }
    return favourites;
}

std::array<QString, Preferences::folderSlotCount> PreferencesStore::loadFolderSlots() const
{
    // Array index 0 belongs to "Paikka1" and index 4 to "Paikka5"; write() uses the same shift by
    // one.
    std::array<QString, Preferences::folderSlotCount> folders;
    for (int i = 0; i < Preferences::folderSlotCount; ++i)
        folders[i] = m_store.read(folderSlotSection, QStringLiteral("Paikka%1").arg(i + 1));
    return folders;
}

// Takes the whole Preferences but writes only the fields of the named setting, so the caller
// decides what is stored. A new Setting needs a case here and a matching read in load(), or its
// value is never stored or never comes back.
void PreferencesStore::write(Setting setting, const Preferences& p)
{
    switch (setting) {
    case Setting::DefaultCardFile:
        m_store.write(startup, QStringLiteral("Oletus"), p.defaultCardFile);
        return;
    case Setting::DefaultFolder:
        m_store.write(startup, QStringLiteral("OletusHak"), p.defaultFolder);
        return;
    case Setting::BackgroundPicture:
        m_store.write(startup, QStringLiteral("Tausta_k"), p.backgroundPicture);
        return;
    case Setting::DefaultTemplate:
        m_store.write(startup, QStringLiteral("OletusMalli"), p.defaultTemplate);
        return;
    case Setting::WindowSizeAtStart:
        m_store.write(startup, QStringLiteral("ikkunankoko"), windowSizeText(p.windowSizeAtStart));
        return;
    case Setting::LastWindowState:
        // The enum's numbers are the stored form, so renumbering LastWindowState would change the
        // meaning of settings already saved; lastWindowStateOf() expects 1 and 2 as they are.
        m_store.write(startup, QStringLiteral("viimeksiikkunankoko"),
                      QString::number(int(p.lastWindowState)));
        return;
    case Setting::TitleStyle:
        m_store.write(startup, QStringLiteral("koko_p"), titleStyleText(p.titleStyle));
        return;
    case Setting::PasswordAtStart:
        m_store.write(startup, QStringLiteral("S_alasana"), flagText(p.passwordAtStart));
        return;
    case Setting::StartPasswordHash:
        m_store.write(startup, QStringLiteral("S_A_lasana"), p.startPasswordHash);
        return;
    case Setting::CopyPicturesToProgramFolder:
        m_store.write(startup, QStringLiteral("Kuvat_k"), flagText(p.copyPicturesToProgramFolder));
        return;
    case Setting::BigBrowseButtons:
        m_store.write(startup, QStringLiteral("Isommat_Napit"), flagText(p.bigBrowseButtons));
        return;
    case Setting::TagTips:
        m_store.write(startup, QStringLiteral("TagTips"), boolText(p.tagTips));
        return;
    case Setting::Favourites:
        // Each of the ten keys is compared on its own, so renaming the favourite in slot 2 writes
        // just "Pikanimi2" if the store agrees with the rest.
        for (int i = 0; i < Preferences::favouriteCount; ++i) {
            writeChanged(startup, favouriteNameKey(i), p.favourites[std::size_t(i)].name);
            writeChanged(startup, favouriteFileKey(i), p.favourites[std::size_t(i)].file);
        }
        return;
    case Setting::CardBackground:
        m_store.write(startup, QStringLiteral("Vari3"), colourText(p.cardBackground));
        return;
    case Setting::LabelColour:
        m_store.write(startup, QStringLiteral("Vari"), colourText(p.labelColour));
        return;
    case Setting::CardListAlphabetical:
        m_store.write(startup, QStringLiteral("onvaiei"), numberText(p.cardListAlphabetical));
        return;
    case Setting::AutoAddTemplate:
        m_store.write(other, QStringLiteral("autolisaa"), numberText(p.autoAddTemplate));
        return;
    case Setting::TextMargin:
        m_store.write(other, QStringLiteral("marginaali"), QString::number(p.textMarginTwips));
        return;
    case Setting::RecentFiles:
        // value(i) gives an empty text past the end of the list, so a list of two files empties
        // "Pika3" and "Pika4" instead of leaving old entries there.
        for (int i = 0; i < Preferences::recentCount; ++i)
            m_store.write(recent, QStringLiteral("Pika%1").arg(i + 1), p.recentFiles.value(i));
        return;
    case Setting::HintBar:
        m_store.write(recent, QStringLiteral("Vihjepalkki"), boolText(p.hintBar));
        return;
    case Setting::FolderSlots:
        for (int i = 0; i < Preferences::folderSlotCount; ++i)
            writeChanged(folderSlotSection, QStringLiteral("Paikka%1").arg(i + 1),
                         p.folderSlots[std::size_t(i)]);
        return;
    case Setting::SpellCheck:
        m_store.write(other, QStringLiteral("oikeinkirjoitus"), boolText(p.spellCheck));
        return;
    case Setting::WelcomeAtStart:
        m_store.write(startup, QStringLiteral("tervetuloa"), boolText(p.welcomeAtStart));
        return;
    case Setting::FindAllForms:
        m_store.write(other, QStringLiteral("taivutusmuodot"), boolText(p.findAllForms));
        return;
    }
}

// Compares with what the store holds now, not with the last loaded value, so a key that another
// running copy has changed is written again if it differs from value.
void PreferencesStore::writeChanged(const QString& section, const QString& key, const QString& value)
{
    if (m_store.read(section, key) != value)
        m_store.write(section, key, value);
}

// Kept apart from write() so that several settings can be written and then synced once.
void PreferencesStore::sync()
{
    m_store.sync();
}

} // namespace mirvano
