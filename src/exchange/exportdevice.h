#pragma once

#include <QByteArray>
#include <QIODevice>

namespace mirvano {

// Writes to a file descriptor it owns through a buffer of its own, keeping the system's reason
// (errno) of the first write that failed, so a full disk can be told from a read-only one.
class ExportDevice final : public QIODevice {
public:
    explicit ExportDevice(int fd);
    ~ExportDevice() override;
    Q_DISABLE_COPY_MOVE(ExportDevice)

    bool isSequential() const override { return true; }
    // Writes the buffer out and makes the file's bytes reach the disk; false when they did not.
    bool flushToDisk();
    // Closes the descriptor; false when the system reported a late write failure.
    bool closeFile();
    bool failed() const { return m_error != 0; }
    // The errno of the first failure; 0 while none.
    int error() const { return m_error; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool writeOut(const char* data, qint64 size);

    int m_fd;
    QByteArray m_buffer;
    int m_error = 0;
};

} // namespace mirvano
