#pragma once

#include "pictures/picturedivision.h"

#include <QObject>

class QWidget;

namespace mirvano {

class CardSession;
class CommandRegistry;
class PicturePanel;
class Prompts;
class WorkingFolder;
struct Preferences;

// The menu "Kuva" of a card being edited: "Lisää / Vaihda kuva" (the add-picture window),
// "Poista kuva" and the four items of "Jaotus".
class PictureCommands final : public QObject {
    Q_OBJECT
public:
    struct Parts {
        CardSession& session;
        PicturePanel& panel;
        CommandRegistry& commands;
        Prompts& prompts;
        // "Kuvat_k": copy attached pictures into the program's picture folder.
        const Preferences& preferences;
        // Where the picture chooser's lists open.
        const WorkingFolder& workingFolder;
        QWidget& window;
    };

    explicit PictureCommands(const Parts& parts);

    void attachPicture();
    void removePicture();
    void chooseDivision(PictureDivision division);

Q_SIGNALS:
    // A sentence and a short name for the hint bar.
    void hintRequested(const QString& hint, const QString& title);

private:
    Parts m_parts;
};

} // namespace mirvano
