#include "jet/convertedname.h"

#include "platform/systempath.h"

namespace mirvano {

QString ConvertedName::numbered(const QString& jetPath, int number)
{
    const qsizetype slash = jetPath.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = jetPath.lastIndexOf(QLatin1Char('.'));
    // A dot that begins the name (".kortit") or sits in a folder's name is no extension.
    const qsizetype stem = dot > slash + 1 ? dot : jetPath.size();
    const QString suffix =
        number <= 1 ? QStringLiteral(" (muunnettu).crf") : QStringLiteral(" (muunnettu %1).crf").arg(number);
    return jetPath.left(stem) + suffix;
}

QString ConvertedName::firstFree(const QString& jetPath)
{
    for (int number = 1; number <= maxNumber; ++number) {
        QString name = numbered(jetPath, number);
        // A name taken meanwhile is caught again when the finished file takes it without replacing.
        if (!SystemPath::status(name).exists)
            return name;
    }
    return QString();
}

} // namespace mirvano
