#pragma once

#include "cards/cardfield.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QWidget;

namespace mirvano {

class CardSession;
class FindAllWindow;
class LivePreferences;
class Prompts;
class WordForms;

// "Etsi kaikki": on its first use on a card file it builds the index inside the file (the walks'
// progress and "Peruuta"; a cancelled or refused build leaves the walk to answer), then shows the
// window, one for the card file, which stays open until closed or another card file is opened.
// With "Kaikki taivutusmuodot" on, the index's base-form lists are built the same way.
class FindAllCommand final : public QObject {
    Q_OBJECT
public:
    FindAllCommand(CardSession& session, Prompts& prompts, LivePreferences& preferences, QWidget& window);
    ~FindAllCommand() override;

    void run();
    // The window while it is open.
    FindAllWindow* openWindow() const;

Q_SIGNALS:
    // The card is shown: select length characters from position in the field's box.
    void hitShown(mirvano::CardField field, int position, int length);
    // The window's "Vie..." was pressed on these cards.
    void exportRequested(const QList<qint64>& rowIds);

private:
    void prepareIndex();
    void show(qint64 rowId, CardField field, int position, int length);
    void closeWindow();

    CardSession& m_session;
    Prompts& m_prompts;
    LivePreferences& m_preferences;
    QWidget& m_parent;
    // The word forms every window of the command looks up, made at its first use.
    std::shared_ptr<const WordForms> m_forms;
    QPointer<FindAllWindow> m_window;
};

} // namespace mirvano
