/*
 * Takes paths apart and puts them together as plain text, without touching the disk. Both
 * separators count when splitting, while a separator that is added or converted is a forward
 * slash.
 */
#include "platform/paths.h"

namespace mirvano {

QString Paths::join(const QString& folder, const QString& name)
{
    // An empty folder gives the bare name, so no leading slash turns it into a path from the root.
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

QString Paths::fileName(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    // A path that ends in a separator gives an empty name.
    return cut < 0 ? path : path.mid(cut + 1);
}

QString Paths::toLocal(const QString& stored)
{
    QString local = stored;
    local.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return local;
}

QString Paths::baseNameWithoutExtension(const QString& path)
{
    const QString name = fileName(path);
    // Counts characters and does not look for a dot: "kopio.crf" gives "kopio", but "a.html" gives
    // "a.".
    return name.size() <= 4 ? QString() : name.left(name.size() - 4);
}

bool Paths::isPlainFileName(const QString& name)
{
    constexpr qsizetype mostBytes = 255;
    // The limit is on bytes, not characters: 128 letters "ä" make 256 bytes and are refused.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QChar(0)) &&
           name.toUtf8().size() <= mostBytes;
}

QString Paths::refusedNameMessage(const QString& typed)
{
    constexpr qsizetype shownAtMost = 60;
    // A text of 61 characters becomes its first 59 and an ellipsis, 60 in all.
    const QString shown = typed.size() <= shownAtMost ? typed : typed.left(shownAtMost - 1) + QChar(0x2026);
    return QStringLiteral("Nimi \"%1\" ei kelpaa. Anna pelkkä tiedoston nimi, jossa ei ole merkkejä / tai \\ "
                          "ja joka ei ole liian pitkä (enintään 255 tavua).")
        .arg(shown);
}

} // namespace mirvano
