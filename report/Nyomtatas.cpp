/*
 * Lets the operator choose a printer and prints a grid on it. Each showing refills the printer
 * list; the print button stores the choice, opens that printer and prints through
 * report::PrintGrid. Grid, Title and Heading are only read here, so they have to be set before
 * printing. The dialog is accepted only after a successful print, so after an error another
 * printer can be chosen.
 */
#include "report/Nyomtatas.h"

#include "ui_Nyomtatas.h"

#include "report/GridPrint.h"
#include "report/ReportPrinter.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QApplication>
#include <QComboBox>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>

TNyomtatas::TNyomtatas(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::Nyomtatas>()) {
    ui_->setupUi(this);
    printerList_ = kelvora::designed<QComboBox>(this, "ComboBox1");
    printerList_->setPlaceholderText(report::noPrinterText());
    printButton_ = kelvora::designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = kelvora::designed<QPushButton>(this, "BitBtn2");

    ui::on(printButton_, &QPushButton::clicked, this, &TNyomtatas::onPrintClicked);
    ui::on(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

TNyomtatas::~TNyomtatas() = default;

void TNyomtatas::showEvent(QShowEvent* event) {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    fillPrinters(report::installedPrinterNames(), report::defaultPrinterName());
    QDialog::showEvent(event);
}

void TNyomtatas::fillPrinters(const QStringList& installed, const QString& defaultName) {
    printerList_->clear();
    printerList_->addItems(installed);
    // A name that is not installed gives -1, which selects nothing and lets the placeholder show.
    printerList_->setCurrentIndex(
        int(installed.indexOf(report::resolvePrinterName(report::currentPrinterName(), installed, defaultName))));
}

QString TNyomtatas::chosenPrinter() const { return printerList_->currentText(); }

bool TNyomtatas::printTo(QPrinter& printer, QString* error) {
    if (!Grid) {
        if (error) *error = QStringLiteral("Nincs nyomtatható lista.");
        return false;
    }
    return report::PrintGrid(printer, *Grid, Title, Heading, error);
}

void TNyomtatas::onPrintClicked() {
    // Stored before printing is tried, so the choice is kept even when the print fails.
    report::setCurrentPrinterName(chosenPrinter());
    auto printer = report::printerByName(chosenPrinter());
    QString error;
    if (!printer || !printTo(*printer, &error)) {
        // Without a printer printTo was not called and error is still empty, hence the separate
        // text.
        ui::Messages::error(QStringLiteral("A nyomtatás nem sikerült."), printer ? error : report::noPrinterText());
        return;
    }
    accept();
}
