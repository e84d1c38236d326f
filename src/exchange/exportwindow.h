#pragma once

#include "exchange/exportformat.h"
#include "printing/printstyle.h"

#include <QDialog>

#include <optional>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace mirvano {

class Prompts;

// "Vie kortteja": which cards (the whole card file, or the cards "Etsi kaikki" lists), the format,
// the PDF's print style and the file. "Vie" accepts, "Peruuta" rejects.
class ExportWindow final : public QDialog {
    Q_OBJECT
public:
    // listedCards: how many cards the search window lists, nullopt when the export is not from it.
    ExportWindow(Prompts& prompts, const QString& cardFile, int allCards, std::optional<int> listedCards,
                 QWidget* parent = nullptr);

    ExportFormat format() const;
    PrintStyle style() const;
    QString target() const;
    bool listedOnly() const;

    // Chooses as the user would (tests, and the window's own controls).
    void choose(ExportFormat format);
    void setTarget(const QString& path);

private:
    void setupControls(int allCards, std::optional<int> listedCards);
    void browse();
    void followFormat();

    Prompts& m_prompts;
    QString m_cardFile;
    QRadioButton* m_allButton = nullptr;
    QRadioButton* m_listedButton = nullptr;
    QButtonGroup* m_formats = nullptr;
    QComboBox* m_styleBox = nullptr;
    QLineEdit* m_targetBox = nullptr;
};

} // namespace mirvano
