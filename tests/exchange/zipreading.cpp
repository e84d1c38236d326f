/*
 * Runs two outside zip readers as child processes and turns their answers into values a test can
 * compare. readZip passes readScript to python3, which checks and extracts the entries and prints
 * one JSON object, and unpacks that into a ReadZip in the order of the zip's directory.
 * unzipTestsSound goes by the exit code alone.
 */
#include "zipreading.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace mirvano::test {

namespace {
const char readScript[] = R"(
import json, sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    sound = z.testzip() is None
    z.extractall(sys.argv[2])
    print(json.dumps({"sound": sound, "entries": [
        {"name": i.filename, "method": i.compress_type, "extra": len(i.extra), "size": i.file_size}
        for i in z.infolist()]}))
)";
} // namespace

std::optional<ReadZip> readZip(const QString& zip, const QString& folder)
{
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QLatin1String(readScript), zip, folder});
    // The wait also fails when python3 cannot start or takes over two minutes. An exception in the
    // script ends it with exit code 1, so its output is read only after a full run.
    if (!python.waitForFinished(120000) || python.exitStatus() != QProcess::NormalExit ||
        python.exitCode() != 0)
        return std::nullopt;
    const QJsonObject read = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    ReadZip result;
    result.sound = read.value(QStringLiteral("sound")).toBool();
    for (const QJsonValue& value : read.value(QStringLiteral("entries")).toArray()) {
        const QJsonObject entry = value.toObject();
        result.entries << ReadEntry{entry.value(QStringLiteral("name")).toString(),
                                    entry.value(QStringLiteral("method")).toInt(),
                                    entry.value(QStringLiteral("extra")).toInt(),
                                    qint64(entry.value(QStringLiteral("size")).toDouble())};
    }
    return result;
}

bool unzipTestsSound(const QString& zip)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), zip});
    // unzip exits with 1 for mere warnings, so a zip that draws one counts as unsound too.
    return unzip.waitForFinished(120000) && unzip.exitStatus() == QProcess::NormalExit &&
           unzip.exitCode() == 0;
}

} // namespace mirvano::test
