#pragma once

#include "search/cardlist.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QGroupBox;
class QItemSelectionModel;
class QListView;
class QPushButton;

namespace mirvano {

class CardListModel;
class Prompts;
class RecordNavigator;
class LivePreferences;

// Form9 "Lista korteista": the titles of all cards in table order (List2) or alphabetically
// (List1); the user picks one. Thin: it is given the built list and reports the picked card.
class CardListWindow final : public QDialog {
    Q_OBJECT
public:
    // The stored order chooses the list shown first.
    CardListWindow(CardList cards, LivePreferences& preferences, QWidget* parent = nullptr);
    ~CardListWindow() override;

    // The card picked with "Hae kortti" or a double click; nullopt when the window was closed
    // with "Sulje" or the close box.
    std::optional<qint64> pickedRowId() const { return m_picked; }

    // The whole "Lista korteista" command. On a card file without cards it shows
    // "Ei kortteja kortistossa." and returns nullopt: nothing moves. Otherwise it walks the titles
    // (wait cursor), calls listBuilt with the first card's rowId (the main window moves there and
    // shows its boxes: the navigator stands on the first card while the list is open), shows the
    // window modally through prompts and returns the card to show: the picked one, or the first
    // card when the window was closed without a pick. The navigator itself is never moved here.
    // A walk the user cancels (its progress shows after a moment) returns nullopt: nothing moves.
    static std::optional<qint64> showCardList(Prompts& prompts, LivePreferences& preferences,
                                              RecordNavigator& cards, QWidget* parent = nullptr,
                                              const std::function<void(qint64 firstRowId)>& listBuilt = {});

private:
    void setupControls();
    void setupWiring();
    void applyStoredOrder();
    void fitCaption();
    void showAlphabetical(bool alphabetical);
    void detachHidden(QListView* list);
    void attachShown(QListView* list, CardListModel* model, QItemSelectionModel* kept);
    void titleSelected();
    void fetchPickedCard();
    void closeWithSulje();
    void storeOrder();
    QListView* visibleList() const;
    std::optional<qint64> selectedRowId(const QListView* list) const;

    CardList m_cards;
    LivePreferences& m_preferences;
    CardListModel* m_tableOrder = nullptr;
    CardListModel* m_alphabetical = nullptr;
    QGroupBox* m_countFrame = nullptr;
    QListView* m_alphabeticalList = nullptr;
    QListView* m_tableOrderList = nullptr;
    // Each list's selection, kept while the list is hidden and holds no model.
    QItemSelectionModel* m_alphabeticalSelection = nullptr;
    QItemSelectionModel* m_tableOrderSelection = nullptr;
    QPushButton* m_fetchButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    QCheckBox* m_alphabeticalBox = nullptr;
    std::optional<qint64> m_picked;
};

} // namespace mirvano
