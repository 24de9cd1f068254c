/*
 * Deletes the pass on which BTorzsQuery1 stands, after a reason button and a confirmation.
 * deleteSelectedPass checks the row and keeps its key, exec holds the dialog open, and removePass
 * deletes by that key, passes the neighbour's key to the host and rereads the dependent lists that
 * are open. Datasets are looked up by name in the data module at each step, not kept as members.
 */
#include "frontdesk/passes/TorlesokaUnit.h"

#include "core/PassChangeWriter.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/passes/CouponRules.h"
#include "shared/Messages.h"
#include "ui_TorlesokaUnit.h"

#include <QPushButton>

namespace kelvora {

// The row after is preferred and the row before is the fallback: of three rows, index 1 leads to
// index 2, and index 2 leads back to index 1.
int NeighbourPassKey(db::Dataset& list) {
    const int at = list.currentIndex();
    const int key = list.fieldIndex(QStringLiteral("AZON"));
    if (at < 0 || key < 0) return 0;
    // recordCount can be short of the full list while canFetchMore holds, so the last loaded row
    // is not taken for the last row until a fetch was tried.
    if (at + 1 >= list.recordCount() && list.canFetchMore()) list.fetchMore(1);
    if (at + 1 < list.recordCount()) return list.value(at + 1, key).toInt();
    if (at > 0) return list.value(at - 1, key).toInt();
    return 0;
}

TTorlesoka::TTorlesoka(db::DataModule& dm, std::unique_ptr<PassChangeHost> host, QWidget* parent)
    : QDialog(parent), dm_(dm), host_(std::move(host)) {
    Ui::Torlesoka form;
    form.setupUi(this);
    // The pointers are copied out because the form object ends with the constructor, while the
    // widgets live on as children of the dialog.
    DBEdit1_ = form.DBEdit1;
    DBEdit2_ = form.DBEdit2;
    DBEdit3_ = form.DBEdit3;
    BitBtn1_ = form.BitBtn1;
    BitBtn2_ = form.BitBtn2;
    BitBtn3_ = form.BitBtn3;
    // Enter takes the usual reason; the question that follows still guards it.
    BitBtn1_->setDefault(true);
    BitBtn2_->setAutoDefault(false);
    BitBtn3_->setAutoDefault(false);
    connect(BitBtn1_, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(BitBtn2_, &QPushButton::clicked, this, ui::guarded([this] { BitBtn2Click(); }));
    connect(BitBtn3_, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
}

TTorlesoka::~TTorlesoka() = default;

void TTorlesoka::deleteSelectedPass() {
    db::Dataset* list = dm_.findDataset(QStringLiteral("BTorzsQuery1"));
    if (!list || !list->isOpen() || list->currentIndex() < 0) {
        ui::Messages::warning(kNoPassSelected);
        return;
    }
    passKey_ = list->field(QStringLiteral("AZON")).toInt();
    DBEdit1_->setText(list->field(QStringLiteral("NEV")).toString());
    DBEdit2_->setText(list->field(QStringLiteral("MEGNEV")).toString());
    DBEdit3_->setText(list->field(QStringLiteral("EAN")).toString());
    // Cleared before exec so that deletedPass speaks of this showing only: after a cancel it gives
    // 0, not the key of an earlier deletion.
    deleted_ = 0;
    FormShow();
    exec();
}

void TTorlesoka::FormShow() {
    // Alk is opened only if it exists and is closed; one already open is not touched.
    if (db::Dataset* operators = dm_.findDataset(QStringLiteral("Alk")); operators && !operators->isOpen())
        operators->open();
    BitBtn1_->setFocus(Qt::OtherFocusReason);
}

void TTorlesoka::BitBtn1Click() { removePass(true, BitBtn1_); }
void TTorlesoka::BitBtn2Click() { removePass(false, BitBtn2_); }
void TTorlesoka::BitBtn3Click() { reject(); }

void TTorlesoka::removePass(bool faulty, QPushButton* pressed) {
    if (!ui::Messages::confirmDelete()) {
        reject();
        return;
    }
    ui::BusyCursor busy;
    ui::ButtonDisabler off(pressed);
    // The row is located again by passKey_ instead of trusting the current row. If the pass is no
    // longer listed, the neighbour passed to the host is 0.
    db::Dataset& list = dm_.dataset(QStringLiteral("BTorzsQuery1"));
    // The list's own row, found again by key after the reload: the pass that followed.
    const int neighbour = list.locate(QStringLiteral("AZON"), passKey_) ? NeighbourPassKey(list) : 0;
    DeletePass(dm_.connection(), passKey_, host_->operatorId(), faulty);
    deleted_ = passKey_;
    host_->passListChanged(neighbour);
    // The deletion may change the product lines and the stock.
    for (const char* name : {"KTorzsQuery1", "Raktarkeszlet"})
        if (db::Dataset* d = dm_.findDataset(QString::fromLatin1(name)); d && d->isOpen()) d->reopenKeepPosition();
    // A pass sold in error takes its open credit with it.
    if (faulty)
        if (db::Dataset* credit = dm_.findDataset(QStringLiteral("Hitel")); credit && credit->isOpen())
            credit->reopenKeepPosition();
    // Reached only when the deletion and the refreshes ran without an exception, so an accepted
    // dialog means the pass was deleted.
    accept();
}

}  // namespace kelvora
