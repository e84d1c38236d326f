#pragma once

#include "settings/settingsform.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace mirvano {

class LivePreferences;
class Prompts;

// "Asetukset" (object name Form4): shows the settings, filled afresh from the live preferences,
// and takes them over on "Tallenna" by the rules of SettingsForm. "Värit" and "Oletukset" are
// signals: the colours window and the end of the program belong to the commands that opened it.
class SettingsWindow final : public QDialog {
    Q_OBJECT
public:
    struct Parts {
        Prompts& prompts;
        LivePreferences& preferences;
        // Where the "..." file dialogs start.
        QString dialogFolder;
        // The template chooser over a window: the name for the default-template box, or
        // nullopt when the user cancelled.
        std::function<std::optional<QString>(QWidget* over)> chooseTemplate;
        // Why spelling cannot be checked, in one sentence; empty when it can.
        QString spellCheckUnavailable;
    };

    explicit SettingsWindow(Parts parts, QWidget* parent = nullptr);

    // What the controls hold now.
    SettingsForm form() const;

    // "Tallenna": stores the start window size at once, settles the password, then takes the
    // rest over, stores it and closes; a No to the reminder leaves the window open.
    void save();
    // The "..." buttons: a chosen existing file fills its box; the template comes from the chooser.
    void browseCardFile();
    void browseBackgroundPicture();
    void chooseTemplate();

Q_SIGNALS:
    void coloursRequested();
    void resetRequested();

private:
    void createControls();
    void createPasswordFrame();
    void createWindowSizeFrame();
    void createButtons();
    // Below the design's controls: the spell check box, and why it is greyed out when it is.
    void createSpellCheckRow();
    // Widens the window, its frames and boxes when the password question's caption needs more room
    // in this font than the design gives it; the button column moves right by as much.
    void fitCaptions();
    void fill(const SettingsForm& form);
    // Shows a file dialog; fills box with an accepted choice.
    void browse(QLineEdit* box, const QString& title, const QString& pattern, const QString& filter);
    // A background picture that cannot be shown is said here; the other settings are kept.
    void reportUnreadablePicture(const QString& picture);

    Parts m_parts;
    QLineEdit* m_cardFileBox = nullptr;
    QLineEdit* m_templateBox = nullptr;
    QCheckBox* m_askPassword = nullptr;
    QLineEdit* m_passwordBox = nullptr;
    QCheckBox* m_copyPictures = nullptr;
    QCheckBox* m_fullPath = nullptr;
    QCheckBox* m_bigButtons = nullptr;
    QCheckBox* m_tagTips = nullptr;
    QRadioButton* m_normalSize = nullptr;
    QRadioButton* m_maximised = nullptr;
    QRadioButton* m_asLastTime = nullptr;
    QLineEdit* m_folderBox = nullptr;
    QLineEdit* m_pictureBox = nullptr;
    QCheckBox* m_spellCheck = nullptr;
};

} // namespace mirvano
