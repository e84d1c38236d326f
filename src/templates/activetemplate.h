#pragma once

#include <QByteArray>
#include <QString>
#include <QTextDocument>

#include <array>
#include <functional>

namespace mirvano {

struct TemplateRecord;

// The three parts of a template, in the order they fill a card's boxes.
enum class TemplatePart { Title, Text, Source };

// The active template: the title, text and source a new card may start with.
class ActiveTemplate final {
public:
    // Told once per failed look-up when the template store cannot be read.
    using StoreProblemHandler = std::function<void(const QString& error)>;
    void setStoreProblemHandler(StoreProblemHandler handler) { m_storeProblem = std::move(handler); }

    // LoadTemplateByName: makes the template named exactly name (capitals included) active, or
    // empties the active template.
    void loadByName(const QString& name);
    // The default template at start: the first template whose name matches without regard to case.
    // A name that matches no template leaves the active template as it was.
    void loadDefault(const QString& name);
    // "Aktivoi malli": each part given as rich text replaces the active one, blank or not; a part
    // given as no bytes at all keeps the active one.
    void activateEditorParts(const std::array<QByteArray, 3>& rtf);
    // False when all three parts are blank.
    bool isActivated() const;
    bool isBlank(TemplatePart part) const;
    // Title, text and source as RTF.
    std::array<QByteArray, 3> rtfParts() const;
    // The title, text and source documents.
    QTextDocument& title() { return m_title; }
    QTextDocument& text() { return m_text; }
    QTextDocument& source() { return m_source; }
    QTextDocument& part(TemplatePart which);
    const QTextDocument& part(TemplatePart which) const;

private:
    void activate(const TemplateRecord& record);
    void clear();

    QTextDocument m_title;
    QTextDocument m_text;
    QTextDocument m_source;
    StoreProblemHandler m_storeProblem;
};

} // namespace mirvano
