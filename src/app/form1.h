#pragma once

#include "cards/recordnavigator.h"
#include "search/searchstate.h"
#include "settings/optionstate.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QTextDocument>

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMainWindow;
class QMenu;
class QPushButton;
class QWidget;

namespace mirvano {

class BoundLabel;
class NavigatorBar;
class Prompts;
class RichTextBox;
class SettingsStore;
class ToolbarImage;

// The main window's controls and module-level state, shared by the subsystems that act
// on them. The window owns the widgets; this only names them.
struct Form1 {
    QMainWindow* window = nullptr;
    QWidget* client = nullptr;
    Prompts* prompts = nullptr;
    SettingsStore* settings = nullptr;

    // Card area
    QLabel* Label1 = nullptr;
    RichTextBox* Text1 = nullptr;
    QLabel* Label2 = nullptr;
    RichTextBox* Text2 = nullptr;
    QLabel* Label3 = nullptr;
    RichTextBox* Text3 = nullptr;
    BoundLabel* Kuva = nullptr;
    BoundLabel* Kuva2 = nullptr;
    QLabel* k_KUVA = nullptr;
    QLabel* P_Kuva = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Image1 = nullptr;

    // Browsing and editing
    RecordNavigator navigator;
    NavigatorBar* Data1 = nullptr;
    QPushButton* UniNappi = nullptr;
    QPushButton* UniPoista = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* cUusi = nullptr;
    QPushButton* cPoista = nullptr;

    // Search, templates, favourites
    QLabel* Label7 = nullptr;
    QCheckBox* Option1 = nullptr;
    QLabel* Label8 = nullptr;
    QCheckBox* option2 = nullptr;
    QLabel* Label9 = nullptr;
    QCheckBox* Curr = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* cmdGO = nullptr;
    QLabel* Label11 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* nLisaaMalli = nullptr;
    QCheckBox* Check1 = nullptr;
    QLabel* Label6 = nullptr;
    std::array<QPushButton*, 5> nPika{};

    // Toolbar, hint bar, hidden helpers
    QFrame* Frame1 = nullptr;
    QLabel* Image4 = nullptr;
    QHash<QString, ToolbarImage*> images;
    QLabel* TagTip = nullptr;
    QFrame* Picture2 = nullptr;
    QLabel* Vihje = nullptr;
    QLabel* vihje2 = nullptr;
    // UTemp: its background is the card boxes' background, its text colour the default text colour.
    QColor UTempBackground;
    QColor UTempText;
    // CMDialog's colour value: the labels' text colour and the colour dialogs' colour.
    QColor MainDialogColour;
    QColor SearchBoxTextColour;
    // The title, text and source (RTF as stored) of the card when edit mode began.
    QString Undo1, Undo2, Undo3;
    QTextDocument kTieto, TempK, tPrint;
    QTextDocument Otsikko_Malli, Tieto_Malli, Tietolahde_Malli;

    // Menus and their items by their names
    QHash<QString, QAction*> actions;
    QHash<QString, QMenu*> menus;
    QAction* action(const char* name) const { return actions.value(QString::fromUtf8(name)); }
    QMenu* menu(const char* name) const { return menus.value(QString::fromUtf8(name)); }
    ToolbarImage* image(const char* name) const { return images.value(QLatin1String(name)); }

    // Module-level state
    QString CurrentCardFile;
    OptionState options;
    bool HintBarOn = false;
    bool EditModeOn = false;
    bool NewCardPending = false;
    bool EditingExistingCard = false;
    bool WalkingCards = false;
    bool PictureWindowOpen = false;
    // SearchState and SearchStart of the search.
    mirvano::SearchState search;
    // The file name the open dialog proposes next time.
    QString OpenDialogFileName = QStringLiteral("*.crf");
    QString OpenDialogFolder;

    std::array<RichTextBox*, 3> cardBoxes() const { return {Text1, Text2, Text3}; }
    // The labels whose text takes MainDialogColour.
    QList<QLabel*> colouredLabels() const;
};

} // namespace mirvano
