#include "language/voikko.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <libvoikko/voikko.h>

#include <string>

namespace mirvano {

namespace {
QString& chosenFolder()
{
    static QString folder;
    return folder;
}

// Voikko's C API takes and gives wchar_t text, UCS-4 on Linux.
static_assert(sizeof(wchar_t) == sizeof(char32_t));

std::wstring wide(const QString& text)
{
    const QList<uint> ucs4 = text.toUcs4();
    return {ucs4.begin(), ucs4.end()};
}

QString fromWide(const wchar_t* text)
{
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(text));
}

// Voikko looks in the folder it is given and then in its own places; a folder that is to be the
// only place must hold a dictionary of the format Voikko reads (5/mor-<variant>/index.txt).
bool holdsDictionary(const QString& folder)
{
    const QDir formats(folder + QStringLiteral("/5"));
    const QStringList variants =
        formats.entryList({QStringLiteral("mor-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& variant : variants) {
        if (QFileInfo(formats.filePath(variant + QStringLiteral("/index.txt"))).isFile())
            return true;
    }
    return false;
}

// Kept verdicts are dropped past this many words, which bounds the memory of a long run.
constexpr qsizetype mostKeptVerdicts = 200'000;
} // namespace

Voikko::Voikko()
{
    const QString folder = dictionaryFolder();
    if (!folder.isEmpty() && !holdsDictionary(folder)) {
        m_unavailableReason = QStringLiteral("Oikeinkirjoitusta ei voi tarkistaa, koska suomen kielen "
                                             "sanastoa ei löytynyt kansiosta %1.")
                                  .arg(QDir::toNativeSeparators(folder));
        return;
    }
    const char* error = nullptr;
    const QByteArray path = QFile::encodeName(folder);
    m_handle = voikkoInit(&error, "fi", folder.isEmpty() ? nullptr : path.constData());
    if (!m_handle) {
        m_unavailableReason =
            QStringLiteral("Oikeinkirjoitusta ei voi tarkistaa, koska suomen kielen sanastoa "
                           "(Debianin paketti voikko-fi) ei ole asennettu.");
        return;
    }
    // Words with digits and words in capitals only are not judged; nor are addresses, by default.
    voikkoSetBooleanOption(m_handle, VOIKKO_OPT_IGNORE_NUMBERS, 1);
    voikkoSetBooleanOption(m_handle, VOIKKO_OPT_IGNORE_UPPERCASE, 1);
    voikkoSetBooleanOption(m_handle, VOIKKO_OPT_IGNORE_NONWORDS, 1);
}

Voikko::~Voikko()
{
    if (m_handle)
        voikkoTerminate(m_handle);
}

bool Voikko::spells(const QString& word)
{
    if (!m_handle)
        return true;
    if (const auto kept = m_verdicts.constFind(word); kept != m_verdicts.constEnd())
        return *kept;
    const std::wstring text = wide(word);
    // A word Voikko cannot judge (an internal error, a character it cannot take) is not called wrong.
    const bool known = voikkoSpellUcs4(m_handle, text.c_str()) != VOIKKO_SPELL_FAILED;
    if (m_verdicts.size() >= mostKeptVerdicts)
        m_verdicts.clear();
    m_verdicts.insert(word, known);
    return known;
}

std::optional<bool> Voikko::knownVerdict(const QString& word) const
{
    if (!m_handle)
        return true;
    if (const auto kept = m_verdicts.constFind(word); kept != m_verdicts.constEnd())
        return *kept;
    return std::nullopt;
}

QStringList Voikko::suggestions(const QString& word, int most) const
{
    QStringList found;
    if (!m_handle)
        return found;
    const std::wstring text = wide(word);
    wchar_t** proposed = voikkoSuggestUcs4(m_handle, text.c_str());
    if (!proposed)
        return found;
    for (wchar_t** each = proposed; *each && found.size() < most; ++each)
        found.append(fromWide(*each));
    voikko_free_suggest_ucs4(proposed);
    return found;
}

QList<WordAnalysis> Voikko::analyse(const QString& word) const
{
    QList<WordAnalysis> readings;
    if (!m_handle)
        return readings;
    const std::wstring text = wide(word);
    voikko_mor_analysis** analyses = voikkoAnalyzeWordUcs4(m_handle, text.c_str());
    if (!analyses)
        return readings;
    for (voikko_mor_analysis** each = analyses; *each; ++each) {
        WordAnalysis reading;
        if (const wchar_t* base = voikko_mor_analysis_value_ucs4(*each, "BASEFORM"))
            reading.baseForm = fromWide(base);
        if (const wchar_t* bases = voikko_mor_analysis_value_ucs4(*each, "WORDBASES"))
            reading.wordBases = basesOf(fromWide(bases));
        readings.append(reading);
    }
    voikko_free_mor_analysis(analyses);
    return readings;
}

QStringList Voikko::basesOf(QStringView wordBases)
{
    QStringList bases;
    for (QStringView part : wordBases.split(u'+', Qt::SkipEmptyParts)) {
        const qsizetype open = part.indexOf(u'(');
        const qsizetype close = part.lastIndexOf(u')');
        const QStringView base = open >= 0 && close > open ? part.sliced(open + 1, close - open - 1) : part;
        if (!base.isEmpty())
            bases.append(base.toString());
    }
    return bases;
}

QString Voikko::dictionaryFolder()
{
    return chosenFolder();
}

void Voikko::setDictionaryFolder(const QString& folder)
{
    chosenFolder() = folder;
}

} // namespace mirvano
