/*
 * Writes a zip file front to back: add() puts an entry's local header and bytes into the device,
 * while the matching central header goes to a spool file. finish() copies that spool after the
 * last entry and ends the file with the end records. m_offset counts the bytes written to the
 * device, and the places recorded in the directory come from it, so whatever writes to m_out must
 * also advance it. finish() belongs after the last add(), and once either returns false the output
 * is not a whole zip file.
 */
#include "exchange/zipwriter.h"

#include "exchange/spoolfile.h"
#include "platform/failure.h"

#include <QDateTime>
#include <QIODevice>

#include <limits>
#include <optional>

namespace mirvano {

namespace {
constexpr quint32 localHeaderSignature = 0x04034b50;
constexpr quint32 centralHeaderSignature = 0x02014b50;
constexpr quint32 zip64EndSignature = 0x06064b50;
constexpr quint32 zip64LocatorSignature = 0x07064b50;
constexpr quint32 endSignature = 0x06054b50;
constexpr quint16 zip64ExtraTag = 0x0001;
constexpr quint16 classicVersion = 20;
constexpr quint16 zip64Version = 45;
// Made on Unix (3), by the version the entry needs.
constexpr quint16 madeOnUnix = 3 << 8;
constexpr quint16 utf8NamesFlag = 1 << 11;
// A file, rw-r--r--, in the high half of the external attributes.
constexpr quint32 fileAttributes = 0100644U << 16;
// The classic end record has 16 bits for the count, and 0xffff itself is the mark that sends a
// reader to ZIP64, so that form begins at 65,535 entries, not above them.
constexpr quint64 classicMaxEntries = 0xffff;
// All ones in a 32-bit field say that the real value is in a ZIP64 field. u64() uses the same
// number as the mask for its lower half.
constexpr quint32 saturated = 0xffffffff;
constexpr int deflateChunk = 64 * 1024;
// zlib's default memory level.
constexpr int memoryLevel = 8;

// Little-endian fields, as zip wants them.
class Fields final {
public:
    Fields& u16(quint16 value)
    {
        m_bytes.append(char(value & 0xff)).append(char(value >> 8));
        return *this;
    }
    // The lower half goes first, as the lower byte does in u16(): 0x04034b50 becomes the bytes 50
    // 4b 03 04.
    Fields& u32(quint32 value) { return u16(quint16(value & 0xffff)).u16(quint16(value >> 16)); }
    Fields& u64(quint64 value) { return u32(quint32(value & saturated)).u32(quint32(value >> 32)); }
    Fields& bytes(QByteArrayView bytes)
    {
        m_bytes.append(bytes);
        return *this;
    }
    const QByteArray& data() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// The value for a classic 32-bit field, or the mark when ZIP64 carries it. The cast drops the
// higher bits, so zip64 must be true for a value of 0xffffffff or more; a ZipWriter made with a
// greater zip64From would break this.
quint32 classic(quint64 value, bool zip64)
{
    return zip64 ? saturated : quint32(value);
}

bool isAscii(QByteArrayView name)
{
    for (const char c : name) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// Raw deflate in memory; a sync flush leaves the stream open for blocks that follow.
std::optional<QByteArray> deflated(QByteArrayView bytes, int flush)
{
    z_stream stream{};
    // The size is tested first, so for too large an input no stream is opened and this return has
    // nothing to free. The bytes go to zlib in one piece here, unlike in ZipEntryData::append().
    if (bytes.size() > std::numeric_limits<int>::max() ||
        deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, memoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    QByteArray out;
    char chunk[deflateChunk];
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = uInt(bytes.size());
    bool sound = true;
    // Room left in the chunk means that zlib has taken all the input and finished the flush; a
    // full chunk asks for another round.
    do {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        sound = ::deflate(&stream, flush) != Z_STREAM_ERROR;
        out.append(chunk, qsizetype(sizeof chunk - stream.avail_out));
    } while (sound && stream.avail_out == 0);
    // Needed after a sync flush too: it frees zlib's memory, and the blocks already in out stay as
    // they are.
    deflateEnd(&stream);
    return sound ? std::optional<QByteArray>(out) : std::nullopt;
}

quint32 crcOf(QByteArrayView bytes)
{
    return crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size()));
}

QString cannotWrite()
{
    return QStringLiteral("Tiedostoa ei voitu kirjoittaa.");
}
} // namespace

ZipWriter::ZipWriter(QIODevice& out, std::unique_ptr<SpoolFile> directory, quint64 zip64From)
    : m_out(out), m_directory(std::move(directory)), m_zip64From(zip64From)
{
    // MS-DOS time, which zip keeps, in two-second steps from 1980.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    // Seven bits of years from 1980, four of month and five of day: 15 March 2024 is 44, 3 and 15,
    // which make 22639. A clock set before 1980 gives the year 1980. The time is taken once, so
    // the writer's entries all carry the same one.
    m_date = quint16(((std::max(date.year(), 1980) - 1980) << 9) | (date.month() << 5) | date.day());
    m_time = quint16((time.hour() << 11) | (time.minute() << 5) | (time.second() / 2));
}

ZipWriter::~ZipWriter() = default;

std::unique_ptr<ZipWriter> ZipWriter::create(QIODevice& out, const QString& folder, QString* reason)
{
    return create(out, folder, saturated, reason);
}

std::unique_ptr<ZipWriter> ZipWriter::create(QIODevice& out, const QString& folder, quint64 zip64From,
                                             QString* reason)
{
    std::unique_ptr<SpoolFile> directory = SpoolFile::create(folder, reason);
    if (!directory)
        return nullptr;
    return std::unique_ptr<ZipWriter>(new ZipWriter(out, std::move(directory), zip64From));
}

// Keeps the first reason, so a later failure that follows from it does not hide it. The result is
// false, so that a caller can return it directly.
bool ZipWriter::fail(const QString& reason)
{
    if (m_failure.isEmpty())
        m_failure = reason;
    return false;
}

// A short write is a failure as well, and m_offset moves only when the whole piece was taken.
bool ZipWriter::put(QByteArrayView bytes)
{
    if (m_out.write(bytes.data(), bytes.size()) != bytes.size())
        return fail(cannotWrite());
    m_offset += quint64(bytes.size());
    return true;
}

// Builds both headers of an entry and writes the local one; the entry's bytes must follow at once.
// m_offset is read before put() advances it, so it is the place of the local header's first byte,
// which the central header records.
bool ZipWriter::writeHeader(const Entry& entry)
{
    // One large size moves both into ZIP64's form: an entry of 5,000,000,000 bytes packed into
    // 1,000,000 has the mark in both classic fields and both numbers in the extra field.
    const bool zip64Sizes = entry.size >= m_zip64From || entry.compressedSize >= m_zip64From;
    // The local header has no field for its own offset, so a large offset alone changes only the
    // central header.
    const bool zip64Offset = m_offset >= m_zip64From;
    const quint16 flags = isAscii(entry.name) ? 0 : utf8NamesFlag;

    // What both headers say of the entry, from its flags to its name's length.
    const auto describe = [&](Fields& fields) {
        fields.u16(flags)
            .u16(quint16(entry.method))
            .u16(m_time)
            .u16(m_date)
            .u32(entry.crc)
            .u32(classic(entry.compressedSize, zip64Sizes))
            .u32(classic(entry.size, zip64Sizes))
            .u16(quint16(entry.name.size()));
    };
    Fields local;
    local.u32(localHeaderSignature).u16(zip64Sizes ? zip64Version : classicVersion);
    describe(local);
    // The extra field takes 20 bytes: two for the tag, two for the length and eight for each size.
    // The length written inside it, 16, leaves out the first four.
    local.u16(zip64Sizes ? 20 : 0).bytes(entry.name);
    if (zip64Sizes)
        local.u16(zip64ExtraTag).u16(16).u64(entry.size).u64(entry.compressedSize);

    // The central directory's copy names only the fields that overflow, in zip's order.
    Fields extra;
    if (zip64Sizes)
        extra.u64(entry.size).u64(entry.compressedSize);
    if (zip64Offset)
        extra.u64(m_offset);
    const bool zip64 = zip64Sizes || zip64Offset;
    Fields central;
    central.u32(centralHeaderSignature)
        .u16(madeOnUnix | (zip64 ? zip64Version : classicVersion))
        .u16(zip64 ? zip64Version : classicVersion);
    describe(central);
    // The extra data is 8 bytes for the offset alone, 16 for the sizes or 24 for all three; with
    // the tag and length that makes 12, 20 or 28.
    central.u16(zip64 ? quint16(extra.data().size() + 4) : 0)
        .u16(0) // comment
        .u16(0) // disk
        .u16(0) // internal attributes
        .u32(fileAttributes)
        .u32(classic(m_offset, zip64Offset))
        .bytes(entry.name);
    if (zip64)
        central.u16(zip64ExtraTag).u16(quint16(extra.data().size())).bytes(extra.data());

    if (!m_directory->append(central.data()))
        return fail(QStringLiteral("Väliaikaiseen tiedostoon ei voitu kirjoittaa. ") +
                    Failure::ofErrno(m_directory->error()).text());
    ++m_entries;
    return put(local.data());
}

bool ZipWriter::add(const QString& name, QByteArrayView bytes, ZipMethod method)
{
    std::optional<QByteArray> packed;
    if (method == ZipMethod::Deflated) {
        packed = deflated(bytes, Z_FINISH);
        if (!packed)
            return fail(Failure{FailureCause::OutOfMemory, {}}.text());
    }
    // A view only, into packed or into the caller's bytes, so packed must live until put() has
    // written it.
    const QByteArrayView stored = packed ? QByteArrayView(*packed) : bytes;
    const Entry entry{name.toUtf8(), method, crcOf(bytes), quint64(stored.size()), quint64(bytes.size())};
    return writeHeader(entry) && put(stored);
}

bool ZipWriter::add(const QString& name, ZipEntryData& data, QByteArrayView head)
{
    std::optional<QByteArray> packedHead;
    if (!head.isEmpty() && data.method() == ZipMethod::Deflated) {
        // Deflate blocks chain: the head's, flushed to a byte's edge without ending the stream,
        // followed by those of the bytes taken, make one stream.
        packedHead = deflated(head, Z_SYNC_FLUSH);
        if (!packedHead)
            return fail(Failure{FailureCause::OutOfMemory, {}}.text());
    }
    const QByteArrayView storedHead = packedHead ? QByteArrayView(*packedHead) : head;
    // Joins the two checksums without reading the spooled bytes again, for which it needs their
    // length before packing. An empty head has the checksum 0, and the result is then that of data
    // alone.
    const quint32 crc = crc32_combine(crcOf(head), data.crc(), z_off_t(data.size()));
    // A head of 100 bytes packed into 80, before 1,000 bytes packed into 300, gives the sizes 380
    // and 1,100. The data must be closed by now, or the end of its deflate stream would be missing
    // from the spool and from the size.
    const Entry entry{name.toUtf8(), data.method(), crc, quint64(storedHead.size() + data.spool().size()),
                      quint64(head.size() + data.size())};
    if (!writeHeader(entry) || !put(storedHead))
        return false;
    // copyTo() fails for the spool or for the device; an error of 0 in the spool means that it was
    // the device.
    if (!data.spool().copyTo(m_out))
        return fail(data.spool().error() != 0 ? data.failure() : cannotWrite());
    // copyTo() writes to the device past put(), so the offset is advanced here; without it the
    // next entry's place in the directory would be wrong.
    m_offset += quint64(data.spool().size());
    return true;
}

bool ZipWriter::finish()
{
    // Taken before the copy: the directory begins where the last entry ends.
    const quint64 directoryOffset = m_offset;
    const quint64 directorySize = quint64(m_directory->size());
    if (!m_directory->copyTo(m_out))
        return fail(m_directory->error() != 0 ? QStringLiteral("Väliaikaisesta tiedostosta ei voitu lukea.")
                                              : cannotWrite());
    m_offset += directorySize;
    // One value over its limit is enough for the ZIP64 records, and the classic size and offset
    // then both carry the mark. With 70,000 entries in a small file the classic record says 0xffff
    // entries and 0xffffffff for both.
    const bool zip64 =
        m_entries >= classicMaxEntries || directorySize >= m_zip64From || directoryOffset >= m_zip64From;
    Fields end;
    if (zip64) {
        // The record's own place, which the locator below gives. Readers find the locator right
        // before the classic end record, so the three must stay in this order.
        const quint64 zip64EndOffset = m_offset;
        end.u32(zip64EndSignature)
            .u64(44) // the size of what follows in this record
            .u16(madeOnUnix | zip64Version)
            .u16(zip64Version)
            .u32(0) // this disk
            .u32(0) // the directory's disk
            .u64(m_entries)
            .u64(m_entries)
            .u64(directorySize)
            .u64(directoryOffset);
        // The last number is the count of disks, one for a file that is not split.
        end.u32(zip64LocatorSignature).u32(0).u64(zip64EndOffset).u32(1);
    }
    const quint16 entries = m_entries >= classicMaxEntries ? quint16(classicMaxEntries) : quint16(m_entries);
    end.u32(endSignature)
        .u16(0)
        .u16(0)
        .u16(entries)
        .u16(entries)
        .u32(classic(directorySize, zip64))
        .u32(classic(directoryOffset, zip64))
        .u16(0); // comment
    return put(end.data());
}

} // namespace mirvano
