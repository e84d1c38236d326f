#pragma once

#include <QByteArray>
#include <QString>

namespace mirvano {

// One card as an import hands it to the new card file: the three rich texts as the card file
// keeps them (RTF) and its picture, either a reference as the card file keeps it or the bytes of
// a PNG picture the new card file keeps in a folder beside it; both empty for none.
struct ImportedCard {
    QByteArray title;
    QByteArray text;
    QByteArray source;
    QString picture;
    QByteArray pictureData;
};

} // namespace mirvano
