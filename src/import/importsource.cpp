#include "import/importsource.h"

namespace mirvano {

namespace {
// A folder of broken files lists the first ones; the rest are counted.
constexpr qsizetype maxSkippedNamed = 20;
} // namespace

ImportSource::~ImportSource() = default;

void ImportSource::leaveOut(const QString& what)
{
    if (!m_leftOut.contains(what))
        m_leftOut << what;
}

void ImportSource::skip(const QString& file, const QString& why)
{
    if (m_skipped.size() < maxSkippedNamed)
        m_skipped << QStringLiteral("%1: %2").arg(file, why);
    else if (m_skipped.size() == maxSkippedNamed)
        m_skipped << QStringLiteral("...");
}

} // namespace mirvano
