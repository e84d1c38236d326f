#pragma once

#include "jet/jetcardmapping.h"

#include <QString>

#include <optional>

class QWidget;

namespace mirvano {

class Prompts;

// Opening a card file of the older Windows program (a Jet database): asks whether to convert it
// (and, for a file without the older program's table, which table and columns), converts it beside it under a
// new name with a progress dialog that can cancel, and tells what it did. The Jet file itself is only read.
class JetFileOpening final {
public:
    JetFileOpening(Prompts& prompts, QWidget& window) : m_prompts(prompts), m_window(window) {}

    enum class Outcome {
        // Not a Jet file: open it as any other.
        NotJet,
        // Converted: open the path given instead.
        Converted,
        // The user said no, cancelled, or the conversion failed (and said so).
        NotConverted,
    };
    struct Result {
        Outcome outcome = Outcome::NotJet;
        QString path;
    };
    // title: the message boxes' title, that of the command opening the file.
    Result offer(const QString& path, const QString& title);

private:
    // The table and columns to convert: the older program's when the file has its table, else
    // what the user chooses in a window; nullopt when the user cancels or the file cannot be read.
    std::optional<JetCardMapping> chosenMapping(const QString& path, const QString& title);
    void notConverted(const QString& why, const QString& title);

    Prompts& m_prompts;
    QWidget& m_window;
};

} // namespace mirvano
