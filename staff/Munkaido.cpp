/*
 * Runs the creation of a year's schedule rows from a modal dialog and shows its progress. Showing
 * the dialog counts the operators and preselects the latest year; "OK" then does the work on the
 * same thread, and a callback updates the panels and lets events through. Because events are
 * handled in the middle of the run, a request to close is only noted and is carried out once the
 * work has ended.
 */
#include "staff/Munkaido.h"

#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "staff/FinancialYear.h"
#include "ui_Munkaido.h"

#include <QApplication>

namespace zovoza {

using kelvora::designed;

// These window flags leave a title bar without a close button, but Esc still arrives at reject().
TMunkaido::TMunkaido(db::DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::Munkaido>()), dm_(dm), data_(dm) {
    ui_->setupUi(this);
    yearList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    operatorNameLabel_ = designed<QLabel>(this, "Panel1");
    doneCountLabel_ = designed<QLabel>(this, "Panel2");
    totalCountLabel_ = designed<QLabel>(this, "Panel4");
    progressBar_ = designed<QProgressBar>(this, "ProgressBar1");
    yearList_->bindList(&data_.years(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    ui::on(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, &TMunkaido::reject);
}

// Defined here because the unique_ptr needs the complete Ui::Munkaido, which the header only
// declares.
TMunkaido::~TMunkaido() = default;

void TMunkaido::openDialog() { exec(); }

void TMunkaido::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { PrepareYearChoice(); });
}

void TMunkaido::PrepareYearChoice() {
    const int total = OperatorCount(dm_);
    totalCountLabel_->setText(QString::number(total));
    progressBar_->setRange(0, total);
    progressBar_->setValue(0);
    doneCountLabel_->setText(QStringLiteral("0"));
    operatorNameLabel_->clear();
    db::Dataset& evek = data_.years();
    if (!evek.isOpen()) evek.open();
    evek.fetchAll();
    const QVariant name = data_.latestYearName();
    // With no latest year, or one that FindYear does not know, the list stays on the row it had.
    if (!name.isNull()) {
        const QVariant key = FindYear(dm_, name.toString());
        if (!key.isNull()) evek.locate(QStringLiteral("AZON"), key);
    }
    yearList_->reload();
    okButton_->setEnabled(true);
}

void TMunkaido::onOkClicked() {
    db::Dataset& evek = data_.years();
    if (!evek.isOpen() || evek.recNo() == 0) return;
    // The key is copied before the run: events handled meanwhile may move the list to another
    // year, but the rows still go to this one.
    const QVariant year = evek.field(QStringLiteral("AZON"));
    ui::ButtonDisabler disabled(okButton_);
    running_ = true;
    {
        ui::BusyCursor busy;
        ui::runGuarded([&] {
            CreateYearScheduleRows(dm_, year, [this](int done, int total, const QString& name) {
                doneCountLabel_->setText(QString::number(done));
                totalCountLabel_->setText(QString::number(total));
                operatorNameLabel_->setText(name);
                // The total passed in replaces the one counted when the dialog was shown, so bar
                // and panel follow the actual run.
                progressBar_->setMaximum(total);
                progressBar_->setValue(done);
                // The panels repaint; "OK" stays disabled and "Mégse" waits for the end.
                QApplication::processEvents();
            });
        });
    }
    running_ = false;
    // A close asked for during the run takes effect here. The flag is cleared first, so that the
    // next run does not close the dialog by itself.
    if (closeWhenDone_) {
        closeWhenDone_ = false;
        QDialog::reject();
    }
}

// "Mégse" and Esc both come through this override, so neither can end the dialog while rows are
// being written.
void TMunkaido::reject() {
    if (running_) {
        closeWhenDone_ = true;
        return;
    }
    QDialog::reject();
}

}  // namespace zovoza
