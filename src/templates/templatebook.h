#pragma once

#include "cards/fieldbinding.h"
#include "cards/recordnavigator.h"
#include "platform/failure.h"

#include <QObject>
#include <QStringList>

namespace mirvano {

// The template editor's rules without its widgets: the navigator on the
// store's table with the name and the three parts bound, the list of names, and what "Uusi
// malli" and "Poista malli" do to the store. The editor's boxes are given as field bindings.
class TemplateBook final : public QObject {
    Q_OBJECT
public:
    struct Parts {
        FieldBinding& title;
        FieldBinding& text;
        FieldBinding& source;
    };
    // Which of title and text get "-" before a new template is started, so that a template
    // written half-way is not stored with one part empty.
    struct DashFill {
        bool title = false;
        bool text = false;
        bool operator==(const DashFill&) const = default;
    };

    explicit TemplateBook(const Parts& parts, QObject* parent = nullptr);
    ~TemplateBook() override;
    Q_DISABLE_COPY_MOVE(TemplateBook)

    // A new name is refused only when it is all blanks; it is kept as typed.
    static bool isAcceptableName(const QString& name) { return !name.trimmed().isEmpty(); }
    // From the plain texts of the title and text boxes.
    static DashFill dashFill(const QString& titlePlain, const QString& textPlain);

    // Opens the store, lists its names and shows the first template. False, with error(),
    // when the store is missing or cannot be read; nothing is created.
    [[nodiscard]] bool open();
    QString error() const { return m_error; }
    RecordNavigator& navigator() { return m_navigator; }
    // The name of the shown template (NimiMalli).
    QString shownName() const { return m_name.value(); }
    // The names the editor lists, in table order.
    const QStringList& names() const { return m_names; }

    // Shows the first template named like name without regard to case. False, with the
    // shown template kept, when the look-up failed.
    [[nodiscard]] bool show(const QString& name);
    // "Uusi malli" for an accepted name: the shown template's edits are stored (a blank title or
    // text beside a filled one becomes "-"), an empty template named name is started and listed.
    void startNew(const QString& name);
    // "Poista malli" once the question is answered: a "no" still stores the edits and shows the
    // first template. Then the list shows the names that remain.
    void remove(bool confirmed);
    // Stores the shown template's edits (every close of the editor); false when refused.
    bool storeEdits();
    // Why the store refused the last write.
    const Failure& refusal() const { return m_navigator.lastFailure(); }

Q_SIGNALS:
    // Another template is shown, or the shown name changed.
    void shownChanged();
    void namesChanged();

private:
    void rebuildNames();
    void emptyTitleAndText();
    bool isTableEmpty();

    TextFieldBinding m_name;
    Parts m_parts;
    RecordNavigator m_navigator;
    QStringList m_names;
    QString m_error;
};

} // namespace mirvano
