#pragma once

#include "settings/preferences.h"
#include "settings/setting.h"

namespace mirvano {

class SettingsStore;

// Reads and writes the typed preferences for LivePreferences. The only code that knows the
// sections, the keys and how each value is encoded ("t"/"f", "True"/"False", "1"/"0", numbers, colours).
class PreferencesStore final {
public:
    explicit PreferencesStore(SettingsStore& store) : m_store(store) {}

    // Everything the program reads at start; absent keys give the defaults.
    Preferences load() const;
    // Writes one setting as it stands in preferences. Of the favourite and folder slots only those
    // that differ from the stored ones are written, so that each slot is stored on its own.
    void write(Setting setting, const Preferences& preferences);
    // Writes pending changes to disk now.
    void sync();

private:
    bool loadCardListAlphabetical(bool current) const;
    std::array<FavouriteSlot, Preferences::favouriteCount> loadFavourites() const;
    std::array<QString, Preferences::folderSlotCount> loadFolderSlots() const;

    void writeChanged(const QString& section, const QString& key, const QString& value);

    SettingsStore& m_store;
};

} // namespace mirvano
