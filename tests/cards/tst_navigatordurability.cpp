#include "boundcards.h"
#include "cards/sqlitedatabase.h"
#include "pictures/pictureattachment.h"
#include "platform/programfolder.h"
#include "templates/templatestore.h"
#include "testenvironment.h"
#include "testisolation.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <QThread>

#include <cstdio>

using namespace mirvano;
using namespace mirvano::test;

namespace {

// Run as `<test> --store-until-killed <card file> <first number> <program folder>`, the test
// binary is the child.
constexpr char childArgument[] = "--store-until-killed";
constexpr int kills = 60;
constexpr qint64 numbersPerRun = 1000000;

void report(const char* what, qint64 number)
{
    std::printf("%s %lld\n", what, static_cast<long long>(number));
    std::fflush(stdout);
}

// The template every added card is made from, as "Valmiit mallit" applies it.
const QString templateName = QStringLiteral("Zazevadezirozo");

// Each added card's picture: a small bitmap whose colour says its number.
QColor colourOf(qint64 n)
{
    return QColor::fromRgb(QRgb(0xff000000U | quint32(n % 0xffffff)));
}

QString pictureName(qint64 n)
{
    return QStringLiteral("kuva-%1.bmp").arg(n);
}

// Never asked: every picture has a name of its own.
class NoQuestions final : public AttachQuestions {
public:
    Replace askReplace() override { return Replace::Cancel; }
    std::optional<QString> askNewName(const QString&) override { return std::nullopt; }
    void refuseName(const QString&) override {}
    void reportUnreadable(const QString&) override {}
    void reportCopyFailed(const QString&) override {}
};

// The child: stores cards until it is killed. Each line it prints follows a store that returned.
// Stores alternate: "A n" adds a card titled n, made from the template, with a picture copied into
// the picture folder; "U n" writes n into the text of the first card.
int storeUntilKilled(const QString& path, qint64 firstNumber, const QString& programFolder)
{
    ProgramFolder::setPath(programFolder);
    BoundCards cards;
    if (!cards.open(path)) {
        std::fprintf(stderr, "reload: %s\n", qPrintable(cards.navigator.lastError()));
        return 2;
    }
    const std::optional<TemplateRecord> made = TemplateStore::findFirst(templateName);
    if (!made) {
        std::fprintf(stderr, "no template %s\n", qPrintable(templateName));
        return 2;
    }
    const QString sources = QFileInfo(path).absolutePath() + QStringLiteral("/lahteet");
    QDir().mkpath(sources);
    NoQuestions questions;
    PictureAttachment attachment(ProgramFolder::pictureFolder(), true, questions);
    std::puts("ready");
    std::fflush(stdout);
    for (qint64 n = firstNumber;; ++n) {
        QImage picture(4, 3, QImage::Format_RGB32);
        picture.fill(colourOf(n));
        const QString source = sources + QLatin1Char('/') + pictureName(n);
        if (!picture.save(source, "BMP"))
            break;
        const AttachOutcome attached = attachment.attach(source);
        if (!attached.changed)
            break;
        cards.navigator.addNew();
        cards.title.setText(QString::number(n));
        cards.text.setText(made->text);
        cards.source.setText(made->source);
        cards.picture.setText(attached.reference);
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

    const std::optional<TemplateRecord> made = TemplateStore::findFirst(templateName);
    QVERIFY(made && !made->text.isEmpty());
    QSet<QString> titlesBefore;
    QString counter = TestEnvironment::rowsOf(file).first().at(1);
    int killedInTransaction = 0;
    int totalStores = 0;
    for (int run = 1; run <= kills; ++run) {
        const qint64 first = run * numbersPerRun;
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(childArgument), file,
                                                              QString::number(first), m_env.programFolder()});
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
        SqliteStatement read(*db, "SELECT Sana, Tietoa, \"Tietolähde\", Kuva FROM tietoa ORDER BY rowid");
        while (read.step()) {
            ++rows;
            if (read.columnText(0) == counterTitle) {
                counterNow = read.columnText(1);
                continue;
            }
            titles.insert(read.columnText(0));
            // Every stored card has the template's text and source and a whole picture.
            const qint64 n = read.columnText(0).toLongLong();
            QCOMPARE(read.columnText(1), made->text);
            QCOMPARE(read.columnText(2), made->source);
            QCOMPARE(read.columnText(3), QStringLiteral("kuvat\\") + pictureName(n));
            const QImage picture(ProgramFolder::pictureFolder() + QLatin1Char('/') + pictureName(n));
            QCOMPARE(picture.size(), QSize(4, 3));
            QCOMPARE(picture.pixelColor(3, 2), colourOf(n));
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
    if (argc == 5 && qstrcmp(argv[1], childArgument) == 0)
        return storeUntilKilled(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong(),
                                QString::fromLocal8Bit(argv[4]));
    const TestIsolation isolation("NavigatorDurabilityTest");
    QCoreApplication app(argc, argv);
    NavigatorDurabilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_navigatordurability.moc"
