/*
 * Writes suppliers and their product lists through stored procedures and looks up a product by
 * barcode. AddSupplier runs its own guarded call because it has to read the new key back; the
 * other three writes go through execute(), which binds a map of parameters, runs the call with a
 * retry and commits. The barcode lookup is a plain read outside any guard.
 */
#include "frontdesk/products/SupplierData.h"

#include "database/ActionGuard.h"
#include "database/Query.h"
#include "database/RunAgain.h"

namespace kelvora {

int SupplierData::AddSupplier(const SupplierDetails& d, int operatorKey) {
    db::ActionGuard guard(conn_);
    db::Query p(conn_);
    p.setSql(
        QStringLiteral("execute procedure PROC_BESZALLITO_BESZURAS(:MEGNEV, :CIM, :TEL, :MOBIL, :FAX, :EMAIL, :WEB, "
                       ":KAPCSOLATTARTO, :ADOSZAM, :BANKNEV, :BANKSZAMLASZAM, :MEGJEGY, :ALKAZON)"));
    // Pairs of parameter name and pointer into d, so no text is copied; the pointers are used only
    // in the loop below, while d is alive. A new box needs an entry here as well as its place in
    // the SQL above.
    const std::pair<const char*, const QString*> texts[] = {{"MEGNEV", &d.name},
                                                            {"CIM", &d.address},
                                                            {"TEL", &d.phone},
                                                            {"MOBIL", &d.mobile},
                                                            {"FAX", &d.fax},
                                                            {"EMAIL", &d.email},
                                                            {"WEB", &d.web},
                                                            {"KAPCSOLATTARTO", &d.contact},
                                                            {"ADOSZAM", &d.taxNumber},
                                                            {"BANKNEV", &d.bank},
                                                            {"BANKSZAMLASZAM", &d.bankAccount},
                                                            {"MEGJEGY", &d.remark}};
    for (const auto& [param, text] : texts) p.setParam(QString::fromLatin1(param), *text);
    p.setParam(QStringLiteral("ALKAZON"), operatorKey);
    p.execSql();
    // The procedure returns the new key as an output field; it is read while the query is still on
    // its result, before the commit.
    const int key = p.field(QStringLiteral("AZONOSITO")).toInt();
    guard.commit();
    return key;
}

void SupplierData::DeleteSupplier(int supplier) {
    execute(QStringLiteral("execute procedure PROC_BESZALLITO_TORLES(:MELYIK)"),
            {{QStringLiteral("MELYIK"), supplier}});
}

void SupplierData::AddSupplierProduct(int supplier, int product, const db::Decimal& price, int operatorKey) {
    execute(QStringLiteral("execute procedure PROC_KAJABESZALLITO_BESZURAS(:KAJAAZON, :BESZERAR, :BESZERMENNY, "
                           ":BESZALLITOAZON, :ALKAZON)"),
            {{QStringLiteral("KAJAAZON"), product},
             {QStringLiteral("BESZERAR"), QVariant::fromValue(price.rescaled(4))},
             {QStringLiteral("BESZERMENNY"), QVariant::fromValue(db::Decimal(0, 4))},
             {QStringLiteral("BESZALLITOAZON"), supplier},
             {QStringLiteral("ALKAZON"), operatorKey}});
}

void SupplierData::DeleteSupplierProduct(int supplierProduct) {
    execute(QStringLiteral("execute procedure PROC_KAJABESZALLITO_TORLES(:MELYIK)"),
            {{QStringLiteral("MELYIK"), supplierProduct}});
}

void SupplierData::execute(const QString& sql, const QVariantMap& params) {
    db::ActionGuard guard(conn_);
    db::Query p(conn_);
    p.setSql(sql);
    // A QVariantMap runs in the order of its keys, not in that of the call; this is harmless
    // because parameters are bound by name.
    for (auto it = params.constBegin(); it != params.constEnd(); ++it) p.setParam(it.key(), it.value());
    // A supplier's product row is also written by a goods receipt of the product at another desk.
    db::runAgainWhenADeskCommitted(conn_, [&p] { p.execSql(); });
    guard.commit();
}

QVariant SupplierData::ProductByBarcode(const QString& code) {
    db::Query q(conn_);
    q.setSql(
        QStringLiteral("select first 1 AZON from KAJA where AKTIV = 'T' and upper(EAN) = upper(:E) order by AZON"));
    q.setParam(QStringLiteral("E"), code);
    q.open();
    return q.eof() ? QVariant() : q.field(0);
}

}  // namespace kelvora
