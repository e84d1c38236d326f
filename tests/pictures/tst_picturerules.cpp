/*
 * Checks the picture rules without the program's windows: how a reference becomes a path, which
 * files load, how a picture is attached or offered for removal, and where it stands on the card.
 * Each test gets a fresh temporary folder with a program folder and a second folder beside it;
 * init() points the static ProgramFolder at the first and cleanup() resets it. The picture folder
 * is not made by init(), and some tests depend on its being missing. Attaching asks its questions
 * through ScriptedQuestions, whose record shows what was asked and in which order.
 */
#include "pictures/divisionlayout.h"
#include "pictures/pictureattachment.h"
#include "pictures/picturefile.h"
#include "pictures/picturepath.h"
#include "pictures/pictureremoval.h"
#include "pictures/picturewindowgeometry.h"
#include "platform/programfolder.h"
#include "testmain.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace mirvano;

namespace {
// Returns the path, or a null string when saving fails, for instance because the folder is not
// there. One colour fills the picture, so that colourOf() can tell from a single pixel which file
// a copy came from.
QString writeBmp(const QString& path, QSize size, Qt::GlobalColor colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture.save(path, "BMP") ? path : QString();
}

// WriteOnly empties a file that is already there. A short write counts as a failure and gives a
// null string, as a failed open does.
QString writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

// A bitmap header that claims a picture of the given size, with no pixels behind it.
QByteArray bmpHeaderClaiming(qint32 width, qint32 height)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // BMP stores its numbers low byte first, while QDataStream writes the high byte first unless
    // told otherwise.
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    // The file header takes 2 + 4 + 4 + 4 = 14 bytes and the info header 40, so the pixels are
    // said to begin at 54. With the 16 filler bytes at the end the stated size is 70, the true
    // length.
    out << quint32(54 + 16) << quint32(0) << quint32(54);
    // Width and height are signed and go in as given, so a caller can claim 200000 x 200000 or a
    // width of -5.
    out << quint32(40) << width << height << quint16(1) << quint16(24) << quint32(0) << quint32(0)
        << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
    out.writeRawData("0123456789abcdef", 16);
    return bytes;
}

// Builds one chunk: the length of the data alone, the type, the data and the checksum. PNG wants
// the high byte first, which is QDataStream's default, so no byte order is set. The type has to be
// four letters.
QByteArray pngChunk(const char* type, const QByteArray& data)
{
    QByteArray chunk;
    QDataStream out(&chunk, QIODevice::WriteOnly);
    out << quint32(data.size());
    const QByteArray typed = QByteArray(type) + data;
    // Written raw, because << on a QByteArray would put its length in front a second time.
    out.writeRawData(typed.constData(), int(typed.size()));
    // CRC-32 of the type and the data, as PNG states it.
    quint32 crc = 0xffffffffU;
    for (const char byte : typed) {
        // Without the cast, a byte of 0x80 or more would be sign-extended where char is signed and
        // would disturb the upper bits of crc.
        crc ^= quint8(byte);
        // One bit at a time: 0U - (crc & 1U) is all ones when the low bit is set and zero when it
        // is not, so the polynomial is mixed in for set bits only.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320U & (0U - (crc & 1U)));
    }
    // The checksum has to be right, or a reader could refuse the file as damaged and the rule
    // about size would go untested.
    out << (crc ^ 0xffffffffU);
    return chunk;
}

// A PNG of a few hundred bytes whose header states a black-and-white picture of this size: read
// whole, it would take width x height x 4 bytes of memory.
QByteArray pngHeaderClaiming(quint32 width, quint32 height)
{
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    // One bit a pixel, greyscale and not interlaced; with the two sizes the header is 4 + 4 + 5 =
    // 13 bytes. At a width of 30000 a row takes 3750 bytes of pixels and one filter byte.
    out << width << height << quint8(1) << quint8(0) << quint8(0) << quint8(0) << quint8(0);
    // The first rows' worth of zeros, compressed (qCompress puts the length before the zlib stream).
    const QByteArray rows = qCompress(QByteArray(64 * 1024, '\0')).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", rows) +
           pngChunk("IEND", {});
}

// A file that cannot be read gives an invalid colour, which equals none of the expected ones, so a
// missing copy fails the comparison.
QColor colourOf(const QString& path)
{
    return QImage(path).pixelColor(0, 0);
}

// Answers the attaching questions from a script and records what was asked.
class ScriptedQuestions final : public AttachQuestions {
public:
    // Taken from the front, one for each question. An empty list answers Cancel, which is how the
    // cancel row of attaching() is played.
    QList<Replace> replaceAnswers;
    // A null text cancels.
    QStringList names;
    // One entry for each call, in call order, worded as attaching_data() spells them out.
    QStringList asked;

    Replace askReplace() override
    {
        asked << QStringLiteral("replace");
        return replaceAnswers.isEmpty() ? Replace::Cancel : replaceAnswers.takeFirst();
    }
    std::optional<QString> askNewName(const QString& ending) override
    {
        asked << QStringLiteral("name ") + ending;
        // isNull(), not isEmpty(): an empty but non-null text is handed on as a typed name. A list
        // that has run out cancels too, so a caller that asks until it gets a usable name comes to
        // an end.
        if (names.isEmpty() || names.constFirst().isNull()) {
            // A scripted cancel is used up here; when the list has run out there is nothing to
            // remove.
            if (!names.isEmpty())
                names.removeFirst();
            return std::nullopt;
        }
        return names.takeFirst();
    }
    void refuseName(const QString& typed) override { asked << QStringLiteral("refused ") + typed; }
    void reportUnreadable(const QString& path) override { asked << QStringLiteral("unreadable ") + path; }
    void reportCopyFailed(const QString& target) override
    {
        asked << QStringLiteral("copy failed ") + target;
    }
};
} // namespace

// Works on real files, since links, FIFOs and failing copies are part of the rules.
class TestPictureRules : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // The folder that ProgramFolder is set to, and the one that references to the picture folder
    // are resolved against.
    QString program;
    // Only a path until a test, or the attaching itself, makes the folder.
    QString pictures;
    // Stands for a place outside the program, where pictures to attach come from.
    QString elsewhere;

    // Makes the folder if needed, since init() leaves the picture folder out. Returns the path of
    // an 8 x 4 picture, or a null string if it could not be written.
    QString pictureIn(const QString& folder, const QString& name, Qt::GlobalColor colour = Qt::blue)
    {
        QDir().mkpath(folder);
        return writeBmp(folder + QLatin1Char('/') + name, QSize(8, 4), colour);
    }
    // Files under the temporary folder outside the picture folder.
    QStringList filesOutsidePictureFolder() const
    {
        QStringList found;
        // Each folder is listed one level deep, so a copy that lands beside the picture folder is
        // seen, while the picture folder's own files are left out. Names are listed, not contents.
        for (const QString& folder : {dir->path(), program, elsewhere})
            found << QDir(folder).entryList(QDir::Files);
        return found;
    }

private Q_SLOTS:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        program = dir->filePath(QStringLiteral("ohjelma"));
        pictures = program + QStringLiteral("/kuvat");
        elsewhere = dir->filePath(QStringLiteral("muualla"));
        QDir().mkpath(program);
        QDir().mkpath(elsewhere);
        ProgramFolder::setPath(program);
    }
    void cleanup()
    {
        // Reset before the folder is deleted, so the static path does not outlive what it points
        // to.
        ProgramFolder::setPath(QString());
        dir.reset();
    }

    void referencesStayInTheFolderTheyName_data()
    {
        // An expectation that starts with = is taken as it stands, without the program folder in
        // front.
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("resolved"); // relative to the program folder; "" names no file
        QTest::addColumn<QString>("resolvedExact");
        QTest::newRow("picture folder") << "kuvat\\talo.bmp"
                                        << "kuvat/talo.bmp"
                                        << "kuvat/talo.bmp";
        // Here the two functions part: resolve() takes Kuvat for the picture folder, while
        // resolveExact() does not and only turns the backslash, leaving Kuvat/talo.bmp relative.
        QTest::newRow("capital Kuvat is the picture folder") << "Kuvat\\talo.bmp"
                                                             << "kuvat/talo.bmp"
                                                             << "=Kuvat/talo.bmp";
        // Judged by where the path ends and not by its first word: it begins with kuvat, but the
        // two steps up lead out of the program folder.
        QTest::newRow("climbs out of kuvat") << "kuvat\\..\\..\\x.png"
                                             << ""
                                             << "";
        QTest::newRow("climbs to the program folder") << "kuvat\\..\\kort.dat"
                                                      << ""
                                                      << "";
        // A step up is accepted while the result stays in kuvat, and the path comes back with the
        // detour through ali worked out.
        QTest::newRow("down and up stays inside") << "kuvat\\ali\\..\\talo.bmp"
                                                  << "kuvat/talo.bmp"
                                                  << "kuvat/talo.bmp";
        // A reference has to name a file, so the bare folder gives none.
        QTest::newRow("the folder itself") << "kuvat\\"
                                           << ""
                                           << "";
        QTest::newRow("slashes") << "kuvat/../../x.png"
                                 << ""
                                 << "";
        // A full path belongs to a picture that was attached in place, so it is not held to the
        // picture folder.
        QTest::newRow("full path kept") << "/muu/talo.bmp"
                                        << "=/muu/talo.bmp"
                                        << "=/muu/talo.bmp";
    }

    void referencesStayInTheFolderTheyName()
    {
        QFETCH(QString, reference);
        QFETCH(QString, resolved);
        QFETCH(QString, resolvedExact);
        const auto expected = [this](const QString& wanted) {
            if (wanted.isEmpty())
                return QString();
            // For example =/muu/talo.bmp gives /muu/talo.bmp, while kuvat/talo.bmp gets the
            // program folder and a slash in front.
            return wanted.startsWith('=') ? wanted.mid(1) : program + QLatin1Char('/') + wanted;
        };
        QCOMPARE(PicturePath::resolve(reference), expected(resolved));
        QCOMPARE(PicturePath::resolveExact(reference), expected(resolvedExact));
        // resolve() and namesFile() have to agree on what a reference without a file looks like.
        QVERIFY(!PicturePath::namesFile(PicturePath::resolve(QStringLiteral("kuvat\\..\\kort.dat"))));
    }

    void pictureFilesAreReadSafely_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("readable");
        QTest::newRow("bitmap") << "bitmap" << true;
        QTest::newRow("not a picture") << "text" << false;
        QTest::newRow("truncated bitmap") << "truncated" << false;
        QTest::newRow("header claims a huge picture") << "huge" << false;
        QTest::newRow("header claims a negative size") << "negative" << false;
        QTest::newRow("PNG of a few bytes claiming 30,000 x 30,000") << "png bomb" << false;
        QTest::newRow("PNG under a bitmap's name") << "png" << true;
        QTest::newRow("folder") << "folder" << false;
        QTest::newRow("missing") << "missing" << false;
        QTest::newRow("a FIFO, whose read would never end") << "fifo" << false;
        QTest::newRow("a device without end") << "device" << false;
        QTest::newRow("a small bitmap followed by 200 MB") << "200 MB" << true;
        QTest::newRow("a PNG cut in half") << "truncated png" << false;
        QTest::newRow("a JPEG's header, then noise") << "jpeg noise" << false;
    }

    void pictureFilesAreReadSafely()
    {
        QFETCH(QString, kind);
        QFETCH(bool, readable);
        // The name ends in .bmp whatever is written under it, so the loader has to go by the
        // content. The missing kind matches no branch below and leaves no file at this path.
        QString path = elsewhere + QStringLiteral("/kuva.bmp");
        if (kind == "bitmap") {
            writeBmp(path, QSize(12, 5), Qt::red);
        } else if (kind == "text") {
            writeBytes(path, "ei ole kuva");
        } else if (kind == "truncated") {
            writeBmp(path, QSize(40, 40), Qt::red);
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // The headers take 54 bytes, so a cut at 30 leaves even the description of the picture
            // incomplete.
            QVERIFY(file.resize(30));
        } else if (kind == "huge") {
            writeBytes(path, bmpHeaderClaiming(200000, 200000));
        } else if (kind == "negative") {
            // Neither side is usable: the width is negative and the height zero.
            writeBytes(path, bmpHeaderClaiming(-5, 0));
        } else if (kind == "png bomb") {
            // Little on disk, but 30000 x 30000 x 4 is 3.6 billion bytes in memory, so the refusal
            // has to come from the stated size, before the pixels are decoded.
            writeBytes(path, pngHeaderClaiming(30000, 30000));
            // A picture as far as its reader knows, refused for its size alone.
            QCOMPARE(QImageReader(path).size(), QSize(30000, 30000));
        } else if (kind == "png") {
            QImage small(12, 5, QImage::Format_RGB32);
            small.fill(Qt::blue);
            QVERIFY(small.save(path, "PNG"));
        } else if (kind == "folder") {
            path = pictures;
            QDir().mkpath(path);
        } else if (kind == "fifo") {
            // A plain open of a FIFO for reading waits for a writer, and none comes here. load()
            // has to turn the file down without such a wait, or the test would hang.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == "device") {
            // Gives zeros for as long as it is read, so reading to the end would never finish.
            path = QStringLiteral("/dev/zero");
        } else if (kind == "200 MB") {
            writeBmp(path, QSize(12, 5), Qt::red);
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Lengthens the file with zeros after the bitmap. The picture itself is whole, so a
            // great length alone is no reason to refuse it.
            QVERIFY(file.resize(qint64{200} * 1024 * 1024));
        } else if (kind == "truncated png") {
            QImage noise(300, 300, QImage::Format_RGB32);
            // Varied pixels compress badly, so half of the file ends well inside the picture data
            // and not in some closing chunk.
            for (int y = 0; y < noise.height(); ++y)
                for (int x = 0; x < noise.width(); ++x)
                    noise.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x * y) % 256));
            QVERIFY(noise.save(path, "PNG"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.resize(file.size() / 2));
        } else if (kind == "jpeg noise") {
            QByteArray bytes("\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00");
            // A fixed sequence, the same on each run. Its values go from 0 to 250 and so are never
            // 0xff, the byte that begins a JPEG marker.
            for (int i = 0; i < 4096; ++i)
                bytes += char((i * 7919) % 251);
            writeBytes(path, bytes);
        }
        const QImage picture = PictureFile::load(path);
        // A refused file comes back as a null image, so one comparison covers both outcomes. The
        // readable kinds are all written as 12 x 5.
        QCOMPARE(!picture.isNull(), readable);
        if (readable)
            QCOMPARE(picture.size(), QSize(12, 5));
    }

    void attaching_data()
    {
        QTest::addColumn<bool>("copy");
        QTest::addColumn<QString>("source"); // "elsewhere" or "in folder"
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<QString>("replace"); // "yes", "no", "cancel" or "" (not asked)
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("reference"); // "@full" for the source's full path
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QString>("copiedAs"); // the file that now holds the source's picture

        const QStringList none;
        // The picture folder does not exist in this row, so attaching has to make it.
        QTest::newRow("copy into a missing picture folder")
            << true << "elsewhere" << false << "" << none << true << "kuvat\\talo.bmp" << none << "talo.bmp";
        // With copying off, the card refers to the picture where it is, by its full path. A file
        // of the same name in the picture folder then raises no question, as the next row shows.
        QTest::newRow("copy off refers in place")
            << false << "elsewhere" << false << "" << none << true << "@full" << none << "";
        QTest::newRow("copy off with a file of that name in the folder")
            << false << "elsewhere" << true << "" << none << true << "@full" << none << "";
        // Source and target are the same file: nothing is asked, and the card gets the short
        // reference.
        QTest::newRow("source already in the picture folder")
            << true << "in folder" << true << "" << none << true << "kuvat\\talo.bmp" << none << "talo.bmp";
        QTest::newRow("replace yes") << true << "elsewhere" << true << "yes" << none << true
                                     << "kuvat\\talo.bmp" << QStringList{"replace"} << "talo.bmp";
        QTest::newRow("replace cancel")
            << true << "elsewhere" << true << "cancel" << none << false << "" << QStringList{"replace"} << "";
        QTest::newRow("new name talo2")
            << true << "elsewhere" << true << "no" << QStringList{"talo2"} << true << "kuvat\\talo2.bmp"
            << QStringList{"replace", "name .bmp"} << "talo2.bmp";
        QTest::newRow("new name talo2.bmp")
            << true << "elsewhere" << true << "no" << QStringList{"talo2.bmp"} << true << "kuvat\\talo2.bmp"
            << QStringList{"replace", "name .bmp"} << "talo2.bmp";
        // The typed ending is matched without regard to case and kept as typed, so no second .bmp
        // is added.
        QTest::newRow("new name in capitals")
            << true << "elsewhere" << true << "no" << QStringList{"TALO3.BMP"} << true << "kuvat\\TALO3.BMP"
            << QStringList{"replace", "name .bmp"} << "TALO3.BMP";
        QTest::newRow("new name cancelled") << true << "elsewhere" << true << "no" << QStringList{QString()}
                                            << false << "" << QStringList{"replace", "name .bmp"} << "";
        // An empty name counts as giving up: it is neither refused nor asked for again.
        QTest::newRow("new name empty") << true << "elsewhere" << true << "no" << QStringList{""} << false
                                        << "" << QStringList{"replace", "name .bmp"} << "";
        // Four names that are no plain file names are refused, each followed by a new question,
        // and the fifth is taken. That makes one replace entry, five name entries and four refused
        // ones.
        QTest::newRow("paths refused and asked again")
            << true << "elsewhere" << true << "no"
            << QStringList{"../talo2", "ali/talo2", "..\\..\\talo2", "..", "hyvä"} << true
            << "kuvat\\hyvä.bmp"
            << QStringList{"replace",           "name .bmp", "refused ../talo2",      "name .bmp",
                           "refused ali/talo2", "name .bmp", "refused ..\\..\\talo2", "name .bmp",
                           "refused ..",        "name .bmp"}
            << "hyvä.bmp";
    }

    void attaching()
    {
        QFETCH(bool, copy);
        QFETCH(QString, source);
        QFETCH(bool, targetExists);
        QFETCH(QString, replace);
        QFETCH(QStringList, names);
        QFETCH(bool, changed);
        QFETCH(QString, reference);
        QFETCH(QStringList, asked);
        QFETCH(QString, copiedAs);

        // The source is red; a picture already in the folder under its name is green.
        const QString existing = targetExists ? pictureIn(pictures, "talo.bmp", Qt::green) : QString();
        // A row with its source in the folder needs targetExists set, since the source is then the
        // existing picture itself.
        const QString from = source == "in folder" ? existing : pictureIn(elsewhere, "talo.bmp", Qt::red);
        // Taken after the source is written, so only what attach() does can change the list.
        const QStringList outsideBefore = filesOutsidePictureFolder();
        ScriptedQuestions questions;
        questions.names = names;
        // Cancel needs no entry, as an empty script answers Cancel. Rows that expect no question
        // leave the script empty too, and the asked list shows if one came after all.
        if (replace == "yes")
            questions.replaceAnswers << AttachQuestions::Replace::Yes;
        else if (replace == "no")
            questions.replaceAnswers << AttachQuestions::Replace::No;

        const AttachOutcome outcome = PictureAttachment(pictures, copy, questions).attach(from);

        QCOMPARE(outcome.changed, changed);
        QCOMPARE(outcome.reference, reference == "@full" ? from : reference);
        QCOMPARE(questions.asked, asked);
        QCOMPARE(filesOutsidePictureFolder(), outsideBefore);
        // Red proves that the source's content arrived under the new name. When the source was in
        // the folder already, its green has to be intact.
        if (!copiedAs.isEmpty())
            QCOMPARE(colourOf(pictures + '/' + copiedAs),
                     QColor(source == "in folder" ? Qt::green : Qt::red));
        // The picture of that name in the folder is kept unless replaced.
        if (targetExists && replace != "yes" && source != "in folder")
            QCOMPARE(colourOf(existing), QColor(Qt::green));
        // With copying off nothing may be added: the folder still holds its one picture, or was
        // never made and lists as empty.
        if (!copy)
            QCOMPARE(QDir(pictures).entryList(QDir::Files).size(), targetExists ? 1 : 0);
    }

    void unreadablePictures_data()
    {
        QTest::addColumn<bool>("copy");
        QTest::addColumn<QByteArray>("bytes");
        // The bytes begin with a bitmap's BM and have no header after it, so the file passes for a
        // picture until it is read.
        QTest::newRow("copy of a damaged file") << true << QByteArray("BMrikki");
        QTest::newRow("copy of a huge picture") << true << bmpHeaderClaiming(100000, 100000);
        QTest::newRow("damaged file in place") << false << QByteArray("BMrikki");
    }

    void unreadablePictures()
    {
        QFETCH(bool, copy);
        QFETCH(QByteArray, bytes);
        const QString from = writeBytes(elsewhere + QStringLiteral("/rikki.bmp"), bytes);
        // The picture folder is missing, so no question about replacing comes up and the empty
        // script will do.
        ScriptedQuestions questions;
        const AttachOutcome outcome = PictureAttachment(pictures, copy, questions).attach(from);
        if (copy) {
            // The copy stays; the card gets no picture.
            QVERIFY(outcome.changed);
            // The dash is the reference of a card without a picture, the same that
            // PictureRemoval::removedReference() gives.
            QCOMPARE(outcome.reference, QString("-"));
            QCOMPARE(questions.asked, QStringList{"unreadable " + pictures + "/rikki.bmp"});
            QVERIFY(QFileInfo::exists(pictures + "/rikki.bmp"));
        } else {
            // With copying off an unreadable picture leaves the card as it was, and attach()
            // itself reports nothing.
            QVERIFY(!outcome.changed);
            QVERIFY(questions.asked.isEmpty());
        }
    }

    void copyThatFailsIsReported()
    {
        // A file where the picture folder should be: the folder cannot be made, nothing is copied.
        QVERIFY(!writeBytes(pictures, "ei kansio").isEmpty());
        const QString from = pictureIn(elsewhere, "talo.bmp");
        ScriptedQuestions questions;
        const AttachOutcome outcome = PictureAttachment(pictures, true, questions).attach(from);
        QVERIFY(!outcome.changed);
        QCOMPARE(questions.asked, QStringList{"copy failed " + pictures + "/talo.bmp"});
        // What stood in the way has to stay: it is not deleted to make room for the folder.
        QVERIFY(QFileInfo(pictures).isFile());
    }

    // A missing file, a folder and no path at all each leave the card as it is, and the picture
    // folder is not made for a copy that never starts.
    void nothingToAttach()
    {
        ScriptedQuestions questions;
        PictureAttachment attachment(pictures, true, questions);
        QVERIFY(!attachment.attach(elsewhere + "/puuttuu.bmp").changed);
        QVERIFY(!attachment.attach(elsewhere).changed);
        QVERIFY(!attachment.attach(QString()).changed);
        QVERIFY(!QFileInfo::exists(pictures));
    }

    void copyNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("ending"); // the picture's own
        QTest::addColumn<QString>("name");   // "" refused
        QTest::newRow("plain") << "talo2"
                               << ".bmp"
                               << "talo2.bmp";
        QTest::newRow("with .bmp") << "talo2.bmp"
                                   << ".bmp"
                                   << "talo2.bmp";
        QTest::newRow("with .BMP") << "talo2.BMP"
                                   << ".bmp"
                                   << "talo2.BMP";
        // Only the picture's own ending counts. The .png typed for a .bmp picture is taken as part
        // of the name, so .bmp is still added.
        QTest::newRow("other extension") << "talo2.png"
                                         << ".bmp"
                                         << "talo2.png.bmp";
        QTest::newRow("a PNG, plain") << "talo2"
                                      << ".png"
                                      << "talo2.png";
        QTest::newRow("a PNG, with .PNG") << "talo2.PNG"
                                          << ".png"
                                          << "talo2.PNG";
        QTest::newRow("a JPEG named .bmp") << "talo2.bmp"
                                           << ".jpeg"
                                           << "talo2.bmp.jpeg";
        QTest::newRow("a picture without an ending") << "talo2"
                                                     << ""
                                                     << "talo2";
        QTest::newRow("slash") << "a/b"
                               << ".bmp"
                               << "";
        QTest::newRow("backslash") << "a\\b"
                                   << ".bmp"
                                   << "";
        QTest::newRow("dot dot") << ".."
                                 << ".bmp"
                                 << "";
        QTest::newRow("two dots inside are letters") << "a..b"
                                                     << ".png"
                                                     << "a..b.png";
        // The limit is 255 characters with the ending: 251 + 4 just fits, and 252 + 4 = 256 in the
        // next row is refused.
        QTest::newRow("251 characters and the ending")
            << QString(251, 'k') << ".png" << QString(251, 'k') + ".png";
        QTest::newRow("too long for a file system") << QString(252, 'k') << ".png"
                                                    << "";
        QTest::newRow("5,000 characters") << QString(5000, 'k') << ".bmp"
                                          << "";
        QTest::newRow("dot dot then a separator") << "../b"
                                                  << ".png"
                                                  << "";
        QTest::newRow("a single dot") << "."
                                      << ".bmp"
                                      << "";
        QTest::newRow("absolute") << "/etc/passwd"
                                  << ".bmp"
                                  << "";
    }

    void copyNames()
    {
        QFETCH(QString, typed);
        QFETCH(QString, ending);
        QFETCH(QString, name);
        // A refusal is an empty optional, folded here into the empty name that the rows use for
        // it.
        QCOMPARE(PictureAttachment::copyName(typed, ending).value_or(QString()), name);
    }

    void removalOffersOnlyFilesOfThePictureFolder_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<PictureRemoval::Offer::Kind>("kind");
        QTest::addColumn<QString>("offered"); // relative to the program folder; "" none
        using Kind = PictureRemoval::Offer::Kind;
        QTest::newRow("picture folder") << "kuvat\\talo.bmp" << Kind::Ask << "kuvat/talo.bmp";
        QTest::newRow("blanks around") << "  kuvat\\talo.bmp " << Kind::Ask << "kuvat/talo.bmp";
        QTest::newRow("a folder in it") << "kuvat\\vanhat\\talo.bmp" << Kind::Ask << "kuvat/vanhat/talo.bmp";
        // The path offered is the link's own and not that of the file it points to.
        QTest::newRow("link to a file elsewhere") << "kuvat\\linkki.bmp" << Kind::Ask << "kuvat/linkki.bmp";
        // Case matters here, unlike in PicturePath::resolve(), which takes Kuvat for the picture
        // folder. Such a reference is passed over without a question or a refusal.
        QTest::newRow("capital Kuvat") << "Kuvat\\talo.bmp" << Kind::Nothing << "";
        QTest::newRow("full path") << "/kuvat/talo.bmp" << Kind::Nothing << "";
        QTest::newRow("none") << "-" << Kind::Nothing << "";
        QTest::newRow("climbing out") << "kuvat\\..\\kort.dat" << Kind::Refuse << "";
        // Beginning with the letters kuvat is not enough: this path works out to mallit.mdb, which
        // lies beside the picture folder and not in it.
        QTest::newRow("look-alike folder climbing out") << "kuvatx\\..\\mallit.mdb" << Kind::Refuse << "";
        QTest::newRow("look-alike file") << "kuvat.bmp" << Kind::Refuse << "";
        // By its text the path stays in the picture folder, but kansiolinkki leads out of it, so
        // the folder has to be judged with links followed.
        QTest::newRow("through a linked folder") << "kuvat\\kansiolinkki\\uhri.bmp" << Kind::Refuse << "";
        QTest::newRow("the folder itself") << "kuvat" << Kind::Refuse << "";
    }

    void removalOffersOnlyFilesOfThePictureFolder()
    {
        QFETCH(QString, reference);
        QFETCH(PictureRemoval::Offer::Kind, kind);
        QFETCH(QString, offered);
        // mkpath() makes the picture folder on the way to vanhat.
        QDir().mkpath(pictures + "/vanhat");
        // Opening for writing creates the files. The targets of the refused references are all
        // there, so a refusal cannot come from a missing file.
        for (const QString& file :
             {pictures + "/talo.bmp", pictures + "/vanhat/talo.bmp", program + "/kort.dat",
              program + "/mallit.mdb", program + "/kuvat.bmp", elsewhere + "/uhri.bmp"})
            QVERIFY(QFile(file).open(QIODevice::WriteOnly));
        QVERIFY(QFile::link(elsewhere, pictures + "/kansiolinkki"));
        QVERIFY(QFile::link(elsewhere + "/uhri.bmp", pictures + "/linkki.bmp"));
        const PictureRemoval::Offer offer = PictureRemoval::offer(reference);
        QCOMPARE(offer.kind, kind);
        // Only an Ask carries a file; for the other two kinds the path has to be empty, so there
        // is nothing to delete by mistake.
        QCOMPARE(offer.file, offered.isEmpty() ? QString() : program + '/' + offered);
    }

    void removalTexts()
    {
        QCOMPARE(PictureRemoval::question("kuvat\\talo.bmp"),
                 QString("Poistetaanko tiedosto: \nkuvat\\talo.bmp\nMirvano -ohjelman kuvat kansiosta?"));
        // The blank before the reference is dropped in the text, while the backslashes stay as the
        // card has them.
        QCOMPARE(
            PictureRemoval::refusal(" kuvatx\\..\\kort.dat"),
            QString(
                "Tiedosto:\nkuvatx\\..\\kort.dat\nei ole Mirvano -ohjelman kuvat kansiossa, joten sitä ei "
                "poisteta.\nKuva poistettiin vain kortista."));
        QCOMPARE(PictureRemoval::removedReference(), QString("-"));
        QCOMPARE(PictureRemoval::removedDivision(), PictureDivision::None);
    }

    void divisionGeometry_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<bool>("decided");
        QTest::addColumn<bool>("textShown");
        QTest::addColumn<int>("textWidth");
        QTest::addColumn<QRect>("picture"); // empty: no picture
        QTest::newRow("empty") << "" << true << true << true << 8130 << QRect();
        QTest::newRow("ei") << "ei" << true << true << true << 8130 << QRect();
        QTest::newRow("1/1") << "1/1" << true << true << false << 0 << QRect(45, 1290, 8130, 2895);
        // A text that starts at 45 and is 4250 wide ends at 4295, short of the picture's left edge
        // at 4350.
        QTest::newRow("1/2") << "1/2" << true << true << true << 4250 << QRect(4350, 1290, 3800, 2895);
        // The picture ends at 5850 + 2325 = 8175, which is also where the whole area ends, 45 +
        // 8130.
        QTest::newRow("1/3") << "1/3" << true << true << true << 5725 << QRect(5850, 1290, 2325, 2895);
        // With no file to show, the code no longer matters and the text gets the full width; the
        // unknown code without a file goes the same way.
        QTest::newRow("1/2 without its file") << "1/2" << false << true << true << 8130 << QRect();
        // An unknown code leaves the layout undecided as long as the file exists. The remaining
        // values of this row are not compared.
        QTest::newRow("unknown code") << "2/3" << true << false << true << 0 << QRect();
        QTest::newRow("unknown code without a file") << "2/3" << false << true << true << 8130 << QRect();
    }

    void divisionGeometry()
    {
        QFETCH(QString, code);
        QFETCH(bool, fileExists);
        QFETCH(bool, decided);
        QFETCH(bool, textShown);
        QFETCH(int, textWidth);
        QFETCH(QRect, picture);
        const std::optional<CardPictureLayout> layout = DivisionLayout::decide(fileExists, code);
        QCOMPARE(layout.has_value(), decided);
        if (!layout)
            return;
        QCOMPARE(layout->textShown, textShown);
        if (textShown)
            QCOMPARE(layout->textWidth, textWidth);
        QCOMPARE(layout->pictureShown, !picture.isNull());
        if (!picture.isNull())
            QCOMPARE(layout->pictureArea, picture);
    }

    // Twice the design width: each division keeps its proportions, the picture ends where the
    // area does, and a picture that would take the whole area gives way to the text.
    void divisionsKeepTheirProportionsInABiggerArea_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("spread");
        QTest::addColumn<int>("textWidth"); // 0: hidden
        QTest::addColumn<QRect>("picture"); // empty: no picture
        QTest::newRow("ei") << "ei" << true << 16260 << QRect();
        // The flag decides this row: with the same code and the flag off, the last row gives the
        // picture the whole area and hides the text.
        QTest::newRow("1/1") << "1/1" << true << 16260 << QRect();
        // The widths double, 4250 to 8500 and 3800 to 7600, and so does the distance from the left
        // edge: 45 + 2 x (4350 - 45) = 8655. The top and the height are those of the area.
        QTest::newRow("1/2") << "1/2" << true << 8500 << QRect(8655, 1290, 7600, 6000);
        // 45 + 2 x (5850 - 45) = 11655, and 11655 + 4650 = 16305 is the area's right edge, 45 +
        // 16260.
        QTest::newRow("1/3") << "1/3" << true << 11450 << QRect(11655, 1290, 4650, 6000);
        QTest::newRow("1/1 in a normal window") << "1/1" << false << 0 << QRect(45, 1290, 16260, 6000);
    }

    void divisionsKeepTheirProportionsInABiggerArea()
    {
        QFETCH(QString, code);
        QFETCH(bool, spread);
        QFETCH(int, textWidth);
        QFETCH(QRect, picture);
        const CardArea area{QRect(45, 1290, 16260, 6000), spread};
        const std::optional<CardPictureLayout> layout = DivisionLayout::decide(true, code, area);
        QVERIFY(layout);
        QCOMPARE(layout->textShown, textWidth > 0);
        if (textWidth > 0)
            QCOMPARE(layout->textWidth, textWidth);
        QCOMPARE(layout->pictureShown, !picture.isNull());
        if (picture.isNull())
            return;
        QCOMPARE(layout->pictureArea, picture);
        // Holds whatever the exact numbers are: the text must end before the picture begins, as 45
        // + 8500 = 8545 does before 8655.
        QVERIFY(!layout->textShown || area.place.left() + layout->textWidth < picture.left());
    }

    void attachingChoosesADivisionThatShowsThePicture_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("code");
        QTest::addColumn<std::optional<PictureDivision>>("division");
        // Half is chosen only where the card's code shows no picture. An empty optional in the
        // later rows means that the code on the card is left alone.
        QTest::newRow("empty") << "kuvat\\talo.bmp"
                               << "" << std::optional(PictureDivision::Half);
        QTest::newRow("ei") << "kuvat\\talo.bmp"
                            << "ei" << std::optional(PictureDivision::Half);
        QTest::newRow("-") << "/kuvat/talo.png"
                           << "-" << std::optional(PictureDivision::Half);
        QTest::newRow("1/1 kept") << "kuvat\\talo.bmp"
                                  << "1/1" << std::optional<PictureDivision>();
        QTest::newRow("1/3 kept") << "kuvat\\talo.bmp"
                                  << "1/3" << std::optional<PictureDivision>();
        QTest::newRow("an unknown code kept") << "kuvat\\talo.bmp"
                                              << "2/3" << std::optional<PictureDivision>();
        // The dash is what attach() gives for a copy that cannot be read; there is then no picture
        // to make room for.
        QTest::newRow("no picture after all") << "-"
                                              << "" << std::optional<PictureDivision>();
    }

    void attachingChoosesADivisionThatShowsThePicture()
    {
        QFETCH(QString, reference);
        QFETCH(QString, code);
        QFETCH(std::optional<PictureDivision>, division);
        QCOMPARE(PictureAttachment::divisionToShow(reference, code), division);
    }

    void divisionMenuCodes()
    {
        QCOMPARE(DivisionLayout::menuDivision(""), PictureDivision::None);
        QCOMPARE(DivisionLayout::menuDivision("-"), PictureDivision::None);
        QCOMPARE(DivisionLayout::menuDivision("1/3"), PictureDivision::Third);
        // An unknown code is not taken for None: it matches no division in the menu.
        QCOMPARE(DivisionLayout::menuDivision("2/3"), std::nullopt);
    }

    void pictureWindowGeometry()
    {
        using G = PictureWindowGeometry;
        // One and the same picture gets a window of 1000 x 1140 when opened and 900 x 1100 when
        // refreshed, so the two functions cannot stand in for each other.
        QCOMPARE(G::openedSize(QSize(900, 450)), QSize(1000, 1140));
        QCOMPARE(G::refreshedSize(QSize(900, 450)), QSize(900, 1100));
        QCOMPARE(G::emptySize, QSize(3000, 650));
        const QSize screen(1000, 800);
        const QSize window(200, 100);
        // (1000 - 200) / 2 = 400 and (800 - 100) / 2 = 350. In the top right corner the window
        // starts at 1000 - 200 = 800.
        QCOMPARE(G::place(G::Place::Centre, screen, window), QPoint(400, 350));
        QCOMPARE(G::place(G::Place::TopRight, screen, window), QPoint(800, 0));
        QCOMPARE(G::place(G::Place::TopLeft, screen, window), QPoint(0, 0));
        QCOMPARE(G::placeForKey("k"), std::optional(G::Place::Centre));
        QCOMPARE(G::placeForKey("o"), std::optional(G::Place::TopRight));
        QCOMPARE(G::placeForKey("v"), std::optional(G::Place::TopLeft));
        // Only the three small letters are keys; their capitals, another letter or no text at all
        // give no place.
        for (const char* other : {"K", "O", "V", "x", ""})
            QVERIFY(!G::placeForKey(QString::fromLatin1(other)));
    }
};

MIRVANO_TEST_MAIN(TestPictureRules)
#include "tst_picturerules.moc"
