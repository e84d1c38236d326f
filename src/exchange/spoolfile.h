#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

class QIODevice;

namespace mirvano {

// Bytes held on the disk until they are copied out: a file in a folder that has no name, so no
// one else can open it and nothing is left of it however the program ends, readable by its owner
// alone.
class SpoolFile final {
public:
    // nullptr and a Finnish reason when the folder takes no new file.
    static std::unique_ptr<SpoolFile> create(const QString& folder, QString* reason);
    ~SpoolFile();
    Q_DISABLE_COPY_MOVE(SpoolFile)

    bool append(QByteArrayView bytes);
    qint64 size() const { return m_size; }
    // Everything appended so far, from the first byte, written into out.
    bool copyTo(QIODevice& out);
    // Empty again, for other bytes.
    bool clear();
    // The errno of the first failure of the file itself; 0 while none (a failure to write into
    // copyTo()'s device is that device's).
    int error() const { return m_error; }

private:
    explicit SpoolFile(int fd);
    bool flush();
    bool fail(int error);

    int m_fd;
    QByteArray m_buffer;
    qint64 m_size = 0;
    int m_error = 0;
};

} // namespace mirvano
