#include "app/mainwindow.h"

#include "app/closesteps.h"
#include "app/menutable.h"
#include "cards/boundlabel.h"
#include "cards/browsing.h"
#include "cards/cardfiles.h"
#include "cards/cardlistcommand.h"
#include "cards/navigatorbar.h"
#include "editing/browsekeys.h"
#include "editing/editmode.h"
#include "editing/formatting.h"
#include "editing/richtextbox.h"
#include "favourites/favouritemenu.h"
#include "favourites/recentlist.h"
#include "pictures/picturelayout.h"
#include "platform/prompts.h"
#include "platform/twips.h"
#include "platform/widgetgeometry.h"
#include "search/search.h"
#include "templates/activetemplate.h"
#include "ui/toolbarimage.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace mirvano {

namespace {
// Client area in twips with the hint bar hidden; the window adds its frame (705 twips high).
constexpr int clientWidth = 8175;
constexpr int clientHeight = 5535;
constexpr int hintBarHeight = 270;
// The window grows by 280 twips when the hint bar shows (6240 -> 6520).
constexpr int hintBarGrowth = 280;
constexpr int frameHeight = 705;

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromUtf8(name));
    label->adjustSize();
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    return button;
}

QCheckBox* makeCheck(QWidget* parent, const char* name, const QString& accessibleName)
{
    auto* box = new QCheckBox(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setAccessibleName(accessibleName);
    return box;
}

struct ImageSpec {
    const char* name;
    int left;
    int top;
    const char* key;
    const char* tag;
    bool hasDisabled;
    QStyle::StandardPixmap icon;
};

// clang-format off
const ImageSpec toolbarImages[] = {
    {"iUusi", 15, 60, "uusi", " Uusi kortisto ", true, QStyle::SP_FileIcon},
    {"iAvaa", 405, 60, "avaa", " Avaa kortisto ", true, QStyle::SP_DialogOpenButton},
    {"iTulosta", 780, 60, "tulosta", "Tulosta", false, QStyle::SP_DriveNetIcon},
    {"iLeikkaa", 1275, 60, "leikkaa", " Leikkaa ", false, QStyle::SP_DialogDiscardButton},
    {"iKopioi", 1635, 60, "kopioi", " Kopioi ", false, QStyle::SP_FileDialogContentsView},
    {"iLiita", 2025, 60, "liita", " Liitä ", false, QStyle::SP_DialogApplyButton},
    {"iMuotoile", 2505, 60, "muotoile", " Lihavoi ", true, QStyle::SP_CustomBase},
    {"iItalic", 2835, 60, "italic", " Kursivoi ", true, QStyle::SP_CustomBase},
    {"iUnderline", 3210, 60, "underline", " Alleviivaa ", true, QStyle::SP_CustomBase},
    {"iVari", 3570, 60, "vari", " Väri ", true, QStyle::SP_CustomBase},
    {"iKoko", 3945, 60, "koko", " Koko ", true, QStyle::SP_CustomBase},
    {"iSuosikit", 4425, 60, "suosikit", " Suosikit ", false, QStyle::SP_DirHomeIcon},
    {"iLista", 4890, 75, "lista", " Lista korteista ", true, QStyle::SP_FileDialogListView},
    {"iMallit", 5250, 75, "mallit", " Valmiit mallit ", false, QStyle::SP_FileDialogDetailedView},
    {"iAsetukset", 5730, 75, "asetukset", " Asetukset ", false, QStyle::SP_ComputerIcon},
    {"iOhje", 6120, 75, "ohje", " Ohje ", false, QStyle::SP_MessageBoxQuestion},
};
// clang-format on

// Formatting images are drawn as letters, the way word processors show them.
QIcon letterIcon(const char* name)
{
    struct Letter {
        const char* image;
        QString text;
        bool bold;
        bool italic;
        bool underline;
        QColor colour;
    };
    const Letter letters[] = {
        {"iMuotoile", QStringLiteral("B"), true, false, false, Qt::black},
        {"iItalic", QStringLiteral("I"), false, true, false, Qt::black},
        {"iUnderline", QStringLiteral("U"), false, false, true, Qt::black},
        {"iVari", QStringLiteral("A"), true, false, false, QColor(200, 0, 0)},
        {"iKoko", QStringLiteral("Aa"), false, false, false, Qt::black},
    };
    for (const Letter& l : letters) {
        if (qstrcmp(l.image, name) != 0)
            continue;
        QPixmap pixmap(32, 32);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setPixelSize(20);
        font.setBold(l.bold);
        font.setItalic(l.italic);
        font.setUnderline(l.underline);
        painter.setFont(font);
        painter.setPen(l.colour);
        painter.drawText(pixmap.rect(), Qt::AlignCenter, l.text);
        return QIcon(pixmap);
    }
    return QIcon();
}
} // namespace

QList<QLabel*> Form1::colouredLabels() const
{
    return {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label10, Label11};
}

MainWindow::MainWindow(Prompts& prompts, SettingsStore& settings, QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Prompts::programTitle());
    m_form.window = this;
    m_form.prompts = &prompts;
    m_form.settings = &settings;
    m_form.client = new QWidget(this);
    m_form.client->setObjectName(QStringLiteral("Form1Client"));
    setCentralWidget(m_form.client);
    m_form.UTempBackground = palette().color(QPalette::Base);
    m_form.UTempText = palette().color(QPalette::Text);
    m_form.MainDialogColour = palette().color(QPalette::WindowText);
    m_form.SearchBoxTextColour = Qt::black;

    setupToolbar();
    setupCardArea();
    setupBrowseControls();
    setupSearchControls();
    setupTemplateControls();
    setupHintBar();
    setupMenus();

    m_pictures = std::make_unique<PictureLayout>(m_form);
    m_template = std::make_unique<ActiveTemplate>(m_form);
    m_recent = std::make_unique<RecentList>(m_form);
    m_favourites = std::make_unique<FavouriteMenu>(m_form);
    m_cardFiles = std::make_unique<CardFiles>(m_form, *m_recent, *m_pictures, *m_template);
    m_browsing = std::make_unique<Browsing>(m_form, *m_cardFiles, *m_pictures);
    m_closeSteps = std::make_unique<CloseSteps>(m_form, *m_recent);
    m_editMode = std::make_unique<EditMode>(m_form, *m_pictures, *m_favourites, *m_template);
    m_formatting = std::make_unique<Formatting>(m_form, *m_editMode);
    m_cardFiles->setBeforeOpening([this] { return m_editMode->finishBeforeOpening(); });
    m_search = std::make_unique<Search>(m_form, *m_pictures);
    m_cardList = std::make_unique<CardListCommand>(m_form, *m_search, *m_pictures);
    connect(this, &MainWindow::searchRequested, m_search.get(), &Search::SearchNext);
    connect(m_form.action("mListakorteista"), &QAction::triggered, this, [this] { m_cardList->run(); });
    connect(m_form.image("iLista"), &ToolbarImage::clicked, this, [this] {
        m_form.TagTip->hide();
        if (!m_form.image("iLista")->showsDisabled())
            m_cardList->run();
    });
    connectActions();
    connectEditing();
    connectFormatting();
    updateClientSize();
}

MainWindow::~MainWindow() = default;

void MainWindow::place(QWidget* widget, int left, int top, int width, int height)
{
    WidgetGeometry::place(widget, left, top, width, height);
}

void MainWindow::setupToolbar()
{
    auto* frame = new QFrame(m_form.client);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setMouseTracking(true);
    place(frame, 0, -75, clientWidth - 45, 540);
    m_form.Frame1 = frame;
    m_form.Image4 = new QLabel(frame);
    m_form.Image4->setObjectName(QStringLiteral("Image4"));
    m_form.Image4->setMouseTracking(true);
    place(m_form.Image4, 0, 45, 8115, 135);
    for (const ImageSpec& spec : toolbarImages) {
        const QIcon icon =
            spec.icon == QStyle::SP_CustomBase ? letterIcon(spec.name) : style()->standardIcon(spec.icon);
        auto* image = new ToolbarImage(QString::fromUtf8(spec.name), QString::fromUtf8(spec.key),
                                       QString::fromUtf8(spec.tag), spec.hasDisabled, icon, frame);
        place(image, spec.left, spec.top + 75, 480, 480);
        m_form.images.insert(image->objectName(), image);
    }
    m_form.TagTip = makeLabel(m_form.client, "TagTip", QString());
    m_form.TagTip->setAutoFillBackground(true);
    QPalette tip = m_form.TagTip->palette();
    tip.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
    m_form.TagTip->setPalette(tip);
    m_form.TagTip->setFrameShape(QFrame::Box);
    place(m_form.TagTip, 4665, 480);
    m_form.TagTip->hide();
}

void MainWindow::setupCardArea()
{
    QWidget* c = m_form.client;
    m_form.Label1 = makeLabel(c, "Label1", QStringLiteral("Otsikko:"));
    place(m_form.Label1, 45, 525);
    m_form.Text1 = new RichTextBox(c);
    m_form.Text1->setObjectName(QStringLiteral("Text1"));
    m_form.Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    place(m_form.Text1, 45, 720, 7800, 330);
    m_form.Label2 = makeLabel(c, "Label2", QStringLiteral("Teksti:"));
    place(m_form.Label2, 45, 1095);
    m_form.Text2 = new RichTextBox(c);
    m_form.Text2->setObjectName(QStringLiteral("Text2"));
    place(m_form.Text2, 45, 1290, 8130, 2895);
    m_form.Label3 = makeLabel(c, "Label3", QStringLiteral("Tietolähde/kirjoittaja:"));
    place(m_form.Label3, 45, 4305);
    m_form.Text3 = new RichTextBox(c);
    m_form.Text3->setObjectName(QStringLiteral("Text3"));
    m_form.Text3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    place(m_form.Text3, 45, 4500, 4365, 330);
    m_form.Label1->setBuddy(m_form.Text1);
    m_form.Label2->setBuddy(m_form.Text2);
    m_form.Label3->setBuddy(m_form.Text3);
    const std::pair<RichTextBox*, const char*> names[] = {
        {m_form.Text1, "Otsikko:"}, {m_form.Text2, "Teksti:"}, {m_form.Text3, "Tietolähde/kirjoittaja:"}};
    for (const auto& [box, name] : names) {
        box->setAccessibleName(QString::fromUtf8(name));
        box->setLocked(true);
        box->setEnabled(false);
    }
    m_form.Text1->setPlainText(QStringLiteral("-Ei kortistoa avoinna-"));
    m_form.Text1->markStored();

    m_form.Kuva = new BoundLabel(c);
    m_form.Kuva->setObjectName(QStringLiteral("Kuva"));
    place(m_form.Kuva, 2685, 2430);
    m_form.Kuva->hide();
    m_form.Kuva2 = new BoundLabel(c);
    m_form.Kuva2->setObjectName(QStringLiteral("Kuva2"));
    place(m_form.Kuva2, 420, 4905);
    m_form.Kuva2->hide();
    m_form.k_KUVA = makeLabel(c, "k_KUVA", QString());
    m_form.k_KUVA->setScaledContents(true);
    place(m_form.k_KUVA, 360, 1290, 7800, 2895);
    m_form.k_KUVA->hide();
    m_form.P_Kuva = makeLabel(c, "P_Kuva", QString());
    place(m_form.P_Kuva, 345, 1290);
    m_form.P_Kuva->hide();
    m_form.Label5 = makeLabel(c, "Label5", QStringLiteral("Kuva:"));
    place(m_form.Label5, 4755, 1080);
    m_form.Label5->hide();
    m_form.Image1 = makeLabel(c, "Image1", QString());
    m_form.Image1->setScaledContents(true);
    m_form.Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(32, 32));
    m_form.Image1->setAccessibleName(QStringLiteral("Kuva"));
    place(m_form.Image1, 5490, 5160, 300, 300);
    m_form.Image1->hide();

    m_form.navigator.bindField(QStringLiteral("Sana"), m_form.Text1);
    m_form.navigator.bindField(QStringLiteral("Tietoa"), m_form.Text2);
    m_form.navigator.bindField(QStringLiteral("Tietolähde"), m_form.Text3);
    m_form.navigator.bindField(QStringLiteral("Kuva"), m_form.Kuva);
    m_form.navigator.bindField(QStringLiteral("Temp1"), m_form.Kuva2);
}

void MainWindow::setupBrowseControls()
{
    QWidget* c = m_form.client;
    m_form.Data1 = new NavigatorBar(m_form.navigator, c);
    place(m_form.Data1, 45, 5160, 1800, 315);
    m_form.UniNappi = makeButton(c, "UniNappi", QStringLiteral("&Uusi kortti"));
    place(m_form.UniNappi, 5850, 4290, 2325, 375);
    m_form.UniPoista = makeButton(c, "UniPoista", QStringLiteral("&Poista kortti"));
    place(m_form.UniPoista, 5850, 4695, 2325, 375);
    m_form.Command1 = makeButton(c, "Command1", QStringLiteral("Kuva"));
    place(m_form.Command1, 5850, 5100, 2325, 390);
    m_form.Command3 = makeButton(c, "Command3", QStringLiteral("&Muokkaus päälle"));
    place(m_form.Command3, 5850, 4290);
    m_form.cUusi = makeButton(c, "cUusi", QStringLiteral("&Uusi kortti"));
    place(m_form.cUusi, 1905, 5160, 1260, 330);
    m_form.cPoista = makeButton(c, "cPoista", QStringLiteral("&Poista kortti"));
    place(m_form.cPoista, 3180, 5160, 1260, 330);
    for (QWidget* w : std::initializer_list<QWidget*>{m_form.UniNappi, m_form.UniPoista, m_form.Command1,
                                                      m_form.Command3, m_form.Data1})
        w->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{m_form.Command3, m_form.cUusi, m_form.cPoista})
        w->hide();
}

void MainWindow::setupSearchControls()
{
    QWidget* c = m_form.client;
    m_form.Label7 = makeLabel(c, "Label7", QStringLiteral("Haku:"));
    place(m_form.Label7, 4830, 4305);
    m_form.Option1 = makeCheck(c, "Option1", QStringLiteral("Otsikko"));
    m_form.Option1->setChecked(true);
    place(m_form.Option1, 4830, 4500, 195, 195);
    m_form.Label8 = makeLabel(c, "Label8", QStringLiteral("Otsikko"));
    place(m_form.Label8, 5070, 4485);
    m_form.option2 = makeCheck(c, "option2", QStringLiteral("Teksti"));
    place(m_form.option2, 4830, 4710, 195, 210);
    m_form.Label9 = makeLabel(c, "Label9", QStringLiteral("Teksti"));
    place(m_form.Label9, 5070, 4710);
    m_form.Curr = makeCheck(c, "Curr", QStringLiteral("Nyk.K."));
    place(m_form.Curr, 4830, 4920, 195, 195);
    m_form.Label10 = makeLabel(c, "Label10", QStringLiteral("Nyk.K."));
    place(m_form.Label10, 5070, 4920);
    m_form.Label4 = makeLabel(c, "Label4", QStringLiteral("Etsi:"));
    place(m_form.Label4, 1905, 4965, 795, 225);
    m_form.Combo1 = new QComboBox(c);
    m_form.Combo1->setObjectName(QStringLiteral("Combo1"));
    m_form.Combo1->setEditable(true);
    m_form.Combo1->setInsertPolicy(QComboBox::NoInsert);
    m_form.Combo1->setAccessibleName(QStringLiteral("Etsi:"));
    m_form.Combo1->setEnabled(false);
    m_form.Label4->setBuddy(m_form.Combo1);
    place(m_form.Combo1, 1905, 5160, 2535, 315);
    m_form.Command4 = makeButton(c, "Command4", QStringLiteral(">"));
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSizeF(9.75);
    fixed.setBold(true);
    m_form.Command4->setFont(fixed);
    m_form.Command4->setEnabled(false);
    place(m_form.Command4, 4815, 5160, 315, 315);
    m_form.cmdGO = makeButton(c, "cmdGO", QStringLiteral("X"));
    QFont bold = font();
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    m_form.cmdGO->setFont(bold);
    place(m_form.cmdGO, 5145, 5160, 315, 315);
}

void MainWindow::setupTemplateControls()
{
    QWidget* c = m_form.client;
    m_form.Label11 = makeLabel(c, "Label11", QStringLiteral("Mallit:"));
    place(m_form.Label11, 4830, 4305);
    m_form.Command5 = makeButton(c, "Command5", QStringLiteral("Vaihda"));
    place(m_form.Command5, 4845, 4515, 825, 330);
    m_form.nLisaaMalli = makeButton(c, "nLisääMalli", QStringLiteral("Lisää"));
    place(m_form.nLisaaMalli, 4845, 4875, 825, 330);
    m_form.Check1 = makeCheck(c, "Check1", QStringLiteral("Auto. Lis."));
    place(m_form.Check1, 4845, 5250, 195, 210);
    m_form.Label6 = makeLabel(c, "Label6", QStringLiteral("Auto. Lis."));
    place(m_form.Label6, 5070, 5250);
    for (QWidget* w : std::initializer_list<QWidget*>{m_form.Label11, m_form.Command5, m_form.nLisaaMalli,
                                                      m_form.Check1, m_form.Label6})
        w->hide();
    for (int i = 0; i < 5; ++i) {
        m_form.nPika[i] = makeButton(c, "nPika", QString());
        m_form.nPika[i]->setObjectName(QStringLiteral("nPika(%1)").arg(i));
        place(m_form.nPika[i], 7050, 930, 1470, 405);
        m_form.nPika[i]->hide();
    }
}

void MainWindow::setupHintBar()
{
    m_form.Picture2 = new QFrame(m_form.client);
    m_form.Picture2->setObjectName(QStringLiteral("Picture2"));
    place(m_form.Picture2, 0, clientHeight + hintBarGrowth - hintBarHeight, clientWidth, hintBarHeight);
    m_form.Vihje = makeLabel(m_form.Picture2, "Vihje", QString());
    m_form.Vihje->setFrameShape(QFrame::Panel);
    m_form.Vihje->setFrameShadow(QFrame::Sunken);
    place(m_form.Vihje, 0, 0, 6555, hintBarHeight);
    m_form.vihje2 = makeLabel(m_form.Picture2, "vihje2", QString());
    m_form.vihje2->setFrameShape(QFrame::Panel);
    m_form.vihje2->setFrameShadow(QFrame::Sunken);
    place(m_form.vihje2, 6570, 0, 1650, hintBarHeight);
    m_form.Picture2->hide();
}

void MainWindow::setupMenus()
{
    MenuTable::build(m_form, menuBar());
}

void MainWindow::connectActions()
{
    connect(&m_form.navigator, &RecordNavigator::currentChanged, this,
            [this] { m_browsing->repositioned(); });
    connect(m_form.action("mAvaa"), &QAction::triggered, this, [this] { m_cardFiles->OpenCardFileDialog(); });
    connect(m_form.action("mUusi"), &QAction::triggered, this, [this] { m_cardFiles->NewCardFile(); });
    connect(m_form.action("mLopeta"), &QAction::triggered, this, [this] { m_closeSteps->QuitProgram(); });
    connect(m_form.action("mLasteK"), &QAction::triggered, this, [this] { m_browsing->CountCards(); });
    connect(m_form.action("mTyökaluvihje"), &QAction::triggered, this,
            [this](bool checked) { setHintBarVisible(checked); });
    const auto openImage = [this](const char* name, auto command) {
        ToolbarImage* image = m_form.image(name);
        connect(image, &ToolbarImage::clicked, this, [this, image, command] {
            if (image->showsDisabled())
                return;
            m_form.TagTip->hide();
            (m_cardFiles.get()->*command)();
        });
    };
    openImage("iAvaa", &CardFiles::OpenCardFileDialog);
    openImage("iUusi", &CardFiles::NewCardFile);
}

void MainWindow::connectEditing()
{
    connect(m_form.UniNappi, &QPushButton::clicked, this, [this] { m_editMode->NewOrSaveCard(); });
    connect(m_form.UniPoista, &QPushButton::clicked, this, [this] { m_editMode->DeleteOrCancelCard(); });
    connect(m_form.Command3, &QPushButton::clicked, this, [this] { m_editMode->ToggleEditMode(); });
    m_form.Label6->installEventFilter(this);
    QList<QKeySequence> reserved;
    for (QAction* action : std::as_const(m_form.actions)) {
        if (!action->shortcut().isEmpty())
            reserved << action->shortcut();
    }
    for (RichTextBox* box : m_form.cardBoxes()) {
        box->setReservedShortcuts(reserved);
        box->setKeyDownHandler([this, box](QKeyEvent* event) { return browseKeyPressed(box, event); });
    }
    connect(m_form.Data1, &NavigatorBar::pointerMoved, this, [this] {
        m_form.TagTip->hide();
        // Counting reads the whole table: only when the hint is shown (the count is kept after that).
        if (m_form.HintBarOn)
            writeHint(Browsing::navigatorHint(m_form.navigator.recordCount()), QStringLiteral("Selaa"));
    });
}

bool MainWindow::browseKeyPressed(RichTextBox* box, QKeyEvent* event)
{
    if (!box->isLocked() || !m_form.navigator.isOpen())
        return false;
    const BrowseKeys::Box which = box == m_form.Text1   ? BrowseKeys::Box::Title
                                  : box == m_form.Text2 ? BrowseKeys::Box::Text
                                                        : BrowseKeys::Box::Source;
    const bool searching = m_form.search.phase != SearchState::NewSearch;
    switch (BrowseKeys::decide(which, event->key(), event->modifiers(), searching)) {
    case BrowseKeys::Action::Ignore:
        // Moving and selecting in a locked box still work.
        return false;
    case BrowseKeys::Action::SearchNext:
        Q_EMIT searchRequested();
        return true;
    case BrowseKeys::Action::StartEditing:
        m_editMode->startEditingByTyping();
        // The box now takes the key, or stays locked and ignores it.
        return box->isLocked();
    }
    return false;
}

void MainWindow::connectFormatting()
{
    Formatting* f = m_formatting.get();
    const std::pair<const char*, void (Formatting::*)()> commands[] = {
        {"mLihavoi", &Formatting::ToggleBold},         {"mKursivoi", &Formatting::ToggleItalic},
        {"mAlleviivaa", &Formatting::ToggleUnderline}, {"mMFontti", &Formatting::ChooseSelectionFont},
        {"mPienKir", &Formatting::LowerCaseSelection}, {"mIsotKir", &Formatting::UpperCaseSelection},
        {"mAMarginaali", &Formatting::SetTextMargin}};
    for (const auto& [name, command] : commands)
        connect(m_form.action(name), &QAction::triggered, this, [f, command = command] { (f->*command)(); });
    const std::pair<const char*, void (Formatting::*)()> images[] = {
        {"iMuotoile", &Formatting::ToggleBold},
        {"iItalic", &Formatting::ToggleItalic},
        {"iUnderline", &Formatting::ToggleUnderline},
        {"iVari", &Formatting::ChooseSelectionColour}};
    for (const auto& [name, command] : images)
        connect(m_form.image(name), &ToolbarImage::clicked, this,
                [f, command = command] { (f->*command)(); });
    connect(m_form.image("iKoko"), &ToolbarImage::pressed, this, [f] { f->popUpSizeMenu(QCursor::pos()); });
    const std::pair<const char*, int> sizes[] = {{"mF8", 8},   {"mF10", 10}, {"mF12", 12},
                                                 {"mF14", 14}, {"mF18", 18}, {"mF24", 24}};
    for (const auto& [name, points] : sizes)
        connect(m_form.action(name), &QAction::triggered, this,
                [f, points = points] { f->SetSelectionSize(points); });
}

void MainWindow::writeHint(const QString& text, const QString& title)
{
    if (!m_form.HintBarOn)
        return;
    m_form.Vihje->setText(text);
    m_form.vihje2->setText(title);
}

void MainWindow::setHintBarVisible(bool visible)
{
    m_form.Picture2->setVisible(visible);
    m_form.HintBarOn = visible;
    m_form.action("mTyökaluvihje")->setChecked(visible);
    updateClientSize();
}

void MainWindow::setBigBrowseButtons(bool big)
{
    place(m_form.Data1, 45, big ? 4980 : 5160, 1800, big ? 510 : 315);
}

void MainWindow::updateClientSize()
{
    m_clientHeightTwips = clientHeight + (m_form.Picture2->isHidden() ? 0 : hintBarGrowth);
    const qreal dpi = logicalDpiY();
    m_form.client->setFixedSize(Twips::toPixels(clientWidth, dpi), Twips::toPixels(m_clientHeightTwips, dpi));
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        adjustSize();
}

int MainWindow::heightTwips() const
{
    return m_clientHeightTwips + frameHeight;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A click on "Auto. Lis." toggles its check box, as a click on the box does.
    if (watched == m_form.Label6 && event->type() == QEvent::MouseButtonRelease)
        m_form.Check1->setChecked(!m_form.Check1->isChecked());
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_closeSteps->run())
        event->accept();
    else
        event->ignore();
}

} // namespace mirvano
