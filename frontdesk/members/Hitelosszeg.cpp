/*
 * Runs the modal dialog where a member's open credit items are marked and then settled against a
 * payment. A scanned code, a pick in the search box and the row the credit list stands on all end
 * in chooseMember, which sets member_, opens or closes the two item lists and has ShowOpenCredit
 * refresh the totals. Moving an item writes its mark to the database and reads both lists again,
 * so the grids show stored state and hold none of their own. Settling works on the marked items of
 * member_, prints a receipt if that is switched on, and then chooses the next member to show.
 */
#include "frontdesk/members/Hitelosszeg.h"

#include "core/PaymentMode.h"
#include "ui_Hitelosszeg.h"

#include "core/CodeFieldRegistry.h"
#include "core/CodeRouting.h"
#include "core/DialogParts.h"
#include "core/EntryReceipt.h"
#include "core/MemberLookup.h"
#include "core/OpenCreditList.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/members/MemberChoice.h"
#include "frontdesk/members/MemberCredit.h"
#include "frontdesk/members/WorkstationSwitch.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kelvora {
namespace {

// Paired by position with kItemTitles: the third field, OSSZEG, gets the third title. A column
// added, dropped or moved here needs the same change there.
const QStringList kItemFields{QStringLiteral("MEGNEV"), QStringLiteral("MENNYISEG"), QStringLiteral("OSSZEG"),
                              QStringLiteral("NEV"),    QStringLiteral("MEGJEGY"),   QStringLiteral("DATUM")};
const QStringList kItemTitles{QStringLiteral("MEGNEVEZÉS"), QStringLiteral("MENNY."),     QStringLiteral("ÖSSZEG"),
                              QStringLiteral("ELADÓ"),      QStringLiteral("MEGJEGYZÉS"), QStringLiteral("DÁTUM")};

// At scale 4 an amount of 1234.56 is 12345600 units, and the integer division by 10000 leaves
// 1234. The divisor must stay in step with the scale. Division drops the fraction towards zero, so
// 0.99 shows as 0.
QString wholeText(const db::Decimal& amount) {
    // Shown truncated to an integer, as the totals always were.
    return QString::number(amount.rescaled(4).units() / 10000);
}

}  // namespace

THitelosszeg::THitelosszeg(db::DataModule& dm, Session& session, CodeFieldRegistry& registry, ReceiptOutput output,
                           QWidget* parent)
    : MemberAmountDialog(dm, session, std::move(output), parent), ui_(std::make_unique<Ui::Hitelosszeg>()) {
    // Has to run first: the lookups below find widgets by their designed names, and those exist
    // only once the form is built.
    ui_->setupUi(this);
    settleButton_ = designed<QPushButton>(this, "BitBtn1");
    exitButton_ = designed<QPushButton>(this, "BitBtn2");
    moveOneButton_ = designed<QPushButton>(this, "BitBtn3");
    returnOneButton_ = designed<QPushButton>(this, "BitBtn4");
    moveAllButton_ = designed<QPushButton>(this, "BitBtn5");
    returnAllButton_ = designed<QPushButton>(this, "BitBtn6");
    codeEdit_ = designed<QLineEdit>(this, "Edit2");
    leftTotalLabel_ = designed<QLabel>(this, "Label5");
    rightTotalLabel_ = designed<QLabel>(this, "Label6");
    cashButton_ = designed<QRadioButton>(this, "RadioButton1");
    transferButton_ = designed<QRadioButton>(this, "RadioButton2");
    db::Dataset& credit = lists_.creditMembers();
    members_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    // A search field: a club's debtors are far too many for a list read whole on every showing.
    members_->bindSearch(&credit, QStringLiteral("AZON"), QStringLiteral("NEV"));
    code_ = designed<ui::DBEdit>(this, "DBEdit1");
    code_->bind(&credit, QStringLiteral("EAN"));
    code_->setDisplayOnly(true);
    left_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    left_->setDataset(&lists_.openCreditItems());
    right_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid2");
    right_->setDataset(&lists_.settlingCreditItems());
    for (ui::TAutosizeDBGrid* grid : {left_, right_}) {
        grid->datasetModel()->setColumns(kItemFields, kItemTitles);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    auto* print = designed<WorkstationSwitch>(this, "CheckBox1");
    print->attach(dm, session, QStringLiteral("NYOMTATHITEL"));
    print_ = print;

    // The lookup searches members in general, with or without debts. chooseMember then decides
    // whether the one found has open credit, and shows empty lists if he has none.
    lookup_->onMemberFound = [this](const MemberRecord& m) {
        db::Dataset& tagok = opened(lists_.members());
        tagok.locate(QStringLiteral("AZON"), m.id);
        chooseMember(m.id);
    };
    ui::on(settleButton_, &QPushButton::clicked, this, [this] { onSettleClicked(); });
    ui::on(exitButton_, &QPushButton::clicked, this, [this] { onExitClicked(); });
    ui::on(moveOneButton_, &QPushButton::clicked, this, [this] { onMoveOneClicked(); });
    ui::on(returnOneButton_, &QPushButton::clicked, this, [this] { onReturnOneClicked(); });
    ui::on(moveAllButton_, &QPushButton::clicked, this, [this] { onMoveAllClicked(); });
    ui::on(returnAllButton_, &QPushButton::clicked, this, [this] { onReturnAllClicked(); });
    // activated comes only from a choice made by the user, so the setCurrentIndex in chooseMember
    // does not lead back here.
    ui::on(members_, qOverload<int>(&QComboBox::activated), this, [this] { MemberChosen(); });
    useKeys(registry, codeEdit_, settleButton_, [this] { exitButton_->click(); });
}

THitelosszeg::~THitelosszeg() = default;

// Only 2 gives the transfer button; every other number gives the cash button.
QRadioButton* THitelosszeg::RadioButton(int n) const { return n == 2 ? transferButton_ : cashButton_; }

void THitelosszeg::showOpenCredit() { exec(); }

void THitelosszeg::FormShow() {
    opened(lists_.members());
    db::Dataset& credit = opened(lists_.creditMembers());
    // Only the debtor the main window's list stands on; others are typed for.
    members_->reload();
    cashButton_->setChecked(true);
    codeEdit_->clear();
    // The member shown first is taken from the credit list's current row. With no current row, as
    // in an empty list, the 0 leads to the cleared state.
    chooseMember(credit.currentIndex() >= 0 ? credit.field(QStringLiteral("AZON")).toInt() : 0);
    ui::CheckRequiredEdits(this, true);
    codeEdit_->setFocus();
}

// The one place where member_ changes. An id of 0, or one the credit list does not hold, makes
// member_ 0, closes both item lists and empties the fields, so a member without open credit is
// treated like no member. The credit list is moved to the member before the item lists are opened.
void THitelosszeg::chooseMember(int memberId) {
    db::Dataset& credit = opened(lists_.creditMembers());
    const bool listed = memberId > 0 && credit.locate(QStringLiteral("AZON"), memberId);
    member_ = listed ? memberId : 0;
    {
        // Keeps listeners of the combo box from taking this update for a new choice. The inner
        // braces end the blocking before the other controls are refreshed.
        const QSignalBlocker block(members_);
        members_->setCurrentIndex(listed ? members_->findData(memberId) : -1);
        // Also drops a half-typed name, so that no name stands over empty lists.
        if (!listed) members_->clearEditText();
    }
    if (listed) {
        // Shown again: a choice of nobody cleared it, and the list may still stand on this row.
        emit code_->link()->dataChanged();
        // A pick in the search box moves only the credit list, so the members list is brought to
        // the same person here. After a scanned code it already stands on him.
        opened(lists_.members()).locate(QStringLiteral("AZON"), memberId);
        opened(lists_.openCreditItems());
        opened(lists_.settlingCreditItems());
    } else {
        // No lists of another member under an empty choice.
        lists_.openCreditItems().close();
        lists_.settlingCreditItems().close();
        code_->clear();
    }
    ShowOpenCredit(listed ? 1 : 0);
}

// The totals are asked from the database for member_, not added up from the grids, so they do not
// depend on how many rows a grid has loaded. The flag false gives the unmarked items on the left,
// true the marked ones on the right. Without a member both show 0 and no query is run.
void THitelosszeg::ShowOpenCredit(int reopen) {
    if (reopen == 1 && member_ > 0)
        for (db::Dataset* items : {&lists_.openCreditItems(), &lists_.settlingCreditItems()}) {
            // An open dataset keeps the rows it has read, so only closing and opening it brings in
            // items that have just changed sides.
            items->close();
            items->open();
        }
    leftTotalLabel_->setText(member_ ? wholeText(openCreditTotal(dm_.connection(), member_, false))
                                     : QStringLiteral("0"));
    rightTotalLabel_->setText(member_ ? wholeText(openCreditTotal(dm_.connection(), member_, true))
                                      : QStringLiteral("0"));
}

void THitelosszeg::MemberChosen() {
    // With nothing selected the data is an invalid QVariant, which becomes 0 and clears the
    // dialog.
    const QVariant key = members_->currentData();
    chooseMember(key.isValid() ? key.toInt() : 0);
}

void THitelosszeg::ProcessCodeField() {
    ui::BusyCursor busy;
    // The text is taken before the field is emptied, and it is emptied before the search, so the
    // next scan does not append to this code. A hit is handled by the onMemberFound callback; only
    // a miss is dealt with here.
    const QString code = NormaliseScannedCode(codeEdit_->text());
    codeEdit_->clear();
    if (!lookup_->FindMemberByCode(code)) chooseMember(0);
}

// Collects the ids from the current row on and changes their mark in one call. With toEnd,
// standing on row 2 of 5 (counted from 0), it takes rows 2, 3 and 4 and leaves 0 and 1; without
// it, last equals the current row and just that one is taken. Nothing happens without a member, an
// open list or a current row.
void THitelosszeg::move(db::Dataset& items, bool toSettling, bool toEnd) {
    if (!member_) return;
    if (!items.isOpen() || items.currentIndex() < 0) return;
    // Rows may still be waiting to be fetched, and recordCount has to include them for toEnd to
    // reach the real end of the list.
    items.fetchAll();
    const int key = items.fieldIndex(QStringLiteral("AZON"));
    QList<int> marked;
    const int last = toEnd ? items.recordCount() - 1 : items.currentIndex();
    for (int row = items.currentIndex(); row <= last; ++row) marked << items.value(row, key).toInt();
    markCreditItems(dm_.connection(), marked, toSettling);
    ShowOpenCredit(1);
}

// The list passed is the side the items leave, and the first flag is the mark they get: true puts
// them under settlement, false takes them back.
void THitelosszeg::onMoveOneClicked() { move(lists_.openCreditItems(), true, false); }
void THitelosszeg::onReturnOneClicked() { move(lists_.settlingCreditItems(), false, false); }
void THitelosszeg::onMoveAllClicked() { move(lists_.openCreditItems(), true, true); }
void THitelosszeg::onReturnAllClicked() { move(lists_.settlingCreditItems(), false, true); }

void THitelosszeg::onSettleClicked() {
    // The button stays off until the method returns, so a second click cannot start another
    // settlement meanwhile.
    ui::ButtonDisabler disabled(settleButton_);
    db::Dataset& marked = lists_.settlingCreditItems();
    if (!member_ || !marked.isOpen() || marked.isEmpty()) {
        ui::Messages::warning(kNothingToSettle);
        return;
    }
    if (!ui::CheckRequiredEdits(this, false)) return;
    if (!ui::Messages::question(QStringLiteral("Valóban rendezi a tartozást?"))) return;
    ui::BusyCursor busy;
    // Anything but a checked transfer button counts as cash, for the booking and the receipt
    // alike.
    const bool cash = !transferButton_->isChecked();
    CreditSettlement settlement;
    settlement.memberId = member_;
    settlement.paymentMode = paymentKey(cash ? PaymentMode::Cash : PaymentMode::Transfer);
    settlement.unitId = unitKey();
    settlement.operatorId = operatorKey();
    const SettledCredit settled = settleCredit(dm_.connection(), settlement);
    // Kept apart because chooseMember at the end overwrites member_, while the receipt and the
    // search below still need the member who was settled.
    const int memberId = member_;
    if (!settled.ledgerEntry) {
        // Another desk settled them first.
        ui::Messages::warning(kNothingToSettle);
    } else if (printsReceipts(QStringLiteral("NYOMTATHITEL"))) {
        // Rows and total come from what settleCredit reports, not from the grid, so the receipt
        // states what was booked even if the list on screen was out of date.
        CreditSettlementReceiptData receipt;
        receipt.operatorName = operatorName();
        receipt.payment = cash ? QStringLiteral("Készpénz") : QStringLiteral("Átutalás");
        receipt.memberId = memberId;
        receipt.rows = settled.rows;
        receipt.total = settled.total;
        printReceipt(EntryReceipt::prepareCreditSettlement(dm_.connection(), receipt));
    }
    // The settled member's row read again, as after a sale: the member again (sought through
    // the key's index), or the first of the list when he owes nothing more.
    db::Dataset& credit = opened(lists_.creditMembers());
    // Reached after a settlement and also after the warning that there was nothing left to settle,
    // so a list made stale by another desk is refreshed too.
    FollowCreditChanges(dm_);
    // If he still owes something he stays chosen. If his last item was settled, locate fails and
    // the first debtor is taken; if no debtor is left, there is no current row and the dialog is
    // cleared with 0.
    if (!credit.locate(QStringLiteral("AZON"), memberId)) credit.first();
    chooseMember(credit.currentIndex() >= 0 ? credit.field(QStringLiteral("AZON")).toInt() : 0);
}

// The caller reads the main window's credit list again, from the debtor it stands on.
void THitelosszeg::onExitClicked() { accept(); }

}  // namespace kelvora
