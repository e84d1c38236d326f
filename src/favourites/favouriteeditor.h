#pragma once

#include "settings/preferences.h"

#include <QString>

#include <array>
#include <optional>

namespace mirvano {

// The favourites manager's rules without its window: which slot is shown, what its two fields
// hold, when "Tallenna" and "Poista" can be pressed, and what "Tallenna" stores. Fields the
// program fills itself do not count as the user's edits.
class FavouriteEditor final {
public:
    using Slots = std::array<FavouriteSlot, Preferences::favouriteCount>;

    // The manager opens on slot 1 with the slots as the main window holds them.
    explicit FavouriteEditor(const Slots& favourites);

    int chosenSlot() const { return m_slot; }
    QString name() const { return m_name; }
    QString file() const { return m_file; }
    // "Paikka 1:".."Paikka 5:" once a slot has been chosen.
    QString frameCaption() const { return m_frameCaption; }
    bool canSave() const { return m_canSave; }
    bool canRemove() const { return m_canRemove; }
    // A slot was stored while the manager was open: the main window reads the slots again.
    bool anySaved() const { return m_anySaved; }

    // Shows slot (0..4); unstored edits of the slot shown before are dropped.
    void choose(int slot);
    // The user changed a field.
    void setName(const QString& name);
    void setFile(const QString& file);
    // "Poista": both fields empty; only "Tallenna" then stores the empty slot.
    void clearFields();
    // "Tallenna": the shown slot as it is to be stored, or nothing when it cannot be stored now.
    std::optional<FavouriteSlot> save();

private:
    void fieldsChanged();

    Slots m_slots;
    int m_slot = 0;
    QString m_name;
    QString m_file;
    QString m_frameCaption = QStringLiteral("Paikka 1:");
    bool m_canSave = false;
    bool m_canRemove = true;
    bool m_anySaved = false;
};

} // namespace mirvano
