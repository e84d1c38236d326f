#include "app/closesteps.h"

#include "app/form1.h"
#include "favourites/recentlist.h"
#include "platform/prompts.h"
#include "settings/settingsstore.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMainWindow>

namespace mirvano {

bool CloseSteps::settlePendingCard()
{
    if (m_form.NewCardPending) {
        const PromptAnswer answer = m_form.prompts->message(
            QStringLiteral("Olit kirjoittamassa uutta korttia. Mutta et tallentanut sitä.\nHaluatko varmasti "
                           "lopettaa Mirvanon ja samalla menettää kortin, jota et ole lisännyt kortistoon?"),
            QStringLiteral("Varoitus"), PromptIcon::Exclamation, PromptButtons::YesNo);
        if (answer != PromptAnswer::Yes)
            return false;
        m_form.navigator.discardAdded();
        return true;
    }
    if (m_form.EditModeOn && m_form.EditingExistingCard) {
        // An edited card is never lost silently when the program ends.
        const PromptAnswer answer = m_form.prompts->message(
            QStringLiteral("Kortin muutoksia ei ole tallennettu.\nTallennetaanko muutokset?"),
            QStringLiteral("Varoitus"), PromptIcon::Question, PromptButtons::YesNoCancel);
        if (answer == PromptAnswer::Cancel)
            return false;
        if (answer == PromptAnswer::Yes && !m_form.navigator.store()) {
            m_form.prompts->message(
                QStringLiteral("Korttia ei voitu tallentaa. Muutokset ovat yhä kortilla.\n%1")
                    .arg(m_form.CurrentCardFile),
                QStringLiteral("Virhe!"), PromptIcon::Critical, PromptButtons::Ok);
            return false;
        }
        return true;
    }
    // The binding writes what the boxes hold when the window closes.
    m_form.navigator.store();
    return true;
}

void CloseSteps::writeWindowState()
{
    if (m_form.options.StartWindowSize != QLatin1String("kutenviimeksi"))
        return;
    const Qt::WindowStates state = m_form.window->windowState();
    const int number = state & Qt::WindowMinimized ? 1 : state & Qt::WindowMaximized ? 2 : 0;
    m_form.settings->write(QStringLiteral("Startup"), QStringLiteral("viimeksiikkunankoko"),
                           QString::number(number));
}

void CloseSteps::writeRecentAndHintBar()
{
    const QStringList entries = m_recent.entries();
    for (int i = 0; i < entries.size(); ++i)
        m_form.settings->write(QStringLiteral("Pikat"), QStringLiteral("Pika%1").arg(i + 1), entries[i]);
    m_form.settings->write(QStringLiteral("Pikat"), QStringLiteral("Vihjepalkki"),
                           SettingsText::fromBool(m_form.action("mTyökaluvihje")->isChecked()));
}

void CloseSteps::closeSecondaryWindows()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != m_form.window && window->isVisible())
            window->close();
    }
}

bool CloseSteps::run()
{
    if (!settlePendingCard())
        return false;
    writeWindowState();
    m_form.settings->write(QStringLiteral("muut"), QStringLiteral("autolisaa"),
                           m_form.Check1->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    writeRecentAndHintBar();
    m_form.settings->sync();
    closeSecondaryWindows();
    return true;
}

void CloseSteps::QuitProgram()
{
    writeWindowState();
    writeRecentAndHintBar();
    m_form.settings->sync();
    closeSecondaryWindows();
    m_form.window->close();
}

} // namespace mirvano
