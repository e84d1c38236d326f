// A file on which libmdb never ends (it grows without bound reading the catalogue; found by the
// fuzzer) is refused after the trial read in a child process, and the program goes on.
#include "jet/jetcardconversion.h"
#include "jet/jetreader.h"
#include "jettestdata.h"
#include "testenvironment.h"
#include "testmain.h"

#include <QFileInfo>
#include <QTest>

using namespace mirvano;

class TestJetTrialRead : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aFileLibmdbCannotEndIsRefused()
    {
        const QString endless = test::jetTestFile(QStringLiteral("endless-jet3.mdb"));
        QString error;
        QVERIFY(!JetReader::open(endless, &error));
        QVERIFY2(error.contains("vahingoittunut"), qPrintable(error));

        test::TestEnvironment env;
        JetCardMapping mapping;
        mapping.table = QStringLiteral("Table2");
        const QString target = env.path("uusi.crf");
        const JetCardConversion::Result result = JetCardConversion::convert(endless, target, mapping);
        QCOMPARE(result.status, JetCardConversion::Result::Status::Refused);
        QVERIFY(!QFileInfo::exists(target));
    }
};

MIRVANO_TEST_MAIN(TestJetTrialRead)
#include "tst_jettrialread.moc"
