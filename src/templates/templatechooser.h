#pragma once

#include <QDialog>
#include <QStringList>

#include <optional>

class QListWidget;

namespace mirvano {

class Prompts;

// "Mallit": the template chooser of the settings window's default-template box.
// Thin: it is given the names and reports the chosen one.
class TemplateChooser final : public QDialog {
    Q_OBJECT
public:
    explicit TemplateChooser(const QStringList& names, QWidget* parent = nullptr);

    // The selected entry; empty when nothing is selected.
    QString chosenName() const;

    // Reads the names of the first templates, shows the chooser modally through
    // prompts and returns the name to put into the default-template box ("OK": the selected name,
    // empty when none), or nullopt for "Peruuta". A store that cannot be read is said in one
    // message, and nothing is chosen.
    static std::optional<QString> choose(Prompts& prompts, QWidget* parent = nullptr);

private:
    QListWidget* m_list = nullptr;
};

} // namespace mirvano
