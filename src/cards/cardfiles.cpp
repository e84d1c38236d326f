#include "cards/cardfiles.h"

#include "cards/cardfileprobe.h"
#include "cards/cardfiletitle.h"
#include "cards/cardsession.h"
#include "platform/fileidentity.h"
#include "platform/paths.h"
#include "platform/programfolder.h"
#include "platform/prompts.h"
#include "platform/systempath.h"
#include "platform/workingfolder.h"
#include "settings/preferences.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <cstdio>

namespace mirvano {

namespace {

// A new card file's name without an extension gets ".crf", as a save dialog's default suffix
// would give it; a name with any extension, and a folder, stay as typed.
QString withCardFileExtension(const QString& path)
{
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.isEmpty() || name.contains(QLatin1Char('.')) || QFileInfo(path).isDir())
        return path;
    return path + QStringLiteral(".crf");
}
} // namespace

CardFiles::CardFiles(const Parts& parts) : QObject(&parts.session), m_parts(parts) {}

std::optional<QString> CardFiles::askPath(const QString& title, bool forNewFile)
{
    FileDialogRequest request;
    request.title = title;
    request.initialName = m_dialogFileName;
    request.filter = FileDialogRequest::cardFileFilter();
    request.folder = m_dialogFolder.isEmpty() ? m_parts.workingFolder.path() : m_dialogFolder;
    request.forNewFile = forNewFile;
    const std::optional<QString> path = m_parts.prompts.openFile(request);
    if (!path)
        return std::nullopt;
    m_dialogFileName = *path;
    // A name typed without a folder is one in the folder the dialog showed. The dialog shows a name
    // that is not UTF-8 with U+FFFD in it; the file to open has the original bytes.
    return forNewFile ? SystemPath::absolute(*path, request.folder)
                      : SystemPath::resolveDialogPath(*path, request.folder);
}

bool CardFiles::acceptCardFile(const QString& path, const QString& title)
{
    const CardFileProbe::Result result = CardFileProbe::probe(path);
    if (result == CardFileProbe::Result::CardFile)
        return true;
    m_parts.prompts.message(CardFileProbe::message(result, path), title, PromptIcon::Exclamation,
                            PromptButtons::Ok);
    return false;
}

std::optional<QString> CardFiles::acceptedPath(const QString& path, const QString& title)
{
    // A card file of the older program is offered for conversion; its converted copy is opened.
    const Conversion conversion = m_parts.convertOlderFile(path, title);
    if (conversion.outcome != Conversion::Outcome::NotOlderFile)
        return conversion.outcome == Conversion::Outcome::Converted ? std::optional(conversion.path)
                                                                    : std::nullopt;
    if (!acceptCardFile(path, title))
        return std::nullopt;
    return path;
}

void CardFiles::openWithDialog()
{
    changeToDefaultFolder();
    const std::optional<QString> chosen = askPath(QStringLiteral("Avaa kortisto"), false);
    if (!chosen)
        return;
    // A file that is not a card file is refused before anything of the open file changes.
    const std::optional<QString> path = acceptedPath(*chosen, QStringLiteral("Avaa kortisto"));
    if (!path)
        return;
    if (m_beforeOpening && !m_beforeOpening())
        return;
    if (!openInSession(*path))
        return;
    Q_EMIT opened(*path, Source::OpenDialog);
    Q_EMIT openedByUser();
}

std::optional<QString> CardFiles::missingEmptyCardFile()
{
    const QString empty = ProgramFolder::emptyCardFile();
    if (QFileInfo::exists(empty))
        return std::nullopt;
    return QStringLiteral("Uutta kortistoa ei voitu luoda, koska ohjelman kansiosta puuttuu tyhjä "
                          "kortisto:\n%1")
        .arg(empty);
}

bool CardFiles::copyEmptyCardFile(const QString& path)
{
    // Copy beside the target and rename over it, so a failed copy never destroys the old file.
    const QString temporary = path + QStringLiteral(".uusi~");
    QFile::remove(temporary);
    if (!QFile::copy(ProgramFolder::emptyCardFile(), temporary))
        return false;
    QFile(temporary).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                    QFile::ReadOther);
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}

std::optional<QString> CardFiles::askNewPath()
{
    for (;;) {
        changeToDefaultFolder();
        const std::optional<QString> chosen = askPath(QStringLiteral("Uusi kortisto"), true);
        if (!chosen)
            return std::nullopt;
        const QString path = withCardFileExtension(*chosen);
        if (!QFileInfo::exists(path))
            return path;
        const PromptAnswer answer = m_parts.prompts.message(
            QStringLiteral("Tiedosto on jo olemassa. Haluatko korvata vanhan tiedoston?"),
            QStringLiteral("Mirvano"), PromptIcon::Question, PromptButtons::YesNoCancel,
            PromptDefault::Harmless);
        if (answer == PromptAnswer::Cancel)
            return std::nullopt;
        if (answer == PromptAnswer::Yes)
            return path;
    }
}

void CardFiles::createWithDialog()
{
    const std::optional<QString> chosen = askNewPath();
    if (!chosen)
        return;
    const QString& path = *chosen;
    const auto refuse = [this](const QString& text) {
        m_parts.prompts.message(text, QStringLiteral("Uusi kortisto"), PromptIcon::Exclamation,
                                PromptButtons::Ok);
    };
    if (QFileInfo(path).isDir()) {
        refuse(CardFileProbe::message(CardFileProbe::Result::Folder, path));
        return;
    }
    // Checked before the open card file is released, so that nothing changes.
    if (const std::optional<QString> missing = missingEmptyCardFile()) {
        refuse(*missing);
        return;
    }
    // Replacing the open card file: release it first so it is not overwritten under its own connection.
    if (FileIdentity::same(path, m_parts.session.cardFilePath())) {
        m_parts.session.close();
        m_parts.window.setWindowTitle(Prompts::programTitle());
    }
    if (!copyEmptyCardFile(path)) {
        refuse(QStringLiteral("Uutta kortistoa ei voitu luoda:\n%1\n\nTarkista, että kansioon voi "
                              "kirjoittaa ja levyllä on tilaa.")
                   .arg(path));
        return;
    }
    // A failure has been reported and left the window without a card file.
    if (openInSession(path))
        Q_EMIT opened(path, Source::NewCardFile);
}

bool CardFiles::openInSession(const QString& path)
{
    const QString title = m_parts.window.windowTitle();
    setTitleFromPath(path);
    if (m_parts.session.open(path))
        return true;
    // A file that fails to load leaves the open card file open, under its own title.
    m_parts.window.setWindowTitle(m_parts.session.hasCardFile() ? title : Prompts::programTitle());
    m_parts.prompts.message(CardFileProbe::message(CardFileProbe::Result::NotADatabase, path),
                            QStringLiteral("Avaa kortisto"), PromptIcon::Exclamation, PromptButtons::Ok);
    return false;
}

bool CardFiles::open(const QString& chosen, Source source)
{
    const std::optional<QString> accepted =
        acceptedPath(m_parts.workingFolder.absolute(chosen), QStringLiteral("Avaa kortisto"));
    if (!accepted)
        return false;
    const QString& path = *accepted;
    if (m_beforeOpening && !m_beforeOpening())
        return false;
    if (!openInSession(path))
        return false;
    if (source == Source::RecentEntry)
        m_dialogFileName = path;
    Q_EMIT opened(path, source);
    return true;
}

bool CardFiles::joinsRecentList(Source source)
{
    return source == Source::OpenDialog || source == Source::NewCardFile || source == Source::FileManager;
}

bool CardFiles::loadsOwnTemplate(Source source)
{
    return source != Source::NewCardFile && source != Source::FileManager;
}

bool CardFiles::openAtStartup(const QString& chosen, CardFileProbe::Result* probed)
{
    const Conversion conversion = m_parts.convertOlderFile(chosen, QStringLiteral("Avaa kortisto"));
    const QString path = conversion.outcome == Conversion::Outcome::Converted ? conversion.path : chosen;
    const CardFileProbe::Result result = CardFileProbe::probe(path);
    if (probed)
        *probed = result;
    if (result != CardFileProbe::Result::CardFile)
        return false;
    setTitleFromPath(path);
    if (!openInSession(path))
        return false;
    Q_EMIT opened(path, Source::Startup);
    return true;
}

void CardFiles::changeToDefaultFolder()
{
    // A folder that has gone leaves the working folder where it was.
    const QString folder = m_parts.preferences.defaultFolder.trimmed();
    if (!folder.isEmpty())
        m_parts.workingFolder.change(Paths::toLocal(folder));
}

QString CardFiles::cardFileBaseName() const
{
    return CardFileTitle::baseName(m_parts.session.cardFilePath());
}

void CardFiles::setTitleFromPath(const QString& path)
{
    m_parts.window.setWindowTitle(
        CardFileTitle::forPath(path, m_parts.preferences.titleStyle, m_parts.window.windowTitle()));
}

} // namespace mirvano
