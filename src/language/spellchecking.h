#pragma once

#include "language/spellchecker.h"
#include "language/spellmenu.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QTextEdit;

namespace mirvano {

class Prompts;
class SpellUnderline;

// Spell checking as the program's text boxes have it: one checker for the run, the underline and
// the spelling menu of each box it is given, on or off as the setting says.
class SpellChecking final : public QObject {
    Q_OBJECT
public:
    SpellChecking(Prompts& prompts, const QString& wordListPath, QObject* parent = nullptr);

    SpellChecker& checker() { return m_checker; }
    bool isAvailable() const { return m_checker.isAvailable(); }

    // Checks box's words from now on, for as long as the box lives.
    void attach(QTextEdit& box, SpellMenu::BeginEditing beginEditing);
    // The setting "Tarkista oikeinkirjoitus"; without the dictionary nothing is checked either way.
    void setOn(bool on);
    bool isOn() const { return m_on; }
    // The underline of a box given to attach(), or nullptr.
    SpellUnderline* underlineOf(const QTextEdit& box) const;

private:
    Prompts& m_prompts;
    SpellChecker m_checker;
    QList<QPointer<SpellUnderline>> m_underlines;
    bool m_on = true;
};

} // namespace mirvano
