#include "boundcards.h"
#include "cards/sqlitedatabase.h"
#include "testenvironment.h"
#include "testisolation.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <QThread>

#include <cstdio>

using namespace mirvano;
using namespace mirvano::test;

namespace {

// Run as `<test> --store-until-killed <card file> <first number>`, the test binary is the child.
constexpr char childArgument[] = "--store-until-killed";
constexpr int kills = 60;
constexpr qint64 numbersPerRun = 1000000;

void report(const char* what, qint64 number)
{
    std::printf("%s %lld\n", what, static_cast<long long>(number));
    std::fflush(stdout);
}

// The child: stores cards until it is killed. Each line it prints follows a store that returned.
// Stores alternate: "A n" adds a card titled n, "U n" writes n into the text of the first card.
int storeUntilKilled(const QString& path, qint64 firstNumber)
{
    BoundCards cards;
    if (!cards.open(path)) {
        std::fprintf(stderr, "reload: %s\n", qPrintable(cards.navigator.lastError()));
        return 2;
    }
    std::puts("ready");
    std::fflush(stdout);
    for (qint64 n = firstNumber;; ++n) {
        cards.navigator.addNew();
        cards.title.setText(QString::number(n));
        if (!cards.navigator.store())
            break;
        report("A", n);
        if (!cards.navigator.moveFirst())
            break;
        cards.text.setText(QString::number(n));
        if (!cards.navigator.store())
            break;
        report("U", n);
    }
    std::fprintf(stderr, "store: %s\n", qPrintable(cards.navigator.lastError()));
    return 3;
}

// What the file holds after the first `stores` stores of a run.
struct RunState {
    QSet<QString> added;
    QString counter;
};

RunState stateAfter(qint64 first, int stores, const QString& counterBefore)
{
    RunState state{{}, counterBefore};
    for (int i = 0; i < stores; ++i) {
        const QString number = QString::number(first + i / 2);
        if (i % 2 == 0)
            state.added.insert(number);
        else
            state.counter = number;
    }
    return state;
}

} // namespace

class NavigatorDurabilityTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void killedWhileStoringLosesNoReturnedStore();

private:
    TestEnvironment m_env;
};

void NavigatorDurabilityTest::initTestCase()
{
    QVERIFY2(QFile::exists(m_env.programFolder() + QStringLiteral("/kort.dat")),
             "no kort.dat in the test's program folder");
}

void NavigatorDurabilityTest::killedWhileStoringLosesNoReturnedStore()
{
    const QString file = m_env.makeCardFile(QStringLiteral("kestava.crf"), {QStringLiteral("laskuri")});
    const QString counterTitle = TestEnvironment::rtfOf(QStringLiteral("laskuri"));
    const quint32 seed = qEnvironmentVariableIsSet("MIRVANO_DURABILITY_SEED")
                             ? quint32(qEnvironmentVariableIntValue("MIRVANO_DURABILITY_SEED"))
                             : QRandomGenerator::global()->generate();
    qInfo("seed %u (set MIRVANO_DURABILITY_SEED to repeat)", seed);
    QRandomGenerator random(seed);

    QSet<QString> titlesBefore;
    QString counter = TestEnvironment::rowsOf(file).first().at(1);
    int killedInTransaction = 0;
    int totalStores = 0;
    for (int run = 1; run <= kills; ++run) {
        const qint64 first = run * numbersPerRun;
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(childArgument), file, QString::number(first)});
        QVERIFY(child.waitForStarted());
        QByteArray output;
        while (!output.contains("ready\n")) {
            QVERIFY2(child.waitForReadyRead(30000), child.readAllStandardError().constData());
            output += child.readAllStandardOutput();
        }
        QThread::msleep(random.bounded(250));
        QVERIFY2(child.state() == QProcess::Running, child.readAllStandardError().constData());
        child.kill();
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        output += child.readAllStandardOutput();
        killedInTransaction += QFileInfo::exists(file + QStringLiteral("-journal")) ? 1 : 0;

        // Only whole lines were reported; a line cut by the kill does not count.
        output.truncate(output.lastIndexOf('\n') + 1);
        const QList<QByteArray> lines = output.trimmed().split('\n');
        const int returned = int(lines.size()) - 1; // after "ready"
        totalStores += returned;

        // Opening the file rolls back a store cut short; then it must be whole.
        auto db = SqliteDatabase::open(file, nullptr);
        QVERIFY(db);
        SqliteStatement check(*db, "PRAGMA integrity_check");
        QVERIFY(check.step());
        QCOMPARE(check.columnText(0), QStringLiteral("ok"));
        QSet<QString> titles;
        QString counterNow;
        int rows = 0;
        SqliteStatement read(*db, "SELECT Sana, Tietoa FROM tietoa ORDER BY rowid");
        while (read.step()) {
            ++rows;
            if (read.columnText(0) == counterTitle)
                counterNow = read.columnText(1);
            else
                titles.insert(read.columnText(0));
        }
        QVERIFY(!read.hasError());
        QCOMPARE(rows, titles.size() + 1); // no card twice

        // Every store that returned is there; at most the one in flight at the kill is too.
        const RunState reported = stateAfter(first, returned, counter);
        const RunState inFlight = stateAfter(first, returned + 1, counter);
        const QSet<QString> addedNow = titles - titlesBefore;
        QVERIFY2(titlesBefore - titles == QSet<QString>(), "a card of an earlier run is lost");
        const bool matchesReported = addedNow == reported.added && counterNow == reported.counter;
        const bool matchesInFlight = addedNow == inFlight.added && counterNow == inFlight.counter;
        QVERIFY2(matchesReported || matchesInFlight,
                 qPrintable(QStringLiteral("run %1: %2 stores returned, file has %3 new cards and counter %4")
                                .arg(run)
                                .arg(returned)
                                .arg(addedNow.size())
                                .arg(counterNow)));
        titlesBefore = titles;
        counter = counterNow;
    }
    qInfo("%d kills, %d of them inside a transaction; %d stores returned", kills, killedInTransaction,
          totalStores);
    QVERIFY(totalStores > kills);
}

int main(int argc, char** argv)
{
    if (argc == 4 && qstrcmp(argv[1], childArgument) == 0)
        return storeUntilKilled(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong());
    const TestIsolation isolation("NavigatorDurabilityTest");
    QCoreApplication app(argc, argv);
    NavigatorDurabilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_navigatordurability.moc"
