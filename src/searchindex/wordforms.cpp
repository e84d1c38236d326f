#include "searchindex/wordforms.h"

#include "language/voikko.h"

#include <algorithm>

namespace mirvano {

namespace {

std::u16string_view viewOf(QStringView word)
{
    return {reinterpret_cast<const char16_t*>(word.utf16()), std::size_t(word.size())};
}

void addBase(WordForms::Bases& bases, const QString& base)
{
    const QString lowered = base.toLower();
    if (lowered.isEmpty() || bases.bases.contains(lowered))
        return;
    bases.bases.append(lowered);
    bases.keys.push_back(WordForms::keyOf(lowered));
}

} // namespace

WordForms::WordForms(std::size_t mostBytes) : m_mostBytesAShard(mostBytes / kShards)
{
    auto probe = std::make_unique<Voikko>();
    m_available = probe->isAvailable();
    m_unavailableReason = probe->unavailableReason();
    if (m_available)
        m_idle.push_back(std::move(probe));
}

WordForms::~WordForms() = default;

quint64 WordForms::keyOf(QStringView base)
{
    // FNV-1a over the UTF-16 code units, kept below 2^62 so that the index's own rows (negative
    // keys) never meet a base form's.
    quint64 hash = 14695981039346656037ULL;
    for (const QChar c : base) {
        hash ^= c.unicode();
        hash *= 1099511628211ULL;
    }
    return hash & ((quint64{1} << 62) - 1);
}

std::unique_ptr<Voikko> WordForms::takeHandle() const
{
    {
        const std::lock_guard guard(m_poolLock);
        if (!m_idle.empty()) {
            std::unique_ptr<Voikko> handle = std::move(m_idle.back());
            m_idle.pop_back();
            return handle;
        }
    }
    return std::make_unique<Voikko>();
}

void WordForms::giveBack(std::unique_ptr<Voikko> handle) const
{
    const std::lock_guard guard(m_poolLock);
    m_idle.push_back(std::move(handle));
}

WordForms::Bases WordForms::analysed(QStringView word, bool partsToo) const
{
    Bases bases;
    if (!m_available)
        return bases;
    std::unique_ptr<Voikko> voikko = takeHandle();
    const QList<WordAnalysis> readings = voikko->analyse(word.toString());
    giveBack(std::move(voikko));
    for (const WordAnalysis& reading : readings) {
        addBase(bases, reading.baseForm);
        if (partsToo) {
            for (const QString& part : reading.wordBases)
                addBase(bases, part);
        }
    }
    return bases;
}

std::size_t WordForms::bytesOf(std::u16string_view word, const Bases& bases)
{
    // A node of the table with its key and value, the key's characters, and the bases' strings
    // and keys.
    constexpr std::size_t kNode = sizeof(std::u16string) + sizeof(Bases) + 3 * sizeof(void*);
    std::size_t bytes = kNode + word.size() * sizeof(char16_t) + bases.keys.size() * sizeof(quint64);
    for (const QString& base : bases.bases)
        bytes += sizeof(QString) + 2 * sizeof(void*) + std::size_t(base.size() + 1) * sizeof(char16_t);
    return bytes;
}

WordForms::Bases WordForms::of(QStringView word) const
{
    const std::u16string_view key = viewOf(word);
    Shard& shard = m_shards[std::hash<std::u16string_view>{}(key) % m_shards.size()];
    {
        const std::shared_lock reading(shard.lock);
        if (const auto found = shard.forms.find(key); found != shard.forms.end())
            return found->second;
    }
    // Analysed outside the lock; another thread may have added the same form meanwhile, and then
    // its entry stands.
    Bases bases = analysed(word, true);
    const std::size_t bytes = bytesOf(key, bases);
    if (bytes > m_mostBytesAShard)
        return bases;
    const std::unique_lock writing(shard.lock);
    if (shard.forms.contains(key))
        return bases;
    // A full shard is let go whole: cheaper than keeping an order of use, and the forms that
    // matter come back at once.
    if (shard.bytes + bytes > m_mostBytesAShard) {
        shard.forms.clear();
        shard.bytes = 0;
    }
    shard.bytes += bytes;
    shard.forms.emplace(std::u16string(key), bases);
    return bases;
}

std::size_t WordForms::heldForms() const
{
    std::size_t forms = 0;
    for (const Shard& shard : m_shards) {
        const std::shared_lock reading(shard.lock);
        forms += shard.forms.size();
    }
    return forms;
}

std::size_t WordForms::heldBytes() const
{
    std::size_t bytes = 0;
    for (const Shard& shard : m_shards) {
        const std::shared_lock reading(shard.lock);
        bytes += shard.bytes;
    }
    return bytes;
}

QStringList WordForms::baseFormsOf(const QString& typed) const
{
    // As typed first: a name is known by its capital ("Helsinki"); then lower-cased, then with a
    // capital first letter ("helsinki").
    const QString lowered = typed.toLower();
    QString capital = lowered;
    if (!capital.isEmpty())
        capital[0] = capital.at(0).toUpper();
    for (const QString& word : {typed, lowered, capital}) {
        const Bases bases = analysed(word, false);
        if (!bases.bases.isEmpty())
            return bases.bases;
    }
    return {};
}

} // namespace mirvano
