/*
 * Points the shared line dataset back at the current order, and reads whole selects into memory
 * for the prints. The dataset is closed before its statement and master change, then opened again.
 */
#include "frontdesk/preorders/OrderRows.h"

#include "core/OrderLists.h"
#include "database/DataModule.h"
#include "database/Decimal.h"
#include "database/Query.h"

namespace kelvora {

void ReopenOrderRows(db::DataModule& dm) {
    db::Dataset& rows = OrderLists(dm).lines();
    rows.close();
    rows.setSql(
        QStringLiteral("select * from KMTORZS KMT, Kaja K, Alk A where KMT.Rendjegyazon=:Azon "
                       "and KMT.Kajaazon=K.Azon and KMT.Alkazon=A.Azon order by K.Megnev"));
    rows.setMaster(&OrderLists(dm).orders());
    rows.open();
}

// If a select returns two columns of the same name, the later one overwrites the earlier in the
// map.
QList<QVariantMap> RowsOf(db::DataModule& dm, const QString& sql, const QVariantMap& params) {
    db::Query q(dm.connection());
    q.setSql(sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.setParam(it.key(), it.value());
    q.open();
    const std::vector<db::FieldInfo>& fields = q.fields();
    QList<QVariantMap> rows;
    for (; !q.eof(); q.next()) {
        QVariantMap row;
        for (int i = 0; i < int(fields.size()); ++i) {
            QVariant v = q.field(i);
            // Decimals become doubles here, which suits printing but not money arithmetic.
            if (v.userType() == qMetaTypeId<db::Decimal>()) v = v.value<db::Decimal>().toDouble();
            row.insert(fields[size_t(i)].name.toUpper(), v);
        }
        rows << row;
    }
    q.close();
    return rows;
}

}  // namespace kelvora
