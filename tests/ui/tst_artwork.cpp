/*
 * Checks that each listed picture can be drawn at two sizes, that an unknown name gives a null
 * pixmap, and that ApplicationIdentity sets the names and the icon which a main window then
 * carries.
 */
#include "app/applicationidentity.h"
#include "app/mainwindow.h"
#include "mainwindowfixture.h"
#include "testmain.h"
#include "ui/artwork.h"

#include <QApplication>
#include <QTest>

using namespace mirvano;

// The program's own pictures and how the desktop knows its windows.
class TestArtwork : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyPictureIsThere_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name :
             {"mirvano", "toolbar/uusi", "toolbar/avaa", "toolbar/tulosta", "toolbar/leikkaa",
              "toolbar/kopioi", "toolbar/liita", "toolbar/muotoile", "toolbar/italic", "toolbar/underline",
              "toolbar/vari", "toolbar/koko", "toolbar/suosikit", "toolbar/lista", "toolbar/mallit",
              "toolbar/asetukset", "toolbar/ohje", "help/historia", "help/vihje"})
            QTest::newRow(name) << name;
    }

    void everyPictureIsThere()
    {
        QFETCH(QString, name);
        const QPixmap small = Artwork::picture(name, QSize(24, 24));
        const QPixmap big = Artwork::picture(name, QSize(256, 256));
        QVERIFY(!small.isNull());
        // Drawn at the size asked, not scaled up from a small bitmap.
        QCOMPARE(big.size(), QSize(256, 256));
        // The small picture is stretched to the same size first, so the images differ in their
        // detail and not merely in their dimensions.
        QVERIFY(big.toImage() != small.scaled(256, 256).toImage());
    }

    void anUnknownPictureIsNull()
    {
        QVERIFY(Artwork::picture(QStringLiteral("toolbar/eiole"), QSize(24, 24)).isNull());
    }

    void everyWindowCarriesTheProgramsIconAndDesktopEntry()
    {
        // Applied before the fixture makes its window, whose icon is compared below.
        ApplicationIdentity::apply();
        QCOMPARE(QGuiApplication::desktopFileName(), QString("mirvano"));
        QCOMPARE(QApplication::applicationName(), QString("Mirvano"));
        const QIcon icon = QApplication::windowIcon();
        QVERIFY(!icon.isNull());
        QVERIFY(icon.availableSizes().contains(QSize(256, 256)));
        QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
        test::MainWindowFixture fx;
        // Equal cache keys mean that the window has the very same icon, not one that only looks
        // alike.
        QCOMPARE(fx.window->windowIcon().cacheKey(), icon.cacheKey());
    }
};

MIRVANO_TEST_MAIN(TestArtwork)

#include "tst_artwork.moc"
