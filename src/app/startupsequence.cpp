#include "app/startupsequence.h"

#include "app/mainwindow.h"
#include "cards/cardfileprobe.h"
#include "cards/cardfiles.h"
#include "editing/richtextbox.h"
#include "favourites/favouritemenu.h"
#include "favourites/recentlist.h"
#include "platform/paths.h"
#include "platform/programfolder.h"
#include "platform/prompts.h"
#include "settings/passwordprompt.h"
#include "settings/settingsstore.h"
#include "settings/vbcolour.h"
#include "templates/activetemplate.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace mirvano {

namespace {
const QString startup = QStringLiteral("Startup");

void setBackground(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}
} // namespace

bool StartupSequence::run(const QString& commandLineFile)
{
    Form1& f = m_window.form();
    // 1-2
    f.EditModeOn = f.NewCardPending = f.WalkingCards = f.PictureWindowOpen = false;
    m_window.cardFiles().showCardFileImages(false);
    // 3: centred at its design size
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        m_window.move(area.center() - QPoint(m_window.width() / 2, m_window.height() / 2));
    }
    // 4-7
    readSettings();
    // 8
    if (!commandLineFile.isEmpty())
        f.options.DefaultCardFile = commandLineFile;
    // 9-11
    applyColours();
    m_window.favouriteMenu().setQuickButtonCaptions();
    applyBackgroundPicture();
    // 12
    openDefaultCardFile();
    // 13
    if (!askPassword())
        return false;
    // 14
    enterDefaultFolder();
    // 15
    f.search.reset();
    // 16
    m_window.activeTemplate().loadDefaultTemplate(f.options.DefaultTemplate);
    // 17
    m_window.favouriteMenu().RefreshFavouriteMenu();
    // 18
    applyWindowSize();
    return true;
}

void StartupSequence::readSettings()
{
    Form1& f = m_window.form();
    SettingsStore& store = *f.settings;
    f.Check1->setChecked(
        SettingsText::toInt(
            store.read(QStringLiteral("muut"), QStringLiteral("autolisaa"), QStringLiteral("0")), 0) != 0);
    f.options.readStartup(store);
    const int margin = SettingsText::toInt(
        store.read(QStringLiteral("muut"), QStringLiteral("marginaali"), QStringLiteral("10080")), 10080);
    f.Text2->setRightMarginTwips(margin);
    QStringList recent;
    for (int i = 1; i <= 4; ++i)
        recent << store.read(QStringLiteral("Pikat"), QStringLiteral("Pika%1").arg(i));
    f.action("mTyökaluvihje")
        ->setChecked(
            SettingsText::toBool(store.read(QStringLiteral("Pikat"), QStringLiteral("Vihjepalkki")), false));
    // 5
    if (f.action("mTyökaluvihje")->isChecked())
        m_window.setHintBarVisible(true);
    // 6
    m_window.recentList().setEntriesAtStartup(recent);
    // 7
    if (f.options.BigBrowseButtons == QLatin1String("t"))
        m_window.setBigBrowseButtons(true);
}

void StartupSequence::applyColours()
{
    Form1& f = m_window.form();
    if (const auto background = VbColour::parse(f.settings->read(startup, QStringLiteral("Vari3"))))
        f.UTempBackground = *background;
    if (const auto labels = VbColour::parse(f.settings->read(startup, QStringLiteral("Vari"))))
        f.MainDialogColour = *labels;
    for (QWidget* box : std::initializer_list<QWidget*>{f.Text1, f.Text2, f.Text3, f.Combo1})
        setBackground(box, QPalette::Base, f.UTempBackground);
    setBackground(f.Combo1, QPalette::Text, f.SearchBoxTextColour);
    for (QLabel* label : f.colouredLabels())
        setBackground(label, QPalette::WindowText, f.MainDialogColour);
}

void StartupSequence::applyBackgroundPicture()
{
    Form1& f = m_window.form();
    const QString picture = f.options.BackgroundPicture.trimmed();
    if (picture.isEmpty())
        return;
    const QPixmap pixmap(Paths::toLocal(picture));
    if (pixmap.isNull())
        return;
    QPalette palette = f.client->palette();
    palette.setBrush(QPalette::Window, QBrush(pixmap));
    f.client->setPalette(palette);
    f.client->setAutoFillBackground(true);
}

void StartupSequence::openDefaultCardFile()
{
    Form1& f = m_window.form();
    const QString path = f.options.DefaultCardFile;
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("*.*") || trimmed == QLatin1String("*.crf"))
        return;
    if (!QFileInfo::exists(path))
        return;
    if (!m_window.cardFiles().openAtStartup(path))
        m_openFailure = CardFileProbe::message(CardFileProbe::probe(path), path);
}

bool StartupSequence::askPassword()
{
    Form1& f = m_window.form();
    if (f.options.PasswordAtStart.trimmed() != QLatin1String("t"))
        return true;
    PasswordPrompt prompt(f.options.StartPassword);
    return f.prompts->exec(prompt) == QDialog::Accepted;
}

void StartupSequence::enterDefaultFolder()
{
    Form1& f = m_window.form();
    const QString folder = f.options.DefaultFolder.trimmed();
    if (folder.isEmpty())
        return;
    const QString local = Paths::toLocal(folder);
    if (QFileInfo(local).isDir() && QDir::setCurrent(local)) {
        f.OpenDialogFolder = local;
        return;
    }
    QDir::setCurrent(ProgramFolder::path());
    m_folderMissing = true;
}

void StartupSequence::applyWindowSize()
{
    Form1& f = m_window.form();
    f.options.StartWindowSize =
        f.settings->read(startup, QStringLiteral("ikkunankoko"), QStringLiteral("kutenviimeksi"));
    if (f.options.StartWindowSize == QLatin1String("suurennettu")) {
        m_window.setWindowState(Qt::WindowMaximized);
    } else if (f.options.StartWindowSize == QLatin1String("kutenviimeksi")) {
        const int last = SettingsText::toInt(
            f.settings->read(startup, QStringLiteral("viimeksiikkunankoko"), QStringLiteral("0")), 0);
        if (last == 1)
            m_window.setWindowState(Qt::WindowMinimized);
        else if (last == 2)
            m_window.setWindowState(Qt::WindowMaximized);
    }
}

void StartupSequence::afterShown(const QString& commandLineFile)
{
    Form1& f = m_window.form();
    if (m_folderMissing)
        f.prompts->message(QStringLiteral("Oletus hakemistoa ei löytynyt\nVaihda se Asetukset ruudusta"),
                           QString(), PromptIcon::None, PromptButtons::Ok);
    if (!m_openFailure.isEmpty())
        f.prompts->message(m_openFailure, QStringLiteral("Avaa kortisto"), PromptIcon::Exclamation,
                           PromptButtons::Ok);
    // Step 20: the welcome window opens here once it exists.
    Q_UNUSED(commandLineFile)
}

} // namespace mirvano
