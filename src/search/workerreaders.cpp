/*
 * Keeps one lazily opened card reader for each thread number, in vectors sized once by the
 * constructor, so threads with different numbers never touch the same element.
 */
#include "search/workerreaders.h"

namespace mirvano {

WorkerReaders::WorkerReaders(CardFieldsReader::Source source, int threads)
    : m_source(std::move(source)), m_readers(static_cast<std::size_t>(threads)),
      m_cannotOpen(static_cast<std::size_t>(threads), 0)
{}

WorkerReaders::~WorkerReaders() = default;

CardFieldsReader* WorkerReaders::forThread(int thread)
{
    std::unique_ptr<CardFieldsReader>& reader = m_readers.at(std::size_t(thread));
    // A failed opening is remembered, so later calls return null without trying again.
    if (!reader && m_cannotOpen.at(std::size_t(thread)) == 0) {
        reader = CardFieldsReader::open(m_source);
        m_cannotOpen.at(std::size_t(thread)) = reader ? 0 : 1;
    }
    return reader.get();
}

} // namespace mirvano
