#pragma once

#include "search/findall.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeView;

namespace mirvano {

class FindAllModel;
class FindAllSearcher;
class LivePreferences;
class WordForms;

// "Etsi kaikki": a search box, the fields to search, and a list of every card whose fields hold
// the word, one row a card (title, field, the words around the first hit with the hit marked),
// with their count. The list follows the typing. Enter or a double click on a row asks the main
// window to show the card with the hit selected; the window stays open. "Kaikki taivutusmuodot"
// (the setting findAllForms) finds every form of a word Voikko knows; without Voikko it is greyed
// out and says why.
class FindAllWindow final : public QDialog {
    Q_OBJECT
public:
    FindAllWindow(const QString& cardFile, LivePreferences& preferences,
                  std::shared_ptr<const WordForms> forms, QWidget* parent = nullptr);
    ~FindAllWindow() override;

    QString cardFile() const { return m_cardFile; }
    // Puts the focus in the search box with its text selected.
    void focusWordBox();

    // The captions of the field choices, in the order of the choice box.
    static QStringList fieldChoices();
    // The count line for a number of cards.
    static QString countText(qsizetype cards);
    // The field's name in the list.
    static QString fieldCaption(CardField field);

Q_SIGNALS:
    // Show the card and select length characters from position in the field.
    void showCardRequested(qint64 rowId, mirvano::CardField field, int position, int length);
    // Export the cards listed, by row id.
    void exportRequested(const QList<qint64>& rowIds);
    // "Kaikki taivutusmuodot" was turned on: the index's base-form lists are wanted.
    void formsChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupControls();
    void startQuery();
    void addCards(quint64 query, const QList<FoundCard>& cards);
    // Shows the rows of the cards taken in so far.
    void publishCards();
    void finishQuery(quint64 query, const FindAll::Outcome& outcome);
    void showCurrent();
    void exportListed();
    unsigned chosenFields() const;

    QString m_cardFile;
    LivePreferences& m_preferences;
    std::shared_ptr<const WordForms> m_forms;
    FindAllSearcher* m_searcher = nullptr;
    FindAllModel* m_model = nullptr;
    QTimer* m_publishTimer = nullptr;
    QLineEdit* m_wordBox = nullptr;
    QComboBox* m_fieldBox = nullptr;
    QCheckBox* m_formsBox = nullptr;
    QTreeView* m_list = nullptr;
    QLabel* m_countLabel = nullptr;
    QPushButton* m_showButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    QPushButton* m_exportButton = nullptr;
    quint64 m_query = 0;
};

} // namespace mirvano
