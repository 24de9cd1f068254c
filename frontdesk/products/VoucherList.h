#pragma once
// The goods vouchers list: its filters as one query with the matching total, the colours of
// its rows, and the items of one voucher. Suppliers, payment modes and VAT rates are joined
// outer, so no voucher or item drops out for a missing row.
#include "database/Decimal.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace db {
class Connection;
}

namespace kelvora {

struct VoucherFilter {
    int kind = 1;  // JEGYEKAZON 1 to 4
    QDate from;    // settlement on or after it, or none
    QDate to;      // posted before the end of this day
    std::optional<int> paymentMode;
    std::optional<int> unit;
    std::optional<int> accountingMode;
    std::optional<int> supplier;
    std::optional<db::Decimal> amount;
    std::optional<QString> invoiceNumber;  // part match
    std::optional<QString> note;           // part match
    bool unpaidOnly = false;
    bool active = true;
};

struct VoucherQuery {
    QString list;
    QString total;
    QVariantMap params;
};
// The list query selects the grid's columns, the key first.
VoucherQuery BuildVoucherQuery(const VoucherFilter& filter);

// One voucher's header row as the header editor edits it (":AZON").
extern const QString kVoucherHeaderSql;
// A voucher's items, from both ledgers (":azon"), with the columns the items grid shows.
QString VoucherItemsSql();

// The text colour of a cell of the list.
struct VoucherRowState {
    bool active = true;
    QString paymentShortName;  // F.ROVIDMEGNEV
    QVariant settled;          // SZAMLATELJDATUM
    QVariant due;              // SZAMLAFIZHATIDODATUM; none counts as due long ago
};
QColor VoucherTextColour(const VoucherRowState& row, bool dueDateCell, const QDate& today);

// The header editor (TKajabevjegymodosit) and the items window (TKajabevjegytetelek) of the
// vouchers list, each on one voucher.
class VoucherHeaderEditor {
public:
    virtual ~VoucherHeaderEditor() = default;
    virtual void editVoucherHeader(int voucher, const QString& caption) = 0;
};
class VoucherItemsViewer {
public:
    virtual ~VoucherItemsViewer() = default;
    virtual void showVoucherItems(int voucher) = 0;
};

class VoucherList {
public:
    explicit VoucherList(db::Connection& connection) : conn_(connection) {}
    // The total of the listed vouchers.
    db::Decimal Total(const VoucherFilter& filter);
    // The voucher goes inactive, its lines go and its stock is taken back, as one action.
    void Delete(int voucher);

private:
    db::Connection& conn_;
};

}  // namespace kelvora
