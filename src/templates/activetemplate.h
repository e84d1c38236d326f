#pragma once

#include <QByteArray>
#include <QString>
#include <QTextDocument>

#include <array>

namespace mirvano {

struct TemplateRecord;

// The active template: the title, text and source a new card may start with.
class ActiveTemplate final {
public:
    // Makes the template named exactly name (capitals included) active, or empties the active template.
    void loadByName(const QString& name);
    // The default template at start: the first template whose name matches without regard to case.
    // A name that matches no template leaves the active template as it was.
    void loadDefault(const QString& name);
    // False when all three parts are blank.
    bool isActivated() const;
    // Title, text and source as RTF.
    std::array<QByteArray, 3> rtfParts() const;
    // The title, text and source documents.
    QTextDocument& title() { return m_title; }
    QTextDocument& text() { return m_text; }
    QTextDocument& source() { return m_source; }

private:
    void activate(const TemplateRecord& record);
    void clear();

    QTextDocument m_title;
    QTextDocument m_text;
    QTextDocument m_source;
};

} // namespace mirvano
