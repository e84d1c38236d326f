/*
 * Keeps the cards of all card files in one list in order of deletion, each with the name of its
 * recovery file. The newest card of a card file is searched from the back and the oldest from the
 * front. Paths are cleaned before they are stored or compared, so /a/./b and /a/b meet.
 */
#include "cards/deletedcards.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace mirvano {

DeletedCards::DeletedCards(QString folder) : m_folder(std::move(folder)) {}

QString DeletedCards::key(const QString& cardFilePath)
{
    return QDir::cleanPath(cardFilePath);
}

bool DeletedCards::keep(const KeptCard& card)
{
    // The counter is raised first and clear does not reset it: names start at 000001.kortti and do
    // not repeat within this object.
    Entry entry{card, m_folder + QStringLiteral("/%1.kortti").arg(++m_written, 6, 10, QLatin1Char('0'))};
    entry.card.cardFilePath = key(card.cardFilePath);
    const bool written = RecoveryFile::write(entry.file, entry.card, nullptr);
    // An empty name marks a card with no file to remove later.
    if (!written)
        entry.file.clear();
    m_entries.push_back(std::move(entry));
    const QString cardFile = m_entries.back().card.cardFilePath;
    const auto ofCardFile = [&cardFile](const Entry& e) { return e.card.cardFilePath == cardFile; };
    if (std::count_if(m_entries.begin(), m_entries.end(), ofCardFile) > keptPerCardFile) {
        const auto oldest = std::find_if(m_entries.begin(), m_entries.end(), ofCardFile);
        if (!oldest->file.isEmpty())
            QFile::remove(oldest->file);
        m_entries.erase(oldest);
    }
    return written;
}

bool DeletedCards::hasFor(const QString& cardFilePath) const
{
    return latestFor(cardFilePath).has_value();
}

std::optional<KeptCard> DeletedCards::latestFor(const QString& cardFilePath) const
{
    const QString wanted = key(cardFilePath);
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (it->card.cardFilePath == wanted)
            return it->card;
    }
    return std::nullopt;
}

void DeletedCards::forgetLatest(const QString& cardFilePath)
{
    const QString wanted = key(cardFilePath);
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (it->card.cardFilePath == wanted) {
            if (!it->file.isEmpty())
                QFile::remove(it->file);
            // A reverse iterator's base lies one element further on: with the match at index 2,
            // it.base() is at 3 and std::next(it).base() at 2.
            m_entries.erase(std::next(it).base());
            return;
        }
    }
}

void DeletedCards::clear()
{
    m_entries.clear();
    QDir(m_folder).removeRecursively();
}

} // namespace mirvano
