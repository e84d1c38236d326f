/*
 * Shows a finished card list to Qt views without copying it: a row is mapped to an entry, through
 * the alphabetical index if that order was chosen, and read in place. No change signals are sent,
 * so the list must stay unchanged while in use.
 */
#include "search/cardlistmodel.h"

namespace mirvano {

CardListModel::CardListModel(const CardList& cards, Order order, QObject* parent)
    : QAbstractListModel(parent), m_cards(cards), m_order(order)
{}

int CardListModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat, so a valid parent has no children.
    return parent.isValid() ? 0 : int(m_cards.entries().size());
}

const CardListEntry* CardListModel::entryAt(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return nullptr;
    const int entry = m_order == Alphabetical ? m_cards.alphabetical().at(index.row()) : index.row();
    return &m_cards.entries().at(entry);
}

QVariant CardListModel::data(const QModelIndex& index, int role) const
{
    const CardListEntry* entry = entryAt(index);
    if (!entry)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return entry->title;
    case RowIdRole:
        return entry->rowId;
    default:
        return QVariant();
    }
}

} // namespace mirvano
