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
// takes a Voikko handle of its own from a pool, one handle per thread at a time. The table holds
// at most about mostBytes: past that a part of it is let go, and its forms are analysed again when
// they come back, with the same answer.
class WordForms final {
public:
    static constexpr std::size_t defaultMostBytes = std::size_t{64} << 20;
    explicit WordForms(std::size_t mostBytes = defaultMostBytes);
    ~WordForms();
    Q_DISABLE_COPY_MOVE(WordForms)

    bool isAvailable() const { return m_available; }
    // One Finnish sentence; empty while available.
    QString unavailableReason() const { return m_unavailableReason; }

    // The lower-cased base forms of a word form as written, of every reading and of its compound
    // parts ("kirjastokortissa": "kirjastokortti", "kirjasto", "kortti"), with their keys; none for
    // a form Voikko does not know.
    struct Bases {
        QStringList bases;
        std::vector<quint64> keys;
    };
    Bases of(QStringView word) const;

    // The lower-cased base forms a typed word stands for (its readings' base forms, not its
    // parts'); empty for a word Voikko does not know, which is then searched as written.
    QStringList baseFormsOf(const QString& typed) const;

    // The key of a lower-cased base form in the index: stable across runs, never negative.
    static quint64 keyOf(QStringView base);

    // What the table holds now: forms, and their bytes as it counts them (never above mostBytes).
    std::size_t heldForms() const;
    std::size_t heldBytes() const;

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
        std::size_t bytes = 0;
    };
    Bases analysed(QStringView word, bool partsToo) const;
    std::unique_ptr<Voikko> takeHandle() const;
    void giveBack(std::unique_ptr<Voikko> handle) const;

    // What one form and its bases take in the table, roughly.
    static std::size_t bytesOf(std::u16string_view word, const Bases& bases);

    std::size_t m_mostBytesAShard = 0;
    bool m_available = false;
    QString m_unavailableReason;
    static constexpr std::size_t kShards = 32;
    mutable std::array<Shard, kShards> m_shards;
    mutable std::mutex m_poolLock;
    mutable std::vector<std::unique_ptr<Voikko>> m_idle;
};

} // namespace mirvano
