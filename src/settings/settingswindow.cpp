/*
 * Builds the modal settings dialog in code, fills it from the live preferences and takes the
 * values back when the user saves. Positions and sizes are given in twips and turned into pixels.
 * The constructor creates the controls, adds the spell check row, widens the window for a long
 * caption, then fills and centres it. On saving, form() takes a snapshot of the controls,
 * SettingsForm judges the password, and the result goes through LivePreferences. The browse and
 * template buttons change only the text in a box, so their choices count only after a save.
 */
#include "settings/settingswindow.h"

#include "platform/controls.h"
#include "platform/fixeddialog.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/twips.h"
#include "platform/widgetgeometry.h"
#include "settings/livepreferences.h"
#include "settings/passwordhash.h"
#include "settings/preferencesstore.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace mirvano {

namespace {
// Places a line edit owned by its parent. A given label gets the box as its buddy, which ties the
// label's text to the box for assistive tools.
QLineEdit* textBox(QWidget* parent, const char* name, QLabel* label, int left, int top, int width, int height)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    WidgetGeometry::place(box, left, top, width, height);
    if (label)
        label->setBuddy(box);
    return box;
}

// Only the corner is placed; adjustSize() takes the size from the caption in the current font. A
// frame around the box can still be too narrow, which fitCaptions() handles for the password
// question.
QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, int left, int top)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    WidgetGeometry::place(box, left, top);
    box->adjustSize();
    return box;
}

// The design's window, before the spell check row is added below it.
constexpr int designHeight = 5670;
// In twips: 5670 + 330 = 6000, which is 400 pixels at 96 dpi. The note, when shown, brings it to
// 6510.
constexpr int spellCheckRowHeight = 330;
constexpr int unavailableNoteHeight = 510;

QPushButton* browseButton(QWidget* parent, const char* name, const QString& accessibleName, int left, int top)
{
    QPushButton* button = Controls::button(parent, name, QStringLiteral("..."), left, top, 300, 300);
    // The browse buttons share the caption "...", so a screen reader needs this name to tell them
    // apart.
    button->setAccessibleName(accessibleName);
    return button;
}
} // namespace

SettingsWindow::SettingsWindow(Parts parts, QWidget* parent)
    : QDialog(parent, fixedDialogFlags), m_parts(std::move(parts))
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Asetukset"));
    setModal(true);
    // At 96 dpi a pixel is 15 twips, so this gives 382 by 378 pixels. createSpellCheckRow() keeps
    // the width and replaces the height.
    setFixedSize(Twips::toPixels(5730, logicalDpiX()), Twips::toPixels(designHeight, logicalDpiY()));
    createControls();
    createSpellCheckRow();
    // Must run after the controls exist, since it shifts those it finds, and before centring,
    // which needs the final size.
    fitCaptions();
    fill(SettingsForm::of(m_parts.preferences.value()));
    WidgetGeometry::centreOnScreen(this);
}

// Qt's default tab order follows creation order, so the frames are made at their place in the
// sequence; moving a call changes how the Tab key travels.
void SettingsWindow::createControls()
{
    QLabel* cardFileLabel =
        Controls::label(this, "Label1", QStringLiteral("Mikä kortisto ladataan oletuksena:"), 105, 60);
    m_cardFileBox = textBox(this, "Oletus", cardFileLabel, 105, 255, 3645, 300);
    connect(browseButton(this, "Command3", QStringLiteral("Valitse oletuskortisto"), 3780, 255),
            &QPushButton::clicked, this, &SettingsWindow::browseCardFile);
    QLabel* templateLabel =
        Controls::label(this, "Label5", QStringLiteral("Mikä malli ladataan oletuksena:"), 105, 585);
    m_templateBox = textBox(this, "Text3", templateLabel, 105, 780, 3645, 300);
    connect(browseButton(this, "Command7", QStringLiteral("Valitse oletusmalli"), 3780, 780),
            &QPushButton::clicked, this, &SettingsWindow::chooseTemplate);
    createPasswordFrame();
    m_copyPictures =
        checkBox(this, "Check1", QStringLiteral("Kopioi kuvat Mirvano:n kuvat kansioon"), 90, 2340);
    m_fullPath =
        checkBox(this, "Check3", QStringLiteral("Näytä koko MS-DOS-polku otsikkorivillä."), 90, 2640);
    m_bigButtons = checkBox(this, "Check5", QStringLiteral("Isommat selaus napit."), 90, 2895);
    m_tagTips = checkBox(this, "Check4", QStringLiteral("Työkaluvihjeet"), 90, 3150);
    createWindowSizeFrame();
    QLabel* folderLabel = Controls::label(this, "Label3", QStringLiteral("Oletus hakemisto:"), 90, 4575);
    m_folderBox = textBox(this, "Text1", folderLabel, 90, 4770, 4005, 300);
    QLabel* pictureLabel = Controls::label(this, "Label4", QStringLiteral("Taustakuva:"), 75, 5130);
    m_pictureBox = textBox(this, "Text2", pictureLabel, 90, 5325, 3690, 300);
    connect(browseButton(this, "Command4", QStringLiteral("Valitse taustakuva"), 3810, 5325),
            &QPushButton::clicked, this, &SettingsWindow::browseBackgroundPicture);
    createButtons();
}

// The controls' coordinates count from the frame, which is their parent. fitCaptions() relies on
// that parent link to find the frame.
void SettingsWindow::createPasswordFrame()
{
    QGroupBox* frame = Controls::frame(this, "Sala", QStringLiteral("Salasana suojaus"), 90, 1245, 4020, 975);
    m_askPassword =
        checkBox(frame, "Check2", QStringLiteral("Kysytäänkö salasanaa käynnistyksen yhteydessä"), 90, 195);
    QLabel* label = Controls::label(frame, "Label2", QStringLiteral("Salasana:"), 105, 450);
    m_passwordBox = textBox(frame, "Salasana", label, 90, 630, 3840, 285);
    // The stored password is a hash: the box starts empty, and left empty it keeps the password.
    m_passwordBox->setEchoMode(QLineEdit::Password);
}

void SettingsWindow::createWindowSizeFrame()
{
    // Qt makes radio buttons with a common parent exclude each other, so the options need this
    // frame to themselves.
    QGroupBox* frame = Controls::frame(this, "Frame2", QStringLiteral("Ikkunan koko käynnistettäessä:"), 90,
                                       3435, 4020, 1065);
    m_normalSize = Controls::option(frame, "Option1", QStringLiteral("Normaali"), 90, 255, 3800, 255);
    m_maximised = Controls::option(frame, "Option2", QStringLiteral("Suurennettu"), 90, 510, 3800, 255);
    m_asLastTime = Controls::option(frame, "Option3", QStringLiteral("Sama kuin edellisellä käyttökerralla"),
                                    90, 765, 3800, 255);
}

void SettingsWindow::createButtons()
{
    // Made before the buttons so that it lies under them: they are children of the window, not of
    // this frame, and later siblings are stacked on top.
    Controls::frame(this, "Frame1", QString(), 4365, 75, 1320, 5550);
    QPushButton* save = Controls::button(this, "Command1", QStringLiteral("Tallenna"), 4560, 345, 990, 345);
    QPushButton* cancel = Controls::button(this, "Command2", QStringLiteral("Peruuta"), 4560, 720, 990, 330);
    QPushButton* colours = Controls::button(this, "Command6", QStringLiteral("Värit"), 4560, 4815, 990, 330);
    QPushButton* reset =
        Controls::button(this, "Command8", QStringLiteral("Oletukset"), 4560, 5175, 990, 330);
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, &SettingsWindow::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(colours, &QPushButton::clicked, this, &SettingsWindow::coloursRequested);
    connect(reset, &QPushButton::clicked, this, &SettingsWindow::resetRequested);
}

void SettingsWindow::createSpellCheckRow()
{
    m_spellCheck =
        checkBox(this, "oikeinkirjoitus", QStringLiteral("Tarkista oikeinkirjoitus"), 90, designHeight);
    int height = designHeight + spellCheckRowHeight;
    if (!m_parts.spellCheckUnavailable.isEmpty()) {
        // A disabled box still holds the stored choice and form() still reads it, so saving while
        // spelling is unavailable does not switch the preference off.
        m_spellCheck->setEnabled(false);
        QLabel* note = Controls::label(this, "oikeinkirjoitusHuom", m_parts.spellCheckUnavailable, 90,
                                       designHeight + spellCheckRowHeight - 30);
        note->setWordWrap(true);
        WidgetGeometry::place(note, 90, designHeight + spellCheckRowHeight - 30, 5550, unavailableNoteHeight);
        m_spellCheck->setAccessibleDescription(m_parts.spellCheckUnavailable);
        height += unavailableNoteHeight;
    }
    setFixedSize(width(), Twips::toPixels(height, logicalDpiY()));
}

void SettingsWindow::fitCaptions()
{
    QWidget* frame = m_askPassword->parentWidget();
    // The left margin is counted again on the right. In a frame 268 pixels wide, with the box at 6
    // and a hint of 280, needed is 292 and extra is 24.
    const int needed = m_askPassword->x() + m_askPassword->sizeHint().width() + m_askPassword->x();
    const int extra = needed - frame->width();
    if (extra <= 0)
        return;
    // The "..." buttons and the button column stand right of the boxes; they move, and the boxes
    // and frames to their left grow, by as much as the caption lacks.
    const int buttonsLeft = Twips::toPixels(3780, logicalDpiX());
    // Only direct children are visited, because x() counts from the parent and controls inside a
    // frame would be measured from the wrong edge. At 96 dpi the limit is 252 pixels: the browse
    // buttons and the button column lie at or beyond it, while labels and checkboxes to the left
    // match neither branch and stay put.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->x() >= buttonsLeft)
            child->move(child->x() + extra, child->y());
        else if (qobject_cast<QLineEdit*>(child) || qobject_cast<QGroupBox*>(child))
            child->resize(child->width() + extra, child->height());
    }
    // The password box is inside the frame, so the loop passed it by.
    m_passwordBox->resize(m_passwordBox->width() + extra, m_passwordBox->height());
    m_askPassword->adjustSize();
    setFixedSize(width() + extra, height());
}

void SettingsWindow::fill(const SettingsForm& form)
{
    m_cardFileBox->setText(form.defaultCardFile);
    m_templateBox->setText(form.defaultTemplate);
    m_askPassword->setChecked(form.passwordAtStart);
    // The form carries no stored password to show, and an empty box means no change on saving.
    m_passwordBox->clear();
    m_copyPictures->setChecked(form.copyPicturesToProgramFolder);
    m_fullPath->setChecked(form.fullPathInTitle);
    m_bigButtons->setChecked(form.bigBrowseButtons);
    m_tagTips->setChecked(form.tagTips);
    m_normalSize->setChecked(form.windowSizeAtStart == WindowSizeAtStart::Normal);
    m_maximised->setChecked(form.windowSizeAtStart == WindowSizeAtStart::Maximised);
    m_asLastTime->setChecked(form.windowSizeAtStart == WindowSizeAtStart::AsLastTime);
    m_folderBox->setText(form.defaultFolder);
    m_pictureBox->setText(form.backgroundPicture);
    m_spellCheck->setChecked(form.spellCheck);
}

SettingsForm SettingsWindow::form() const
{
    SettingsForm form;
    form.defaultCardFile = m_cardFileBox->text();
    form.defaultTemplate = m_templateBox->text();
    form.passwordAtStart = m_askPassword->isChecked();
    form.newPassword = m_passwordBox->text();
    form.copyPicturesToProgramFolder = m_copyPictures->isChecked();
    form.fullPathInTitle = m_fullPath->isChecked();
    form.bigBrowseButtons = m_bigButtons->isChecked();
    form.tagTips = m_tagTips->isChecked();
    // With neither of the first two options checked the result is AsLastTime, so there is a valid
    // value even if no option is chosen.
    form.windowSizeAtStart = m_normalSize->isChecked()  ? WindowSizeAtStart::Normal
                             : m_maximised->isChecked() ? WindowSizeAtStart::Maximised
                                                        : WindowSizeAtStart::AsLastTime;
    form.defaultFolder = m_folderBox->text();
    form.backgroundPicture = m_pictureBox->text();
    form.spellCheck = m_spellCheck->isChecked();
    return form;
}

void SettingsWindow::save()
{
    // A snapshot: later changes to the controls do not reach it, which is why the Missing case
    // clears both the checkbox and the field.
    SettingsForm form = this->form();
    // The window size is stored at once, even when the password reminder then stops the rest.
    m_parts.preferences.change(
        [size = form.windowSizeAtStart](Preferences& p) { p.windowSizeAtStart = size; });
    switch (form.checkPassword(m_parts.preferences.value().startPasswordHash)) {
    case SettingsForm::PasswordCheck::NotAsked:
        break;
    case SettingsForm::PasswordCheck::Missing:
        m_parts.prompts.message(QStringLiteral("Olet valinnut salasanan kysyttäväksi mutta et ole laittanut "
                                               "salasanaa. Valinta poistetaan."),
                                QStringLiteral("Virhe!"), PromptIcon::Information, PromptButtons::Ok);
        m_askPassword->setChecked(false);
        form.passwordAtStart = false;
        break;
    case SettingsForm::PasswordCheck::Remind:
        // Any answer but Yes returns with the typed text still in place, so the user can note the
        // password and save again. The reminder also comes when only a stored password exists.
        if (m_parts.prompts.message(QStringLiteral("Muistithan laittaa salasanan muistiin."),
                                    QStringLiteral("MUISTUTUS"), PromptIcon::None,
                                    PromptButtons::YesNo) != PromptAnswer::Yes)
            return;
        break;
    }
    // A warning only: the path is taken over even when the picture cannot be read.
    reportUnreadablePicture(form.backgroundPicture);
    m_parts.preferences.change([&form](Preferences& p) {
        form.applyTo(p, [](const QString& password) { return PasswordHash::make(password); });
    });
    // The call names settings, not values, so the change above has to come first.
    m_parts.preferences.save({Setting::PasswordAtStart, Setting::CopyPicturesToProgramFolder,
                              Setting::TitleStyle, Setting::StartPasswordHash, Setting::DefaultCardFile,
                              Setting::DefaultFolder, Setting::BackgroundPicture, Setting::DefaultTemplate,
                              Setting::BigBrowseButtons, Setting::TagTips});
    accept();
}

void SettingsWindow::reportUnreadablePicture(const QString& picture)
{
    // Having no picture is a valid choice, so a blank box passes in silence.
    if (picture.trimmed().isEmpty())
        return;
    const QString path = Paths::toLocal(picture.trimmed());
    // Only a regular file is read, as start-up reads it.
    if (QFileInfo(path).isFile() && QImageReader(path).canRead())
        return;
    m_parts.prompts.message(QStringLiteral("Taustakuvaa ei voitu lukea:\n%1\n\nMuut asetukset tallennetaan; "
                                           "ikkunassa ei näy taustakuvaa.")
                                .arg(picture),
                            QStringLiteral("Asetukset"), PromptIcon::Exclamation, PromptButtons::Ok);
}

void SettingsWindow::browse(QLineEdit* box, const QString& title, const QString& pattern,
                            const QString& filter)
{
    FileDialogRequest request;
    request.title = title;
    // The pattern stands in as the file name, so the dialog may hand it back unchanged;
    // acceptsChosenFile() turns that away. A cancelled or refused choice leaves the box as it was.
    request.initialName = pattern;
    request.filter = filter;
    request.folder = m_parts.dialogFolder;
    const std::optional<QString> chosen = m_parts.prompts.openFile(request);
    if (chosen && SettingsForm::acceptsChosenFile(*chosen, pattern, QFileInfo(*chosen).isFile()))
        box->setText(*chosen);
}

void SettingsWindow::browseCardFile()
{
    browse(m_cardFileBox, QStringLiteral("Oletus kortisto"), QStringLiteral("*.crf"),
           FileDialogRequest::cardFileFilter());
}

void SettingsWindow::browseBackgroundPicture()
{
    browse(m_pictureBox, QStringLiteral("Taustakuva"), QStringLiteral("*.bmp"),
           QStringLiteral("Bittikartta (*.bmp)|*.bmp|"));
}

void SettingsWindow::chooseTemplate()
{
    // Unlike browse(), this takes the name as given, with no check that a file exists. The
    // callback must be set, since calling an empty std::function throws.
    if (const std::optional<QString> name = m_parts.chooseTemplate(this))
        m_templateBox->setText(*name);
}

} // namespace mirvano
