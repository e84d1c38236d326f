#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace mirvano {

// How the main window's title names the open card file.
enum class TitleStyle { FullPath, FileName, Unchanged };
enum class WindowSizeAtStart { AsLastTime, Maximised, Normal };
enum class LastWindowState { Normal = 0, Minimised = 1, Maximised = 2 };

struct FavouriteSlot {
    QString name;
    QString file;

    bool operator==(const FavouriteSlot&) const = default;
};

// Every setting of the program, typed. Only PreferencesStore knows how each is stored;
// LivePreferences holds the program's one live copy.
struct Preferences {
    static constexpr int favouriteCount = 5;
    static constexpr int recentCount = 4;
    static constexpr int folderSlotCount = 5;
    static constexpr int defaultTextMargin = 10080;

    QString defaultCardFile;
    QString defaultFolder;
    QString backgroundPicture;
    QString defaultTemplate;
    WindowSizeAtStart windowSizeAtStart = WindowSizeAtStart::AsLastTime;
    LastWindowState lastWindowState = LastWindowState::Normal;
    TitleStyle titleStyle = TitleStyle::FullPath;
    bool passwordAtStart = false;
    // The salted hash of the start-up password, as stored.
    QString startPasswordHash;
    bool copyPicturesToProgramFolder = true;
    bool bigBrowseButtons = false;
    bool tagTips = true;
    std::array<FavouriteSlot, favouriteCount> favourites;
    std::optional<QColor> cardBackground;
    std::optional<QColor> labelColour;
    bool cardListAlphabetical = false;

    bool autoAddTemplate = false;
    int textMarginTwips = defaultTextMargin;

    // Newest first; an empty text is no entry.
    QStringList recentFiles = QStringList(recentCount);
    bool hintBar = false;

    // The file manager's folder slots; read again each time it opens. Empty is a free slot.
    std::array<QString, folderSlotCount> folderSlots;

    // "Tarkista oikeinkirjoitus": the card and template boxes underline misspelt words.
    bool spellCheck = true;

    // The welcome window opens at start (unless a card file is named on the command line).
    bool welcomeAtStart = true;

    // "Kaikki taivutusmuodot" in "Etsi kaikki": a word finds the cards holding any of its forms.
    bool findAllForms = false;
};

} // namespace mirvano
