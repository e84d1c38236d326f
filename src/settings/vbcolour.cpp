/*
 * Converts between colours and their stored decimal text. A value with the high bit set is looked
 * up in the application palette, so the same text can give another colour under another theme;
 * other values carry their colour themselves.
 */
#include "settings/vbcolour.h"

#include <QGuiApplication>
#include <QPalette>

namespace mirvano {

namespace {
std::optional<QColor> systemColour(quint32 index)
{
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 5: // window background
        return palette.color(QPalette::Base);
    case 8:  // window text
    case 18: // button text
        return palette.color(QPalette::Text);
    case 15: // button face
        return palette.color(QPalette::Button);
    default:
        return std::nullopt;
    }
}
} // namespace

std::optional<QColor> VbColour::parse(const QString& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok || value < 0 || value > 0xFFFFFFFFLL)
        return std::nullopt;
    const auto bits = quint32(value);
    // 2147483653 is 0x80000005: the high bit is set and the low byte 5 picks the palette's Base
    // colour.
    if (bits & 0x80000000u)
        return systemColour(bits & 0xFFu);
    // "16711680" is 0xFF0000, which gives pure blue, and "255" gives pure red.
    return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

QString VbColour::format(const QColor& colour)
{
    const quint32 value =
        quint32(colour.red()) | (quint32(colour.green()) << 8) | (quint32(colour.blue()) << 16);
    return QString::number(value);
}

} // namespace mirvano
