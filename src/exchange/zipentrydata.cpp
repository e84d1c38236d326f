/*
 * Takes the bytes of one zip entry piece by piece, keeping their CRC-32 and count as they come,
 * and leaves them stored or deflated in a spool file. The order is create(), append() as often as
 * needed, then close(); reset() starts another entry on the same spool. The CRC and m_size are of
 * the bytes before packing, while the packed length is the spool's own size.
 */
#include "exchange/zipentrydata.h"

#include "exchange/spoolfile.h"
#include "platform/failure.h"

#include <QByteArray>

#include <limits>

namespace mirvano {

namespace {
constexpr int chunkBytes = 64 * 1024;
// zlib's default memory level; the window is its largest.
constexpr int memoryLevel = 8;
} // namespace

ZipEntryData::ZipEntryData(ZipMethod method, std::unique_ptr<SpoolFile> spool)
    : m_method(method), m_spool(std::move(spool))
{}

ZipEntryData::~ZipEntryData()
{
    // m_streaming tells whether zlib still holds memory for the stream; close() has already freed
    // it for an entry that was ended.
    if (m_streaming)
        deflateEnd(&m_stream);
}

std::unique_ptr<ZipEntryData> ZipEntryData::create(const QString& folder, ZipMethod method, QString* reason)
{
    std::unique_ptr<SpoolFile> spool = SpoolFile::create(folder, reason);
    if (!spool)
        return nullptr;
    std::unique_ptr<ZipEntryData> data(new ZipEntryData(method, std::move(spool)));
    if (!data->reset()) {
        if (reason)
            *reason = data->failure();
        return nullptr;
    }
    return data;
}

bool ZipEntryData::reset()
{
    if (m_streaming) {
        deflateEnd(&m_stream);
        m_streaming = false;
    }
    // With a null buffer crc32() gives the checksum's starting value, from which append() carries
    // on.
    m_crc = crc32(0, nullptr, 0);
    m_size = 0;
    if (!m_spool->clear())
        return false;
    if (m_method == ZipMethod::Deflated) {
        m_stream = z_stream{};
        // A negative window: raw deflate, without zlib's own header and checksum, as zip wants it.
        if (deflateInit2(&m_stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, memoryLevel,
                         Z_DEFAULT_STRATEGY) != Z_OK) {
            m_outOfMemory = true;
            return false;
        }
        m_streaming = true;
    }
    return true;
}

bool ZipEntryData::deflate(QByteArrayView bytes, int flush)
{
    if (!m_streaming)
        return false;
    char out[chunkBytes];
    m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    m_stream.avail_in = uInt(bytes.size());
    // A chunk filled to its end may mean that more output waits, so the loop runs until room is
    // left: 150,000 bytes of output go as 65,536, 65,536 and 18,928. When output ends just at the
    // edge, the extra round may give Z_BUF_ERROR and no bytes, so only Z_STREAM_ERROR counts as a
    // failure.
    do {
        m_stream.next_out = reinterpret_cast<Bytef*>(out);
        m_stream.avail_out = sizeof out;
        const int result = ::deflate(&m_stream, flush);
        if (result == Z_STREAM_ERROR)
            return false;
        if (!m_spool->append(QByteArrayView(out, qsizetype(sizeof out - m_stream.avail_out))))
            return false;
    } while (m_stream.avail_out == 0);
    return true;
}

bool ZipEntryData::append(QByteArrayView bytes)
{
    // zlib counts in unsigned ints; a larger piece goes in parts.
    constexpr qsizetype largest = std::numeric_limits<int>::max();
    // The inner call gets exactly the largest piece, so it does not split again.
    while (bytes.size() > largest) {
        if (!append(bytes.first(largest)))
            return false;
        bytes = bytes.sliced(largest);
    }
    m_crc = crc32(m_crc, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size()));
    m_size += bytes.size();
    return m_method == ZipMethod::Stored ? m_spool->append(bytes) : deflate(bytes, Z_NO_FLUSH);
}

bool ZipEntryData::close()
{
    if (m_method == ZipMethod::Stored)
        return m_spool->error() == 0;
    // Z_FINISH without input writes out what zlib still holds and the last block. After this a
    // deflated entry takes no more bytes until reset().
    const bool ended = deflate({}, Z_FINISH);
    deflateEnd(&m_stream);
    m_streaming = false;
    return ended;
}

QString ZipEntryData::failure() const
{
    if (m_spool->error() != 0)
        return QStringLiteral("Väliaikaiseen tiedostoon ei voitu kirjoittaa. ") +
               Failure::ofErrno(m_spool->error()).text();
    if (m_outOfMemory)
        return Failure{FailureCause::OutOfMemory, {}}.text();
    return QString();
}

} // namespace mirvano
