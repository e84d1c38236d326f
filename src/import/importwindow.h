#pragma once

#include "import/csvcolumns.h"
#include "import/importformat.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace mirvano {

class Prompts;
class WorkingFolder;

// "Tuo...": the user picks the format and the source; for a CSV file, which columns become the
// title, text and source, seeing its first rows. The window only chooses; it imports nothing.
class ImportWindow final : public QDialog {
    Q_OBJECT
public:
    ImportWindow(Prompts& prompts, const WorkingFolder& folder, QWidget* parent = nullptr);

    ImportFormat format() const;
    QString source() const;
    // The columns chosen for a CSV source.
    CsvColumns csvColumns() const;

    // Sets the source as if typed, and shows its preview.
    void chooseSource(ImportFormat format, const QString& path);
    static constexpr int previewRows = 10;

private:
    void browse();
    void sourceChanged();
    void showPreview();
    void proposeColumns();
    void showTarget();
    void headerToggled();

    Prompts& m_prompts;
    const WorkingFolder& m_folder;
    QComboBox* m_format = nullptr;
    QLineEdit* m_source = nullptr;
    QLabel* m_target = nullptr;
    QWidget* m_csvPart = nullptr;
    QCheckBox* m_headerRow = nullptr;
    std::array<QComboBox*, 3> m_columns{};
    QTableWidget* m_preview = nullptr;
    QLabel* m_previewNote = nullptr;
    QPushButton* m_import = nullptr;
    QList<QStringList> m_rows;
};

} // namespace mirvano
