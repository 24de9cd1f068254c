/*
 * Runs the product workbook's import and export from one dialog. The radio buttons choose the
 * mode, onRunClicked sends it to runImport or runExport, and both leave the reading and writing to
 * ProductWorkbook, which reports its progress through showNextRow. The warehouse and operator
 * given to showImportExport are kept in members for the run.
 */
#include "frontdesk/products/Kajaimport.h"

#include "ui_Kajaimport.h"

#include "core/DialogParts.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/WorkbookExport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

namespace kelvora {
namespace {

const QString kDone = QStringLiteral("Kész!");
// Rows between two repaints of the counters: a large catalogue is not slowed by its labels.
constexpr int kRowsPerRepaint = 500;

}  // namespace

TKajaimport::TKajaimport(db::DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dm_(dm), workbook_(dm) {
    // The form object may be local: setupUi makes the widgets children of the dialog, which owns
    // them, and the members below only point to them.
    Ui::Kajaimport form;
    form.setupUi(this);
    setObjectName(QStringLiteral("Kajaimport"));
    importRadio_ = designed<QRadioButton>(this, "RadioButton1");
    activeRadio_ = designed<QRadioButton>(this, "RadioButton2");
    allRadio_ = designed<QRadioButton>(this, "RadioButton3");
    webRadio_ = designed<QRadioButton>(this, "RadioButton4");
    fileEdit_ = designed<QLineEdit>(this, "Edit1");
    chooseFileButton_ = designed<QPushButton>(this, "BitBtn2");
    runButton_ = designed<QPushButton>(this, "BitBtn3");
    exitButton_ = designed<QPushButton>(this, "BitBtn1");
    logMemo_ = designed<QPlainTextEdit>(this, "Memo1");
    rowLabel_ = designed<QLabel>(this, "Label1");
    changedLabel_ = designed<QLabel>(this, "Label6");
    addedLabel_ = designed<QLabel>(this, "Label7");
    faultyLabel_ = designed<QLabel>(this, "Label8");
    progressBar_ = designed<QProgressBar>(this, "progressBar");
    for (QRadioButton* radio : {importRadio_, activeRadio_, allRadio_, webRadio_})
        ui::on(radio, &QRadioButton::clicked, this, &TKajaimport::onModeClicked);
    ui::on(chooseFileButton_, &QPushButton::clicked, this, &TKajaimport::onChooseFileClicked);
    ui::on(runButton_, &QPushButton::clicked, this, &TKajaimport::onRunClicked);
    ui::on(exitButton_, &QPushButton::clicked, this, &TKajaimport::onExitClicked);
    CentreOnScreen(this);
}

void TKajaimport::showImportExport(const QVariant& warehouse, const QVariant& operatorKey) {
    // Stored before exec(), because a run started inside the modal loop reads both.
    warehouse_ = warehouse;
    operator_ = operatorKey;
    exec();
}

void TKajaimport::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    importRadio_->setChecked(true);
    // Called directly because setChecked does not emit clicked, so the button text and file field
    // would otherwise keep the mode of the last showing.
    onModeClicked();
    importRadio_->setFocus();
}

void TKajaimport::onModeClicked() {
    const bool importing = importRadio_->isChecked();
    runButton_->setText(importing ? QStringLiteral("Import") : QStringLiteral("Export"));
    fileEdit_->setVisible(importing);
    chooseFileButton_->setVisible(importing);
}

void TKajaimport::onChooseFileClicked() {
    const QString current = fileEdit_->text();
    // The chooser starts in the folder of the file already named, or beside the program when the
    // field is empty.
    const QString start =
        current.isEmpty() ? QCoreApplication::applicationDirPath() : QFileInfo(current).absolutePath();
    const QString chosen = ui::FileDialogs::openFileName(QStringLiteral("Termék import"),
                                                         QStringLiteral("Excel munkafüzet (*.xlsx)"), start);
    // A cancelled choice leaves the earlier path in place.
    if (!chosen.isEmpty()) fileEdit_->setText(QFileInfo(chosen).absoluteFilePath());
}

void TKajaimport::onRunClicked() {
    ui::ButtonDisabler disabled(runButton_);
    ui::BusyCursor busy;
    for (QLabel* label : {rowLabel_, changedLabel_, addedLabel_, faultyLabel_}) label->setText(QStringLiteral("0"));
    progressBar_->setVisible(true);
    // Hides the bar on every way out, including the early return for an import and an exception.
    const auto hideProgress = qScopeGuard([this] { progressBar_->setVisible(false); });
    if (importRadio_->isChecked()) return runImport();
    runExport(activeRadio_->isChecked() ? WorkbookSelection::Active
              : allRadio_->isChecked()  ? WorkbookSelection::All
                                        : WorkbookSelection::Web);
}

void TKajaimport::showNextRow(int row, int dataRows) {
    rowLabel_->setText(QString::number(row));
    progressBar_->setRange(0, dataRows);  // 0: a busy bar while a lookup sheet goes
    // Counting starts at row 2: with 100 data rows, row 2 shows 0 and row 101 shows 99.
    progressBar_->setValue(dataRows == 0 ? 0 : row - 2);
    // Repaints at rows 500, 1000 and so on. User input is held back, so no button can be pressed
    // in the middle of a run.
    if (row % kRowsPerRepaint == 0) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TKajaimport::runExport(WorkbookSelection selection) {
    // A selection without products skips the file and goes straight to the closing message.
    if (workbook_.productCount(selection) > 0) {
        const QString written =
            ui::ExportWorkbook(QStringLiteral("Termekek"), [&](const QString& path, QString* error) {
                return workbook_
                    .exportTo(path, selection, warehouse_, error,
                              [this](int row, int dataRows) { showNextRow(row, dataRows); })
                    .has_value();
            });
        // An empty path means no workbook was written, so the closing message is left out.
        if (written.isEmpty()) return;
    }
    ui::Messages::info(kDone);
}

void TKajaimport::runImport() {
    logMemo_->clear();
    const WorkbookImportResult result = workbook_.importFrom(
        fileEdit_->text(), warehouse_, operator_, [this](int row, int dataRows) { showNextRow(row, dataRows); });
    // After a failure the log stays empty, the changed, added and faulty counters stay at 0 and
    // the shared lists are not read again.
    if (!result.done) {
        ui::Messages::error(result.error);
        return;
    }
    logMemo_->setPlainText(result.log.join(u'\n'));
    changedLabel_->setText(QString::number(result.changed));
    addedLabel_->setText(QString::number(result.added));
    faultyLabel_->setText(QString::number(result.faulty));
    // Done before the message, so the lists are already fresh while it waits for an answer.
    reopenLists();
    ui::Messages::info(kDone);
}

void TKajaimport::reopenLists() { workbook_.reopenImportedLists(); }

void TKajaimport::onExitClicked() { accept(); }

}  // namespace kelvora
