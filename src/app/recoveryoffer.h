#pragma once

#include <QString>

namespace mirvano {

class MainWindow;
class RecoverySlot;
struct KeptCard;

// At start, the edits that programs ended without saving (a crash, a power cut, a killed session)
// are offered back one by one: Yes shows the card in edit mode with the recovered texts, for the
// user to save or cancel; No throws the recovery away. Nothing reaches a card file here.
class RecoveryOffer final {
public:
    RecoveryOffer(MainWindow& window, QString folder) : m_window(window), m_folder(std::move(folder)) {}

    void run();

private:
    // False when the slot is to stay for the next start.
    bool offer(RecoverySlot& slot);
    bool restore(const KeptCard& card);
    // Says so and returns true when the open card file cannot take the card: it stays for a start
    // at which it can.
    bool keptWhileReadOnly();
    void showAsNewCard(const KeptCard& card);
    void showRecovered(const KeptCard& card);

    MainWindow& m_window;
    QString m_folder;
};

} // namespace mirvano
