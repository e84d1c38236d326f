/*
 * Runs a search as the user types and lists the matching cards in a table that grows while the
 * answer arrives. Each change of word, field choice or word-forms box goes to startQuery(), which
 * empties the model and stores a new query number; results bearing another number are dropped.
 * Batches enter the model through append() and reach the view at publish(), paced by a timer. Rows
 * without a title and context ask the searcher for them from data(), and takeDescribed() fills
 * them in. Showing and exporting need nothing but the compact rows, so they work whether or not a
 * row is described.
 */
#include "search/findallwindow.h"

#include "search/findallsearcher.h"
#include "searchindex/searchindex.h"
#include "searchindex/wordforms.h"
#include "settings/livepreferences.h"

#include <QAbstractTableModel>
#include <QCheckBox>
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
#include <QSet>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <vector>

namespace mirvano {

namespace {

enum Column { TitleColumn, FieldColumn, ContextColumn, ColumnCount };

// How often a long answer's new rows are shown while it grows.
constexpr int kPublishEveryMs = 100;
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
        // The style first draws the item with its text emptied, which gives the background,
        // selection and focus; the text then goes on top in three pieces, as one drawControl()
        // call has a single font.
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QString text = item.text;
        item.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : nullptr;
        if (style)
            style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
        // A row still waiting for its description gives an empty text and 0 for both roles, so all
        // three pieces come out empty.
        const qsizetype start = index.data(HitStartRole).toLongLong();
        const qsizetype length = index.data(HitLengthRole).toLongLong();
        const QRect area = style ? style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget)
                                 : option.rect.adjusted(3, 0, -3, 0);
        painter->save();
        painter->setClipRect(area);
        // The style has already painted the background, so the pen must suit it: a selected row
        // needs the highlighted text colour.
        painter->setPen(item.palette.color(item.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                               : QPalette::Text));
        QFont bold = item.font;
        bold.setBold(true);
        // x is the left edge of the next piece. It advances by the width in the piece's own font,
        // since bold text is usually wider than plain.
        int x = area.left();
        const auto draw = [&](const QString& part, const QFont& font) {
            painter->setFont(font);
            // QRect::right() is left + width - 1, hence the + 1: an area from 10 that is 100 wide
            // has right 109, and at x = 10 the piece gets the full 100.
            painter->drawText(QRect(x, area.top(), area.right() - x + 1, area.height()),
                              Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, part);
            x += QFontMetrics(font).horizontalAdvance(part);
        };
        // With start 5 and length 4 the pieces are characters 0 to 4, 5 to 8 in bold, and the rest
        // from 9.
        draw(text.left(start), item.font);
        draw(text.mid(start, length), bold);
        draw(text.mid(start + length), item.font);
        painter->restore();
    }
};

} // namespace

// The cards found, one row a card. Every row keeps its card's row id and hit; only the first rows
// and those recently shown keep their title and context, which for any other row are read again
// when it is shown, so that a query over a million cards holds little more than its row ids.
class FindAllModel final : public QAbstractTableModel {
public:
    // Asks for the titles and contexts of the cards of rows that no longer hold them.
    using Ask = std::function<void(const QList<FoundCard>& cards)>;
    FindAllModel(Ask ask, QObject* parent) : QAbstractTableModel(parent), m_ask(std::move(ask)) {}

    // The rows that keep what they were delivered with, and how many rows keep a description at
    // most before those read again are let go.
    static constexpr int keptRows = 1000;
    static constexpr int mostDescribed = 4000;
    // Rows asked for at once.
    static constexpr int askedRows = 100;

    // The rows the view has been told of.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // A flat table: a valid parent has no children. The count is of published rows, because a
        // view must not see it change outside beginInsertRows() and endInsertRows() or a reset.
        return parent.isValid() ? 0 : m_published;
    }
    // Every card taken in, those the view has not yet been told of included.
    int found() const { return int(m_rows.size()); }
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
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const Row& row = m_rows[std::size_t(index.row())];
        const bool shown =
            role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::ToolTipRole;
        // The field is kept in the compact row, so this column is answered without a description.
        if (shown && index.column() == FieldColumn)
            return FindAllWindow::fieldCaption(row.cardField());
        // Other roles leave before the lookup below, so that a question about a font or an icon
        // does not set off a read.
        if (!shown && role != HitStartRole && role != HitLengthRole)
            return {};
        const auto described = m_described.constFind(index.row());
        // The cell stays blank for now. When the answer comes, takeDescribed() emits dataChanged,
        // the view calls data() again and the lookup succeeds.
        if (described == m_described.constEnd()) {
            ask(index.row());
            return shown ? QVariant(QString()) : QVariant(qlonglong{0});
        }
        const FoundCard& card = *described;
        // The delegate needs the hit's offset in the context, contextHit, and not its position in
        // the whole field.
        if (role == HitStartRole)
            return qlonglong(card.contextHit);
        if (role == HitLengthRole)
            return qlonglong(card.length);
        return index.column() == TitleColumn ? card.title : card.context;
    }

    void clear()
    {
        // All of this lies inside the reset, so the view drops its indexes before the rows go.
        // Descriptions and asked blocks are keyed by row number and would be taken for those of
        // the next query's rows if they stayed.
        beginResetModel();
        m_published = 0;
        m_rows.clear();
        m_rows.shrink_to_fit();
        m_described.clear();
        m_asked.clear();
        endResetModel();
    }
    // Takes cards in; the view hears of them at the next publish(). A view relays out all its rows
    // at each insertion, so a long answer is told in a few large insertions, not many small ones.
    void append(const QList<FoundCard>& cards)
    {
        // Cards must come in rising row id order, over all batches of a query, because
        // takeDescribed() searches the rows by halving.
        for (const FoundCard& card : cards) {
            // found() is here the number of the row about to be added, so the description must be
            // stored before push_back(). Row 999 is the last to keep one from the start.
            if (found() < keptRows)
                m_described.insert(found(), card);
            m_rows.push_back(Row::of(card));
        }
    }
    void publish()
    {
        // With nothing new the range below would end before it begins, which beginInsertRows()
        // does not allow.
        if (m_published == found())
            return;
        // The range includes both ends: with 100 rows published and 250 found, rows 100 to 249 are
        // inserted.
        beginInsertRows({}, m_published, found() - 1);
        m_published = found();
        endInsertRows();
    }
    // Cards read again at the rows' asking.
    void takeDescribed(const QList<FoundCard>& cards)
    {
        // With 3950 described and 100 arriving, 4050 passes the limit, so rows from 1000 on are
        // let go before the new ones are stored. The asked blocks must be forgotten with them, or
        // the rows let go would stay blank when shown again.
        if (m_described.size() + cards.size() > mostDescribed) {
            m_described.removeIf([](const auto& described) { return described.key() >= keptRows; });
            m_asked.clear();
        }
        for (const FoundCard& card : cards) {
            // The rows are in row id order.
            const auto found =
                std::lower_bound(m_rows.cbegin(), m_rows.cend(), card.rowId,
                                 [](const Row& row, qint64 rowId) { return row.rowId < rowId; });
            // lower_bound() gives the first row id not below the one sought, so equality has to be
            // tested; a card that is not in the list is skipped.
            if (found == m_rows.cend() || found->rowId != card.rowId)
                continue;
            const int row = int(found - m_rows.cbegin());
            m_described.insert(row, card);
            // The view may be told of changes in published rows only, since it does not know of
            // the others.
            if (row < m_published)
                Q_EMIT dataChanged(index(row, 0), index(row, ColumnCount - 1));
        }
    }
    // What showing the row's card needs: its row id, field and hit.
    FoundCard at(int row) const
    {
        // The row must be below found(). Title and context stay empty, as neither describing,
        // showing nor exporting a card needs them from here.
        const Row& found = m_rows[std::size_t(row)];
        return {found.rowId, found.cardField(), found.position, found.length, {}, {}, 0};
    }

private:
    // Sixteen bytes a card found, so that a million of them stay small. A hit lies within the plain
    // text of at most rtf::MaxReadSize bytes of RTF, and the word within the search box's length.
    struct Row {
        // The widest member comes first: 8 + 4 + 2 + 1 bytes make 15, padded to 16. A million rows
        // thus take about 16 MB.
        qint64 rowId = 0;
        quint32 position = 0;
        quint16 length = 0;
        quint8 field = 0;

        static Row of(const FoundCard& card)
        {
            // Values are clamped before they are narrowed, so that one out of range stops at the
            // limit and does not wrap: a length of 70000 becomes 65535, not 4464.
            return {card.rowId, quint32(std::clamp<qsizetype>(card.position, 0, kMostPosition)),
                    quint16(std::clamp<qsizetype>(card.length, 0, kMostLength)), quint8(card.field)};
        }
        CardField cardField() const { return CardField(field); }
    };
    static constexpr qsizetype kMostPosition = std::numeric_limits<quint32>::max();
    static constexpr qsizetype kMostLength = std::numeric_limits<quint16>::max();
    // Stops the build if a new member makes the row larger.
    static_assert(sizeof(Row) == 16);

    // Asks for the rows around the one shown, once.
    void ask(int shownRow) const
    {
        // Rows are asked for in fixed blocks: row 257 lies in block 2, which covers rows 200 to
        // 299, or up to the last published row if that comes sooner.
        const int block = shownRow / askedRows;
        if (m_asked.contains(block))
            return;
        // Marked before asking, since the view may call data() for the same rows many times before
        // the answer arrives.
        m_asked.insert(block);
        QList<FoundCard> cards;
        const int end = std::min(rowCount(), (block + 1) * askedRows);
        for (int row = block * askedRows; row < end; ++row) {
            if (!m_described.contains(row))
                cards.append(at(row));
        }
        if (!cards.isEmpty())
            m_ask(cards);
    }

    const Ask m_ask;
    // In rising row id order, and at least m_published long; rows past m_published are hidden from
    // the view.
    std::vector<Row> m_rows;
    int m_published = 0;
    // Keyed by row number, not by row id.
    QHash<int, FoundCard> m_described;
    // Mutable because data() is const, yet has to note which blocks it asked for.
    mutable QSet<int> m_asked;
};

// The searcher is given m_forms, not forms, which has been moved from by then. The model's
// callback reads m_query when it is called, so a request carries the number of the query then
// listed.
FindAllWindow::FindAllWindow(const QString& cardFile, LivePreferences& preferences,
                             std::shared_ptr<const WordForms> forms, QWidget* parent)
    : QDialog(parent), m_cardFile(cardFile), m_preferences(preferences), m_forms(std::move(forms)),
      m_searcher(new FindAllSearcher(cardFile, m_forms, this)),
      m_model(new FindAllModel(
          [this](const QList<FoundCard>& cards) { m_searcher->describe(m_query, cards); }, this)),
      m_publishTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("EtsiKaikki"));
    setWindowTitle(QStringLiteral("Etsi kaikki"));
    // The controls must exist before the connections below. Filling the field box here also
    // changes its index while nothing listens, so no query starts from it.
    setupControls();
    connect(m_searcher, &FindAllSearcher::cardsFound, this, &FindAllWindow::addCards);
    connect(m_searcher, &FindAllSearcher::finished, this, &FindAllWindow::finishQuery);
    connect(m_searcher, &FindAllSearcher::described, this,
            [this](quint64 query, const QList<FoundCard>& cards) {
                // A late description from an earlier query could name a card that is listed now
                // too, but with the hit and context of the old word.
                if (query == m_query)
                    m_model->takeDescribed(cards);
            });
    m_publishTimer->setSingleShot(true);
    m_publishTimer->setInterval(kPublishEveryMs);
    connect(m_publishTimer, &QTimer::timeout, this, &FindAllWindow::publishCards);
    connect(m_wordBox, &QLineEdit::textChanged, this, &FindAllWindow::startQuery);
    connect(m_fieldBox, &QComboBox::currentIndexChanged, this, &FindAllWindow::startQuery);
    // Brings a change of the setting into the box. When the box itself made the change the two
    // already agree, and the early return prevents a second query.
    m_preferences.follow(Setting::FindAllForms, this, [this] {
        const bool on = m_preferences.value().findAllForms;
        if (m_formsBox->isChecked() == on)
            return;
        // Without the blocker, toggled would run the handler below, which writes the setting back
        // and may emit formsChosen. The query is therefore started by hand.
        const QSignalBlocker quiet(m_formsBox);
        m_formsBox->setChecked(on);
        startQuery();
    });
    connect(m_formsBox, &QCheckBox::toggled, this, [this](bool on) {
        m_preferences.change([on](Preferences& p) { p.findAllForms = on; });
        if (on)
            Q_EMIT formsChosen();
        startQuery();
    });
    connect(m_list, &QTreeView::activated, this, &FindAllWindow::showCurrent);
    connect(m_showButton, &QPushButton::clicked, this, &FindAllWindow::showCurrent);
    connect(m_closeButton, &QPushButton::clicked, this, &FindAllWindow::close);
    connect(m_exportButton, &QPushButton::clicked, this, &FindAllWindow::exportListed);
}

FindAllWindow::~FindAllWindow() = default;

// The order is shared: chosenFields() uses the box's index in kChoiceFields, and fieldCaption()
// counts on the single fields following the first entry.
QStringList FindAllWindow::fieldChoices()
{
    return {QStringLiteral("Kaikki kentät"), QStringLiteral("Otsikko"), QStringLiteral("Teksti"),
            QStringLiteral("Tietolähde")};
}

QString FindAllWindow::fieldCaption(CardField field)
{
    // The + 1 steps over "Kaikki kentät", so the field with value 0 gets "Otsikko". The values of
    // CardField must follow the order of the captions.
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
    // The filter sees the keys before the box does, which lets eventFilter() use Enter and the
    // arrows for the list.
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

    m_formsBox = new QCheckBox(QStringLiteral("Kaikki &taivutusmuodot"), this);
    m_formsBox->setObjectName(QStringLiteral("etsiKaikkiMuodot"));
    m_formsBox->setAccessibleName(QStringLiteral("Kaikki taivutusmuodot"));
    form->addRow(QString(), m_formsBox);
    // The box can be unusable in two ways: there is no word forms object, or it reports itself
    // unavailable and gives its own reason. The reason is shown as a note and also set as the
    // accessible description.
    if (!m_forms || !m_forms->isAvailable()) {
        const QString reason =
            m_forms ? m_forms->unavailableReason()
                    : QStringLiteral("Taivutusmuotoja ei voi etsiä ilman suomen kielen sanastoa.");
        m_formsBox->setEnabled(false);
        m_formsBox->setAccessibleDescription(reason);
        auto* note = new QLabel(reason, this);
        note->setObjectName(QStringLiteral("etsiKaikkiMuodotHuom"));
        note->setWordWrap(true);
        form->addRow(QString(), note);
    }

    m_list = new QTreeView(this);
    m_list->setObjectName(QStringLiteral("etsiKaikkiLista"));
    m_list->setAccessibleName(QStringLiteral("Löydetyt kortit"));
    m_list->setModel(m_model);
    m_list->setRootIsDecorated(false);
    // One height serves all rows, so the view need not measure each one; measuring goes through
    // data() and could ask for descriptions of rows nobody looks at.
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view does not take ownership of a delegate, so the list is made its parent.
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
    // Buttons in a dialog are auto-default, which would let Enter press one of them; here Enter is
    // meant for showing the chosen card.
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
    // A combo box with nothing chosen has index -1, which is treated as the first choice, all
    // fields.
    return kChoiceFields.at(std::size_t(std::max(0, m_fieldBox->currentIndex())));
}

// Clears the old answer before asking for the new one. The timer stops first, so that no tick left
// from the old query publishes into the new list.
void FindAllWindow::startQuery()
{
    m_publishTimer->stop();
    m_model->clear();
    m_showButton->setEnabled(false);
    m_exportButton->setEnabled(false);
    // Spaces alone count as nothing typed, but otherwise the word is passed on untrimmed.
    if (m_wordBox->text().trimmed().isEmpty()) {
        // Nothing typed: nothing listed, and the query running is abandoned.
        m_query = m_searcher->search(QString(), chosenFields());
        m_countLabel->clear();
        m_countLabel->setAccessibleName(QString());
        return;
    }
    // The box can be ticked through the setting while disabled, so both states are tested.
    m_query = m_searcher->search(m_wordBox->text(), chosenFields(),
                                 m_formsBox->isEnabled() && m_formsBox->isChecked());
    m_countLabel->setText(QStringLiteral("Etsitään…"));
    m_countLabel->setAccessibleName(m_countLabel->text());
}

void FindAllWindow::addCards(quint64 query, const QList<FoundCard>& cards)
{
    if (query != m_query)
        return;
    // Rows count here once published, so this stays true until a batch has put something in the
    // view.
    const bool first = m_model->rowCount() == 0;
    m_model->append(cards);
    // The first page shows at once, the rest of a long answer a few times a second.
    if (first) {
        publishCards();
    } else if (!m_publishTimer->isActive()) {
        // A running timer is left alone. Restarting it at each batch would put the publishing off
        // again and again if batches came every 30 ms, as it waits 100.
        m_publishTimer->start();
    }
    // The count is of cards taken in, so it may run ahead of the rows in the list.
    m_countLabel->setText(QStringLiteral("Etsitään… %1").arg(countText(m_model->found())));
    m_countLabel->setAccessibleName(m_countLabel->text());
}

void FindAllWindow::publishCards()
{
    // The call may come from the timer, the first batch or the end of the query; a tick still
    // pending has nothing left to do.
    m_publishTimer->stop();
    // Read before publish(), which changes it. The first row is chosen at the first publication
    // alone, so later ones leave the user's choice as it is.
    const bool first = m_model->rowCount() == 0;
    m_model->publish();
    if (first && m_model->rowCount() > 0) {
        m_list->setCurrentIndex(m_model->index(0, 0));
        m_showButton->setEnabled(true);
        m_exportButton->setEnabled(true);
    }
}

void FindAllWindow::finishQuery(quint64 query, const FindAll::Outcome& outcome)
{
    // The search for an empty word has a current number too, and its end must not write "Ei
    // osumia" under an empty box.
    if (query != m_query || m_wordBox->text().trimmed().isEmpty())
        return;
    // Publishes what the timer still held back, so that the rows counted next are all those found.
    publishCards();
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
    // Position and length come from the compact row, so a card can be shown even when its
    // description has been let go.
    const FoundCard card = m_model->at(current.row());
    Q_EMIT showCardRequested(card.rowId, card.field, int(card.position), int(card.length));
}

void FindAllWindow::exportListed()
{
    QList<qint64> rowIds;
    // Takes the rows in list order. While a query is running, this gives the cards published so
    // far.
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
            // The key is consumed, or Enter in the list could also raise activated and show the
            // card twice.
            showCurrent();
            return true;
        }
        const bool down = key->key() == Qt::Key_Down;
        if (watched == m_wordBox && (down || key->key() == Qt::Key_Up) && m_model->rowCount() > 0) {
            // Clamping stops the choice at both ends: Up on row 0 stays at 0. Without a current
            // row row() is -1, and Down gives row 0.
            const int row =
                std::clamp(m_list->currentIndex().row() + (down ? 1 : -1), 0, m_model->rowCount() - 1);
            m_list->setCurrentIndex(m_model->index(row, 0));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace mirvano
