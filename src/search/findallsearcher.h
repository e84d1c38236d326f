#pragma once

#include "search/findall.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

class QThread;

namespace mirvano {

class WordForms;

// Runs the queries of "Etsi kaikki" one after another on a thread of its own, over connections of
// its own to the card file, so that typing never waits for a query: a new query abandons the one
// before, whose cards are no longer told.
class FindAllSearcher final : public QObject {
    Q_OBJECT
public:
    // forms: where "Kaikki taivutusmuodot" looks words up; null or not available searches as written.
    explicit FindAllSearcher(QString cardFile, std::shared_ptr<const WordForms> forms = nullptr,
                             QObject* parent = nullptr);
    // Abandons the query running and waits for its thread.
    ~FindAllSearcher() override;
    Q_DISABLE_COPY_MOVE(FindAllSearcher)

    // Starts a query; returns its number, which its signals carry. With forms, a word Voikko knows
    // finds every card holding one of its forms.
    quint64 search(const QString& typed, unsigned fields, bool forms = false);
    // Reads again the titles and the words around the hits of cards the latest query found, whose
    // rows the window let go of; they come back in described(), after the query running.
    void describe(quint64 query, const QList<mirvano::FoundCard>& cards);
    quint64 latest() const { return m_latest.load(); }

Q_SIGNALS:
    // More cards of the latest query, in stored order.
    void cardsFound(quint64 query, const QList<mirvano::FoundCard>& cards);
    // The cards describe() was asked for, each with its title and context as the card is now.
    void described(quint64 query, const QList<mirvano::FoundCard>& cards);
    // The latest query has ended.
    void finished(quint64 query, const mirvano::FindAll::Outcome& outcome);

private:
    class Worker;
    // Waits while the window has many batches of cards still to take, so that a window slower than
    // the query holds no more of them than these; false once the query is no longer wanted.
    bool waitForRoom(quint64 query);
    void batchTaken();

    QString m_cardFile;
    std::atomic<quint64> m_latest = 0;
    std::mutex m_batchesMutex;
    std::condition_variable m_batchTaken;
    // Batches sent and not yet taken by the window's thread; under the mutex.
    int m_batchesSent = 0;
    QThread* m_thread = nullptr;
    Worker* m_worker = nullptr;
};

} // namespace mirvano
