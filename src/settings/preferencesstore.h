#pragma once

#include "settings/preferences.h"

namespace mirvano {

class SettingsStore;

// Reads and writes the typed preferences. The only code that knows the sections, the keys
// and how each value is encoded ("t"/"f", "True"/"False", "1"/"0", numbers, colours).
class PreferencesStore final {
public:
    explicit PreferencesStore(SettingsStore& store) : m_store(store) {}

    // Everything the program reads at start; absent keys give the defaults.
    Preferences load() const;
    bool loadCardListAlphabetical(bool current) const;
    std::array<FavouriteSlot, Preferences::favouriteCount> loadFavourites() const;
    std::array<QString, Preferences::folderSlotCount> loadFolderSlots() const;

    // The option group the settings window saves.
    void saveOptions(const Preferences& preferences);
    // The window size at start, which the settings window stores before anything else.
    void saveWindowSizeAtStart(WindowSizeAtStart size);
    // The label colour and the card boxes' background, as the colours window stores them.
    void saveColours(const QColor& labels, const QColor& cardBackground);
    // The start-up password's hash alone (an older store's plain password, replaced).
    void savePasswordHash(const QString& hash);
    // One favourite slot (0..4); other numbers write nothing.
    void saveFavourite(const Preferences& preferences, int slot);
    // One favourite slot (0..4) from the given name and file; other numbers write nothing.
    void saveFavouriteSlot(int slot, const FavouriteSlot& favourite);
    // One folder slot of the file manager (0..4); other numbers write nothing.
    void saveFolderSlot(int slot, const QString& folder);
    void saveLastWindowState(LastWindowState state);
    void saveRecentFilesAndHintBar(const Preferences& preferences);
    void saveAutoAddTemplate(bool on);
    void saveTextMargin(int twips);
    void saveCardListAlphabetical(bool alphabetical);
    // Whether the welcome window opens at start, as its check box stores it.
    void saveWelcomeAtStart(bool on);
    // Writes pending changes to disk now.
    void sync();

private:
    SettingsStore& m_store;
};

} // namespace mirvano
