#include "search/findallwindow.h"

#include "search/findallsearcher.h"
#include "search/searchindex.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace mirvano {

namespace {

enum Column { TitleColumn, FieldColumn, ContextColumn, ColumnCount };

// The hit's place in the context, for the delegate that marks it.
constexpr int HitStartRole = Qt::UserRole + 1;
constexpr int HitLengthRole = Qt::UserRole + 2;

// The fields each choice of the choice box searches, in its order.
constexpr std::array<unsigned, 4> kChoiceFields{allCardFields, cardFieldBit(CardField::Title),
                                                cardFieldBit(CardField::Text),
                                                cardFieldBit(CardField::Source)};

// Paints the context with the hit in bold on the selection's colours.
class HitDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QString text = item.text;
        item.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : nullptr;
        if (style)
            style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
        const qsizetype start = index.data(HitStartRole).toLongLong();
        const qsizetype length = index.data(HitLengthRole).toLongLong();
        const QRect area = style ? style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget)
                                 : option.rect.adjusted(3, 0, -3, 0);
        painter->save();
        painter->setClipRect(area);
        painter->setPen(item.palette.color(item.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                               : QPalette::Text));
        QFont bold = item.font;
        bold.setBold(true);
        int x = area.left();
        const auto draw = [&](const QString& part, const QFont& font) {
            painter->setFont(font);
            painter->drawText(QRect(x, area.top(), area.right() - x + 1, area.height()),
                              Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, part);
            x += QFontMetrics(font).horizontalAdvance(part);
        };
        draw(text.left(start), item.font);
        draw(text.mid(start, length), bold);
        draw(text.mid(start + length), item.font);
        painter->restore();
    }
};

} // namespace

// The cards found, one row a card.
class FindAllModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_cards.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : ColumnCount;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        switch (section) {
        case TitleColumn:
            return QStringLiteral("Otsikko");
        case FieldColumn:
            return QStringLiteral("Kenttä");
        case ContextColumn:
            return QStringLiteral("Kohta");
        default:
            return {};
        }
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_cards.size())
            return {};
        const FoundCard& card = m_cards.at(index.row());
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::ToolTipRole) {
            switch (index.column()) {
            case TitleColumn:
                return card.title;
            case FieldColumn:
                return FindAllWindow::fieldCaption(card.field);
            case ContextColumn:
                return card.context;
            default:
                return {};
            }
        }
        if (role == HitStartRole)
            return qlonglong(card.contextHit);
        if (role == HitLengthRole)
            return qlonglong(card.length);
        return {};
    }

    void clear()
    {
        beginResetModel();
        m_cards.clear();
        endResetModel();
    }
    void append(const QList<FoundCard>& cards)
    {
        if (cards.isEmpty())
            return;
        beginInsertRows({}, int(m_cards.size()), int(m_cards.size() + cards.size() - 1));
        m_cards.append(cards);
        endInsertRows();
    }
    const FoundCard& at(int row) const { return m_cards.at(row); }

private:
    QList<FoundCard> m_cards;
};

FindAllWindow::FindAllWindow(const QString& cardFile, QWidget* parent)
    : QDialog(parent), m_cardFile(cardFile), m_searcher(new FindAllSearcher(cardFile, this)),
      m_model(new FindAllModel(this))
{
    setObjectName(QStringLiteral("EtsiKaikki"));
    setWindowTitle(QStringLiteral("Etsi kaikki"));
    setupControls();
    connect(m_searcher, &FindAllSearcher::cardsFound, this, &FindAllWindow::addCards);
    connect(m_searcher, &FindAllSearcher::finished, this, &FindAllWindow::finishQuery);
    connect(m_wordBox, &QLineEdit::textChanged, this, &FindAllWindow::startQuery);
    connect(m_fieldBox, &QComboBox::currentIndexChanged, this, &FindAllWindow::startQuery);
    connect(m_list, &QTreeView::activated, this, &FindAllWindow::showCurrent);
    connect(m_showButton, &QPushButton::clicked, this, &FindAllWindow::showCurrent);
    connect(m_closeButton, &QPushButton::clicked, this, &FindAllWindow::close);
    connect(m_exportButton, &QPushButton::clicked, this, &FindAllWindow::exportListed);
}

FindAllWindow::~FindAllWindow() = default;

QStringList FindAllWindow::fieldChoices()
{
    return {QStringLiteral("Kaikki kentät"), QStringLiteral("Otsikko"), QStringLiteral("Teksti"),
            QStringLiteral("Tietolähde")};
}

QString FindAllWindow::fieldCaption(CardField field)
{
    return fieldChoices().at(int(field) + 1);
}

QString FindAllWindow::countText(qsizetype cards)
{
    if (cards == 0)
        return QStringLiteral("Ei osumia");
    if (cards == 1)
        return QStringLiteral("1 kortti");
    // Thousands apart as Finnish writes them: "12 345 korttia".
    return QStringLiteral("%1 korttia")
        .arg(QLocale(QLocale::Finnish, QLocale::Finland).toString(qlonglong(cards)));
}

void FindAllWindow::setupControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);

    m_wordBox = new QLineEdit(this);
    m_wordBox->setObjectName(QStringLiteral("etsiKaikkiSana"));
    m_wordBox->setAccessibleName(QStringLiteral("Etsittävä sana"));
    m_wordBox->installEventFilter(this);
    auto* wordLabel = new QLabel(QStringLiteral("&Etsittävä sana:"), this);
    wordLabel->setBuddy(m_wordBox);
    form->addRow(wordLabel, m_wordBox);

    m_fieldBox = new QComboBox(this);
    m_fieldBox->setObjectName(QStringLiteral("etsiKaikkiKentat"));
    m_fieldBox->setAccessibleName(QStringLiteral("Kentät"));
    m_fieldBox->addItems(fieldChoices());
    auto* fieldLabel = new QLabel(QStringLiteral("&Kentät:"), this);
    fieldLabel->setBuddy(m_fieldBox);
    form->addRow(fieldLabel, m_fieldBox);

    m_list = new QTreeView(this);
    m_list->setObjectName(QStringLiteral("etsiKaikkiLista"));
    m_list->setAccessibleName(QStringLiteral("Löydetyt kortit"));
    m_list->setModel(m_model);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setItemDelegateForColumn(ContextColumn, new HitDelegate(m_list));
    m_list->installEventFilter(this);
    m_list->header()->setStretchLastSection(true);
    m_list->setColumnWidth(TitleColumn, 200);
    m_list->setColumnWidth(FieldColumn, 80);
    layout->addWidget(m_list, 1);

    m_countLabel = new QLabel(this);
    m_countLabel->setObjectName(QStringLiteral("etsiKaikkiMaara"));
    layout->addWidget(m_countLabel);

    auto* buttons = new QDialogButtonBox(this);
    m_showButton = buttons->addButton(QStringLiteral("&Näytä kortti"), QDialogButtonBox::ActionRole);
    m_showButton->setObjectName(QStringLiteral("etsiKaikkiNayta"));
    m_showButton->setAccessibleName(QStringLiteral("Näytä kortti"));
    m_showButton->setEnabled(false);
    m_exportButton = buttons->addButton(QStringLiteral("&Vie..."), QDialogButtonBox::ActionRole);
    m_exportButton->setObjectName(QStringLiteral("etsiKaikkiVie"));
    m_exportButton->setAccessibleName(QStringLiteral("Vie..."));
    m_exportButton->setEnabled(false);
    m_closeButton = buttons->addButton(QStringLiteral("Sulje"), QDialogButtonBox::RejectRole);
    m_closeButton->setObjectName(QStringLiteral("etsiKaikkiSulje"));
    m_closeButton->setAccessibleName(QStringLiteral("Sulje"));
    for (QPushButton* button : {m_showButton, m_exportButton, m_closeButton})
        button->setAutoDefault(false);
    layout->addWidget(buttons);
    resize(540, 380);
}

void FindAllWindow::focusWordBox()
{
    m_wordBox->setFocus();
    m_wordBox->selectAll();
}

unsigned FindAllWindow::chosenFields() const
{
    return kChoiceFields.at(std::size_t(std::max(0, m_fieldBox->currentIndex())));
}

void FindAllWindow::startQuery()
{
    m_model->clear();
    m_showButton->setEnabled(false);
    m_exportButton->setEnabled(false);
    if (m_wordBox->text().trimmed().isEmpty()) {
        // Nothing typed: nothing listed, and the query running is abandoned.
        m_query = m_searcher->search(QString(), chosenFields());
        m_countLabel->clear();
        m_countLabel->setAccessibleName(QString());
        return;
    }
    m_query = m_searcher->search(m_wordBox->text(), chosenFields());
    m_countLabel->setText(QStringLiteral("Etsitään…"));
    m_countLabel->setAccessibleName(m_countLabel->text());
}

void FindAllWindow::addCards(quint64 query, const QList<FoundCard>& cards)
{
    if (query != m_query)
        return;
    const bool first = m_model->rowCount() == 0;
    m_model->append(cards);
    if (first && m_model->rowCount() > 0) {
        m_list->setCurrentIndex(m_model->index(0, 0));
        m_showButton->setEnabled(true);
        m_exportButton->setEnabled(true);
    }
    m_countLabel->setText(QStringLiteral("Etsitään… %1").arg(countText(m_model->rowCount())));
    m_countLabel->setAccessibleName(m_countLabel->text());
}

void FindAllWindow::finishQuery(quint64 query, const FindAll::Outcome& outcome)
{
    if (query != m_query || m_wordBox->text().trimmed().isEmpty())
        return;
    QString count = countText(m_model->rowCount());
    if (outcome.readFailed)
        count += QStringLiteral(" (kortiston loppuosaa ei voitu lukea)");
    m_countLabel->setText(count);
    m_countLabel->setAccessibleName(count);
}

void FindAllWindow::showCurrent()
{
    const QModelIndex current = m_list->currentIndex();
    if (!current.isValid())
        return;
    const FoundCard& card = m_model->at(current.row());
    Q_EMIT showCardRequested(card.rowId, card.field, int(card.position), int(card.length));
}

void FindAllWindow::exportListed()
{
    QList<qint64> rowIds;
    for (int row = 0; row < m_model->rowCount(); ++row)
        rowIds << m_model->at(row).rowId;
    Q_EMIT exportRequested(rowIds);
}

bool FindAllWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter shows the chosen card; the arrows in the search box choose in the list.
        if (enter && (watched == m_wordBox || watched == m_list)) {
            showCurrent();
            return true;
        }
        const bool down = key->key() == Qt::Key_Down;
        if (watched == m_wordBox && (down || key->key() == Qt::Key_Up) && m_model->rowCount() > 0) {
            const int row =
                std::clamp(m_list->currentIndex().row() + (down ? 1 : -1), 0, m_model->rowCount() - 1);
            m_list->setCurrentIndex(m_model->index(row, 0));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace mirvano
