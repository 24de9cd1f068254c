#include "staff/Munkaido.h"

#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Messages.h"
#include "staff/FinancialYear.h"
#include "ui_Munkaido.h"

#include <QApplication>

namespace zovoza {

TMunkaido::TMunkaido(db::DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::Munkaido>()), dm_(dm) {
    ui_->setupUi(this);
    ui_->DBLookupComboBox1->bindList(&dm_.dataset(QStringLiteral("Evek")), QStringLiteral("AZON"),
                                     QStringLiteral("MEGNEV"));
    ui::on(ui_->BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    ui::on(ui_->BitBtn2, &QPushButton::clicked, this, &TMunkaido::reject);
}

TMunkaido::~TMunkaido() = default;

void TMunkaido::openDialog() { exec(); }

void TMunkaido::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { PrepareYearChoice(); });
}

void TMunkaido::PrepareYearChoice() {
    const int total = OperatorCount(dm_);
    ui_->Panel4->setText(QString::number(total));
    ui_->ProgressBar1->setRange(0, total);
    ui_->ProgressBar1->setValue(0);
    ui_->Panel2->setText(QStringLiteral("0"));
    ui_->Panel1->clear();
    db::Dataset& evek = dm_.dataset(QStringLiteral("Evek"));
    if (!evek.isOpen()) evek.open();
    evek.fetchAll();
    db::Query& latest = dm_.query(QStringLiteral("Query1"));
    latest.close();
    latest.setSql(QStringLiteral("select max(megnev) from Evek"));
    latest.open();
    const QVariant name = latest.eof() ? QVariant() : latest.field(0);
    latest.close();
    if (!name.isNull()) {
        const QVariant key = FindYear(dm_, name.toString());
        if (!key.isNull()) evek.locate(QStringLiteral("AZON"), key);
    }
    ui_->DBLookupComboBox1->reload();
    ui_->BitBtn1->setEnabled(true);
}

void TMunkaido::BitBtn1Click() {
    db::Dataset& evek = dm_.dataset(QStringLiteral("Evek"));
    if (!evek.isOpen() || evek.recNo() == 0) return;
    const QVariant year = evek.field(QStringLiteral("AZON"));
    ui::ButtonDisabler disabled(ui_->BitBtn1);
    running_ = true;
    {
        ui::BusyCursor busy;
        ui::runGuarded([&] {
            CreateYearScheduleRows(dm_, year, [this](int done, int total, const QString& name) {
                ui_->Panel2->setText(QString::number(done));
                ui_->Panel4->setText(QString::number(total));
                ui_->Panel1->setText(name);
                ui_->ProgressBar1->setMaximum(total);
                ui_->ProgressBar1->setValue(done);
                // The panels repaint; "OK" stays disabled and "Mégse" waits for the end.
                QApplication::processEvents();
            });
        });
    }
    running_ = false;
    if (closeWhenDone_) {
        closeWhenDone_ = false;
        QDialog::reject();
    }
}

void TMunkaido::reject() {
    if (running_) {
        closeWhenDone_ = true;
        return;
    }
    QDialog::reject();
}

}  // namespace zovoza
