#pragma once

#include "searchindex/postinglist.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace mirvano {

// Joins the lists that pieces of the card table give each key, the pieces in rising row id order,
// into one list a key. It holds at most about as many bytes of them as it is allowed: past that, the
// lists joined so far are put aside through Staging as a part (the keys in rising order, in chunks)
// and joining goes on afresh; forEach() then joins each key's parts in order. So a build of any size
// holds a bounded share of its lists, and its writes to the card file wait until the reading is done.
class ListJoiner final {
public:
    struct Staging {
        // Keeps bytes aside: the number to fetch them by, nullopt when they could not be kept.
        std::function<std::optional<qint64>(QByteArrayView bytes)> keep;
        // The bytes kept under the number; nullopt when they cannot be read.
        std::function<std::optional<QByteArray>(qint64 number)> fetch;
    };

    // Without staging (or with no bytes allowed), every list is held.
    explicit ListJoiner(Staging staging = {}, qint64 mostHeldBytes = 0);

    // The key's list in the piece now joined; every list of a piece comes after those of the pieces before.
    void add(quint64 key, const PostingList::Writer& list);
    // Said after each piece: puts the lists aside when they hold too much. False when they could not be.
    bool pieceJoined();
    // How many keys have a list.
    qsizetype keyCount() const { return qsizetype(m_lists.size()); }
    // How many times the lists were put aside.
    qsizetype partCount() const { return qsizetype(m_parts.size()); }
    // Visits every key with its whole list as stored, in rising key order, until visit returns false;
    // once, letting go of each list as it is visited. False when a part put aside could not be read
    // back whole, or visit returned false.
    bool forEach(const std::function<bool(quint64 key, QByteArrayView list)>& visit);

private:
    class PartReader;
    bool stage();

    Staging m_staging;
    qint64 m_mostHeldBytes = 0;
    qint64 m_heldBytes = 0;
    // Every key seen, with the part of its list joined since the last was put aside.
    std::unordered_map<quint64, PostingList::Writer> m_lists;
    // The chunks of each part put aside, in order.
    std::vector<std::vector<qint64>> m_parts;
};

} // namespace mirvano
