/*
 * Carries settings from Preferences into the window's form and back, with the checks made on the
 * way. of() fills the form, checkPassword() tells the window what to ask, and applyTo() in the
 * header calls applyExceptPassword() before it deals with the password. Nothing is stored here.
 */
#include "settings/settingsform.h"

namespace mirvano {

SettingsForm SettingsForm::of(const Preferences& preferences)
{
    // newPassword keeps its empty default: the stored hash never enters the form.
    SettingsForm form;
    form.defaultCardFile = preferences.defaultCardFile;
    form.defaultTemplate = preferences.defaultTemplate;
    form.passwordAtStart = preferences.passwordAtStart;
    form.copyPicturesToProgramFolder = preferences.copyPicturesToProgramFolder;
    form.fullPathInTitle = preferences.titleStyle == TitleStyle::FullPath;
    form.bigBrowseButtons = preferences.bigBrowseButtons;
    form.tagTips = preferences.tagTips;
    form.windowSizeAtStart = preferences.windowSizeAtStart;
    form.defaultFolder = preferences.defaultFolder;
    form.backgroundPicture = preferences.backgroundPicture;
    form.spellCheck = preferences.spellCheck;
    return form;
}

SettingsForm::PasswordCheck SettingsForm::checkPassword(const QString& storedHash) const
{
    if (!passwordAtStart)
        return PasswordCheck::NotAsked;
    // Spaces alone count as no password, as in applyTo(): with no stored hash they give Missing,
    // with one they give Remind.
    if (newPassword.trimmed().isEmpty() && storedHash.trimmed().isEmpty())
        return PasswordCheck::Missing;
    return PasswordCheck::Remind;
}

QString SettingsForm::storedFolder(const QString& typed)
{
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty() || typed.endsWith(QLatin1Char('\\')) || typed.endsWith(QLatin1Char('/')))
        return typed;
    // A folder written with backslashes only (as older settings have it) goes on with one.
    const bool backslashes = trimmed.contains(QLatin1Char('\\')) && !trimmed.contains(QLatin1Char('/'));
    // "C:\kortit" gains a backslash; "/home/kortit", the mixed "C:\a/b" and a bare "kortit" each
    // gain a slash.
    return trimmed + (backslashes ? QLatin1Char('\\') : QLatin1Char('/'));
}

void SettingsForm::applyExceptPassword(Preferences& preferences) const
{
    preferences.defaultFolder = storedFolder(defaultFolder);
    preferences.bigBrowseButtons = bigBrowseButtons;
    preferences.passwordAtStart = passwordAtStart;
    preferences.tagTips = tagTips;
    preferences.titleStyle = fullPathInTitle ? TitleStyle::FullPath : TitleStyle::FileName;
    preferences.defaultTemplate = defaultTemplate;
    preferences.backgroundPicture = backgroundPicture;
    preferences.copyPicturesToProgramFolder = copyPicturesToProgramFolder;
    preferences.defaultCardFile = defaultCardFile;
    preferences.spellCheck = spellCheck;
}

bool SettingsForm::acceptsChosenFile(const QString& chosen, const QString& pattern, bool exists)
{
    // With the pattern "*.bmp", a returned "*.BMP" is refused even if a file of that name exists.
    return exists && chosen.compare(pattern, Qt::CaseInsensitive) != 0 &&
           chosen.trimmed() != QLatin1String("*.*");
}

} // namespace mirvano
