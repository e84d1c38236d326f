#pragma once

#include <QString>

class QWidget;

namespace mirvano {

class Prompts;

// Opening a card file of the older Windows program (a Jet database): asks whether to convert it,
// converts it beside it under a new name with a progress dialog that can cancel, and tells what
// it did. The Jet file itself is only read.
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
    Prompts& m_prompts;
    QWidget& m_window;
};

} // namespace mirvano
