#pragma once

#include "platform/prompts.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace mirvano::test {

// Records every question and gives the scripted answers in order. A question with no
// answer left is recorded as unexpected and gets Cancel (or nothing).
class ScriptedPrompts final : public Prompts {
public:
    enum class Kind { Message, Input, OpenFile, Colour, Font, Dialog };

    struct Question {
        Kind kind;
        QString text;
        QString title;
        PromptIcon icon = PromptIcon::None;
        PromptButtons buttons = PromptButtons::Ok;
        QString proposed;
        FileDialogRequest file;
        PromptDefault defaultButton = PromptDefault::First;
    };

    // An answer: PromptAnswer, QString (input or file; a null QString cancels), QColor,
    // FontChoice, or a function run on a modal dialog that returns its result code.
    using DialogScript = std::function<int(QDialog&)>;

    void answer(PromptAnswer a)
    {
        m_answers << QVariant::fromValue(int(a));
        m_kinds << Kind::Message;
    }
    void answerText(const QString& text)
    {
        m_answers << QVariant(text);
        m_kinds << Kind::Input;
    }
    void answerFile(const QString& path)
    {
        m_answers << QVariant(path);
        m_kinds << Kind::OpenFile;
    }
    void cancelFile()
    {
        m_answers << QVariant(QString());
        m_kinds << Kind::OpenFile;
    }
    void cancelInput()
    {
        m_answers << QVariant(QString());
        m_kinds << Kind::Input;
    }
    void answerColour(const QColor& colour)
    {
        m_answers << QVariant(colour);
        m_kinds << Kind::Colour;
    }
    ScriptedPrompts() = default;
    ~ScriptedPrompts() override;
    Q_DISABLE_COPY_MOVE(ScriptedPrompts)

    // What the scripts that ended since the last call left unsettled: questions asked without
    // a scripted answer, answers never asked for. Empty when everything matched.
    static QString takeUnsettled();

    void answerFont(const FontChoice& font);
    // The font dialog left with its cancel button.
    void cancelFont()
    {
        m_answers << QVariant(-1);
        m_kinds << Kind::Font;
    }
    void answerDialog(DialogScript script);

    const QList<Question>& asked() const { return m_asked; }
    QStringList messages() const;
    int unexpected() const { return m_unexpected; }
    int pending() const { return int(m_answers.size()); }
    void clear();

    PromptAnswer message(const QString& text, const QString& title, PromptIcon icon, PromptButtons buttons,
                         PromptDefault defaultButton = PromptDefault::First) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& proposed) override;
    std::optional<QString> openFile(const FileDialogRequest& request) override;
    std::optional<QColor> chooseColour(const QColor& initial) override;
    std::optional<FontChoice> chooseFont(const FontChoice& initial) override;
    int exec(QDialog& dialog) override;

private:
    bool take(Kind kind, QVariant* value);

    QList<QVariant> m_answers;
    QList<Kind> m_kinds;
    QList<DialogScript> m_dialogScripts;
    QList<FontChoice> m_fonts;
    QList<Question> m_asked;
    QStringList m_unexpectedTexts;
    int m_unexpected = 0;
};

} // namespace mirvano::test

// In a test class's cleanup(), after its window is gone: every question had its answer and
// every answer its question.
#define MIRVANO_VERIFY_PROMPTS_SETTLED()                                                                     \
    do {                                                                                                     \
        const QString unsettled = mirvano::test::ScriptedPrompts::takeUnsettled();                           \
        QVERIFY2(unsettled.isEmpty(), qPrintable(unsettled));                                                \
    } while (false)
