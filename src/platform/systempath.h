#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace mirvano {

// File names as the system keeps them: bytes, nearly always UTF-8 but not always (names copied
// from old disks and archives). Qt's file calls read every name as UTF-8 and turn other bytes
// into U+FFFD, after which the file cannot be found again. A path taken in through SystemPath
// keeps each byte that is not UTF-8 as a lone surrogate U+DC80 + byte, and the calls that open
// card files give the system back the original bytes.
class SystemPath final {
public:
    // The name in bytes as a path; UTF-8 bytes decode as usual.
    static QString fromBytes(QByteArrayView bytes);
    // The bytes of the name fromBytes() made the path from.
    static QByteArray toBytes(QStringView path);
    // The path as a person reads it: each kept byte shows as U+FFFD.
    static QString displayed(QString path);
    // The folder the process was started in, against which the system reads a relative name. The
    // program never changes it, so it is the folder the shell gave the command line in.
    static QString processFolder();
    // The path made absolute against the folder and cleaned, kept bytes and all; an empty path
    // stays empty.
    static QString absolute(const QString& path, const QString& folder);
    // What a file dialog gave, made absolute against the folder the dialog showed. A name the dialog
    // could only give with U+FFFD in it becomes the one entry of its folder that it stands for; it
    // stays as it is when it names a file or matches no entry or several.
    static QString resolveDialogPath(const QString& path, const QString& folder);

    struct Status {
        bool exists = false;
        bool isFolder = false;
        bool isRegularFile = false; // after following links
        bool isReadable = false;
        // Which file it is, whatever its name: the same pair is the same file.
        quint64 device = 0;
        quint64 inode = 0;

        bool isSameFileAs(const Status& other) const
        {
            return exists && other.exists && device == other.device && inode == other.inode;
        }
    };
    static Status status(const QString& path);
};

} // namespace mirvano
