/*
 * Holds the settings in memory and keeps the store and the followers in step with them. The fields
 * table drives the work: each row tells how to compare and copy one setting and whether change()
 * stores it at once or leaves it to save(). Every new value goes in through replace(), which swaps
 * it in before emitting changed(), so a slot that calls value() sees the new state. Until load()
 * has run, value() gives the defaults of Preferences.
 */
#include "settings/livepreferences.h"

#include "settings/preferencesstore.h"

#include <utility>

namespace mirvano {

namespace {
using Differs = bool (*)(const Preferences&, const Preferences&);

using Copy = void (*)(Preferences& to, const Preferences& from);

// Each member gets a plain function of its own, whose address can stand in the constexpr table.
// The member's type must support !=, which FavouriteSlot gets from its defaulted ==.
template <auto member> bool differs(const Preferences& a, const Preferences& b)
{
    return a.*member != b.*member;
}

template <auto member> void copy(Preferences& to, const Preferences& from)
{
    to.*member = from.*member;
}

// When a setting reaches the settings file.
enum class Stored {
    // As soon as change() changes it.
    OnChange,
    // Only when save() names it: when the window editing it saves, or as the program closes.
    OnSave,
};

struct Field {
    Setting setting;
    Differs differs;
    Copy copy;
    Stored stored;
};

// One row a setting, in the order of Setting.
constexpr Field fields[] = {
    {Setting::DefaultCardFile, &differs<&Preferences::defaultCardFile>, &copy<&Preferences::defaultCardFile>,
     Stored::OnSave},
    {Setting::DefaultFolder, &differs<&Preferences::defaultFolder>, &copy<&Preferences::defaultFolder>,
     Stored::OnSave},
    {Setting::BackgroundPicture, &differs<&Preferences::backgroundPicture>,
     &copy<&Preferences::backgroundPicture>, Stored::OnSave},
    {Setting::DefaultTemplate, &differs<&Preferences::defaultTemplate>, &copy<&Preferences::defaultTemplate>,
     Stored::OnSave},
    {Setting::WindowSizeAtStart, &differs<&Preferences::windowSizeAtStart>,
     &copy<&Preferences::windowSizeAtStart>, Stored::OnChange},
    {Setting::LastWindowState, &differs<&Preferences::lastWindowState>, &copy<&Preferences::lastWindowState>,
     Stored::OnSave},
    {Setting::TitleStyle, &differs<&Preferences::titleStyle>, &copy<&Preferences::titleStyle>,
     Stored::OnSave},
    {Setting::PasswordAtStart, &differs<&Preferences::passwordAtStart>, &copy<&Preferences::passwordAtStart>,
     Stored::OnSave},
    {Setting::StartPasswordHash, &differs<&Preferences::startPasswordHash>,
     &copy<&Preferences::startPasswordHash>, Stored::OnChange},
    {Setting::CopyPicturesToProgramFolder, &differs<&Preferences::copyPicturesToProgramFolder>,
     &copy<&Preferences::copyPicturesToProgramFolder>, Stored::OnSave},
    {Setting::BigBrowseButtons, &differs<&Preferences::bigBrowseButtons>,
     &copy<&Preferences::bigBrowseButtons>, Stored::OnSave},
    {Setting::TagTips, &differs<&Preferences::tagTips>, &copy<&Preferences::tagTips>, Stored::OnSave},
    {Setting::Favourites, &differs<&Preferences::favourites>, &copy<&Preferences::favourites>,
     Stored::OnChange},
    {Setting::CardBackground, &differs<&Preferences::cardBackground>, &copy<&Preferences::cardBackground>,
     Stored::OnSave},
    {Setting::LabelColour, &differs<&Preferences::labelColour>, &copy<&Preferences::labelColour>,
     Stored::OnSave},
    {Setting::CardListAlphabetical, &differs<&Preferences::cardListAlphabetical>,
     &copy<&Preferences::cardListAlphabetical>, Stored::OnSave},
    {Setting::AutoAddTemplate, &differs<&Preferences::autoAddTemplate>, &copy<&Preferences::autoAddTemplate>,
     Stored::OnSave},
    {Setting::TextMargin, &differs<&Preferences::textMarginTwips>, &copy<&Preferences::textMarginTwips>,
     Stored::OnChange},
    {Setting::RecentFiles, &differs<&Preferences::recentFiles>, &copy<&Preferences::recentFiles>,
     Stored::OnSave},
    {Setting::HintBar, &differs<&Preferences::hintBar>, &copy<&Preferences::hintBar>, Stored::OnSave},
    {Setting::FolderSlots, &differs<&Preferences::folderSlots>, &copy<&Preferences::folderSlots>,
     Stored::OnChange},
    {Setting::SpellCheck, &differs<&Preferences::spellCheck>, &copy<&Preferences::spellCheck>,
     Stored::OnChange},
    {Setting::WelcomeAtStart, &differs<&Preferences::welcomeAtStart>, &copy<&Preferences::welcomeAtStart>,
     Stored::OnChange},
    {Setting::FindAllForms, &differs<&Preferences::findAllForms>, &copy<&Preferences::findAllForms>,
     Stored::OnChange},
};

// Row i must hold Setting(i), because reread() indexes the table by the setting's number. With the
// TagTips row left out, Favourites would land on 11, where TagTips is due, and the build would
// stop. The 24 rows must also end at FindAllForms, number 23; a setting added after it has to take
// its place in the last line.
constexpr bool inSettingOrder()
{
    int i = 0;
    for (const Field& field : fields) {
        if (field.setting != Setting(i++))
            return false;
    }
    return i == int(Setting::FindAllForms) + 1;
}
static_assert(inSettingOrder(), "every setting needs its row, in the order of Setting");
} // namespace

// Reads nothing yet; the store is kept by reference and must outlive this object.
LivePreferences::LivePreferences(PreferencesStore& store, QObject* parent) : QObject(parent), m_store(store)
{}

void LivePreferences::load()
{
    // Announces even settings equal to their defaults, so that followers are all brought up to
    // date.
    replace(m_store.load(), true);
    Q_EMIT loaded();
}

// The edit works on a copy, which leaves m_value as the old side of the comparison. If it alters
// spellCheck and hintBar, both are announced but only spellCheck is written here. The edit must
// not call change() itself, as the outer copy would then overwrite the inner result.
void LivePreferences::change(const std::function<void(Preferences&)>& edit)
{
    Preferences next = m_value;
    edit(next);
    bool stored = false;
    for (const Field& field : fields) {
        if (field.stored == Stored::OnChange && field.differs(m_value, next)) {
            m_store.write(field.setting, next);
            stored = true;
        }
    }
    // One sync covers all the writes of an edit, and it comes before the announcement, so a slot
    // that calls reread() gets the new value.
    if (stored)
        m_store.sync();
    replace(next, false);
}

void LivePreferences::save(std::initializer_list<Setting> settings)
{
    for (const Setting setting : settings)
        m_store.write(setting, m_value);
    m_store.sync();
}

void LivePreferences::reread(Setting setting)
{
    Preferences next = m_value;
    // Only the one setting is copied out of the full load, so changes to others that still wait
    // for save() are kept.
    fields[std::size_t(setting)].copy(next, m_store.load());
    replace(next, false);
}

void LivePreferences::replace(const Preferences& next, bool announceAll)
{
    // The old value is kept for the comparison. Rows are compared with m_value as it is at that
    // moment, so if a slot changes a setting during the loop, later rows see the newer value.
    const Preferences before = std::exchange(m_value, next);
    for (const Field& field : fields) {
        if (announceAll || field.differs(before, m_value))
            Q_EMIT changed(field.setting);
    }
}

} // namespace mirvano
