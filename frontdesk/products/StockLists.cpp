/*
 * Builds the stock browser's query texts from the chosen quantity filter and picks the row
 * colours. The caption of a filter doubles as its SQL comparison, so the printed heading and the
 * query agree. HasProductNameIndex tells whether WarehouseStockSql may be asked for the index
 * plan.
 */
#include "frontdesk/products/StockLists.h"

#include "database/Decimal.h"
#include "database/Query.h"

namespace kelvora {

// Changing a caption other than "Mind" changes the SQL that QuantityCondition builds from it.
QString FilterCaption(QuantityFilter filter) {
    switch (filter) {
    case QuantityFilter::Positive: return QStringLiteral(">0");
    case QuantityFilter::Zero: return QStringLiteral("=0");
    case QuantityFilter::Negative: return QStringLiteral("<0");
    case QuantityFilter::NonZero: return QStringLiteral("<>0");
    case QuantityFilter::All: break;
    }
    return QStringLiteral("Mind");
}

// Negative on RK.Mennyiseg gives "and RK.Mennyiseg<0". All must leave early, or "Mind" would be
// glued to the column name.
QString QuantityCondition(QuantityFilter filter, const QString& column) {
    if (filter == QuantityFilter::All) return {};
    return QStringLiteral("and %1%2").arg(column, FilterCaption(filter));
}

// The plan names IX_KAJA_MEGNEV, and the database rejects a plan whose index does not exist. It
// has to stand between the conditions and the order by.
QString WarehouseStockSql(QuantityFilter filter, bool byNameIndex) {
    QString sql = QStringLiteral(
        "select * from RAKTARKESZLET RK, KAJA K where RK.raktarazon=:azon and RK.kajaazon=K.azon "
        "and K.kajacsopazon<>3 and RK.Aktiv='T'");
    const QString condition = QuantityCondition(filter, QStringLiteral("RK.Mennyiseg"));
    if (!condition.isEmpty()) sql += QLatin1Char(' ') + condition;
    // A sort would read the whole catalogue before the first row.
    if (byNameIndex) sql += QStringLiteral(" plan join (K order IX_KAJA_MEGNEV, RK index (IX_RKESZL_RAKTAZON))");
    return sql + QStringLiteral(" order by K.megnev");
}

// Here :azon is the cabinet, and the product is reached through the stock row. Unlike the
// warehouse list, inactive rows and product group 3 are not filtered out.
QString CabinetStockSql(QuantityFilter filter) {
    QString sql = QStringLiteral(
        "select SZK.Azon,SZK.Mennyiseg, SZK.szekrenyazon,SZK.Raktarkeszletazon,SZK.Alkazon, K.Megnev, K.Azon, K.Ean "
        "from SZEKRENYKESZLET SZK, RAKTARKESZLET RK, KAJA K where SZK.szekrenyazon=:azon "
        "and SZK.Raktarkeszletazon=RK.Azon and RK.Kajaazon=K.Azon");
    const QString condition = QuantityCondition(filter, QStringLiteral("SZK.Mennyiseg"));
    if (!condition.isEmpty()) sql += QLatin1Char(' ') + condition;
    return sql + QStringLiteral(" order by K.Megnev");
}

bool HasProductNameIndex(db::Connection& connection) {
    db::Query q(connection);
    q.setSql(
        QStringLiteral("select count(*) from RDB$INDICES where RDB$INDEX_NAME = 'IX_KAJA_MEGNEV' "
                       "and RDB$RELATION_NAME = 'KAJA'"));
    q.open();
    return !q.eof() && q.field(0).toInt() > 0;
}

// A Decimal is taken as it is, anything else is parsed from its text. Only the sign of the units
// counts, so -0.25 is red.
QColor QuantityColour(const QVariant& quantity) {
    db::Decimal q;
    if (quantity.canConvert<db::Decimal>() && quantity.userType() == qMetaTypeId<db::Decimal>())
        q = quantity.value<db::Decimal>();
    else if (const auto parsed = db::Decimal::parse(quantity.toString()))
        q = *parsed;
    if (q.units() < 0) return QColor(Qt::red);
    if (q.units() == 0) return QColor(Qt::yellow);
    return QColor(0x00, 0xFF, 0x00);  // lime
}

}  // namespace kelvora
