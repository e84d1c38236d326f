#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace mirvano {

struct Form1;
class ActiveTemplate;
class PictureLayout;
class RecentList;

// Opening and creating card files in the main window.
class CardFiles final {
public:
    CardFiles(Form1& form, RecentList& recent, PictureLayout& pictures, ActiveTemplate& activeTemplate);

    // Runs before a card file is opened over a card being edited; false stops the opening.
    void setBeforeOpening(std::function<bool()> check) { m_beforeOpening = std::move(check); }

    // "Avaa...": asks for a card file and opens it.
    void OpenCardFileDialog();
    // "Uusi...": asks for a name and makes a new, empty card file there.
    void NewCardFile();
    // Start-up step 12; false (and nothing opened) when the file is not a card file.
    bool openAtStartup(const QString& path);

    // Shared steps, also used by the favourite slots, the recent list and the file manager.
    void EnableCardFileControls();
    void ResetTypingFormat();
    void ChangeToDefaultFolder();
    QString CardFileBaseName() const;
    void setTitleFromPath(const QString& path);
    // Binds the navigator to the file and reloads it; on failure the window passes to
    // "no card file open". The caller has checked the file with CardFileProbe.
    bool bindAndReload(const QString& path);
    // Checks a chosen file; shows the Finnish message and returns false when it is not a card file.
    bool acceptCardFile(const QString& path, const QString& title);
    // The images that need an open card file: their normal or disabled pictures.
    void showCardFileImages(bool enabled);
    // The window state with no card file open.
    void showNoCardFile();

private:
    std::optional<QString> askPath(const QString& title, bool forNewFile);
    bool copyEmptyCardFile(const QString& path);
    // The steps "Avaa..." and "Uusi..." share once the file is chosen.
    bool openChosen(const QString& path);

    Form1& m_form;
    RecentList& m_recent;
    PictureLayout& m_pictures;
    ActiveTemplate& m_template;
    std::function<bool()> m_beforeOpening;
};

} // namespace mirvano
