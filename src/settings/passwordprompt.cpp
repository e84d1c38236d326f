#include "settings/passwordprompt.h"

#include "platform/twips.h"
#include "platform/widgetgeometry.h"
#include "settings/passwordhash.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace mirvano {

namespace {
// The width a button's caption needs with the margins its style keeps around a text.
int captionWidth(const QPushButton* button)
{
    const QStyle* style = button->style();
    return button->fontMetrics().horizontalAdvance(button->text()) +
           style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
}
} // namespace

PasswordPrompt::PasswordPrompt(const QString& storedPassword, QWidget* parent)
    : QDialog(parent), m_stored(storedPassword)
{
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Salasana suojaus"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* label = new QLabel(QStringLiteral("Anna salasana tai paina peruuta."), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPointSizeF(9.75);
    label->setFont(font);
    WidgetGeometry::place(label, 135, 120, 2220, 465);
    // The two lines take what the font needs, which may be more than the design's height.
    label->setFixedHeight(std::max(label->height(), label->heightForWidth(label->width())));
    m_text1 = new QLineEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setEchoMode(QLineEdit::Password);
    m_text1->setAccessibleName(QStringLiteral("Salasana"));
    label->setBuddy(m_text1);
    WidgetGeometry::place(m_text1, 105, 1080, 4305, 300);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    WidgetGeometry::place(ok, 4395, 60, 720, 375);
    auto* cancel = new QPushButton(QStringLiteral("Peruuta"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    WidgetGeometry::place(cancel, 4395, 465, 720, 375);
    // The buttons keep their right edge and widen to the left as far as "Peruuta" needs.
    const int right = ok->geometry().right();
    const int width = std::max({ok->width(), captionWidth(ok), captionWidth(cancel)});
    for (QPushButton* button : {ok, cancel})
        button->setGeometry(right - width + 1, button->y(), width, button->height());
    const qreal dpi = logicalDpiX();
    setFixedSize(Twips::toPixels(5220, dpi), Twips::toPixels(1500, dpi));
    connect(ok, &QPushButton::clicked, this, &PasswordPrompt::check);
    connect(m_text1, &QLineEdit::returnPressed, this, &PasswordPrompt::check);
    connect(cancel, &QPushButton::clicked, this, [this] { QDialog::done(Rejected); });
}

void PasswordPrompt::check()
{
    QDialog::done(PasswordHash::matches(m_text1->text(), m_stored) ? Accepted : Rejected);
}

void PasswordPrompt::closeEvent(QCloseEvent* event)
{
    // The close box runs the same test on what is typed.
    event->accept();
    check();
}

} // namespace mirvano
