/*
 * Turns database rows into values that report templates read, chooses the seller to print and
 * fills the closing item fields of a receipt. FirstRow and AllRows copy rows into maps, so their
 * query is closed before anything prints. DatasetSource copies nothing: it reads through a
 * reference, so the dataset must outlive it and stay open while the report uses it.
 */
#include "core/ReportRows.h"

#include "core/MemberLists.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/Query.h"
#include "report/Report.h"

namespace kelvora {

namespace {

// The query's current row by upper-cased field names; amounts as numbers.
QVariantMap currentRow(db::Query& q) {
    QVariantMap row;
    for (const db::FieldInfo& f : q.fields()) {
        QVariant v = q.field(f.name);
        // The report layer knows no database types; an amount prints from its value.
        if (v.userType() == qMetaTypeId<db::Decimal>()) v = v.value<db::Decimal>().toDouble();
        // Upper-cased keys match the lookups of RowSource and RowsSource, which upper-case the
        // requested name. A map holds one value per name, so columns sharing a name end up as one
        // entry.
        row.insert(f.name.toUpper(), v);
    }
    return row;
}

}  // namespace

QVariantMap FirstRow(db::Connection& connection, const QString& sql, const QVariant& key) {
    db::Query q(connection);
    q.setSql(sql);
    // An invalid key means the statement has no :A, as in the select for the first active seller.
    if (key.isValid()) q.setParam(QStringLiteral("A"), key);
    q.open();
    QVariantMap row;
    if (!q.eof()) row = currentRow(q);
    q.close();
    return row;
}

QList<QVariantMap> AllRows(db::Connection& connection, const QString& sql, const QVariant& key) {
    db::Query q(connection);
    q.setSql(sql);
    if (key.isValid()) q.setParam(QStringLiteral("A"), key);
    q.open();
    QList<QVariantMap> rows;
    for (; !q.eof(); q.next()) rows << currentRow(q);
    q.close();
    return rows;
}

DatasetSource::DatasetSource(const QString& name, db::Dataset& dataset) : ReportDataSource(name), ds_(dataset) {
    // Fetching happens once, here, so that rowCount covers the whole result. A closed dataset is
    // not opened and counts as 0 rows.
    if (ds_.isOpen()) ds_.fetchAll();
}

int DatasetSource::rowCount() const { return ds_.isOpen() ? ds_.recordCount() : 0; }

int DatasetSource::currentRow() const { return ds_.currentIndex(); }

bool DatasetSource::hasField(const QString& field) const { return ds_.hasField(field); }

QVariant DatasetSource::value(int row, const QString& field) const {
    QVariant v = ds_.value(row, ds_.fieldIndex(field));
    // The same conversion as in currentRow, so a template gets amounts as numbers from either kind
    // of source.
    if (v.userType() == qMetaTypeId<db::Decimal>()) v = v.value<db::Decimal>().toDouble();
    return v;
}

QVariantMap SellerRow(db::Connection& connection, int sellerId) {
    // A given key is not tested for Aktiv, so an inactive seller still prints. A key without a row
    // gives an empty map, not the first active seller.
    return sellerId ? FirstRow(connection, QStringLiteral("select * from ELADO where AZON = :A"), sellerId)
                    : FirstRow(connection, QStringLiteral("select first 1 * from ELADO where Aktiv='T' order by AZON"));
}

QVariantMap CurrentSellerRow(db::DataModule& dm, const QVariant& unit) {
    db::Dataset* seller = MemberLists(dm).findSellers();
    if (seller && seller->isOpen() && seller->recordCount() > 0)
        return SellerRow(dm.connection(), seller->field(QStringLiteral("AZON")).toInt());
    // Without a current seller row or a unit, key 0 asks for the first active seller.
    if (unit.isNull()) return SellerRow(dm.connection(), 0);
    const QVariantMap row =
        FirstRow(dm.connection(), QStringLiteral("select ELADOAZON from EGYSEG where AZON = :A"), unit);
    // A missing unit row or a null ELADOAZON converts to 0 and so also ends at the first active
    // seller.
    return SellerRow(dm.connection(), row.value(QStringLiteral("ELADOAZON")).toInt());
}

void SetItemTail(report::Report& r, const QString& operatorName, const QString& payment, const QString& item,
                 const QString& quantity, const QString& price, const QString& total) {
    // The operator's name and the total each go into two memos, which must be kept the same; texts
    // are set as given, without formatting.
    for (const char* name : {"Memo16", "Memo26"}) r.setText(QString::fromLatin1(name), operatorName);
    r.setText(QStringLiteral("Memo32"), payment);
    r.setText(QStringLiteral("Memo3"), item);
    r.setText(QStringLiteral("Memo20"), quantity);
    r.setText(QStringLiteral("Memo8"), price);
    for (const char* name : {"Memo24", "Memo21"}) r.setText(QString::fromLatin1(name), total);
}

}  // namespace kelvora
