/*
 * Joins the posting lists of many pieces key by key while limiting the memory held. add() gathers
 * lists in m_lists; when they outgrow the limit, pieceJoined() puts them aside through the Staging
 * callbacks as a part, a series of chunks in rising key order. forEach() then merges the parts
 * with the lists still held. Staging empties the lists but leaves their keys in m_lists, so that
 * map names every key and drives the merge.
 */
#include "searchindex/listjoiner.h"

#include "searchindex/varint.h"

#include <algorithm>

namespace mirvano {

namespace {

// The bytes of a chunk of a part put aside, past which another begins.
constexpr qsizetype kChunkBytes = qsizetype{64} << 10;

// The map has no order of its own; both the parts and the merge over them depend on rising keys.
std::vector<quint64> sortedKeys(const std::unordered_map<quint64, PostingList::Writer>& lists)
{
    std::vector<quint64> keys;
    keys.reserve(lists.size());
    for (const auto& entry : lists)
        keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace

// Reads a part put aside key by key, in rising key order, fetching its chunks as it goes.
class ListJoiner::PartReader final {
public:
    // Only references are kept, so the staging and the chunk numbers must outlive the reader.
    PartReader(const Staging& staging, const std::vector<qint64>& chunks)
        : m_staging(staging), m_chunks(chunks)
    {}

    // Moves to the next key; false when the part ends or is damaged (damaged() tells which).
    bool next()
    {
        // stage() cuts chunks only between lists, so a used-up chunk means the next key starts at
        // the beginning of the next one. The empty m_chunk of a new reader brings in the first.
        while (m_at >= m_chunk.size()) {
            if (m_nextChunk == m_chunks.size())
                return false;
            std::optional<QByteArray> chunk = m_staging.fetch(m_chunks[m_nextChunk++]);
            // stage() never keeps an empty chunk, so one that comes back empty is damage.
            if (!chunk || chunk->isEmpty())
                return fail();
            m_chunk = std::move(*chunk);
            m_at = 0;
        }
        quint64 key = 0;
        quint64 size = 0;
        // The size is checked against the bytes left, so the slice below stays inside the chunk.
        // Keys must rise strictly; m_started lets the first one be anything, 0 included.
        if (!Varint::read(m_chunk, m_at, key) || !Varint::read(m_chunk, m_at, size) ||
            size > quint64(m_chunk.size() - m_at) || (m_started && key <= m_key))
            return fail();
        m_key = key;
        m_started = true;
        // A view into m_chunk, valid until the reader advances.
        m_list = QByteArrayView(m_chunk).sliced(m_at, qsizetype(size));
        m_at += qsizetype(size);
        return true;
    }
    bool damaged() const { return m_damaged; }
    bool isAtAnyKey() const { return m_started && !m_ended; }
    bool isAt(quint64 key) const { return isAtAnyKey() && m_key == key; }
    QByteArrayView list() const { return m_list; }
    // The end of the part and damage both leave the reader at no key, so callers must ask
    // damaged() to tell them apart.
    void advance() { m_ended = !next(); }

private:
    bool fail()
    {
        m_damaged = true;
        return false;
    }

    const Staging& m_staging;
    const std::vector<qint64>& m_chunks;
    std::size_t m_nextChunk = 0;
    QByteArray m_chunk;
    qsizetype m_at = 0;
    quint64 m_key = 0;
    bool m_started = false;
    bool m_ended = false;
    bool m_damaged = false;
    QByteArrayView m_list;
};

ListJoiner::ListJoiner(Staging staging, qint64 mostHeldBytes)
    : m_staging(std::move(staging)), m_mostHeldBytes(mostHeldBytes)
{}

void ListJoiner::add(quint64 key, const PostingList::Writer& list)
{
    m_heldBytes += list.byteSize();
    m_lists[key].appendAll(list);
}

bool ListJoiner::pieceJoined()
{
    // Without a positive limit or a keep callback everything stays in memory.
    if (m_mostHeldBytes <= 0 || !m_staging.keep || m_heldBytes <= m_mostHeldBytes)
        return true;
    return stage();
}

bool ListJoiner::stage()
{
    std::vector<qint64> chunks;
    QByteArray chunk;
    const auto keep = [&]() {
        const std::optional<qint64> number = m_staging.keep(chunk);
        if (!number)
            return false;
        chunks.push_back(*number);
        chunk.clear();
        return true;
    };
    for (const quint64 key : sortedKeys(m_lists)) {
        PostingList::Writer& list = m_lists[key];
        // A key put aside in an earlier part and not met since.
        if (list.isEmpty())
            continue;
        const QByteArray saved = list.saved();
        // Let go of at once: the part is held twice only a list at a time.
        list = PostingList::Writer();
        Varint::append(chunk, key);
        Varint::append(chunk, quint64(saved.size()));
        chunk.append(saved);
        // Tested after a whole list is appended, so a chunk may exceed the limit: 60 KiB followed
        // by a 10 KiB list makes one chunk of 70 KiB.
        if (chunk.size() >= kChunkBytes && !keep())
            return false;
    }
    if (!chunk.isEmpty() && !keep())
        return false;
    // Reached only when every chunk was kept. After a failure the lists already let go are in no
    // part, so the joining cannot go on.
    m_parts.push_back(std::move(chunks));
    m_heldBytes = 0;
    return true;
}

bool ListJoiner::forEach(const std::function<bool(quint64 key, QByteArrayView list)>& visit)
{
    std::vector<PartReader> parts;
    parts.reserve(m_parts.size());
    for (const std::vector<qint64>& chunks : m_parts) {
        parts.emplace_back(m_staging, chunks);
        parts.back().advance();
        if (parts.back().damaged())
            return false;
    }
    // Each reader waits at its lowest key not yet taken. With parts holding keys 2, 7 and 7, and
    // m_lists naming 2, 7, 9, key 2 takes from the first part, 7 from both, and 9 only from the
    // held lists.
    for (const quint64 key : sortedKeys(m_lists)) {
        PostingList::Writer whole;
        for (PartReader& part : parts) {
            if (!part.isAt(key))
                continue;
            const std::optional<PostingList::Writer> saved = PostingList::Writer::restore(part.list());
            if (!saved)
                return false;
            whole.appendAll(*saved);
            part.advance();
            if (part.damaged())
                return false;
        }
        // The held lists were added after every part was put aside, so they come last and the
        // order of adding is kept.
        whole.appendAll(m_lists[key]);
        // Frees memory as the merge proceeds, which also means forEach() can deliver the full
        // lists only once.
        m_lists[key] = PostingList::Writer();
        if (!visit(key, whole.finish()))
            return false;
    }
    // A key a part holds that no list here knows, or a part not read to its end, is damage.
    return std::all_of(parts.begin(), parts.end(),
                       [](const PartReader& part) { return !part.damaged() && !part.isAtAnyKey(); });
}

} // namespace mirvano
