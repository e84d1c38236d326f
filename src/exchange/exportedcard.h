#pragma once

#include <QByteArray>
#include <QString>

namespace mirvano {

// One card as an export reads it: the three texts as stored (RTF), the picture reference and the
// division code as text.
struct ExportedCard {
    qint64 rowId = 0;
    // Its place among the cards exported, from 1.
    int number = 0;
    QByteArray title;
    QByteArray text;
    QByteArray source;
    QString picture;
    QString division;
};

} // namespace mirvano
