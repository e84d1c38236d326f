#include "cards/browsing.h"

#include "app/form1.h"
#include "cards/cardfiles.h"
#include "editing/richtextbox.h"
#include "pictures/picturelayout.h"
#include "platform/prompts.h"

#include <QComboBox>

namespace mirvano {

Browsing::Browsing(Form1& form, CardFiles& cardFiles, PictureLayout& pictures)
    : m_form(form), m_cardFiles(cardFiles), m_pictures(pictures)
{}

void Browsing::repositioned()
{
    if (!m_form.WalkingCards)
        m_cardFiles.ResetTypingFormat();
    if (!m_form.EditModeOn && m_form.Text1->isVisible()) {
        m_pictures.RefreshPictureIndicator();
        m_pictures.RefreshPictureWindow();
    }
    if (!m_form.WalkingCards)
        m_pictures.LayOutCardPicture();
}

void Browsing::CountCards()
{
    const QString title = QStringLiteral("Laskun tulos");
    const int count = m_form.navigator.recordCount();
    if (count < 0) {
        m_form.prompts->message(QStringLiteral("Ei kortistoa avoinna"), title, PromptIcon::Information,
                                PromptButtons::Ok);
        return;
    }
    if (count == 0)
        m_form.navigator.addNew();
    const QString text =
        count == 0
            ? QStringLiteral("Ei kortteja")
            : QStringLiteral("Kortteja on: %1\nkortistossa: %2").arg(count).arg(m_form.CurrentCardFile);
    m_form.prompts->message(text, title, PromptIcon::Information, PromptButtons::Ok);
    if (!m_form.CurrentCardFile.isEmpty())
        m_form.Combo1->setFocus();
}

QString Browsing::navigatorHint(int cardCount)
{
    return QStringLiteral("Selaa kortiston kortteja. Kortistossa on %1 kortti(a)")
        .arg(std::max(cardCount, 0));
}

} // namespace mirvano
