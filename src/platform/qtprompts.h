/*
 * Declares the prompts that open real windows, all sharing one parent widget that can be changed
 * between calls.
 */
#pragma once

#include "platform/prompts.h"

class QWidget;

namespace mirvano {

// The real dialogs.
class QtPrompts final : public Prompts {
public:
    explicit QtPrompts(QWidget* parent = nullptr) : m_parent(parent) {}
    // Affects dialogs opened from now on, not one already showing.
    void setParent(QWidget* parent) { m_parent = parent; }

    PromptAnswer message(const QString& text, const QString& title, PromptIcon icon, PromptButtons buttons,
                         PromptDefault defaultButton = PromptDefault::First) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& proposed) override;
    std::optional<QString> openFile(const FileDialogRequest& request) override;
    std::optional<QColor> chooseColour(const QColor& initial) override;
    std::optional<FontChoice> chooseFont(const FontChoice& initial) override;
    int exec(QDialog& dialog) override;

private:
    // Not owned. It must be null or a living widget whenever a prompt opens, since new dialogs are
    // placed over it.
    QWidget* m_parent;
};

} // namespace mirvano
