/*
 * Runs the deletion dialog from the selected row to the refreshed lists. deleteSelectedPass copies
 * the row's key and texts into the dialog and then blocks in exec; a reason button leads to
 * removePass, which asks for confirmation, deletes by the kept key and tells the host where the
 * list should stand. passKey_ ties these steps together, so removePass relies on
 * deleteSelectedPass having run first.
 */
#include "frontdesk/passes/Torlesoka.h"

#include "core/PassChangeWriter.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/passes/CouponRules.h"
#include "frontdesk/passes/SoldPassData.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "ui_Torlesoka.h"

#include <QPushButton>

namespace kelvora {

// With rows keyed 11, 12 and 13, standing on 12 gives 13, standing on 13 gives 12, and a lone row
// gives 0. A list without a current row or without an AZON column gives 0 too.
int NeighbourPassKey(db::Dataset& list) {
    const int at = list.currentIndex();
    const int key = list.fieldIndex(QStringLiteral("AZON"));
    if (at < 0 || key < 0) return 0;
    // On the last loaded row one more is fetched first; otherwise the end of the loaded part would
    // pass for the end of the list.
    if (at + 1 >= list.recordCount() && list.canFetchMore()) list.fetchMore(1);
    if (at + 1 < list.recordCount()) return list.value(at + 1, key).toInt();
    if (at > 0) return list.value(at - 1, key).toInt();
    return 0;
}

TTorlesoka::TTorlesoka(db::DataModule& dm, std::unique_ptr<PassChangeHost> host, QWidget* parent)
    : QDialog(parent), dm_(dm), host_(std::move(host)) {
    // The form object can be local because setupUi makes the widgets children of the dialog, which
    // keeps them alive.
    Ui::Torlesoka form;
    form.setupUi(this);
    memberNameEdit_ = designed<QLineEdit>(this, "DBEdit1");
    passTypeEdit_ = designed<QLineEdit>(this, "DBEdit2");
    memberCodeEdit_ = designed<QLineEdit>(this, "DBEdit3");
    faultyButton_ = designed<QPushButton>(this, "BitBtn1");
    expiredButton_ = designed<QPushButton>(this, "BitBtn2");
    cancelButton_ = designed<QPushButton>(this, "BitBtn3");
    // Enter takes the usual reason; the question that follows still guards it.
    faultyButton_->setDefault(true);
    expiredButton_->setAutoDefault(false);
    cancelButton_->setAutoDefault(false);
    ui::on(faultyButton_, &QPushButton::clicked, this, [this] { onFaultyClicked(); });
    ui::on(expiredButton_, &QPushButton::clicked, this, [this] { onExpiredClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, [this] { onCancelClicked(); });
}

TTorlesoka::~TTorlesoka() = default;

void TTorlesoka::deleteSelectedPass() {
    db::Dataset* list = SoldPassData(dm_).selectedPass();
    if (!list) {
        ui::Messages::warning(kNoPassSelected);
        return;
    }
    passKey_ = list->field(QStringLiteral("AZON")).toInt();
    memberNameEdit_->setText(list->field(QStringLiteral("NEV")).toString());
    passTypeEdit_->setText(list->field(QStringLiteral("MEGNEV")).toString());
    memberCodeEdit_->setText(list->field(QStringLiteral("EAN")).toString());
    deleted_ = 0;
    FormShow();
    exec();
}

void TTorlesoka::FormShow() { faultyButton_->setFocus(Qt::OtherFocusReason); }

void TTorlesoka::onFaultyClicked() { removePass(true, faultyButton_); }
void TTorlesoka::onExpiredClicked() { removePass(false, expiredButton_); }
void TTorlesoka::onCancelClicked() { reject(); }

void TTorlesoka::removePass(bool faulty, QPushButton* pressed) {
    if (!ui::Messages::confirmDelete()) {
        // Declining the question closes the whole dialog, as Cancel does, with nothing deleted.
        reject();
        return;
    }
    ui::BusyCursor busy;
    ui::ButtonDisabler off(pressed);
    SoldPassData data(dm_);
    db::Dataset& list = data.soldPasses();
    // The list's own row, found again by key after the reload: the pass that followed.
    const int neighbour = list.locate(QStringLiteral("AZON"), passKey_) ? NeighbourPassKey(list) : 0;
    // The neighbour has to be known by now, since the deleted row can no longer lead to it. An
    // exception here leaves deleted_ unchanged and skips the refreshes and accept.
    DeletePass(dm_.connection(), passKey_, host_->operatorId(), faulty);
    deleted_ = passKey_;
    host_->passListChanged(neighbour);
    // The deletion may change the product lines and the stock.
    data.stockChanged();
    // A pass sold in error takes its open credit with it.
    if (faulty) data.creditsChanged();
    accept();
}

}  // namespace kelvora
