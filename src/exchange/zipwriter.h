#pragma once

#include "exchange/zipentrydata.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

class QIODevice;

namespace mirvano {

class SpoolFile;

// Writes a zip file front to back into a device that cannot seek: each entry's header, with its
// CRC-32 and sizes, then its bytes, and at the end the central directory. An entry, an offset or
// a count too big for the classic fields takes ZIP64's.
class ZipWriter final {
public:
    // The central directory is kept in a spool file in folder until the end. nullptr and a
    // Finnish reason when none could be made.
    static std::unique_ptr<ZipWriter> create(QIODevice& out, const QString& folder, QString* reason);
    // As create(); a field of zip64From or more takes ZIP64's form (lower than the classic
    // 0xffffffff only to try that form on small files).
    static std::unique_ptr<ZipWriter> create(QIODevice& out, const QString& folder, quint64 zip64From,
                                             QString* reason);
    ~ZipWriter();
    Q_DISABLE_COPY_MOVE(ZipWriter)

    // An entry whose bytes are at hand.
    bool add(const QString& name, QByteArrayView bytes, ZipMethod method);
    // An entry whose bytes were taken (and closed) in data, after head: bytes known only once
    // the rest was taken.
    bool add(const QString& name, ZipEntryData& data, QByteArrayView head = {});
    // The central directory and the end of the file.
    bool finish();

    // Why writing failed, in Finnish; empty while it did not.
    QString failure() const { return m_failure; }

private:
    struct Entry {
        QByteArray name;
        ZipMethod method = ZipMethod::Stored;
        quint32 crc = 0;
        quint64 compressedSize = 0;
        quint64 size = 0;
    };

    ZipWriter(QIODevice& out, std::unique_ptr<SpoolFile> directory, quint64 zip64From);
    bool writeHeader(const Entry& entry);
    bool put(QByteArrayView bytes);
    bool fail(const QString& reason);

    QIODevice& m_out;
    std::unique_ptr<SpoolFile> m_directory;
    quint64 m_zip64From;
    quint64 m_offset = 0;
    quint64 m_entries = 0;
    quint16 m_time = 0;
    quint16 m_date = 0;
    QString m_failure;
};

} // namespace mirvano
