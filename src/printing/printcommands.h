#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QWidget;

namespace mirvano {

class CardSession;
class CommandRegistry;
class PrintTarget;
class Prompts;
enum class PrintStyle;

// "Tulosta kortti" and the image "Tulosta": the print window, then the shown card on the default
// printer in the chosen style and number of copies.
class PrintCommands final : public QObject {
    Q_OBJECT
public:
    struct Parts {
        CardSession& session;
        CommandRegistry& commands;
        Prompts& prompts;
        // The main window, over which the print window opens.
        QWidget& window;
    };
    // Gives the printer for one printing, or nullptr when there is none.
    using TargetFinder = std::function<std::unique_ptr<PrintTarget>()>;

    explicit PrintCommands(const Parts& parts);

    // Opens the print window, except while a card is edited.
    void openPrintWindow();
    // Prints what the card boxes hold now; says so when no printer was found or a job failed.
    void print(PrintStyle style, int copies);
    // Where the jobs go instead of the default printer.
    void setTargetFinder(TargetFinder finder) { m_findTarget = std::move(finder); }

private:
    Parts m_parts;
    TargetFinder m_findTarget;
};

} // namespace mirvano
