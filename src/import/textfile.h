#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace mirvano {

// A text file another program wrote: UTF-8 (with or without its mark) or, when its bytes are not
// UTF-8, Windows-1252. A file with NUL bytes is no text.
class TextFile final {
public:
    // A single note, page or text file larger than this is refused unread.
    static constexpr qint64 maxBytes = qint64{64} * 1024 * 1024;

    // The file's bytes; nullopt and a Finnish reason when it is no regular file, is larger than
    // limit or cannot be read. Only a regular file is opened, so a device or a pipe never blocks.
    static std::optional<QByteArray> readBytes(const QString& path, qint64 limit, QString* reason);
    // The file's text, decoded as above; nullopt and a Finnish reason also for a binary file.
    static std::optional<QString> read(const QString& path, QString* reason);

    static bool isBinary(QByteArrayView bytes);
    static bool isUtf8(QByteArrayView bytes);
    // Decodes UTF-8 when the bytes are UTF-8, else Windows-1252; a UTF-8 mark is dropped.
    static QString decode(QByteArrayView bytes);
    static QString decodeWindows1252(QByteArrayView bytes);

    static QString binaryReason();
    static QString tooLargeReason(qint64 limit);
};

} // namespace mirvano
