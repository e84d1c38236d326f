#include "app/startupsequence.h"

#include "app/mainwindow.h"
#include "app/recoveryoffer.h"
#include "cards/cardfileprobe.h"
#include "cards/cardfiles.h"
#include "cards/cardsession.h"
#include "help/helpcommands.h"
#include "jet/jetheader.h"
#include "platform/keptfolders.h"
#include "platform/paths.h"
#include "platform/programfolder.h"
#include "platform/prompts.h"
#include "platform/systempath.h"
#include "platform/workingfolder.h"
#include "search/searchcontroller.h"
#include "settings/passwordhash.h"
#include "settings/passwordprompt.h"
#include "templates/activetemplate.h"

#include <QGuiApplication>
#include <QScreen>

namespace mirvano {

bool StartupSequence::run(const QString& commandLineFile)
{
    // Centred at its design size.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Half the window's size is taken from the middle of the free area: a centre of (959, 539)
        // and a window of 1000 x 600 give a top left corner of (459, 239).
        m_window.move(area.center() - QPoint(m_window.width() / 2, m_window.height() / 2));
    }
    // The panels follow the settings as they are read.
    LivePreferences& preferences = m_window.preferences();
    preferences.load();
    // Remembered separately, since the next step overwrites the default card file and the two
    // cases could not be told apart afterwards.
    m_cardFileNamed = !commandLineFile.isEmpty();
    // The named file takes the place of the default one, so opening has a single path to deal
    // with. This has to follow load(), which would otherwise put the stored value back.
    if (!commandLineFile.isEmpty())
        preferences.change([&commandLineFile](Preferences& p) { p.defaultCardFile = commandLineFile; });
    openDefaultCardFile();
    if (!askPassword())
        return false;
    enterDefaultFolder();
    m_window.search().resetState();
    m_window.activeTemplate().loadDefault(m_window.preferences().value().defaultTemplate);
    applyWindowSize();
    return true;
}

void StartupSequence::openDefaultCardFile()
{
    const QString given = m_window.preferences().value().defaultCardFile;
    const QString trimmed = given.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("*.*") || trimmed == QLatin1String("*.crf"))
        return;
    // Read where the program was started, before the default folder moves the working folder.
    const QString path = m_window.workingFolder().absolute(given);
    if (!SystemPath::status(path).exists)
        return;
    // A Jet file's question and any failure of its conversion have been shown already.
    CardFileProbe::Result probed = CardFileProbe::Result::CardFile;
    if (m_window.cardFiles().openAtStartup(path, &probed) ||
        JetHeader::ofFile(path) != JetHeader::Format::NotJet)
        return;
    // A card file that passed the probe and still did not open is asked again for the reason.
    if (probed == CardFileProbe::Result::CardFile)
        probed = CardFileProbe::probe(path);
    m_openFailure = CardFileProbe::message(probed, path);
}

bool StartupSequence::askPassword()
{
    const Preferences& preferences = m_window.preferences().value();
    if (!preferences.passwordAtStart)
        return true;
    PasswordPrompt prompt(preferences.startPasswordHash);
    if (m_window.prompts().exec(prompt) != QDialog::Accepted)
        return false;
    // A password an older settings file keeps as typed is replaced by its hash once it is known.
    const QString stored = preferences.startPasswordHash;
    if (!stored.trimmed().isEmpty() && !PasswordHash::isHash(stored)) {
        const QString hash = PasswordHash::make(stored);
        m_window.preferences().change([&hash](Preferences& p) { p.startPasswordHash = hash; });
    }
    return true;
}

void StartupSequence::enterDefaultFolder()
{
    const QString folder = m_window.preferences().value().defaultFolder.trimmed();
    if (folder.isEmpty())
        return;
    const QString local = Paths::toLocal(folder);
    WorkingFolder& working = m_window.workingFolder();
    if (working.change(local)) {
        // Takes the path from the working folder itself, so the dialogs start in the folder really
        // entered.
        m_window.cardFiles().setDialogFolder(working.path());
        return;
    }
    // Falls back to the program's folder; the user hears of it in afterShown().
    working.change(ProgramFolder::path());
    m_folderMissing = true;
}

// Any other setting or last state leaves the window at its design size.
void StartupSequence::applyWindowSize()
{
    const Preferences& preferences = m_window.preferences().value();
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
    // An edit a crashed or killed program left unsaved is offered back before anything else begins.
    RecoveryOffer(m_window, KeptFolders::recovery()).run();
    // A recovered card is now open for editing, and the welcome window would only get in its way.
    if (m_window.session().isEditing())
        return;
    if (!m_cardFileNamed && m_window.preferences().value().welcomeAtStart)
        m_window.helpCommands().showWelcome();
}

} // namespace mirvano
