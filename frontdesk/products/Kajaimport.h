#pragma once
// TKajaimport: "Termék import/export", opened from the product editor. Writes the product
// workbook of the chosen selection, or reads one back into the catalogue and lists the rows
// it changed, added or could not match.
#include "frontdesk/products/ProductWorkbook.h"

#include <QDialog>
#include <QVariant>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace kelvora {

class TKajaimport : public QDialog {
    Q_OBJECT
public:
    explicit TKajaimport(db::DataModule& dm, QWidget* parent = nullptr);

    // Shown modally, in import mode; prices are those of `warehouse`.
    void showImportExport(const QVariant& warehouse, const QVariant& operatorKey);

    void onModeClicked();
    void onChooseFileClicked();
    void onRunClicked();
    void onExitClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void runExport(WorkbookSelection selection);
    void runImport();
    void showNextRow(int row, int dataRows);
    // The shared lists that show products, groups, posts and stock read again where open.
    void reopenLists();

    db::DataModule& dm_;
    ProductWorkbook workbook_;
    QRadioButton* importRadio_ = nullptr;
    QRadioButton* activeRadio_ = nullptr;
    QRadioButton* allRadio_ = nullptr;
    QRadioButton* webRadio_ = nullptr;
    QLineEdit* fileEdit_ = nullptr;
    QPushButton* chooseFileButton_ = nullptr;
    QPushButton* runButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QPlainTextEdit* logMemo_ = nullptr;
    QLabel* rowLabel_ = nullptr;
    QLabel* changedLabel_ = nullptr;
    QLabel* addedLabel_ = nullptr;
    QLabel* faultyLabel_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QVariant warehouse_;
    QVariant operator_;
};

}  // namespace kelvora
