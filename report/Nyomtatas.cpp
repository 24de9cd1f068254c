#include "report/Nyomtatas.h"

#include "report/GridPrint.h"
#include "report/ReportPrinter.h"
#include "shared/Connect.h"
#include "shared/Messages.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TNyomtatas::TNyomtatas(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Nyomtatas"));
    setWindowTitle(QStringLiteral("Nyomtatás"));

    auto* label = new QLabel(QStringLiteral("Kérem válasszon nyomtatót !"), this);
    label->setObjectName(QStringLiteral("Label1"));
    printerList_ = new QComboBox(this);
    printerList_->setObjectName(QStringLiteral("ComboBox1"));
    printerList_->setMinimumWidth(280);
    printerList_->setPlaceholderText(report::noPrinterText());
    printButton_ = new QPushButton(QStringLiteral("Nyomtat"), this);
    printButton_->setObjectName(QStringLiteral("BitBtn1"));
    printButton_->setDefault(true);
    cancelButton_ = new QPushButton(QStringLiteral("Mégse"), this);
    cancelButton_->setObjectName(QStringLiteral("BitBtn2"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(printButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(printerList_);
    layout->addLayout(buttons);

    ui::on(printButton_, &QPushButton::clicked, this, &TNyomtatas::onPrintClicked);
    ui::on(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void TNyomtatas::showEvent(QShowEvent* event) {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    fillPrinters(report::installedPrinterNames(), report::defaultPrinterName());
    QDialog::showEvent(event);
}

void TNyomtatas::fillPrinters(const QStringList& installed, const QString& defaultName) {
    printerList_->clear();
    printerList_->addItems(installed);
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
    report::setCurrentPrinterName(chosenPrinter());
    auto printer = report::printerByName(chosenPrinter());
    QString error;
    if (!printer || !printTo(*printer, &error)) {
        ui::Messages::error(QStringLiteral("A nyomtatás nem sikerült."), printer ? error : report::noPrinterText());
        return;
    }
    accept();
}
