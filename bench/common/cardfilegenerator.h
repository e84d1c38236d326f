#pragma once

#include <QList>
#include <QString>

namespace mirvano::bench {

// Card files of any size for the benchmarks: Finnish-like titles and RTF bodies of the size
// real cards have. The same options always give the same cards.
class CardFileGenerator final {
public:
    struct Options {
        int cards = 100;
        int titleChars = 30;  // about this many characters of plain title
        int bodyBytes = 2048; // about this many bytes of RTF body
        quint32 seed = 1;
        // Appended to the title and the body of the cards at these indexes (for search walks).
        QString marker;
        QList<int> markedCards;
    };

    // The plain texts of one card.
    struct Card {
        QString title;
        QString text;
        QString source;
    };

    static Card card(const Options& options, int index);
    // Plain text as RTF of the kind the card boxes store: font and colour tables, \uN? escapes.
    static QByteArray rtfOf(const QString& plain, int halfPoints);

    // A new card file at path (replaced if present): a copy of the empty card file, filled.
    static bool generate(const QString& emptyCardFile, const QString& path, const Options& options,
                         QString* error);
    // A file for these options in the cache folder, generated the first time and reused after.
    // The empty card file and the cache folder are those of the build tree.
    static QString cached(const Options& options, QString* error);
    static QString cacheFolder();
};

} // namespace mirvano::bench
