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
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(280);
    BitBtn1 = new QPushButton(QStringLiteral("Nyomtat"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Mégse"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(ComboBox1);
    layout->addLayout(buttons);

    ui::on(BitBtn1, &QPushButton::clicked, this, &TNyomtatas::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TNyomtatas::showEvent(QShowEvent* event) {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    fillPrinters(report::installedPrinterNames(), report::defaultPrinterName());
    QDialog::showEvent(event);
}

void TNyomtatas::fillPrinters(const QStringList& installed, const QString& defaultName) {
    ComboBox1->clear();
    ComboBox1->addItems(installed);
    ComboBox1->setCurrentIndex(
        int(installed.indexOf(report::resolvePrinterName(report::currentPrinterName(), installed, defaultName))));
}

QString TNyomtatas::chosenPrinter() const { return ComboBox1->currentText(); }

bool TNyomtatas::printTo(QPrinter& printer, QString* error) {
    if (!Grid) {
        if (error) *error = QStringLiteral("no grid to print");
        return false;
    }
    return report::PrintGrid(printer, *Grid, Title, Heading, error);
}

void TNyomtatas::BitBtn1Click() {
    report::setCurrentPrinterName(chosenPrinter());
    auto printer = report::printerByName(chosenPrinter());
    QString error;
    if (!printer || !printTo(*printer, &error)) {
        ui::Messages::error(QStringLiteral("A nyomtatás nem sikerült."),
                            printer ? error : QStringLiteral("no printer named %1").arg(chosenPrinter()));
        return;
    }
    accept();
}
