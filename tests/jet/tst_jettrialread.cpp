// A file on which libmdb never ends (it grows without bound reading the catalogue; found by the
// fuzzer) is refused when the limited child is stopped, and the program goes on.
#include "jet/jetcardconversion.h"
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
        test::TestEnvironment env;
        JetCardMapping mapping;
        mapping.table = QStringLiteral("Table2");
        const QString target = env.path("uusi.crf");
        const JetCardConversion::Result result = JetCardConversion::convert(endless, target, mapping);
        QCOMPARE(result.status, JetCardConversion::Result::Status::Refused);
        QVERIFY2(result.message.contains("vahingoittunut"), qPrintable(result.message));
        QVERIFY(!QFileInfo::exists(target));
    }
};

MIRVANO_TEST_MAIN(TestJetTrialRead)
#include "tst_jettrialread.moc"
