#pragma once

#include <QStringList>

namespace mirvano {

// The words searched since the program started, the latest first and each once: a word
// searched again moves to the top.
class SearchHistory final {
public:
    void add(const QString& word);
    const QStringList& words() const { return m_words; }

private:
    QStringList m_words;
};

} // namespace mirvano
