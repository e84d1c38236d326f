// libFuzzer target for the Jet reader: any bytes must open or be refused without a crash or a
// hang, and every table of a file that opens must read whole or be refused with a message.
#include "jet/jetheader.h"
#include "jet/jetreader.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static int argc = 1;
    static char name[] = "fuzz_jet";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace mirvano;
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    static_cast<void>(JetHeader::format(bytes));
    QString error;
    const std::unique_ptr<JetReader> reader = JetReader::fromBytes(std::move(bytes), &error);
    if (!reader) {
        if (error.isEmpty())
            std::abort();
        return 0;
    }
    for (const QString& table : reader->tableNames()) {
        const std::optional<QList<JetReader::Column>> columns = reader->columns(table);
        if (!columns) {
            if (reader->error().isEmpty())
                std::abort();
            continue;
        }
        QList<int> all;
        for (qsizetype i = 0; i < columns->size(); ++i)
            all << int(i);
        qsizetype characters = 0;
        if (!reader->readRows(table, all,
                              [&](const QStringList& values) {
                                  for (const QString& value : values)
                                      characters += value.size();
                                  return true;
                              }) &&
            reader->error().isEmpty())
            std::abort();
    }
    return 0;
}
