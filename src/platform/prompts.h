#pragma once

#include <QColor>
#include <QString>

#include <optional>

class QDialog;

namespace mirvano {

enum class PromptIcon { None, Information, Exclamation, Critical, Question };
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No };
// The button Enter presses: the first one, or the harmless one for a question whose Yes or OK
// destroys something, so that Enter never deletes.
enum class PromptDefault { First, Harmless };

struct FileDialogRequest {
    QString title;
    QString initialName;
    // One entry in the form "Veltra kortisto (*.crf)|*.crf|".
    QString filter;
    QString folder;
    // A name that does not exist yet may be chosen (a new card file).
    bool forNewFile = false;

    // The filter of every dialog that chooses a card file.
    static QString cardFileFilter();
};

// A font dialog's values; an absent value means the selection could not give it.
struct FontChoice {
    QString family;
    std::optional<qreal> pointSize;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    QColor colour;
};

// Every message box, input box, common dialog and modal window goes through here,
// so tests can answer them without a real dialog.
class Prompts {
public:
    virtual ~Prompts();

    // The title of a message box that is given none.
    static QString programTitle();

    virtual PromptAnswer message(const QString& text, const QString& title, PromptIcon icon,
                                 PromptButtons buttons,
                                 PromptDefault defaultButton = PromptDefault::First) = 0;
    // The typed answer, or nullopt when cancelled.
    virtual std::optional<QString> input(const QString& prompt, const QString& title,
                                         const QString& proposed) = 0;
    virtual std::optional<QString> openFile(const FileDialogRequest& request) = 0;
    virtual std::optional<QColor> chooseColour(const QColor& initial) = 0;
    virtual std::optional<FontChoice> chooseFont(const FontChoice& initial) = 0;
    // Shows a modal window and returns its result code.
    virtual int exec(QDialog& dialog) = 0;
};

} // namespace mirvano
