/*
 * Edits one voucher's header through controls bound straight to a dataset, so what is typed
 * reaches the row without copying code. The constructor binds the controls once; editVoucherHeader
 * then reopens the dataset for a voucher and runs the dialog. The exit and clear buttons both pass
 * through storeEdits, which takes the date texts before posting, while reject cancels a pending
 * edit. Each post is committed, so leaving with Escape drops only what was not yet posted.
 */
#include "frontdesk/products/Kajabevjegymodosit.h"

#include "ui_Kajabevjegymodosit.h"

#include "core/PaymentMode.h"
#include "database/DataModule.h"
#include "database/ListActions.h"
#include "frontdesk/products/GoodsReceiptLists.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QPushButton>

namespace kelvora {

namespace {

// The header columns the editor changes; nothing else of the voucher is written.
db::DatasetOptions HeaderOptions() {
    db::DatasetOptions o;
    o.noInsert = true;
    o.noDelete = true;
    // These eleven columns match the eleven binds in the constructor; a control bound to a further
    // column needs it listed here as well.
    o.updateColumns = {"AKTIV",           "BESZALLITOAZON",
                       "BEVJEGYSZAM",     "SZAMLAKELTEDATUM",
                       "SZAMLATELJDATUM", "SZAMLAFIZHATIDODATUM",
                       "ELSZAMOLMODAZON", "FIZMODAZON",
                       "EGYSEGAZON",      "MEGJEGY",
                       "OSSZEG"};
    return o;
}

}  // namespace

bool SettlementClearable(const QVariant& paymentMode) {
    // toInt turns a null mode into 0, so the isNull test comes first to keep an unset mode from
    // being judged as key 0. Key 2 or 10 gives true.
    const int mode = paymentMode.toInt();
    return !paymentMode.isNull() &&
           (paymentModeOfKey(mode) == PaymentMode::Transfer || paymentModeOfKey(mode) == PaymentMode::Cheque);
}

TKajabevjegymodosit::TKajabevjegymodosit(db::DataModule& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui_(std::make_unique<Ui::Kajabevjegymodosit>()),
      head_(dm.connection(), QStringLiteral("Bevjegy"), kVoucherHeaderSql, HeaderOptions()) {
    ui_->setupUi(this);
    activeBox_ = designed<ui::TMyDBCheckBox>(this, "MyDBCheckBox1");
    supplierList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    invoiceField_ = designed<ui::DBEdit>(this, "DBEdit1");
    invoiceDate_ = designed<ui::TDBDateEdit>(this, "DBDateEdit1");
    settlementDate_ = designed<ui::TDBDateEdit>(this, "DBDateEdit2");
    dueDate_ = designed<ui::TDBDateEdit>(this, "DBDateEdit3");
    accountingList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox2");
    paymentList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox3");
    unitList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox4");
    noteField_ = designed<ui::DBEdit>(this, "DBEdit2");
    amountField_ = designed<ui::DBEdit>(this, "DBEdit3");
    clearSettlementButton_ = designed<QPushButton>(this, "BitBtn2");
    exitButton_ = designed<QPushButton>(this, "BitBtn1");

    // "Aktív" posts the row at once, and the change is stored with it.
    db::CommitEachPost(head_);
    activeBox_->bind(&head_, QStringLiteral("AKTIV"));
    const auto key = QStringLiteral("AZON");
    const auto name = QStringLiteral("MEGNEV");
    // This object is local, but the pickers are bound to its datasets, which must outlive it.
    // editVoucherHeader opens them through another instance.
    GoodsReceiptLists lists(dm_);
    supplierList_->bind(&head_, QStringLiteral("BESZALLITOAZON"), &lists.suppliers(), key, name);
    accountingList_->bind(&head_, QStringLiteral("ELSZAMOLMODAZON"), &lists.accountingModes(), key, name);
    paymentList_->bind(&head_, QStringLiteral("FIZMODAZON"), &lists.voucherPaymentModes(), key, name);
    unitList_->bind(&head_, QStringLiteral("EGYSEGAZON"), &lists.units(), key, name);
    invoiceField_->bind(&head_, QStringLiteral("BEVJEGYSZAM"));
    invoiceDate_->bind(&head_, QStringLiteral("SZAMLAKELTEDATUM"));
    settlementDate_->bind(&head_, QStringLiteral("SZAMLATELJDATUM"));
    dueDate_->bind(&head_, QStringLiteral("SZAMLAFIZHATIDODATUM"));
    noteField_->bind(&head_, QStringLiteral("MEGJEGY"));
    amountField_->bind(&head_, QStringLiteral("OSSZEG"));

    // Qt emits activated only on the user's own choice, so editVoucherHeader calls
    // updateClearButton itself after loading a voucher.
    ui::on(paymentList_, &QComboBox::activated, this, &TKajabevjegymodosit::updateClearButton);
    ui::on(clearSettlementButton_, &QPushButton::clicked, this, &TKajabevjegymodosit::onClearSettlementClicked);
    ui::on(exitButton_, &QPushButton::clicked, this, &TKajabevjegymodosit::onExitClicked);
}

TKajabevjegymodosit::~TKajabevjegymodosit() = default;

void TKajabevjegymodosit::editVoucherHeader(int voucher, const QString& caption) {
    setWindowTitle(caption);
    // Closed first because the dialog can be used again: the next open then runs with the new
    // AZON.
    head_.close();
    head_.setParam(QStringLiteral("AZON"), voucher);
    GoodsReceiptLists lists(dm_);
    for (db::Dataset* list :
         {&lists.suppliers(), &lists.accountingModes(), &lists.voucherPaymentModes(), &lists.units()}) {
        if (!list->isOpen()) list->open();
        // Also done for a list that was open already, as being open does not mean it was read to
        // the end.
        list->fetchAll();
    }
    head_.open();
    // A voucher deleted meanwhile ends here with the warning, before exec, so the dialog is not
    // shown.
    if (head_.isEmpty()) return ui::Messages::warning(QStringLiteral("A bevételi jegy már nem létezik!"));
    for (ui::DBLookupComboBox* picker : {supplierList_, accountingList_, paymentList_, unitList_}) picker->reload();
    updateClearButton();
    invoiceField_->setFocus();
    exec();
}

void TKajabevjegymodosit::updateClearButton() {
    // The mode comes from the row, not from the picker, and isOpen is tested first so that no
    // field is read from a closed dataset.
    clearSettlementButton_->setEnabled(head_.isOpen() &&
                                       SettlementClearable(head_.field(QStringLiteral("FIZMODAZON"))));
}

// The dates typed and not yet left go with the row.
// A date that is no date is refused there: nothing is stored and the focus goes back to it.
bool TKajabevjegymodosit::storeEdits() {
    // Stops at the first refused date. If the second is refused, the first was already taken but
    // the row is still not posted.
    for (ui::TDBDateEdit* date : {invoiceDate_, settlementDate_, dueDate_})
        if (!date->commitText()) {
            date->setFocus();
            return false;
        }
    // In Browse nothing is pending, so the post is skipped and the result is still true.
    if (head_.isOpen() && head_.state() != db::Dataset::State::Browse) head_.post();
    return true;
}

void TKajabevjegymodosit::onClearSettlementClicked() {
    // Other pending edits are posted first, then the empty date in a post of its own; Escape
    // cannot bring the date back.
    if (!storeEdits()) return;
    head_.edit();
    head_.setField(QStringLiteral("SZAMLATELJDATUM"), QVariant());
    head_.post();
}

void TKajabevjegymodosit::onExitClicked() {
    if (storeEdits()) accept();
}

// Escape leaves without what was typed; "Aktív" and "T" were stored already.
void TKajabevjegymodosit::reject() {
    // The window's close button comes here too, since QDialog's close event calls reject.
    if (head_.isOpen() && head_.state() != db::Dataset::State::Browse) head_.cancel();
    QDialog::reject();
}

}  // namespace kelvora
