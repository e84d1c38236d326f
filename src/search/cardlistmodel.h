#pragma once

#include "search/cardlist.h"

#include <QAbstractListModel>

namespace mirvano {

// The lines of a card list in table or alphabetical order, for a list view. A model rather
// than list items: a card file of 100,000 cards fills the window at once.
class CardListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Order { TableOrder, Alphabetical };
    static constexpr int RowIdRole = Qt::UserRole + 1;

    // cards must outlive the model.
    CardListModel(const CardList& cards, Order order, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const CardListEntry* entryAt(const QModelIndex& index) const;

    const CardList& m_cards;
    Order m_order;
};

} // namespace mirvano
