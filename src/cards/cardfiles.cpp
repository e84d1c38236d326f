#include "cards/cardfiles.h"

#include "app/form1.h"
#include "cards/boundlabel.h"
#include "cards/cardfileprobe.h"
#include "cards/cardfiletitle.h"
#include "cards/navigatorbar.h"
#include "editing/richtextbox.h"
#include "favourites/recentlist.h"
#include "pictures/picturelayout.h"
#include "platform/paths.h"
#include "platform/programfolder.h"
#include "platform/prompts.h"
#include "templates/activetemplate.h"
#include "ui/toolbarimage.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QPushButton>

#include <cstdio>

namespace mirvano {

namespace {
const QString openFilter = QStringLiteral("Veltra kortisto (*.crf)|*.crf|");

bool sameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    return fa.exists() && fb.exists() ? fa.canonicalFilePath() == fb.canonicalFilePath()
                                      : fa.absoluteFilePath() == fb.absoluteFilePath();
}
} // namespace

CardFiles::CardFiles(Form1& form, RecentList& recent, PictureLayout& pictures, ActiveTemplate& activeTemplate)
    : m_form(form), m_recent(recent), m_pictures(pictures), m_template(activeTemplate)
{}

std::optional<QString> CardFiles::askPath(const QString& title, bool forNewFile)
{
    FileDialogRequest request;
    request.title = title;
    request.initialName = m_form.OpenDialogFileName;
    request.filter = openFilter;
    request.folder = m_form.OpenDialogFolder.isEmpty() ? QDir::currentPath() : m_form.OpenDialogFolder;
    request.forNewFile = forNewFile;
    std::optional<QString> path = m_form.prompts->openFile(request);
    if (path)
        m_form.OpenDialogFileName = *path;
    return path;
}

bool CardFiles::acceptCardFile(const QString& path, const QString& title)
{
    const CardFileProbe::Result result = CardFileProbe::probe(path);
    if (result == CardFileProbe::Result::CardFile)
        return true;
    m_form.prompts->message(CardFileProbe::message(result, path), title, PromptIcon::Exclamation,
                            PromptButtons::Ok);
    return false;
}

void CardFiles::OpenCardFileDialog()
{
    ChangeToDefaultFolder();
    const std::optional<QString> chosen = askPath(QStringLiteral("Avaa kortisto"), false);
    if (!chosen)
        return;
    const QString path = *chosen;
    // A file that is not a card file is refused before anything of the open file changes.
    if (!acceptCardFile(path, QStringLiteral("Avaa kortisto")))
        return;
    if (m_beforeOpening && !m_beforeOpening())
        return;
    if (!openChosen(path))
        return;
    m_form.Combo1->setFocus();
    m_template.LoadTemplateByName(CardFileTitle::templateName(path));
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

void CardFiles::NewCardFile()
{
    QString path;
    for (;;) {
        ChangeToDefaultFolder();
        const std::optional<QString> chosen = askPath(QStringLiteral("Uusi kortisto"), true);
        if (!chosen)
            return;
        path = *chosen;
        if (!QFileInfo::exists(path))
            break;
        const PromptAnswer answer = m_form.prompts->message(
            QStringLiteral("Tiedosto on jo olemassa. Haluatko korvata vanhan tiedoston?"),
            QStringLiteral("Mirvano"), PromptIcon::Question, PromptButtons::YesNoCancel);
        if (answer == PromptAnswer::Cancel)
            return;
        if (answer == PromptAnswer::Yes)
            break;
    }
    if (QFileInfo(path).isDir()) {
        m_form.prompts->message(CardFileProbe::message(CardFileProbe::Result::NotAFile, path),
                                QStringLiteral("Uusi kortisto"), PromptIcon::Exclamation, PromptButtons::Ok);
        return;
    }
    // Replacing the open card file: release it first so it is not overwritten under its own connection.
    if (sameFile(path, m_form.CurrentCardFile))
        showNoCardFile();
    if (!copyEmptyCardFile(path)) {
        m_form.prompts->message(
            QStringLiteral("Uutta kortistoa ei voitu luoda:\n%1\n\nTarkista, että kansioon voi "
                           "kirjoittaa ja levyllä on tilaa.")
                .arg(path),
            QStringLiteral("Uusi kortisto"), PromptIcon::Exclamation, PromptButtons::Ok);
        return;
    }
    openChosen(path);
}

bool CardFiles::openChosen(const QString& path)
{
    m_form.CurrentCardFile = path;
    setTitleFromPath(path);
    ResetTypingFormat();
    m_recent.PushRecentFile(path);
    if (!bindAndReload(path))
        return false;
    EnableCardFileControls();
    m_pictures.RefreshPictureIndicator();
    m_pictures.RefreshPictureWindow();
    m_pictures.LayOutCardPicture();
    return true;
}

bool CardFiles::openAtStartup(const QString& path)
{
    if (CardFileProbe::probe(path) != CardFileProbe::Result::CardFile)
        return false;
    m_form.CurrentCardFile = path;
    EnableCardFileControls();
    setTitleFromPath(path);
    m_form.Combo1->setEnabled(true);
    m_form.Command4->setEnabled(true);
    m_form.cmdGO->setEnabled(true);
    m_form.Command3->setEnabled(true);
    m_form.action("mMuokkaa")->setVisible(true);
    m_form.Data1->setEnabled(true);
    if (!bindAndReload(path))
        return false;
    m_pictures.LayOutCardPicture();
    m_template.LoadTemplateByName(CardFileTitle::templateName(path));
    return true;
}

bool CardFiles::bindAndReload(const QString& path)
{
    m_form.navigator.bind(path, QStringLiteral("tietoa"));
    if (m_form.navigator.reload())
        return true;
    const QString failed = path;
    showNoCardFile();
    m_form.prompts->message(CardFileProbe::message(CardFileProbe::Result::NotADatabase, failed),
                            QStringLiteral("Avaa kortisto"), PromptIcon::Exclamation, PromptButtons::Ok);
    return false;
}

void CardFiles::showNoCardFile()
{
    m_form.navigator.close();
    m_form.CurrentCardFile.clear();
    m_form.window->setWindowTitle(Prompts::programTitle());
    m_form.Text1->showValue(QString());
    m_form.Text2->showValue(QString());
    m_form.Text3->showValue(QString());
    m_form.Kuva->showValue(QString());
    m_form.Kuva2->showValue(QString());
    m_form.Text1->setPlainText(QStringLiteral("-Ei kortistoa avoinna-"));
    m_form.Text1->markStored();
    for (QAction* a :
         {m_form.action("mLisaamalli"), m_form.action("mMuokkaa"), m_form.action("mListakorteista")})
        a->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{m_form.UniNappi, m_form.UniPoista, m_form.Combo1,
                                                      m_form.Command4, m_form.Command1, m_form.Command3,
                                                      m_form.Data1, m_form.Text1, m_form.Text2, m_form.Text3})
        w->setEnabled(false);
    showCardFileImages(false);
}

void CardFiles::showCardFileImages(bool enabled)
{
    for (const char* name : {"iLista", "iMuotoile", "iItalic", "iUnderline", "iVari", "iKoko"})
        m_form.image(name)->showPicture(enabled ? ToolbarImage::Picture::Normal
                                                : ToolbarImage::Picture::Disabled);
}

void CardFiles::EnableCardFileControls()
{
    m_form.action("mLisaamalli")->setEnabled(true);
    m_form.action("mMuokkaa")->setEnabled(true);
    m_form.UniNappi->setEnabled(true);
    m_form.UniPoista->setEnabled(true);
    showCardFileImages(true);
    m_form.Combo1->setEnabled(true);
    m_form.Command4->setEnabled(true);
    m_form.cmdGO->setEnabled(true);
    m_form.action("mPikapalkki")->setEnabled(true);
    m_form.Text1->setEnabled(true);
    m_form.Text2->setEnabled(true);
    m_form.Text3->setEnabled(true);
    m_form.action("mListakorteista")->setEnabled(true);
    m_form.Command3->setEnabled(true);
    m_form.Data1->setEnabled(true);
    m_form.Command1->setEnabled(true);
}

void CardFiles::ResetTypingFormat()
{
    const std::pair<RichTextBox*, qreal> boxes[] = {{m_form.Text1, 8}, {m_form.Text2, 10}, {m_form.Text3, 8}};
    for (const auto& [box, size] : boxes) {
        QTextCursor cursor = box->textCursor();
        if (cursor.hasSelection()) {
            cursor.clearSelection();
            box->setTextCursor(cursor);
        }
        QTextCharFormat format = box->currentCharFormat();
        format.setFontWeight(QFont::Normal);
        format.setFontItalic(false);
        format.setFontUnderline(false);
        format.setFontPointSize(size);
        format.setForeground(m_form.UTempText);
        box->setCurrentCharFormat(format);
    }
}

void CardFiles::ChangeToDefaultFolder()
{
    const QString folder = m_form.options.DefaultFolder.trimmed();
    if (!folder.isEmpty())
        QDir::setCurrent(Paths::toLocal(folder));
}

QString CardFiles::CardFileBaseName() const
{
    return CardFileTitle::baseName(m_form.CurrentCardFile);
}

void CardFiles::setTitleFromPath(const QString& path)
{
    m_form.window->setWindowTitle(
        CardFileTitle::forPath(path, m_form.options.FullPathInTitle, m_form.window->windowTitle()));
}

} // namespace mirvano
