#pragma once

#include "jet/jetmappingchoice.h"

#include <QDialog>

#include <array>

class QComboBox;
class QPushButton;

namespace mirvano {

// Asks which table of a Jet file becomes the cards and which of its columns their title, text
// and source come from, when the file has no table of the older program's card file. Its rules
// are JetMappingChoice's; "Muunna" accepts the choice, "Peruuta" converts nothing.
class JetMappingWindow final : public QDialog {
    Q_OBJECT
public:
    // fileName: the Jet file, as the window names it.
    JetMappingWindow(JetListing listing, const QString& fileName, QWidget* parent = nullptr);

    const JetMappingChoice& choice() const { return m_choice; }

private:
    void tableChosen(int index);
    void showColumns();
    void showConvertible();

    JetMappingChoice m_choice;
    QComboBox* m_table = nullptr;
    std::array<QComboBox*, JetMappingChoice::fieldCount> m_columns{};
    QPushButton* m_convert = nullptr;
};

} // namespace mirvano
