#pragma once

#include "import/importedcard.h"

#include <QString>
#include <QStringList>

namespace mirvano {

// The cards of one source, read one at a time so that memory does not grow with their number.
class ImportSource {
public:
    virtual ~ImportSource();

    // The next card; false at the end or on a failure that ends the reading (failure()).
    virtual bool next(ImportedCard& card) = 0;
    // How far the reading is, in the source's own steps (bytes or files), out of total().
    virtual qint64 position() const = 0;
    virtual qint64 total() const = 0;

    // Why the reading stopped early, in Finnish; empty when it reached the end.
    const QString& failure() const { return m_failure; }
    // What the cards could not keep (formatting, columns, pictures), each named once.
    const QStringList& leftOut() const { return m_leftOut; }
    // Files of a folder that were passed over, each with its reason.
    const QStringList& skipped() const { return m_skipped; }

protected:
    void fail(const QString& why) { m_failure = why; }
    void leaveOut(const QString& what);
    void skip(const QString& file, const QString& why);

private:
    QString m_failure;
    QStringList m_leftOut;
    QStringList m_skipped;
};

} // namespace mirvano
