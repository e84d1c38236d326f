#pragma once

#include <QByteArrayView>
#include <QString>

namespace mirvano {

// Which database engine wrote a file, told from its first bytes alone (never from its name).
class JetHeader final {
public:
    enum class Format { NotJet, Jet3, Jet4, Ace };
    // How many bytes of a file's beginning format() needs.
    static constexpr qsizetype length = 0x15;
    static Format format(QByteArrayView beginning);
    // Reads the beginning of a regular file; NotJet for anything that cannot be read.
    static Format ofFile(const QString& path);
    // The format's name: "Jet 3", "Jet 4" or "ACE".
    static QString name(Format format);
};

} // namespace mirvano
