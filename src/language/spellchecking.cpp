/*
 * Gives each attached box an underline and a menu sharing one checker; the underlines are kept
 * here so that setOn() can reach those of boxes still alive.
 */
#include "language/spellchecking.h"

#include "language/spellunderline.h"

#include <QTextEdit>

namespace mirvano {

SpellChecking::SpellChecking(Prompts& prompts, const QString& wordListPath, QObject* parent)
    : QObject(parent), m_prompts(prompts), m_checker(wordListPath)
{}

void SpellChecking::attach(QTextEdit& box, SpellMenu::BeginEditing beginEditing)
{
    // A destroyed box deletes its underline with it, leaving a null pointer in the list.
    m_underlines.removeAll(nullptr);
    auto* underline = new SpellUnderline(box, m_checker);
    underline->setActive(m_on && isAvailable());
    m_underlines.append(underline);
    // Not stored: the menu makes itself a child of the box.
    new SpellMenu(SpellMenu::Parts{box, *underline, m_checker, m_prompts, std::move(beginEditing)});
}

void SpellChecking::setOn(bool on)
{
    m_on = on;
    for (SpellUnderline* underline : std::as_const(m_underlines)) {
        if (underline)
            underline->setActive(on && isAvailable());
    }
}

SpellUnderline* SpellChecking::underlineOf(const QTextEdit& box) const
{
    for (SpellUnderline* underline : m_underlines) {
        if (underline && underline->parent() == &box)
            return underline;
    }
    return nullptr;
}

} // namespace mirvano
