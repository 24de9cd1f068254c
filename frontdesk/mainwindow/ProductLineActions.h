#pragma once
// What the "Főmenü" tab's product buttons do to the selected line of today's products
// (KTorzsQuery1): "-" deletes it by its rules, giving a cabinet's quantity back to that
// cabinet; "I" names the member a credit line was sold to.
#include "core/ProcedureModes.h"
#include "database/Decimal.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
class Dataset;
}  // namespace db

namespace kelvora {

// The selected product line as the list gives it.
struct ProductLine {
    int id = 0;        // AZON
    int sellerId = 0;  // AZON1, the operator who sold it
    db::Decimal quantity;
    int priceMode = procmode::purchase::kNormal;  // VASMODAZON
    int cabinet = 1;                              // SZEKRENYAZON
    int creditMember = 0;
    QVariant creditSettled;  // HITELRENDEZVE
    int voucher = 0;         // BEVJEGYAZON
    int receipt = 0;         // RENDJEGYAZON
};

struct DeletingOperator {
    int id = 0;
    QString name;
    bool ownSalesOnly = false;  // CSAKSAJATKTOROL
};

struct LineDeletionVerdict {
    QStringList refusals;  // in the order the operator sees them
    bool allowed = true;
    bool askFirst = false;  // a line of the reserved cabinet 1 is deleted only after "Valóban törli?"
};

// `receiptLines` and `receiptOptions`: the KMTORZS and KMOTORZS rows of the line's receipt.
LineDeletionVerdict JudgeLineDeletion(const ProductLine& line, const DeletingOperator& op, int receiptLines,
                                      int receiptOptions);

class ProductLineActions {
public:
    explicit ProductLineActions(db::Connection& connection) : conn_(connection) {}
    // The current row of the list; nothing when it has none.
    static std::optional<ProductLine> SelectedLine(db::Dataset& list);
    DeletingOperator Operator(int operatorId);
    LineDeletionVerdict Judge(const ProductLine& line, const DeletingOperator& op);
    // One action: the line goes (PROC_KTORZS_TORLES) and a cabinet line's quantity returns to
    // its cabinet. Throws db::DbError, and then nothing is deleted.
    void Delete(const ProductLine& line, int operatorId);
    // "Név: …\rVonalkód: …" of the credit member; empty when the line was not sold on credit.
    QString CreditInfo(const ProductLine& line);

private:
    db::Connection& conn_;
};

}  // namespace kelvora
