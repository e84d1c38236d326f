/*
 * Asks the session's navigator for the number of cards and words the answer as a hint or a
 * message. A negative number means that no count was had, and each caller handles it in its own
 * way: the hint writes 0, the message gives the reason.
 */
#include "cards/browsing.h"

#include "cards/cardsession.h"
#include "platform/prompts.h"
#include "ui/hintbar.h"

namespace mirvano {

Browsing::Browsing(CardSession& session, HintBar& hintBar, Prompts& prompts)
    : QObject(&session), m_session(session), m_hintBar(hintBar), m_prompts(prompts)
{}

void Browsing::showNavigatorHint()
{
    // Counting reads the whole table: only when the hint is shown (the count is kept after that).
    if (m_hintBar.isOn())
        m_hintBar.write(navigatorHint(m_session.navigator().recordCount()), QStringLiteral("Selaa"));
}

void Browsing::countCards()
{
    const QString title = QStringLiteral("Laskun tulos");
    RecordNavigator& cards = m_session.navigator();
    const int count = cards.recordCount();
    // A negative count comes both from a card file that can't be read and from none being open;
    // hasCardFile tells the two apart, so this test must come first.
    if (count < 0 && m_session.hasCardFile()) {
        m_prompts.message(unreadableText(m_session.cardFilePath(), cards.lastErrorWasLock()), title,
                          PromptIcon::Exclamation, PromptButtons::Ok);
        return;
    }
    if (count < 0) {
        m_prompts.message(QStringLiteral("Ei kortistoa avoinna"), title, PromptIcon::Information,
                          PromptButtons::Ok);
        return;
    }
    // An empty card file goes straight to a new card. The text below uses the count taken before
    // that, so it still says there are none.
    if (count == 0)
        cards.addNew();
    const QString text =
        count == 0
            ? QStringLiteral("Ei kortteja")
            : QStringLiteral("Kortteja on: %1\nkortistossa: %2").arg(count).arg(m_session.cardFilePath());
    m_prompts.message(text, title, PromptIcon::Information, PromptButtons::Ok);
    if (m_session.hasCardFile())
        Q_EMIT countShown();
}

QString Browsing::unreadableText(const QString& path, bool locked)
{
    if (!locked)
        return QStringLiteral("Kortistoa ei voitu lukea:\n%1\n\nKortisto voi olla vioittunut.").arg(path);
    return QStringLiteral("Kortistoa ei voitu lukea:\n%1\n\nSe voi olla toisen ohjelman käytössä. Yritä "
                          "myöhemmin uudelleen.")
        .arg(path);
}

QString Browsing::navigatorHint(int cardCount)
{
    // A count of -1 would otherwise show in the hint as it is.
    return QStringLiteral("Selaa kortiston kortteja. Kortistossa on %1 kortti(a)")
        .arg(std::max(cardCount, 0));
}

} // namespace mirvano
