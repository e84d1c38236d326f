/*
 * Holds the current settings and turns each replacement of them into one signal per setting. Both
 * load() and change() end in replace(), which swaps the value in and then walks a table pairing
 * each Setting with a function that compares its field in two Preferences. A new setting therefore
 * needs an enumerator, a field and a table row, and the compile-time check below ties the rows to
 * the enum.
 */
#include "settings/livepreferences.h"

#include "settings/preferencesstore.h"

#include <utility>

namespace mirvano {

namespace {
using Differs = bool (*)(const Preferences&, const Preferences&);

// Taking the member pointer as a template argument gives fields of different types the same plain
// function signature, so they fit in one constexpr table. The field's type must support !=.
template <auto member> bool differs(const Preferences& a, const Preferences& b)
{
    return a.*member != b.*member;
}

struct Field {
    Setting setting;
    Differs differs;
};

// One row a setting, in the order of Setting.
constexpr Field fields[] = {
    {Setting::DefaultCardFile, &differs<&Preferences::defaultCardFile>},
    {Setting::DefaultFolder, &differs<&Preferences::defaultFolder>},
    {Setting::BackgroundPicture, &differs<&Preferences::backgroundPicture>},
    {Setting::DefaultTemplate, &differs<&Preferences::defaultTemplate>},
    {Setting::WindowSizeAtStart, &differs<&Preferences::windowSizeAtStart>},
    {Setting::LastWindowState, &differs<&Preferences::lastWindowState>},
    {Setting::TitleStyle, &differs<&Preferences::titleStyle>},
    {Setting::PasswordAtStart, &differs<&Preferences::passwordAtStart>},
    {Setting::StartPasswordHash, &differs<&Preferences::startPasswordHash>},
    {Setting::CopyPicturesToProgramFolder, &differs<&Preferences::copyPicturesToProgramFolder>},
    {Setting::BigBrowseButtons, &differs<&Preferences::bigBrowseButtons>},
    {Setting::TagTips, &differs<&Preferences::tagTips>},
    {Setting::Favourites, &differs<&Preferences::favourites>},
    {Setting::CardBackground, &differs<&Preferences::cardBackground>},
    {Setting::LabelColour, &differs<&Preferences::labelColour>},
    {Setting::CardListAlphabetical, &differs<&Preferences::cardListAlphabetical>},
    {Setting::AutoAddTemplate, &differs<&Preferences::autoAddTemplate>},
    {Setting::TextMargin, &differs<&Preferences::textMarginTwips>},
    {Setting::RecentFiles, &differs<&Preferences::recentFiles>},
    {Setting::HintBar, &differs<&Preferences::hintBar>},
    {Setting::FolderSlots, &differs<&Preferences::folderSlots>},
    {Setting::WelcomeAtStart, &differs<&Preferences::welcomeAtStart>},
};

constexpr bool inSettingOrder()
{
    int i = 0;
    for (const Field& field : fields) {
        if (field.setting != Setting(i++))
            return false;
    }
    // WelcomeAtStart has the value 21, so 22 rows are required. The last enumerator is named here,
    // so one appended after it must take its place.
    return i == int(Setting::WelcomeAtStart) + 1;
}
static_assert(inSettingOrder(), "every setting needs its row, in the order of Setting");
} // namespace

LivePreferences::LivePreferences(PreferencesStore& store, QObject* parent) : QObject(parent), m_store(store)
{}

void LivePreferences::load()
{
    replace(m_store.load(), true);
    Q_EMIT loaded();
}

void LivePreferences::change(const std::function<void(Preferences&)>& edit)
{
    // The edit works on a copy, which leaves m_value as the old state to compare with.
    Preferences next = m_value;
    edit(next);
    replace(next, false);
}

void LivePreferences::replace(const Preferences& next, bool announceAll)
{
    // The new value is in place before the first signal, so a directly connected slot that calls
    // value() sees all the new settings, not just the one announced.
    const Preferences before = std::exchange(m_value, next);
    for (const Field& field : fields) {
        if (announceAll || field.differs(before, m_value))
            Q_EMIT changed(field.setting);
    }
}

} // namespace mirvano
