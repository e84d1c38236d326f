#pragma once

#include <QList>
#include <QString>

namespace mirvano::test {

// One row of a test's template store; the parts are plain words wrapped as RTF (empty: no text).
struct TemplateRow {
    QString name;
    QString title;
    QString text;
    QString source;
};

// The template store of a test's program folder.
class TemplateRows final {
public:
    // Replaces every template of the store with the rows, in this order. False when it cannot be written.
    static bool set(const QString& store, const QList<TemplateRow>& rows);
    // The rows of the store in table order, parts as plain text.
    static QList<TemplateRow> of(const QString& store);
    // The names only.
    static QStringList namesOf(const QString& store);
};

} // namespace mirvano::test
