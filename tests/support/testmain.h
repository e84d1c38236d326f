#pragma once

#include "testisolation.h"

#include <QTest>

#if defined(MIRVANO_CORE_TEST) && defined(QT_WIDGETS_LIB)
#error "A core test links Qt Widgets: give mirvano_add_test GUI, or drop what brings the widgets in."
#endif

// The application object a test gets, as with QTEST_MAIN: QApplication when the test links
// widgets, QGuiApplication when it links Qt GUI only (a core test), else QCoreApplication.
#if defined(QT_WIDGETS_LIB)
#include <QApplication>
#define MIRVANO_TEST_APPLICATION QApplication
#elif defined(QT_GUI_LIB)
#include <QGuiApplication>
#define MIRVANO_TEST_APPLICATION QGuiApplication
#else
#define MIRVANO_TEST_APPLICATION QCoreApplication
#endif

// main() of a test: isolates the process first (see TestIsolation), then runs the test as
// QTEST_MAIN would, with the given application class.
#define MIRVANO_TEST_MAIN_WITH(TestObject, Application)                                                      \
    int main(int argc, char* argv[])                                                                         \
    {                                                                                                        \
        const ::mirvano::test::TestIsolation isolation(#TestObject);                                         \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                   \
        Application app(argc, argv);                                                                         \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }

// In place of QTEST_MAIN.
#define MIRVANO_TEST_MAIN(TestObject) MIRVANO_TEST_MAIN_WITH(TestObject, MIRVANO_TEST_APPLICATION)
// In place of QTEST_GUILESS_MAIN: a QCoreApplication whatever the test links.
#define MIRVANO_TEST_GUILESS_MAIN(TestObject) MIRVANO_TEST_MAIN_WITH(TestObject, QCoreApplication)
