#include "favourites/favouriteeditor.h"

namespace mirvano {

FavouriteEditor::FavouriteEditor(const Slots& favourites)
    : m_slots(favourites), m_name(favourites[0].name), m_file(favourites[0].file),
      m_canRemove(!m_name.isEmpty() || !m_file.isEmpty())
{}

void FavouriteEditor::choose(int slot)
{
    if (slot < 0 || slot >= Preferences::favouriteCount)
        return;
    m_slot = slot;
    m_name = m_slots[slot].name;
    m_file = m_slots[slot].file;
    m_frameCaption = QStringLiteral("Paikka %1:").arg(slot + 1);
    m_canSave = false;
    m_canRemove = !m_name.isEmpty() || !m_file.isEmpty();
}

void FavouriteEditor::setName(const QString& name)
{
    m_name = name;
    fieldsChanged();
}

void FavouriteEditor::setFile(const QString& file)
{
    m_file = file;
    fieldsChanged();
}

void FavouriteEditor::fieldsChanged()
{
    // A name without a card file, or a card file without a name, is not a slot.
    if (m_name.isEmpty() || m_file.isEmpty()) {
        m_canSave = false;
    } else {
        m_canSave = true;
        m_canRemove = true;
    }
}

void FavouriteEditor::clearFields()
{
    // The shown name stays the slot's until "Tallenna" stores the empty slot.
    m_slots[m_slot].file.clear();
    m_name.clear();
    m_file.clear();
    m_canSave = true;
    m_canRemove = false;
}

std::optional<FavouriteSlot> FavouriteEditor::save()
{
    if (!m_canSave)
        return std::nullopt;
    m_anySaved = true;
    m_slots[m_slot] = FavouriteSlot{m_name, m_file};
    return m_slots[m_slot];
}

} // namespace mirvano
