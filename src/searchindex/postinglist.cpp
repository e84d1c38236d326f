#include "searchindex/postinglist.h"

#include "searchindex/varint.h"

#include <algorithm>

namespace mirvano {

namespace {

// The first byte of every stored list, so that bytes of something else read as damage.
constexpr char kMark = 'R';

QByteArrayView bytesOf(const std::string& bytes)
{
    return {bytes.data(), qsizetype(bytes.size())};
}

bool fits(qint64 rowId)
{
    return rowId > -PostingList::mostRowId && rowId < PostingList::mostRowId;
}

// Reads the run at `at` that follows a run ending at closedEnd, and moves past it; false when the
// bytes are damaged.
bool readRun(QByteArrayView bytes, qsizetype& at, qint64 closedEnd, PostingList::Run& run)
{
    quint64 head = 0;
    if (!Varint::read(bytes, at, head))
        return false;
    const quint64 gap = head >> 1;
    quint64 length = 1;
    if ((head & 1) != 0) {
        if (!Varint::read(bytes, at, length) || length > quint64(PostingList::mostRowId))
            return false;
        length += 2;
    }
    // Each run begins after the one before and ends among the row ids the index numbers.
    if (gap == 0 || gap > quint64(2 * PostingList::mostRowId))
        return false;
    run.first = closedEnd + qint64(gap);
    run.last = run.first + qint64(length) - 1;
    return fits(run.first) && fits(run.last);
}

// Visits the runs of encoded bytes (after the mark) that follow a run ending at closedEnd, until
// visit returns false.
bool readRuns(QByteArrayView bytes, qint64 closedEnd,
              const std::function<bool(const PostingList::Run&)>& visit)
{
    PostingList::Run run;
    for (qsizetype at = 0; at < bytes.size();) {
        if (!readRun(bytes, at, closedEnd, run) || !visit(run))
            return false;
        closedEnd = run.last;
    }
    return true;
}

} // namespace

void PostingList::Writer::append(qint64 rowId)
{
    appendRun({rowId, rowId});
}

void PostingList::Writer::appendRun(const Run& run)
{
    m_count += quint64(run.last - run.first) + 1;
    if (m_open && run.first == m_run.last + 1) {
        m_run.last = run.last;
        return;
    }
    close();
    m_open = true;
    m_run = run;
}

void PostingList::Writer::close()
{
    if (!m_open)
        return;
    const quint64 gap = quint64(m_run.first - m_closedEnd);
    const quint64 length = quint64(m_run.last - m_run.first) + 1;
    if (length == 1) {
        Varint::appendTo(m_bytes, gap << 1);
    } else {
        Varint::appendTo(m_bytes, (gap << 1) | 1);
        Varint::appendTo(m_bytes, length - 2);
    }
    m_closedEnd = m_run.last;
    m_open = false;
}

void PostingList::Writer::appendAll(const Writer& later)
{
    if (later.m_bytes.empty()) {
        if (later.m_open)
            appendRun(later.m_run);
        return;
    }
    m_count += later.m_count;
    // Only the first run is written again, its gap now from this list's end; the gaps after it
    // stay as they are. (A writer's own bytes are sound: only a stored list can be damaged.)
    qsizetype at = 0;
    Run first;
    static_cast<void>(readRun(bytesOf(later.m_bytes), at, -mostRowId, first));
    appendRun(first);
    // The first run is counted in later's count already.
    m_count -= quint64(first.last - first.first) + 1;
    close();
    m_bytes.append(later.m_bytes, std::size_t(at));
    m_closedEnd = later.m_closedEnd;
    m_open = later.m_open;
    m_run = later.m_run;
}

QByteArray PostingList::Writer::finish()
{
    close();
    QByteArray stored;
    stored.reserve(qsizetype(m_bytes.size()) + 11);
    stored.append(kMark);
    Varint::append(stored, m_count);
    stored.append(bytesOf(m_bytes));
    return stored;
}

QByteArray PostingList::Writer::saved() const
{
    QByteArray bytes;
    bytes.reserve(qsizetype(m_bytes.size()) + 32);
    Varint::append(bytes, m_count);
    Varint::append(bytes, quint64(m_closedEnd + mostRowId));
    bytes.append(m_open ? '\1' : '\0');
    if (m_open) {
        Varint::append(bytes, quint64(m_run.first + mostRowId));
        Varint::append(bytes, quint64(m_run.last - m_run.first));
    }
    bytes.append(bytesOf(m_bytes));
    return bytes;
}

std::optional<PostingList::Writer> PostingList::Writer::restore(QByteArrayView saved)
{
    Writer writer;
    qsizetype at = 0;
    quint64 closedEnd = 0;
    if (!Varint::read(saved, at, writer.m_count) || !Varint::read(saved, at, closedEnd) ||
        closedEnd >= quint64(2 * mostRowId) || at >= saved.size() || quint8(saved.at(at)) > 1)
        return std::nullopt;
    writer.m_closedEnd = qint64(closedEnd) - mostRowId;
    writer.m_open = saved.at(at++) == '\1';
    if (writer.m_open) {
        quint64 first = 0;
        quint64 length = 0;
        if (!Varint::read(saved, at, first) || !Varint::read(saved, at, length) ||
            first >= quint64(2 * mostRowId) || length >= quint64(2 * mostRowId))
            return std::nullopt;
        writer.m_run.first = qint64(first) - mostRowId;
        writer.m_run.last = writer.m_run.first + qint64(length);
        if (!fits(writer.m_run.first) || !fits(writer.m_run.last) || writer.m_run.first <= writer.m_closedEnd)
            return std::nullopt;
    }
    const QByteArrayView runs = saved.sliced(at);
    writer.m_bytes.assign(runs.data(), std::size_t(runs.size()));
    return writer;
}

bool PostingList::forEachRun(QByteArrayView stored, const Bounds& bounds,
                             const std::function<void(const Run&)>& visit)
{
    if (stored.isEmpty() || stored.front() != kMark)
        return false;
    qsizetype at = 1;
    quint64 count = 0;
    if (!Varint::read(stored, at, count) || count > bounds.mostRows)
        return false;
    quint64 counted = 0;
    const bool read = readRuns(stored.sliced(at), -mostRowId, [&](const Run& run) {
        counted += quint64(run.last - run.first) + 1;
        // Runs rise, so a run past the bounds or the count ends the list as damage at once.
        if (run.first < bounds.lowest || run.last > bounds.highest || counted > count)
            return false;
        visit(run);
        return true;
    });
    return read && counted == count;
}

std::optional<PostingList::Runs> PostingList::decode(QByteArrayView stored, const Bounds& bounds)
{
    Runs runs;
    if (!forEachRun(stored, bounds, [&runs](const Run& run) { runs.push_back(run); }))
        return std::nullopt;
    return runs;
}

std::optional<PostingList::Runs> PostingList::decode(QByteArrayView stored)
{
    return decode(stored, Bounds{});
}

QByteArray PostingList::encode(const Runs& runs)
{
    Writer writer;
    for (const Run& run : runs)
        writer.appendRun(run);
    return writer.finish();
}

PostingList::Runs PostingList::intersect(const Runs& a, const Runs& b)
{
    Runs both;
    auto i = a.begin();
    auto j = b.begin();
    while (i != a.end() && j != b.end()) {
        const qint64 first = std::max(i->first, j->first);
        const qint64 last = std::min(i->last, j->last);
        if (first <= last)
            both.push_back({first, last});
        if (i->last < j->last)
            ++i;
        else
            ++j;
    }
    return both;
}

PostingList::Runs PostingList::unite(const Runs& runs, const std::vector<qint64>& rowIds)
{
    Runs united;
    united.reserve(runs.size() + rowIds.size());
    const auto add = [&united](const Run& run) {
        if (!united.empty() && run.first <= united.back().last + 1)
            united.back().last = std::max(united.back().last, run.last);
        else
            united.push_back(run);
    };
    auto run = runs.begin();
    auto rowId = rowIds.begin();
    while (run != runs.end() || rowId != rowIds.end()) {
        if (rowId == rowIds.end() || (run != runs.end() && run->first <= *rowId)) {
            add(*run);
            ++run;
        } else {
            add({*rowId, *rowId});
            ++rowId;
        }
    }
    return united;
}

} // namespace mirvano
