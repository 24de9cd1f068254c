#include "core/ReportRows.h"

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

QVariantMap SellerRow(db::Connection& connection, int sellerId) {
    return sellerId ? FirstRow(connection, QStringLiteral("select * from ELADO where AZON = :A"), sellerId)
                    : FirstRow(connection, QStringLiteral("select first 1 * from ELADO where Aktiv='T' order by AZON"));
}

}  // namespace kelvora
