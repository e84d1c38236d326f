/*
 * Lets the user browse to a picture, look at it and attach it to a card. Selecting a file in the
 * lists leads to preview, while the add button runs attachSelected, which hands the path to
 * PictureAttachment together with an object that puts its questions to the user as prompts. The
 * window is accepted only when the outcome reports a change, and the caller then reads the new
 * reference from it.
 */
#include "pictures/addpicturewindow.h"

#include "pictures/pictureattachment.h"
#include "pictures/picturefile.h"
#include "platform/controls.h"
#include "platform/fittedpicture.h"
#include "platform/fixeddialog.h"
#include "platform/folderlists.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/twips.h"
#include "platform/widgetgeometry.h"

#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace mirvano {

namespace {
// The window's questions through the program's prompts.
class PromptedQuestions final : public AttachQuestions {
public:
    // Holds a reference only, so the prompts must outlive this object, which attachSelected
    // creates for a single attachment.
    explicit PromptedQuestions(Prompts& prompts) : m_prompts(prompts) {}

    Replace askReplace() override
    {
        switch (m_prompts.message(QStringLiteral("Tiedosto on jo kuvat kansiossa, korvataanko se?"),
                                  QStringLiteral("Huom!"), PromptIcon::Question,
                                  PromptButtons::YesNoCancel)) {
        case PromptAnswer::Yes:
            return Replace::Yes;
        case PromptAnswer::No:
            return Replace::No;
        // Every answer other than yes or no becomes Cancel, so an unexpected one is not read as
        // consent to replace the file.
        default:
            return Replace::Cancel;
        }
    }
    std::optional<QString> askNewName(const QString& ending) override
    {
        QString question = QStringLiteral("Tiedosto on jo olemassa, anna toinen nimi.");
        // The hint names the ending only when there is one; without it the question stays a single
        // line.
        if (!ending.isEmpty())
            question += QStringLiteral("\nTiedosto päätettä %1 ei tarvitse laittaa.").arg(ending);
        return m_prompts.input(question, QString(), QString());
    }
    void refuseName(const QString& typed) override
    {
        m_prompts.message(Paths::refusedNameMessage(typed), QStringLiteral("Huom!"), PromptIcon::Exclamation,
                          PromptButtons::Ok);
    }
    void reportCopyFailed(const QString& target) override
    {
        m_prompts.message(QStringLiteral("Kuvaa ei voitu kopioida kuvat kansioon:\n%1\n\nKansio voi olla "
                                         "kirjoitussuojattu, tai levy voi olla täynnä.")
                              .arg(target),
                          QStringLiteral("Virhe!"), PromptIcon::Critical, PromptButtons::Ok);
    }
    void reportUnreadable(const QString& path) override
    {
        // The path takes the place of the title here, unlike in the other messages.
        m_prompts.message(QStringLiteral("Kuva tiedosto on väärää tyyppiä tai se on vahingoittunut"), path,
                          PromptIcon::Exclamation, PromptButtons::Ok);
    }

private:
    Prompts& m_prompts;
};

// Makes a child widget that its parent deletes, with one name for look-ups in code and another for
// assistive tools. T must be constructible from the parent alone.
template <class T> T* control(QWidget* parent, const char* name, const QString& accessibleName)
{
    auto* made = new T(parent);
    made->setObjectName(QString::fromUtf8(name));
    made->setAccessibleName(accessibleName);
    return made;
}
} // namespace

AddPictureWindow::AddPictureWindow(Prompts& prompts, const QString& pictureFolder, bool copyToPictureFolder,
                                   const QString& startFolder, QWidget* parent)
    : QDialog(parent, fixedDialogFlags), m_prompts(prompts), m_pictureFolder(pictureFolder),
      m_copy(copyToPictureFolder)
{
    setObjectName(QStringLiteral("Form18"));
    setWindowTitle(QStringLiteral("Lisää kuva"));
    // Sized only: placed like any dialog, over the main window.
    setFixedSize(Twips::toPixels(6720, logicalDpiX()), Twips::toPixels(3330, logicalDpiY()));
    // The lists must exist before setFolder at the end of the constructor, which goes straight to
    // m_lists.
    createLists();
    // The numbers are on the same scale as the window's 6720 by 3330 twips: the buttons start at
    // 2880, below the frames that end at 45 + 2745 = 2790, and the second one begins 30 after the
    // first ends at 1545.
    QPushButton* add = Controls::button(this, "Command1", QStringLiteral("Lisää"), 30, 2880, 1515, 390);
    QPushButton* cancel =
        Controls::button(this, "Command2", QStringLiteral("Peruuta"), 1575, 2880, 1515, 390);
    add->setDefault(true);
    connect(add, &QPushButton::clicked, this, &AddPictureWindow::attachSelected);
    // Cancelling leaves m_reference empty.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setFolder(startFolder);
}

void AddPictureWindow::createLists()
{
    QGroupBox* files = Controls::frame(this, "frame1", QStringLiteral("Tiedosto:"), 30, 45, 4305, 2745);
    // The first two rectangles are stacked and the third stands beside them. Both columns end at
    // the same height: 555 + 2055 and 210 + 2400 are both 2610.
    m_lists = FolderLists::create(files, QRect(75, 210, 2025, 315), QRect(75, 555, 2025, 2055),
                                  QRect(2160, 210, 2025, 2400), this);
    // The formats offered, in any capitals.
    m_lists->setNameFilters(PictureFile::offeredPatterns());
    QGroupBox* pictureFrame = Controls::frame(this, "Frame2", QStringLiteral("Kuva:"), 4395, 45, 2265, 2745);
    m_preview = control<FittedPicture>(pictureFrame, "Image1", QStringLiteral("Kuva"));
    WidgetGeometry::place(m_preview, 60, 180, 2145, 2490);

    // Connected once both m_lists and m_preview are set, because preview uses the two of them.
    connect(m_lists, &FolderLists::fileSelected, this, &AddPictureWindow::preview);
}

QString AddPictureWindow::folder() const
{
    return m_lists->folder();
}

void AddPictureWindow::setFolder(const QString& folder)
{
    m_lists->setFolder(folder);
}

bool AddPictureWindow::selectFile(const QString& name)
{
    // The preview is not refreshed here; it follows from the fileSelected signal of the lists.
    return m_lists->selectFile(name);
}

void AddPictureWindow::preview()
{
    // A file that cannot be shown leaves the preview as it was.
    const QImage picture = PictureFile::load(m_lists->selectedPath());
    if (!picture.isNull())
        m_preview->setPixmap(QPixmap::fromImage(picture));
}

void AddPictureWindow::attachSelected()
{
    const QString source = m_lists->selectedPath();
    // With nothing selected the button has no effect and the window stays open.
    if (source.isEmpty())
        return;
    PromptedQuestions questions(m_prompts);
    const AttachOutcome outcome = PictureAttachment(m_pictureFolder, m_copy, questions).attach(source);
    // Without a change the window stays open and m_reference keeps its value, so the user can
    // choose another picture or cancel.
    if (!outcome.changed)
        return;
    // Stored before accept, since whoever reacts to the acceptance may read attachedReference at
    // once.
    m_reference = outcome.reference;
    accept();
}

} // namespace mirvano
