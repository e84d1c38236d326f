#pragma once

#include <QByteArrayView>
#include <QString>

#include <memory>

#include <zlib.h>

namespace mirvano {

class SpoolFile;

// How an entry of a zip file holds its bytes.
enum class ZipMethod { Stored = 0, Deflated = 8 };

// The bytes of one entry of a zip file, taken as they come: stored or deflated (raw deflate) into
// a spool file, with their CRC-32 and sizes, so the entry's header can say them before the bytes.
class ZipEntryData final {
public:
    // nullptr and a Finnish reason when no spool file could be made in the folder.
    static std::unique_ptr<ZipEntryData> create(const QString& folder, ZipMethod method, QString* reason);
    ~ZipEntryData();
    Q_DISABLE_COPY_MOVE(ZipEntryData)

    bool append(QByteArrayView bytes);
    // After the last bytes: ends the deflate stream.
    bool close();
    // Empty and open again, for another entry.
    bool reset();

    ZipMethod method() const { return m_method; }
    quint32 crc() const { return m_crc; }
    qint64 size() const { return m_size; }
    SpoolFile& spool() { return *m_spool; }
    // Why the bytes could not be taken, in Finnish; empty while they could.
    QString failure() const;

private:
    ZipEntryData(ZipMethod method, std::unique_ptr<SpoolFile> spool);
    bool deflate(QByteArrayView bytes, int flush);

    ZipMethod m_method;
    std::unique_ptr<SpoolFile> m_spool;
    z_stream m_stream{};
    bool m_streaming = false;
    bool m_outOfMemory = false;
    quint32 m_crc = 0;
    qint64 m_size = 0;
};

} // namespace mirvano
