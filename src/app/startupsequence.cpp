#include "app/startupsequence.h"

#include "app/mainwindow.h"
#include "cards/browsepanel.h"
#include "cards/cardfileprobe.h"
#include "cards/cardfiles.h"
#include "editing/cardview.h"
#include "editing/formatting.h"
#include "favourites/favouritemenu.h"
#include "favourites/recentlist.h"
#include "jet/jetheader.h"
#include "pictures/picturepanel.h"
#include "platform/paths.h"
#include "platform/programfolder.h"
#include "platform/prompts.h"
#include "platform/systempath.h"
#include "search/searchcontroller.h"
#include "search/searchpanel.h"
#include "settings/passwordprompt.h"
#include "templates/activetemplate.h"
#include "templates/templatepanel.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace mirvano {

bool StartupSequence::run(const QString& commandLineFile)
{
    // Centred at its design size.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        m_window.move(area.center() - QPoint(m_window.width() / 2, m_window.height() / 2));
    }
    readSettings();
    if (!commandLineFile.isEmpty())
        m_window.preferences().defaultCardFile = commandLineFile;
    applyColours();
    applyBackgroundPicture();
    openDefaultCardFile();
    if (!askPassword())
        return false;
    enterDefaultFolder();
    m_window.search().resetState();
    m_window.activeTemplate().loadDefault(m_window.preferences().defaultTemplate);
    m_window.favouriteMenu().refresh();
    applyWindowSize();
    return true;
}

void StartupSequence::readSettings()
{
    Preferences& preferences = m_window.preferences();
    preferences = m_window.preferencesStore().load();
    m_window.templatePanel().setAutoAdd(preferences.autoAddTemplate);
    m_window.cardView().setTextMarginTwips(preferences.textMarginTwips);
    if (preferences.hintBar)
        m_window.setHintBarVisible(true);
    m_window.recentList().showStoredEntries();
    if (preferences.bigBrowseButtons)
        m_window.browsePanel().setBigNavigator(true);
}

void StartupSequence::applyColours()
{
    const Preferences& preferences = m_window.preferences();
    const QPalette palette = m_window.palette();
    const QColor background = preferences.cardBackground.value_or(palette.color(QPalette::Base));
    const QColor labels = preferences.labelColour.value_or(palette.color(QPalette::WindowText));
    m_window.cardView().setColours(background, palette.color(QPalette::Text));
    m_window.searchPanel().setColours(background, Qt::black);
    m_window.formatting().setDialogColour(labels);
    const QList<QLabel*> coloured = m_window.cardView().labels() + m_window.searchPanel().labels() +
                                    m_window.templatePanel().labels() + m_window.picturePanel().labels();
    for (QLabel* label : coloured) {
        QPalette labelPalette = label->palette();
        labelPalette.setColor(QPalette::WindowText, labels);
        label->setPalette(labelPalette);
    }
}

void StartupSequence::applyBackgroundPicture()
{
    const QString picture = m_window.preferences().backgroundPicture.trimmed();
    if (picture.isEmpty())
        return;
    // Only a regular file: reading a FIFO or a device would hold up the start.
    const QString path = Paths::toLocal(picture);
    if (!QFileInfo(path).isFile())
        return;
    const QPixmap pixmap(path);
    if (pixmap.isNull())
        return;
    QWidget* client = m_window.client();
    QPalette palette = client->palette();
    palette.setBrush(QPalette::Window, QBrush(pixmap));
    client->setPalette(palette);
    client->setAutoFillBackground(true);
}

void StartupSequence::openDefaultCardFile()
{
    const QString path = m_window.preferences().defaultCardFile;
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("*.*") || trimmed == QLatin1String("*.crf"))
        return;
    if (!SystemPath::status(path).exists)
        return;
    // A Jet file's question and any failure of its conversion have been shown already.
    if (!m_window.cardFiles().openAtStartup(path) && JetHeader::ofFile(path) == JetHeader::Format::NotJet)
        m_openFailure = CardFileProbe::message(CardFileProbe::probe(path), path);
}

bool StartupSequence::askPassword()
{
    const Preferences& preferences = m_window.preferences();
    if (!preferences.passwordAtStart)
        return true;
    PasswordPrompt prompt(preferences.startPasswordHash);
    return m_window.prompts().exec(prompt) == QDialog::Accepted;
}

void StartupSequence::enterDefaultFolder()
{
    const QString folder = m_window.preferences().defaultFolder.trimmed();
    if (folder.isEmpty())
        return;
    const QString local = Paths::toLocal(folder);
    if (QFileInfo(local).isDir() && QDir::setCurrent(local)) {
        m_window.cardFiles().setDialogFolder(local);
        return;
    }
    QDir::setCurrent(ProgramFolder::path());
    m_folderMissing = true;
}

void StartupSequence::applyWindowSize()
{
    const Preferences& preferences = m_window.preferences();
    if (preferences.windowSizeAtStart == WindowSizeAtStart::Maximised) {
        m_window.setWindowState(Qt::WindowMaximized);
    } else if (preferences.windowSizeAtStart == WindowSizeAtStart::AsLastTime) {
        if (preferences.lastWindowState == LastWindowState::Minimised)
            m_window.setWindowState(Qt::WindowMinimized);
        else if (preferences.lastWindowState == LastWindowState::Maximised)
            m_window.setWindowState(Qt::WindowMaximized);
    }
}

void StartupSequence::afterShown()
{
    Prompts& prompts = m_window.prompts();
    if (m_folderMissing)
        prompts.message(QStringLiteral("Oletus hakemistoa ei löytynyt\nVaihda se Asetukset ruudusta"),
                        QString(), PromptIcon::None, PromptButtons::Ok);
    if (!m_openFailure.isEmpty())
        prompts.message(m_openFailure, QStringLiteral("Avaa kortisto"), PromptIcon::Exclamation,
                        PromptButtons::Ok);
    // The welcome window opens here once it exists.
}

} // namespace mirvano
