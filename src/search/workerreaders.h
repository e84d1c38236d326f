#pragma once

#include "search/cardfieldsreader.h"

#include <memory>
#include <vector>

namespace mirvano {

// A reader of the cards for each of a set of worker threads, each opened by its thread at its first
// use; a thread whose reader cannot be opened (the file's name now stands for another file, ...)
// has none, and its work is done again on the calling thread.
class WorkerReaders final {
public:
    WorkerReaders(CardFieldsReader::Source source, int threads);
    ~WorkerReaders();
    Q_DISABLE_COPY_MOVE(WorkerReaders)

    // The thread's reader; nullptr when it cannot be opened. Only that thread may call this.
    CardFieldsReader* forThread(int thread);

private:
    const CardFieldsReader::Source m_source;
    std::vector<std::unique_ptr<CardFieldsReader>> m_readers;
    std::vector<char> m_cannotOpen;
};

} // namespace mirvano
