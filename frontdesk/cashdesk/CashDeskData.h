#pragma once
// What the cash in and out, the split payment and its lines windows read: a payment mode's
// name, the split parts of a receipt, the seller a receipt names and a member's card balance.
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

#include "core/PaymentMode.h"
#include "database/Decimal.h"

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

// A member's card as it stands now.
struct CardHolder {
    QVariant balance;  // TAGOK.OSSZEG
    QString name;
    QString code;  // EAN
};

// A till entry outside a sale (TTORZS): money paid in or out for another reason, the change
// till, a deposit fee.
struct OtherTillEntry {
    db::Decimal amount;  // signed: out is negative
    QString name;        // EGYEBMEGNEV
    QString remark;
    int kind = 1;                                     // BEKIFIZMODAZON
    int paymentMode = paymentKey(PaymentMode::Cash);  // FIZMODAZON
    int unit = 0;
    int operatorKey = 0;
};

class CashDeskData {
public:
    explicit CashDeskData(db::DataModule& dm) : dm_(dm) {}

    // FIZMOD.MEGNEV; empty when there is no such mode.
    QString paymentModeName(int mode);
    // The split parts of a receipt (param azon) that still count: those of a sale taken back
    // are no longer money of the receipt. Read, never written.
    std::unique_ptr<db::Dataset> splitLinesList();
    // The seller a receipt names: the program's seller, else the unit's own seller.
    QVariant receiptSeller(int unit);
    // The members the split payment picks a card from: the program's member list by its own
    // statement and options, its own cursor, so that a card chosen for one payment never
    // becomes the desk's current member.
    std::unique_ptr<db::Dataset> splitMemberList();
    // The member's card; none when there is no such member.
    std::optional<CardHolder> cardHolder(int member);
    // The entry written as one action; its key.
    int writeOtherEntry(const OtherTillEntry& entry);
    // A deposit fee paid in (kind 1) for the product movement, committed retaining; its key.
    int writeDepositFee(const OtherTillEntry& entry, int productMovement);

private:
    db::DataModule& dm_;
};

}  // namespace kelvora
