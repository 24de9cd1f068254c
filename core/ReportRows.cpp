#include "core/ReportRows.h"

#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/Query.h"

namespace kelvora {

QVariantMap FirstRow(db::Connection& connection, const QString& sql, const QVariant& key) {
    db::Query q(connection);
    q.setSql(sql);
    if (key.isValid()) q.setParam(QStringLiteral("A"), key);
    q.open();
    QVariantMap row;
    if (!q.eof())
        for (const db::FieldInfo& f : q.fields()) {
            QVariant v = q.field(f.name);
            // The report layer knows no database types; an amount prints from its value.
            if (v.userType() == qMetaTypeId<db::Decimal>()) v = v.value<db::Decimal>().toDouble();
            row.insert(f.name.toUpper(), v);
        }
    q.close();
    return row;
}

QList<QVariantMap> DatasetRows(db::Dataset& dataset) {
    QList<QVariantMap> rows;
    if (!dataset.isOpen()) return rows;
    dataset.fetchAll();
    const auto& fields = dataset.fields();
    for (int r = 0; r < dataset.recordCount(); ++r) {
        QVariantMap row;
        for (int c = 0; c < int(fields.size()); ++c) {
            QVariant v = dataset.value(r, c);
            if (v.userType() == qMetaTypeId<db::Decimal>()) v = v.value<db::Decimal>().toDouble();
            row.insert(fields[size_t(c)].name.toUpper(), v);
        }
        rows << row;
    }
    return rows;
}

QVariantMap SellerRow(db::Connection& connection, int sellerId) {
    return sellerId ? FirstRow(connection, QStringLiteral("select * from ELADO where AZON = :A"), sellerId)
                    : FirstRow(connection, QStringLiteral("select first 1 * from ELADO where Aktiv='T' order by AZON"));
}

QVariantMap CurrentSellerRow(db::DataModule& dm) {
    db::Dataset* seller = dm.findDataset(QStringLiteral("Elado"));
    if (seller && seller->isOpen() && seller->recordCount() > 0)
        return SellerRow(dm.connection(), seller->field(QStringLiteral("AZON")).toInt());
    db::Dataset* unit = dm.findDataset(QStringLiteral("Egyseg"));
    const int key =
        unit && unit->isOpen() && unit->recordCount() > 0 ? unit->field(QStringLiteral("ELADOAZON")).toInt() : 0;
    return SellerRow(dm.connection(), key);
}

}  // namespace kelvora
