#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mirvano {

class Voikko;

// The table of word forms and their base forms that "Kaikki taivutusmuodot" looks words up in:
// each distinct form is analysed by Voikko once, so the vocabulary of what is read, not its
// length, sets the cost of the analyses. Any thread may look words up at once; each analysis
// takes a Voikko handle of its own from a pool, one handle per thread at a time.
class WordForms final {
public:
    WordForms();
    ~WordForms();
    Q_DISABLE_COPY_MOVE(WordForms)

    bool isAvailable() const { return m_available; }
    // One Finnish sentence; empty while available.
    QString unavailableReason() const { return m_unavailableReason; }

    // The lower-cased base forms of a word form as written, of every reading and of its compound
    // parts ("kirjastokortissa": "kirjastokortti", "kirjasto", "kortti"), with their keys; none for
    // a form Voikko does not know. The reference stays valid as long as the table.
    struct Bases {
        QStringList bases;
        std::vector<quint64> keys;
    };
    const Bases& of(QStringView word) const;

    // The lower-cased base forms a typed word stands for (its readings' base forms, not its
    // parts'); empty for a word Voikko does not know, which is then searched as written.
    QStringList baseFormsOf(const QString& typed) const;

    // The key of a lower-cased base form in the index: stable across runs, never negative.
    static quint64 keyOf(QStringView base);

private:
    struct ViewHash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view word) const noexcept
        {
            return std::hash<std::u16string_view>{}(word);
        }
    };
    using Table = std::unordered_map<std::u16string, Bases, ViewHash, std::equal_to<>>;
    struct Shard {
        mutable std::shared_mutex lock;
        Table forms;
    };
    Bases analysed(QStringView word, bool partsToo) const;
    std::unique_ptr<Voikko> takeHandle() const;
    void giveBack(std::unique_ptr<Voikko> handle) const;

    bool m_available = false;
    QString m_unavailableReason;
    mutable std::array<Shard, 32> m_shards;
    mutable std::mutex m_poolLock;
    mutable std::vector<std::unique_ptr<Voikko>> m_idle;
};

} // namespace mirvano
