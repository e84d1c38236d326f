#pragma once

#include "printing/copycount.h"
#include "printing/printstyle.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QRadioButton;

namespace mirvano {

// The print window "Tulosta" (object name Form22): the four styles with a drawing of each, the
// number of copies, and "Tulosta", which accepts the window, or "Peruuta".
class PrintWindow final : public QDialog {
    Q_OBJECT
public:
    explicit PrintWindow(QWidget* parent = nullptr);

    PrintStyle style() const;
    int copies() const { return m_copies.value(); }

    void fewerCopies();
    void moreCopies();

private:
    void createStyles();
    void createCopies();
    void showCopies();

    std::array<QRadioButton*, 4> m_styleButtons{};
    QLineEdit* m_copiesBox = nullptr;
    CopyCount m_copies;
};

} // namespace mirvano
