#include "search/findallsearcher.h"

#include "cards/recordnavigator.h"
#include "search/cardtextwalk.h"
#include "search/hitfinder.h"
#include "searchindex/searchindex.h"
#include "searchindex/wordforms.h"

#include <QThread>

#include <algorithm>
#include <chrono>

namespace mirvano {

namespace {

// Batches of cards (a thousand each) the window may have still to take.
constexpr int kMostBatchesSent = 8;
// How often a wait for the window looks whether the query is still wanted.
constexpr std::chrono::milliseconds kWantedCheck{20};

} // namespace

// Lives on the searcher's thread with its connections.
class FindAllSearcher::Worker final : public QObject {
public:
    Worker(FindAllSearcher& searcher, QString cardFile, std::shared_ptr<const WordForms> forms)
        : m_searcher(searcher), m_cardFile(std::move(cardFile)), m_forms(std::move(forms))
    {}

    void run(quint64 query, const QString& typed, unsigned fields, bool byForms)
    {
        // A query typed over before it began is skipped.
        if (query != m_searcher.m_latest.load())
            return;
        openConnections();
        m_query = query;
        const WordForms* forms = byForms ? m_forms.get() : nullptr;
        m_finder = FindAll::finderFor(typed, forms);
        const auto wanted = [this, query] { return query == m_searcher.m_latest.load(); };
        FindAll::Outcome outcome = FindAll::run(
            m_index.get(), *m_cards, typed, fields,
            [&](QList<FoundCard> cards) {
                if (!wanted())
                    return false;
                if (cards.isEmpty())
                    return true;
                if (!m_searcher.waitForRoom(query))
                    return false;
                QMetaObject::invokeMethod(
                    &m_searcher,
                    [searcher = &m_searcher, query, cards = std::move(cards)] {
                        searcher->batchTaken();
                        if (query == searcher->latest())
                            Q_EMIT searcher->cardsFound(query, cards);
                    },
                    Qt::QueuedConnection);
                return true;
            },
            forms);
        QMetaObject::invokeMethod(
            &m_searcher,
            [searcher = &m_searcher, query, outcome] {
                if (query == searcher->latest())
                    Q_EMIT searcher->finished(query, outcome);
            },
            Qt::QueuedConnection);
        // The changes the query read beside the lists are brought into them now, while the user
        // reads the answer; a newer query stops that between pieces. Another program's lock leaves
        // the index as it is; anything else damaged it.
        bool damaged = outcome.indexFailed;
        if (!damaged && m_index && m_index->state() == SearchIndex::State::Ready)
            damaged = !m_index->keepUp(wanted) && !m_index->lastFailureWasLock();
        // A damaged index is dropped; the next "Etsi kaikki" builds it again.
        if (damaged && m_index) {
            static_cast<void>(m_index->drop());
            m_index.reset();
        }
    }

    void describe(quint64 query, QList<FoundCard> cards)
    {
        if (query != m_searcher.m_latest.load() || query != m_query || !m_cards || !m_finder)
            return;
        for (FoundCard& card : cards) {
            const QString title =
                CardTextWalk::plainText(*m_cards, card.rowId, CardField::Title).value_or(QString());
            const QString text =
                card.field == CardField::Title
                    ? title
                    : CardTextWalk::plainText(*m_cards, card.rowId, card.field).value_or(QString());
            // A card changed since the query shows its first hit now, or none.
            const TextHit hit = m_finder->firstIn(text);
            card = FoundCard::describe(card.rowId, card.field, std::max<qsizetype>(hit.at, 0), hit.length,
                                       title, text);
        }
        QMetaObject::invokeMethod(
            &m_searcher,
            [searcher = &m_searcher, query, cards = std::move(cards)] {
                if (query == searcher->latest())
                    Q_EMIT searcher->described(query, cards);
            },
            Qt::QueuedConnection);
    }

    void close()
    {
        m_index.reset();
        m_cards.reset();
    }

private:
    void openConnections()
    {
        if (!m_cards) {
            m_cards = std::make_unique<RecordNavigator>();
            m_cards->bind(m_cardFile, QStringLiteral("tietoa"));
        }
        // A file that could not be opened before is tried again; the walk of a closed one finds nothing.
        if (!m_cards->isOpen())
            static_cast<void>(m_cards->reload());
        if (!m_index) {
            m_index = SearchIndex::open(m_cardFile);
            // Base-form lists made before stay up to date whatever the query; the window's command
            // builds them (FindAllCommand).
            if (m_index)
                m_index->useForms(m_forms, false);
        }
    }

    FindAllSearcher& m_searcher;
    QString m_cardFile;
    std::unique_ptr<RecordNavigator> m_cards;
    std::shared_ptr<const WordForms> m_forms;
    std::unique_ptr<SearchIndex> m_index;
    // The query run last and what it looked for, for describing its cards again.
    quint64 m_query = 0;
    std::unique_ptr<HitFinder> m_finder;
};

FindAllSearcher::FindAllSearcher(QString cardFile, std::shared_ptr<const WordForms> forms, QObject* parent)
    : QObject(parent), m_cardFile(std::move(cardFile)), m_thread(new QThread(this))
{
    m_thread->setObjectName(QStringLiteral("EtsiKaikki"));
    m_worker = new Worker(*this, m_cardFile, std::move(forms));
    m_worker->moveToThread(m_thread);
    m_thread->start();
}

FindAllSearcher::~FindAllSearcher()
{
    // Makes the running query and those still queued outdated, so they return early and the
    // blocking call below, queued behind them, gets its turn. close() runs on the worker's thread,
    // where the connections were opened; only after the thread has ended is the worker deleted
    // from here.
    m_latest.fetch_add(1);
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker] { worker->close(); }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_worker;
}

bool FindAllSearcher::waitForRoom(quint64 query)
{
    std::unique_lock lock(m_batchesMutex);
    while (m_batchesSent >= kMostBatchesSent) {
        if (query != m_latest.load())
            return false;
        m_batchTaken.wait_for(lock, kWantedCheck);
    }
    ++m_batchesSent;
    return true;
}

void FindAllSearcher::batchTaken()
{
    {
        const std::lock_guard lock(m_batchesMutex);
        --m_batchesSent;
    }
    m_batchTaken.notify_all();
}

void FindAllSearcher::describe(quint64 query, const QList<FoundCard>& cards)
{
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker, query, cards] { worker->describe(query, cards); },
        Qt::QueuedConnection);
}

quint64 FindAllSearcher::search(const QString& typed, unsigned fields, bool forms)
{
    const quint64 query = m_latest.fetch_add(1) + 1;
    QMetaObject::invokeMethod(
        m_worker,
        [worker = m_worker, query, typed, fields, forms] { worker->run(query, typed, fields, forms); },
        Qt::QueuedConnection);
    return query;
}

} // namespace mirvano
