#include "cards/recoveryfile.h"

#include "platform/failure.h"
#include "platform/systempath.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cerrno>

namespace mirvano {

namespace {
const QByteArray magic = QByteArrayLiteral("MIRVANO-PALAUTUS");
const QByteArray hashPrefix = QByteArrayLiteral("sha256:");
// Far more than any card holds; a bigger file is not one of ours.
constexpr qint64 largestFile = qint64(256) * 1024 * 1024;

const QString pathKey = QStringLiteral("kortisto");
const QString rowIdKey = QStringLiteral("kortti");
struct FieldKey {
    const char* key;
    QString CardFields::*field;
};
constexpr FieldKey fieldKeys[] = {
    {"otsikko", &CardFields::title}, {"teksti", &CardFields::text},     {"lahde", &CardFields::source},
    {"kuva", &CardFields::picture},  {"jaotus", &CardFields::division},
};

QByteArray hashOf(const QByteArray& payload)
{
    return QCryptographicHash::hash(payload, QCryptographicHash::Sha256).toHex();
}

std::optional<QString> textOf(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return std::nullopt;
    const QByteArray bytes = value.toString().toLatin1();
    auto decoded = QByteArray::fromBase64Encoding(bytes, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return QString::fromUtf8(*decoded);
}

std::optional<KeptCard> refuse(QString* problem, const QString& why)
{
    if (problem)
        *problem = why;
    return std::nullopt;
}
} // namespace

QByteArray RecoveryFile::encode(const KeptCard& card)
{
    QJsonObject object;
    object.insert(pathKey, QString::fromLatin1(card.cardFilePath.toUtf8().toBase64()));
    object.insert(rowIdKey, QString::number(card.rowId));
    for (const FieldKey& key : fieldKeys)
        object.insert(QLatin1String(key.key),
                      QString::fromLatin1((card.fields.*key.field).toUtf8().toBase64()));
    const QByteArray payload = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return magic + ' ' + QByteArray::number(version) + '\n' + hashPrefix + hashOf(payload) + '\n' + payload;
}

std::optional<KeptCard> RecoveryFile::decode(const QByteArray& bytes, QString* problem)
{
    const qsizetype firstEnd = bytes.indexOf('\n');
    const qsizetype secondEnd = firstEnd < 0 ? -1 : bytes.indexOf('\n', firstEnd + 1);
    if (secondEnd < 0 || !bytes.startsWith(magic + ' '))
        return refuse(problem, QStringLiteral("Tiedosto ei ole Mirvanon palautustiedosto."));
    bool numeric = false;
    const int fileVersion = bytes.mid(magic.size() + 1, firstEnd - magic.size() - 1).toInt(&numeric);
    if (!numeric || fileVersion != version)
        return refuse(problem, QStringLiteral("Palautustiedosto on Mirvanon toisesta versiosta."));
    const QByteArray hashLine = bytes.mid(firstEnd + 1, secondEnd - firstEnd - 1);
    const QByteArray payload = bytes.mid(secondEnd + 1);
    if (!hashLine.startsWith(hashPrefix) || hashLine.mid(hashPrefix.size()) != hashOf(payload))
        return refuse(problem, QStringLiteral("Palautustiedosto on vahingoittunut tai vajaa."));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(payload, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return refuse(problem, QStringLiteral("Palautustiedosto on vahingoittunut tai vajaa."));
    const QJsonObject object = document.object();
    KeptCard card;
    const std::optional<QString> path = textOf(object, pathKey);
    bool rowIdRead = false;
    card.rowId = object.value(rowIdKey).toString().toLongLong(&rowIdRead);
    if (!path || !rowIdRead || card.rowId < 0)
        return refuse(problem, QStringLiteral("Palautustiedosto on vahingoittunut tai vajaa."));
    card.cardFilePath = *path;
    for (const FieldKey& key : fieldKeys) {
        const std::optional<QString> text = textOf(object, QLatin1String(key.key));
        if (!text)
            return refuse(problem, QStringLiteral("Palautustiedosto on vahingoittunut tai vajaa."));
        card.fields.*key.field = *text;
    }
    return card;
}

bool RecoveryFile::write(const QString& path, const QByteArray& bytes, QString* error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes a temporary file beside the target, flushes it to the disk and renames it.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = Failure::ofErrno(errno).text();
        return false;
    }
    return true;
}

std::optional<KeptCard> RecoveryFile::read(const QString& path, QString* problem)
{
    // A FIFO would block the start until something wrote to it; a device might never end.
    const SystemPath::Status status = SystemPath::status(path);
    if (status.exists && !status.isRegularFile)
        return refuse(problem, QStringLiteral("Tiedosto ei ole Mirvanon palautustiedosto."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(problem, QStringLiteral("Palautustiedostoa ei voitu lukea."));
    if (file.size() > largestFile)
        return refuse(problem, QStringLiteral("Tiedosto ei ole Mirvanon palautustiedosto."));
    return decode(file.readAll(), problem);
}

} // namespace mirvano
