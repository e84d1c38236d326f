#pragma once

#include "cards/cardfileprobe.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace mirvano {

class CardSession;
class Prompts;
class WorkingFolder;
struct Preferences;

// Opening and creating card files: "Avaa...", "Uusi..." and the card file given at start.
// What follows an opening (the recent list, the card file's own template) is left to whoever
// connects opened().
class CardFiles final : public QObject {
    Q_OBJECT
public:
    // What became of a file offered for conversion from the older program's format.
    struct Conversion {
        enum class Outcome {
            // Not such a file: open it as any other.
            NotOlderFile,
            // Converted: open the path given instead.
            Converted,
            // The user said no, cancelled, or the conversion failed (and said so).
            NotConverted,
        };
        Outcome outcome = Outcome::NotOlderFile;
        QString path;
    };
    // Offers a file for conversion; title is that of the command opening it.
    using ConvertOlderFile = std::function<Conversion(const QString& path, const QString& title)>;

    struct Parts {
        CardSession& session;
        Prompts& prompts;
        const Preferences& preferences;
        // Where the dialogs start and against which a relative path is read.
        WorkingFolder& workingFolder;
        // The main window, whose title names the open card file.
        QWidget& window;
        ConvertOlderFile convertOlderFile;
    };

    explicit CardFiles(const Parts& parts);

    // Runs before a card file is opened over a card being edited; false stops the opening.
    void setBeforeOpening(std::function<bool()> check) { m_beforeOpening = std::move(check); }
    // The folder the open dialog starts in, whatever the working folder is later.
    void setDialogFolder(const QString& folder) { m_dialogFolder = folder; }

    // "Avaa...": asks for a card file and opens it.
    void openWithDialog();
    // "Uusi...": asks for a name and makes a new, empty card file there.
    void createWithDialog();
    // The card file given at start; false (and nothing opened) when it is not a card file. probed,
    // when given, gets what the file was found to be, so a failure can be said without asking
    // the file again (a lock would be waited for twice).
    bool openAtStartup(const QString& path, CardFileProbe::Result* probed = nullptr);

    // Where an opened card file comes from: each opens it by the same steps, with its own extras.
    enum class Source {
        // "Avaa...": the path goes to the head of the recent list; its own template is loaded.
        OpenDialog,
        // "Uusi...": the path goes to the head of the recent list; no template is loaded.
        NewCardFile,
        // The card file given at start: its own template is loaded.
        Startup,
        // A favourite slot: the card file's own template becomes the active template.
        Favourite,
        // A recent entry: the list keeps its order; the open dialog proposes the path next time.
        RecentEntry,
        // The file manager: the path goes to the head of the recent list; no template is loaded.
        FileManager,
    };
    // Opens a card file chosen elsewhere (a favourite, a recent entry, the file manager); false,
    // with a Finnish message and the open card file kept, when it is not a card file or a card is
    // being edited.
    bool open(const QString& path, Source source);

    // Whether a card file opened from source goes to the head of the recent list.
    static bool joinsRecentList(Source source);
    // Whether a card file opened from source makes its own template the active one.
    static bool loadsOwnTemplate(Source source);

    // Checks a chosen file; shows the Finnish message and returns false when it is not a card file.
    bool acceptCardFile(const QString& path, const QString& title);
    // The default folder of the settings, when it exists, becomes the working folder.
    void changeToDefaultFolder();
    QString cardFileBaseName() const;

Q_SIGNALS:
    // A card file was opened from source, under path (a converted copy's, for an older file).
    void opened(const QString& path, mirvano::CardFiles::Source source);
    // The user opened a card file: the search box takes the focus.
    void openedByUser();

private:
    std::optional<QString> askPath(const QString& title, bool forNewFile);
    // The file to open for a chosen one: itself, its converted copy, or none (said why).
    std::optional<QString> acceptedPath(const QString& path, const QString& title);
    // "Uusi...": the path chosen for the new card file, asked again while the user will not
    // replace a file of that name.
    std::optional<QString> askNewPath();
    // The Finnish reason when the program folder has no empty card file to copy.
    static std::optional<QString> missingEmptyCardFile();
    bool copyEmptyCardFile(const QString& path);
    bool openInSession(const QString& path);
    void setTitleFromPath(const QString& path);

    Parts m_parts;
    std::function<bool()> m_beforeOpening;
    // The file name the open dialog proposes next time.
    QString m_dialogFileName = QStringLiteral("*.crf");
    QString m_dialogFolder;
};

} // namespace mirvano
