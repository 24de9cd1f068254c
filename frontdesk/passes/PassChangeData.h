#pragma once
// What the change dialogs of a sold pass read: the pass they change (the pass list's current
// row, or a course member's pass), what its type says, and the payment modes they offer.
#include "database/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

// The pass being changed, as the pass list shows it.
struct ChangedPass {
    int key = 0;
    int memberId = 0;
    int typeId = 0;
    QString memberName, typeName, code;
    db::Decimal price;  // BERLETAR
    int occasionsAtSale = 0;
    int occasionsLeft = 0;
    QDateTime sold;
    QDate expiry, validFrom, validUntil;
    int instalmentDays = 0;  // ERVNAP
    QVariant openInstalments, allInstalments;
    bool dayTicket = false;
};

// The current row of the pass list (BTorzsQuery1); nothing when the list has no row.
std::optional<ChangedPass> SelectedPass(db::DataModule& dm);
// The pass of a course member (source 2): from the sold passes, else from the archive.
std::optional<ChangedPass> CourseMemberPass(db::Connection& connection, int passKey);

// What the dialog's pass type says: its expiry days and its colour (BGR, null for none).
struct ChangedPassType {
    int expiryDays = 0;      // LEJARNAP
    QVariant colour;         // SZIN when the type has its own, else its pass group's
    QVariant suspensionFee;  // RAFIZET
};
ChangedPassType PassTypeOf(db::DataModule& dm, int typeId);

// The payment modes (Fizmod), opened where they are not, every row read.
db::Dataset& PaymentModes(db::DataModule& dm);

}  // namespace kelvora
