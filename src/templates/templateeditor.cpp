/*
 * Builds and runs the modal window in which templates are browsed, edited, created, deleted,
 * imported and activated. Its three rich-text boxes are bound to a template book, which does the
 * store's work and signals back when the shown name or the list of names changes. Activating
 * copies the boxes' RTF straight into the active template, without going through the store.
 * accept(), reject() and the window's close button all end in done(), where the edits are stored
 * before the window may close.
 */
#include "templates/templateeditor.h"

#include "cards/navigatorbar.h"
#include "editing/altchordfilter.h"
#include "editing/richtextbox.h"
#include "editing/selectionformat.h"
#include "platform/controls.h"
#include "platform/prompts.h"
#include "platform/systempath.h"
#include "platform/twips.h"
#include "platform/widgetgeometry.h"
#include "templates/activetemplate.h"
#include "templates/templatebook.h"
#include "templates/templatestore.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace mirvano {

namespace {
// The client area under the menu bar, in twips: wide and high enough for the design places.
constexpr int clientWidth = 8940;
// A twip is 1/1440 inch, so at 96 dpi 15 twips make a pixel and 8940 by 5130 becomes 596 by 342.
// The delete button reaches furthest, to 8915 across and 5040 down, just inside the area.
constexpr int clientHeight = 5130;

// One box with its label; the places and sizes are in twips, and the texts are read as UTF-8.
struct BoxPlace {
    const char* labelName;
    const char* caption;
    int labelTop;
    const char* boxName;
    int top;
    int width;
    int height;
};
// With this left edge and a width of 6360 the wide boxes end at 8700, and so does the navigator
// bar (6120 + 2580).
constexpr int boxLeft = 2340;
// The order is title, text, source. createControls() fills m_boxes by the same index, and the book
// and activateShown() rely on it. The rows must match the three places of m_boxes, since the loop
// runs over this table.
const BoxPlace boxPlaces[] = {
    {"Label1", "Otsikkio:", 180, "Text1", 420, 6360, 330},
    {"Label2", "Teksti:", 810, "Text2", 1050, 6360, 2820},
    {"Label4", "Tietolähde/kirjoittaja:", 3960, "Text3", 4200, 4365, 330},
};

// The text promises the exact match of names that ActiveTemplate::loadByName() makes, so the two
// must change together.
const QString helpText =
    QStringLiteral("Malli kannattaa nimetä sen kortiston mukaan, missä sitä käytetään. Näin malli latautuu "
                   "automaattisesti kortiston avauksen yhteydessä.\n\nHuomioi, että mallin nimi pitää olla "
                   "kirjaimelleen samanniminen kortiston kanssa, jotta se ladattaisiin. Huomioi myös isot ja "
                   "pienet kirjaimet! esim. Osoiterekisteri.crf");
} // namespace

TemplateEditor::TemplateEditor(Prompts& prompts, ActiveTemplate& active, QString dialogFolder,
                               ImportTemplates importer, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_prompts(prompts), m_active(active), m_dialogFolder(std::move(dialogFolder)),
      m_importer(std::move(importer))
{
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("Valmiit mallit"));
    setModal(true);
    createControls();
    // The book takes the boxes by reference, so createControls() must have made them by now. The
    // navigator bar in turn needs the book's navigator.
    m_book = std::make_unique<TemplateBook>(TemplateBook::Parts{*m_boxes[0], *m_boxes[1], *m_boxes[2]});
    m_navigatorBar = new NavigatorBar(m_book->navigator(), m_client);
    m_navigatorBar->setCaption(QStringLiteral("Selaa malleja"));
    // Wide enough for its caption; it ends where the boxes end.
    WidgetGeometry::place(m_navigatorBar, 6120, 0, 2580, 300);
    createMenus();
    connect(m_book.get(), &TemplateBook::shownChanged, this, &TemplateEditor::showName);
    // load() refreshes the name itself but never calls fillList(), so the list is filled through
    // this connection alone.
    connect(m_book.get(), &TemplateBook::namesChanged, this, &TemplateEditor::fillList);
    // Centred at its laid-out size.
    adjustSize();
    // Subtracting the window's own centre turns the screen's centre into a top-left corner: a 600
    // by 400 window on a free area of 1920 by 1040 goes to 660, 320.
    if (const QScreen* shown = screen())
        move(shown->availableGeometry().center() - rect().center());
}

// Defined here because the unique_ptr needs the complete TemplateBook to delete it. Members go
// before the QDialog base deletes the child widgets, so the book is gone while its bound boxes
// still exist.
TemplateEditor::~TemplateEditor() = default;

void TemplateEditor::createControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Ties the window to the menu bar plus the fixed client area, so it cannot be resized away
    // from the absolute places below.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_menuBar = new QMenuBar(this);
    m_menuBar->setNativeMenuBar(false);
    layout->setMenuBar(m_menuBar);
    m_client = new QWidget(this);
    const qreal dpi = logicalDpiX();
    m_client->setFixedSize(Twips::toPixels(clientWidth, dpi), Twips::toPixels(clientHeight, dpi));
    layout->addWidget(m_client);

    // The frame is a sibling of the name and the list, not their parent. It is created first
    // because later siblings are stacked above earlier ones.
    auto* frame = new QGroupBox(QStringLiteral("Lista malleista:"), m_client);
    frame->setObjectName(QStringLiteral("Frame3"));
    WidgetGeometry::place(frame, 120, 150, 1965, 4395);
    m_name = new QLabel(m_client);
    m_name->setObjectName(QStringLiteral("NimiMalli"));
    m_name->setFrameShape(QFrame::Box);
    m_name->setAccessibleName(QStringLiteral("Mallin nimi"));
    WidgetGeometry::place(m_name, 270, 360, 1650, 255);
    Controls::label(m_client, "Label3", QStringLiteral("Mallilista:"), 270, 615);
    m_list = new QListWidget(m_client);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setAccessibleName(QStringLiteral("Mallilista:"));
    m_list->setSortingEnabled(false);
    WidgetGeometry::place(m_list, 270, 840, 1650, 3570);
    // A click counts on the current row too, which currentRowChanged would not report. That
    // matters after the navigator has moved to another template, since the list's selection does
    // not follow it.
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { showListEntry(m_list->row(item)); });
    // m_filling shuts out the row changes of a rebuild in fillList(), and the focus test those
    // that do not come from the keys.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        // The keys move the selection as a click does; a press of the mouse waits for its click.
        if (!m_filling && QApplication::mouseButtons() == Qt::NoButton && m_list->hasFocus())
            showListEntry(row);
    });

    auto* altChords = new AltChordFilter(this);
    for (std::size_t i = 0; i < std::size(boxPlaces); ++i) {
        const BoxPlace& p = boxPlaces[i];
        const QString caption = QString::fromUtf8(p.caption);
        QLabel* label = Controls::label(m_client, p.labelName, caption, boxLeft, p.labelTop);
        auto* box = new RichTextBox(m_client);
        box->setObjectName(QString::fromUtf8(p.boxName));
        box->setAccessibleName(caption);
        // A one-line box passes Tab on; the body keeps it as a character.
        if (p.height < 1000) {
            // With the heights in boxPlaces, the 330 of title and source passes the test and the
            // 2820 of the text does not.
            box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            box->setTabChangesFocus(true);
        }
        WidgetGeometry::place(box, boxLeft, p.top, p.width, p.height);
        label->setBuddy(box);
        altChords->watch(box);
        m_boxes[i] = box;
    }

    m_activateButton =
        Controls::button(m_client, "Command3", QStringLiteral("Aktivoi malli"), 135, 4710, 1605, 330);
    m_cancelButton = Controls::button(m_client, "Command4", QStringLiteral("Peruuta"), 1785, 4710, 1605, 330);
    m_newButton = Controls::button(m_client, "Command1", QStringLiteral("Uusi malli"), 6075, 4710, 1400, 330);
    m_deleteButton =
        Controls::button(m_client, "Command2", QStringLiteral("Poista malli"), 7515, 4710, 1400, 330);
    // Push buttons in a QDialog are auto-default, so Enter in the list could otherwise press one
    // of them.
    for (QPushButton* button : {m_activateButton, m_cancelButton, m_newButton, m_deleteButton})
        button->setAutoDefault(false);
    connect(m_activateButton, &QPushButton::clicked, this, &TemplateEditor::activateShown);
    // Cancelling only leaves the active template alone: reject() still reaches done(), which
    // stores the edits.
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_newButton, &QPushButton::clicked, this, &TemplateEditor::newTemplate);
    connect(m_deleteButton, &QPushButton::clicked, this, &TemplateEditor::deleteShown);
}

// Runs after createControls(), which makes both the menu bar filled here and the boxes that are
// given its keys.
void TemplateEditor::createMenus()
{
    QList<QKeySequence> keys;
    // Adds an item, connects it to a member function and notes its shortcut in keys. An empty key,
    // as under "Mallit", gives the item no shortcut.
    const auto add = [&](QMenu* menu, const char* name, const QString& caption, const QString& key,
                         void (TemplateEditor::*slot)()) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromUtf8(name));
        if (!key.isEmpty()) {
            action->setShortcut(QKeySequence(key));
            keys << action->shortcut();
        }
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    QMenu* templates = m_menuBar->addMenu(QStringLiteral("Mallit"));
    templates->setObjectName(QStringLiteral("mMallit"));
    add(templates, "mUusiMalli", QStringLiteral("Uusi malli"), QString(), &TemplateEditor::newTemplate);
    add(templates, "mPoistaMalli", QStringLiteral("Poista malli"), QString(), &TemplateEditor::deleteShown);
    templates->addSeparator();
    add(templates, "mTuoMallit", QStringLiteral("Tuo mallit..."), QString(),
        &TemplateEditor::importTemplates);
    QMenu* format = m_menuBar->addMenu(QStringLiteral("Muotoile"));
    format->setObjectName(QStringLiteral("mMuotoile"));
    add(format, "mLihavoi", QStringLiteral("Lihavoi"), QStringLiteral("Ctrl+B"), &TemplateEditor::toggleBold);
    add(format, "mKursivoi", QStringLiteral("Kursivoi"), QStringLiteral("Ctrl+K"),
        &TemplateEditor::toggleItalic);
    add(format, "mAlleviivaa", QStringLiteral("Alleviivaa"), QStringLiteral("Ctrl+U"),
        &TemplateEditor::toggleUnderline);
    format->addSeparator();
    add(format, "mVäri", QStringLiteral("Fontti, Väri ja Koko"), QStringLiteral("Ctrl+F"),
        &TemplateEditor::chooseFont);
    QAction* help = m_menuBar->addAction(QStringLiteral("Ohje"));
    help->setObjectName(QStringLiteral("mOhje"));
    connect(help, &QAction::triggered, this, &TemplateEditor::showHelp);
    // The menu's keys win over the boxes' own (Ctrl+K would delete to the end of the line).
    for (RichTextBox* box : m_boxes)
        box->setReservedShortcuts(keys);
}

void TemplateEditor::importTemplates()
{
    const QString title = QStringLiteral("Tuo mallit");
    FileDialogRequest request;
    request.title = title;
    request.initialName = QStringLiteral("mallit.mdb");
    request.filter = QStringLiteral("Vanhan ohjelman mallitiedosto (*.mdb)|*.mdb|");
    request.folder = m_dialogFolder;
    const std::optional<QString> chosen = m_prompts.openFile(request);
    if (!chosen)
        return;
    // The shown template's edits reach the store before it grows.
    static_cast<void>(m_book->storeEdits());
    // The importer given to the constructor does the work; this window only passes it the two
    // paths and shows the text it returns.
    const Import result =
        m_importer(SystemPath::resolveDialogPath(*chosen, request.folder), TemplateStore::path());
    if (!result.imported) {
        m_prompts.message(QStringLiteral("Malleja ei tuotu.\n\n%1").arg(result.text), title,
                          PromptIcon::Exclamation, PromptButtons::Ok);
        return;
    }
    // Opening the book again lists the imported names. It also goes back to the first template,
    // whichever was shown before.
    static_cast<void>(load());
    m_prompts.message(result.text, title, PromptIcon::Information, PromptButtons::Ok);
}

// The name is refreshed on failure too, so the label follows the book either way.
bool TemplateEditor::load()
{
    const bool opened = m_book->open();
    showName();
    return opened;
}

QString TemplateEditor::error() const
{
    return m_book->error();
}

// Base is the colour role a text edit paints behind its text. Each box's own palette is copied and
// only that role replaced, so its other colours stay.
void TemplateEditor::setBoxBackground(const QColor& colour)
{
    for (RichTextBox* box : m_boxes) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, colour);
        box->setPalette(palette);
    }
}

void TemplateEditor::fillList()
{
    // Clearing and refilling can move the current row. With the list focused, the handler in
    // createControls() would take that for a key press and show another template in the middle of
    // the rebuild.
    m_filling = true;
    m_list->clear();
    m_list->addItems(m_book->names());
    m_filling = false;
}

void TemplateEditor::showName()
{
    m_name->setText(m_book->shownName());
}

void TemplateEditor::showListEntry(int row)
{
    // The row is -1 when the list has no current entry; item() gives null for that and for a row
    // past the end.
    const QListWidgetItem* item = m_list->item(row);
    if (!item)
        return;
    // The template is sought by the entry's text, not by its row, so the book's rule for matching
    // names applies.
    if (!m_book->show(item->text()))
        m_prompts.message(QStringLiteral("Mallin hakemisessa tapahtui odottamaton virhe!"),
                          QStringLiteral("VIRHE"), PromptIcon::Critical, PromptButtons::Ok);
}

void TemplateEditor::activateShown()
{
    // Done before accept(), so the active template gets the boxes as they stand, unsaved edits
    // included, even if the store then refuses the write.
    m_active.activateEditorParts({m_boxes[0]->rtf(), m_boxes[1]->rtf(), m_boxes[2]->rtf()});
    accept();
}

void TemplateEditor::newTemplate()
{
    // A cancelled prompt becomes an empty name and so ends in the same message as a blank one. The
    // newest name is replaced in either case.
    m_newestName =
        m_prompts
            .input(QStringLiteral("Kirjoita nimi mallille."), QStringLiteral("Valmiit mallit"), QString())
            .value_or(QString());
    if (!TemplateBook::isAcceptableName(m_newestName)) {
        m_prompts.message(QStringLiteral("Mallin nimi ei voi olla tyhjä."), QString(), PromptIcon::None,
                          PromptButtons::Ok);
        return;
    }
    m_book->startNew(m_newestName);
    m_boxes[0]->setFocus();
}

void TemplateEditor::deleteShown()
{
    // Compared exactly, capitals included, and before the question, so the protected template
    // never reaches remove().
    if (m_book->shownName() == TemplateStore::protectedName()) {
        m_prompts.message(QStringLiteral("Tämä on Mirvano -ohjelman oletus malli, jota et voi postaa"),
                          QString(), PromptIcon::None, PromptButtons::Ok);
        return;
    }
    const PromptAnswer answer =
        m_prompts.message(QStringLiteral("Poistetaanko malli"), QStringLiteral("Huom!"), PromptIcon::None,
                          PromptButtons::YesNo);
    m_boxes[0]->setFocus();
    // Called for a "no" as well, because the book then stores the edits and goes to the first
    // template; an early return would skip both.
    m_book->remove(answer == PromptAnswer::Yes);
}

// Null while the list, a button or another control has the focus; the formatting commands then do
// nothing rather than pick a box.
RichTextBox* TemplateEditor::focusedBox() const
{
    for (RichTextBox* box : m_boxes) {
        if (box->hasFocus())
            return box;
    }
    return nullptr;
}

void TemplateEditor::toggle(SelectionFormat::Effect effect)
{
    RichTextBox* box = focusedBox();
    if (!box)
        return;
    // Merging applies only the properties set in the given format, so the selection keeps its
    // other formatting. Without a selection it affects what is typed next.
    box->mergeCurrentCharFormat(SelectionFormat::toggled(box->textCursor(), effect));
}

void TemplateEditor::toggleBold()
{
    toggle(SelectionFormat::Effect::Bold);
}

void TemplateEditor::toggleItalic()
{
    toggle(SelectionFormat::Effect::Italic);
}

void TemplateEditor::toggleUnderline()
{
    toggle(SelectionFormat::Effect::Underline);
}

// Describes the selection to the font dialog and applies only what comes back set. A property the
// selection does not agree on goes in unset: with 10 and 12 point text and only bold chosen, both
// sizes remain.
void TemplateEditor::chooseFont()
{
    RichTextBox* box = focusedBox();
    if (!box)
        return;
    const QTextCursor cursor = box->textCursor();
    FontChoice initial;
    initial.family = box->font().family();
    // The box's own family stays as the proposal when the selection mixes families or names none.
    if (const std::optional<QString> family = SelectionFormat::common<QString>(
            cursor,
            [](const QTextCharFormat& f) {
                const QStringList families = f.fontFamilies().toStringList();
                return families.isEmpty() ? QString() : families.constFirst();
            });
        family && !family->isEmpty())
        initial.family = *family;
    // Text without a size of its own reports 0 and is drawn in the box's font, so that font's size
    // stands in for it.
    initial.pointSize = SelectionFormat::common<qreal>(cursor, [box](const QTextCharFormat& f) {
        return f.fontPointSize() > 0 ? f.fontPointSize() : box->font().pointSizeF();
    });
    initial.italic =
        SelectionFormat::common<bool>(cursor, [](const QTextCharFormat& f) { return f.fontItalic(); });
    // Each weight above Normal counts as bold, so DemiBold text is proposed as bold and, if the
    // choice comes back set, is written as Bold.
    initial.bold = SelectionFormat::common<bool>(
        cursor, [](const QTextCharFormat& f) { return f.fontWeight() > QFont::Normal; });
    initial.underline =
        SelectionFormat::common<bool>(cursor, [](const QTextCharFormat& f) { return f.fontUnderline(); });
    // Unlike the rest, the colour is not read from the selection; it is the one last chosen, which
    // TemplateCommands carries from one window to the next.
    initial.colour = m_fontDialogColour;
    // Cancelled: nothing changes, so a mixed selection keeps its sizes and fonts.
    const std::optional<FontChoice> chosen = m_prompts.chooseFont(initial);
    if (!chosen)
        return;
    // Starts empty: a property set below replaces the selection's, and one left out keeps it.
    QTextCharFormat format;
    if (!chosen->family.isEmpty())
        format.setFontFamilies({chosen->family});
    if (chosen->pointSize)
        format.setFontPointSize(*chosen->pointSize);
    if (chosen->italic)
        format.setFontItalic(*chosen->italic);
    if (chosen->bold)
        format.setFontWeight(*chosen->bold ? QFont::Bold : QFont::Normal);
    // An invalid colour changes neither the text nor the remembered colour.
    if (chosen->colour.isValid()) {
        format.setForeground(chosen->colour);
        m_fontDialogColour = chosen->colour;
    }
    if (chosen->underline)
        format.setFontUnderline(*chosen->underline);
    box->mergeCurrentCharFormat(format);
}

void TemplateEditor::showHelp()
{
    m_prompts.message(helpText, QStringLiteral("Ohje"), PromptIcon::Information, PromptButtons::Ok);
}

// The question is asked only after a refused write. Returning without QDialog::done() leaves the
// modal loop running, so the user is back in the window with the edits still in the boxes.
void TemplateEditor::done(int result)
{
    // The binding stores the shown template whichever way the window closes. A store that refuses
    // the write is said, and the window stays open unless the user lets the edits go.
    if (!m_book->storeEdits() && !closeWithoutEdits())
        return;
    QDialog::done(result);
}

bool TemplateEditor::closeWithoutEdits()
{
    const QString why = m_book->refusal().text();
    // Both texts go into one arg() call, which replaces the markers in a single pass; with two
    // calls, a "%2" inside the path would be taken for the second marker. Anything but a yes keeps
    // the window open.
    return m_prompts.message(QStringLiteral("Mallien muutoksia ei voitu tallentaa:\n%1\n\n%2\n\nSuljetaanko "
                                            "ikkuna silti? Tallentamattomat muutokset menetetään.")
                                 .arg(TemplateStore::path(), why),
                             windowTitle(), PromptIcon::Exclamation,
                             PromptButtons::YesNo) == PromptAnswer::Yes;
}

} // namespace mirvano
