#pragma once
// What the supplier windows write: a new supplier, a supplier's deletion (refused while goods
// vouchers or products name it), a product on the supplier's list and its removal. Each call
// is one action: whole or nothing.
#include "database/Decimal.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace db {
class Connection;
}

namespace kelvora {

// The new-supplier dialog's boxes as typed.
struct SupplierDetails {
    QString name, address, phone, mobile, fax, email, web, contact, taxNumber, bank, bankAccount, remark;
};

class SupplierData {
public:
    explicit SupplierData(db::Connection& connection) : conn_(connection) {}
    // The new supplier's key.
    int AddSupplier(const SupplierDetails& details, int operatorKey);
    // A refusal of the database (vouchers or products name it) reaches the caller as its error.
    void DeleteSupplier(int supplier);
    // A product already on the list gets the new price.
    void AddSupplierProduct(int supplier, int product, const db::Decimal& price, int operatorKey);
    void DeleteSupplierProduct(int supplierProduct);
    // The active product with this barcode, case aside; null when there is none.
    QVariant ProductByBarcode(const QString& code);

private:
    // One procedure call as its own action.
    void execute(const QString& sql, const QVariantMap& params);
    db::Connection& conn_;
};

}  // namespace kelvora
