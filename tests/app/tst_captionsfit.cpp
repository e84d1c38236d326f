// Every caption of a window shows whole, in the fonts the system has: a button's text inside the
// button, a label's text inside the label and clear of the controls beside it, a list's and a
// table's columns inside the view.
#include "cards/backupbound.h"
#include "cards/backupoverview.h"
#include "cards/backupswindow.h"
#include "mainwindowfixture.h"
#include "settings/livepreferences.h"
#include "settings/passwordprompt.h"
#include "testmain.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace mirvano;
using test::MainWindowFixture;

namespace {

// Gives a fault message something to call a control by: its object name, or its class, such as
// QLabel, when it has none.
QString nameOf(const QWidget* widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// The text a control shows, without its mnemonic mark.
QString shownText(QString text)
{
    // A doubled ampersand shows as one, so it is put aside as \x01 before the single ones are
    // removed. "&Tallenna && sulje" becomes "&Tallenna \x01 sulje", then "Tallenna \x01 sulje",
    // then "Tallenna & sulje".
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// The width a push button's text needs: the text and the margins the style keeps around it.
int textNeedOf(const QPushButton* button)
{
    const QStyle* style = button->style();
    // For example, a text 60 px wide with a button margin of 6 and a frame of 2 needs 60 + 6 + 2 x
    // 2 = 70 px.
    return button->fontMetrics().horizontalAdvance(shownText(button->text())) +
           style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
}

// What of a control's caption does not show; empty when it all shows.
QString captionFault(const QWidget* control)
{
    // Push buttons come before the wider test for QAbstractButton, which they would pass too,
    // because their need is worked out from the text and not from the size hint.
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        if (textNeedOf(button) > button->width())
            return QStringLiteral("needs %1 px, has %2").arg(textNeedOf(button)).arg(button->width());
        return {};
    }
    if (const auto* box = qobject_cast<const QAbstractButton*>(control);
        box && (qobject_cast<const QCheckBox*>(control) || qobject_cast<const QRadioButton*>(control))) {
        if (!box->text().isEmpty() && box->sizeHint().width() > box->width())
            return QStringLiteral("needs %1 px, has %2").arg(box->sizeHint().width()).arg(box->width());
        return {};
    }
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        if (label->text().isEmpty())
            return {};
        // A label that wraps is judged by its height at the width it has; one that does not is
        // judged by its width alone.
        if (label->wordWrap()) {
            const int needed = label->heightForWidth(label->width());
            if (needed > label->height())
                return QStringLiteral("wraps to %1 px high, has %2").arg(needed).arg(label->height());
            // A word longer than the line is cut, not wrapped.
            const int widest = label->minimumSizeHint().width();
            if (widest > label->width())
                return QStringLiteral("a word %1 px wide, has %2").arg(widest).arg(label->width());
            return {};
        }
        if (label->sizeHint().width() > label->width())
            return QStringLiteral("needs %1 px, has %2").arg(label->sizeHint().width()).arg(label->width());
        return {};
    }
    if (const auto* tree = qobject_cast<const QTreeWidget*>(control)) {
        const QHeaderView* header = tree->header();
        // A column must hold both its heading and its widest cell, so the larger of the two is
        // what it needs. The first column that falls short is reported and ends the check.
        for (int column = 0; column < tree->columnCount(); ++column) {
            // Through the view's public face: the tree keeps its own protected.
            const int needed =
                std::max(header->sectionSizeHint(column),
                         static_cast<const QAbstractItemView*>(tree)->sizeHintForColumn(column));
            if (header->sectionSize(column) < needed)
                return QStringLiteral("column %1 is %2 px, needs %3")
                    .arg(column)
                    .arg(header->sectionSize(column))
                    .arg(needed);
        }
        // Columns that are each wide enough can still be too wide together: three of 100 px make
        // 300 and do not fit a view of 280. The viewport's width leaves out the frame and any
        // scroll bar beside it.
        if (header->length() > tree->viewport()->width())
            return QStringLiteral("columns %1 px wide, view %2")
                .arg(header->length())
                .arg(tree->viewport()->width());
        return {};
    }
    if (const auto* list = qobject_cast<const QListWidget*>(control)) {
        if (list->count() > 0 && list->sizeHintForColumn(0) > list->viewport()->width())
            return QStringLiteral("lines %1 px wide, view %2")
                .arg(list->sizeHintForColumn(0))
                .arg(list->viewport()->width());
    }
    // Other kinds of control, tool buttons among them, are not measured and count as having no
    // fault.
    return {};
}

// Decides which controls take part in the checks of place and overlap in faultsOf(). Trees, lists
// and tool buttons do not, and neither do labels and buttons without text.
bool hasCaption(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return !label->text().isEmpty();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return !button->text().isEmpty() && !qobject_cast<const QToolButton*>(control);
    return false;
}

// Every visible control of the window whose caption is cut, lies partly outside what holds it, or
// runs into a control beside it.
QStringList faultsOf(QWidget& window)
{
    QStringList faults;
    QList<QWidget*> controls;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        // isVisibleTo() leaves out controls hidden by themselves or by a parent below the window.
        // Menus and other windows that are children of this one are left out as well, since they
        // have a place of their own on screen.
        if (control->isVisibleTo(&window) && !control->isWindow())
            controls << control;
    }
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const QWidget* control = controls[i];
        if (const QString fault = captionFault(control); !fault.isEmpty())
            faults << QStringLiteral("%1: %2").arg(nameOf(control), fault);
        if (!hasCaption(control))
            continue;
        const QWidget* holder = control->parentWidget();
        // A control's geometry is given in its parent's coordinates, the same as the parent's
        // rect(), so the two can be compared as they are.
        if (!holder->rect().contains(control->geometry()))
            faults << QStringLiteral("%1 lies outside %2").arg(nameOf(control), nameOf(holder));
        // Starting after i takes each pair once and keeps a control from being compared with
        // itself.
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            const QWidget* other = controls[j];
            // Geometries can be compared between children of the same parent only, as they are
            // measured from that parent's corner.
            if (other->parentWidget() != holder || !hasCaption(other))
                continue;
            // A pixel's overlap of the lines' leading shows nothing.
            const QRect shared = control->geometry().intersected(other->geometry());
            // Both sides must be over 1 px: an overlap of 40 x 1 passes, one of 40 x 2 is a fault,
            // and controls that do not meet share an empty rectangle.
            if (shared.width() > 1 && shared.height() > 1)
                faults << QStringLiteral("%1 runs into %2 by %3 x %4 px")
                              .arg(nameOf(control), nameOf(other))
                              .arg(shared.width())
                              .arg(shared.height());
        }
    }
    return faults;
}

} // namespace

// A row shows either a dialog built for it or the main window of the fixture, and then measures
// all the controls in it at once with faultsOf().
class TestCaptionsFit : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> fx;

    // The main window over a card file, in the state the row asks for.
    QWidget* mainWindow(const QString& state)
    {
        // Failures are told by a null result, which the caller checks, since QVERIFY cannot be
        // used in a function that returns a value. The window returned belongs to fx and lives
        // until cleanup().
        fx = std::make_unique<MainWindowFixture>();
        if (!fx->start(fx->env.makeCardFile("K.crf", QStringList{"Kala", "Lintu"})))
            return nullptr;
        if (state == "editing" && !fx->session().beginEdit())
            return nullptr;
        if (state == "bigger navigator")
            fx->window->preferences().change([](Preferences& p) { p.bigBrowseButtons = true; });
        return fx->window.get();
    }

private Q_SLOTS:
    void cleanup()
    {
        // The fixture goes first, so the macro after it sees the prompts as they stand once the
        // window has been destroyed.
        fx.reset();
        MIRVANO_VERIFY_PROMPTS_SETTLED();
    }

    void everyCaptionShowsWhole_data()
    {
        // The texts are matched by everyCaptionShowsWhole() and mainWindow(). One that neither
        // knows opens the main window in its plain state, which is how "browsing" works.
        QTest::addColumn<QString>("window");
        QTest::newRow("start-up password") << "password";
        QTest::newRow("main window, browsing") << "browsing";
        QTest::newRow("main window, editing") << "editing";
        QTest::newRow("main window, bigger navigator") << "bigger navigator";
        QTest::newRow("backups") << "backups";
        QTest::newRow("backups of a long path") << "backups of a long path";
    }

    void everyCaptionShowsWhole()
    {
        QFETCH(QString, window);
        // Owns a dialog built here; for the main window it stays empty and shown points to what fx
        // owns.
        std::unique_ptr<QWidget> own;
        QWidget* shown = nullptr;
        if (window == "password") {
            own = std::make_unique<PasswordPrompt>(QString());
        } else if (window.startsWith("backups")) {
            BackupOverview overview;
            // Seven copies dated from 29 down to 23 December, with sizes from 1234567890123 bytes
            // down to 176366841446, so the columns are tested with long numbers of differing
            // digits.
            for (int day = 1; day <= 7; ++day)
                overview.copies.append({QString(), QDate(2026, 12, 30 - day), 1234567890123LL / day});
            overview.totalBytes = 7 * 1234567890123LL;
            // The two backup rows differ in the path alone. The long one has file and folder names
            // without spaces, which a label that wraps at words may be unable to break.
            const QString path = window == "backups"
                                     ? QStringLiteral("/home/käyttäjä/kortit.crf")
                                     : QStringLiteral("/home/käyttäjä/Asiakirjat/Reseptit ja "
                                                      "muistiinpanot/vanhat_kortistot_vuodelta_"
                                                      "2009/kaikki_kortit_yhdessa.crf");
            own = std::make_unique<BackupsWindow>(path, overview, BackupBound{},
                                                  QStringLiteral("levylle jäisi alle 10 % vapaata tilaa."));
        } else {
            shown = mainWindow(window);
            QVERIFY(shown);
        }
        if (own)
            shown = own.get();
        shown->show();
        // Sizes are final once the window is exposed and its layout has run; measured earlier,
        // they could be those from before the layout.
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        const QStringList faults = faultsOf(*shown);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }
};

MIRVANO_TEST_MAIN(TestCaptionsFit)
#include "tst_captionsfit.moc"
