#pragma once

#include <QString>

namespace mirvano {

struct Form1;
struct TemplateRecord;

// The active template: three hidden rich texts of the main window.
class ActiveTemplate final {
public:
    explicit ActiveTemplate(Form1& form) : m_form(form) {}

    // Makes the template named exactly name (capitals included) active, or empties the active template.
    void LoadTemplateByName(const QString& name);
    // The default template at start: the first template whose name matches without regard to case.
    // A name that matches no template leaves the active template as it was.
    void loadDefaultTemplate(const QString& name);
    // False when all three parts are blank.
    bool isActivated() const;

private:
    void activate(const TemplateRecord& record);
    void clear();

    Form1& m_form;
};

} // namespace mirvano
