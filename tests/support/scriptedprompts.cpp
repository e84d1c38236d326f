/*
 * Plays the user's side of every prompt from a queue filled by the answer functions. m_answers and
 * m_kinds are parallel lists, pushed and popped together; fonts and dialog scripts lie in side
 * lists, with their index as the queued answer. Each prompt override first appends its Question to
 * m_asked and then calls take(), which relies on that order. What is left over at destruction goes
 * to a process-wide list that takeUnsettled() empties.
 */
#include "scriptedprompts.h"

#include <QDialog>

namespace mirvano::test {

namespace {
// A function-local static, so the reports outlive the ScriptedPrompts objects that wrote them.
QStringList& unsettledReports()
{
    static QStringList reports;
    return reports;
}
} // namespace

ScriptedPrompts::~ScriptedPrompts()
{
    for (const QString& text : std::as_const(m_unexpectedTexts))
        unsettledReports() << QStringLiteral("asked without an answer: ") + text;
    if (!m_answers.isEmpty())
        unsettledReports() << QStringLiteral("%1 answer(s) never asked for").arg(m_answers.size());
}

// Joins the reports one per line and empties the list, so one test's leftovers are not blamed on
// the next.
QString ScriptedPrompts::takeUnsettled()
{
    const QString joined = unsettledReports().join(QLatin1Char('\n'));
    unsettledReports().clear();
    return joined;
}

void ScriptedPrompts::answerFont(const FontChoice& font)
{
    m_fonts << font;
    // The index of the font just added: 0 for the first, 1 for the second. The value -1 is kept
    // for cancelFont().
    m_answers << QVariant(int(m_fonts.size() - 1));
    m_kinds << Kind::Font;
}

void ScriptedPrompts::answerDialog(DialogScript script)
{
    m_dialogScripts << std::move(script);
    m_answers << QVariant(int(m_dialogScripts.size() - 1));
    m_kinds << Kind::Dialog;
}

QStringList ScriptedPrompts::messages() const
{
    QStringList texts;
    for (const Question& q : m_asked) {
        if (q.kind == Kind::Message)
            texts << q.text;
    }
    return texts;
}

// m_fonts and m_dialogScripts keep their entries. That does no harm to later answers, whose
// indices are taken from the list size after the append.
void ScriptedPrompts::clear()
{
    m_answers.clear();
    m_kinds.clear();
    m_asked.clear();
    m_unexpectedTexts.clear();
    m_unexpected = 0;
}

// Hands out the front answer only if its kind matches the question. On a mismatch the answer stays
// queued: with one Input answer waiting, a Message question counts as unexpected and a following
// Input question still gets it. The caller must have appended to m_asked already, because
// constLast() needs an entry.
bool ScriptedPrompts::take(Kind kind, QVariant* value)
{
    if (m_answers.isEmpty() || m_kinds.constFirst() != kind) {
        // A question asked again and again with no answer would hang the test.
        m_unexpectedTexts << m_asked.constLast().text;
        if (++m_unexpected > 50)
            qFatal("ScriptedPrompts: more than 50 unexpected questions, the last: %s",
                   qPrintable(m_asked.constLast().text));
        return false;
    }
    *value = m_answers.takeFirst();
    m_kinds.removeFirst();
    return true;
}

PromptAnswer ScriptedPrompts::message(const QString& text, const QString& title, PromptIcon icon,
                                      PromptButtons buttons, PromptDefault defaultButton)
{
    m_asked << Question{Kind::Message, text, title.isEmpty() ? programTitle() : title, icon, buttons, {}, {},
                        defaultButton};
    QVariant value;
    // A box with only an OK button has no Cancel to fall back on, so an unanswered one returns Ok.
    if (!take(Kind::Message, &value))
        return buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::Cancel;
    return PromptAnswer(value.toInt());
}

std::optional<QString> ScriptedPrompts::input(const QString& prompt, const QString& title,
                                              const QString& proposed)
{
    m_asked << Question{Kind::Input,
                        prompt,
                        title.isEmpty() ? programTitle() : title,
                        PromptIcon::None,
                        PromptButtons::OkCancel,
                        proposed,
                        {}};
    QVariant value;
    // Only a null string cancels here; an empty but non-null one is returned as text the user left
    // blank.
    if (!take(Kind::Input, &value) || value.toString().isNull())
        return std::nullopt;
    return value.toString();
}

std::optional<QString> ScriptedPrompts::openFile(const FileDialogRequest& request)
{
    // The initial file name is recorded as the question's text and the folder as its proposed
    // value.
    m_asked << Question{Kind::OpenFile,          request.initialName, request.title, PromptIcon::None,
                        PromptButtons::OkCancel, request.folder,      request};
    QVariant value;
    // Unlike input(), an empty path cancels as well as a null one.
    if (!take(Kind::OpenFile, &value) || value.toString().isEmpty())
        return std::nullopt;
    return value.toString();
}

std::optional<QColor> ScriptedPrompts::chooseColour(const QColor& initial)
{
    m_asked << Question{Kind::Colour, initial.name(), {}, PromptIcon::None, PromptButtons::OkCancel, {}, {}};
    QVariant value;
    if (!take(Kind::Colour, &value) || !value.value<QColor>().isValid())
        return std::nullopt;
    return value.value<QColor>();
}

std::optional<FontChoice> ScriptedPrompts::chooseFont(const FontChoice& initial)
{
    m_asked << Question{Kind::Font, initial.family, {}, PromptIcon::None, PromptButtons::OkCancel, {}, {}};
    QVariant value;
    if (!take(Kind::Font, &value) || value.toInt() < 0)
        return std::nullopt;
    return m_fonts.value(value.toInt());
}

int ScriptedPrompts::exec(QDialog& dialog)
{
    // The window title is recorded as the text and the object name as the title, so a test can
    // tell dialogs apart by either.
    m_asked << Question{Kind::Dialog,
                        dialog.windowTitle(),
                        dialog.objectName(),
                        PromptIcon::None,
                        PromptButtons::OkCancel,
                        {},
                        {}};
    QVariant value;
    if (!take(Kind::Dialog, &value))
        return QDialog::Rejected;
    // The script runs on the live dialog in place of its event loop, and its return value becomes
    // the dialog's result code.
    return m_dialogScripts.value(value.toInt())(dialog);
}

} // namespace mirvano::test
