/*
 * Reads a basket's figures from two stored procedures, executed anew on each call with the
 * caller's keys, so nothing is kept in between. The price call returns two outputs as they come,
 * while the VAT call gathers numbered outputs into an array.
 */
#include "core/BasketTotals.h"

#include "database/StoredProc.h"

namespace kelvora {

BasketPrices ReadBasketPrices(db::Connection& connection, const BasketKeys& keys) {
    db::StoredProc totals(connection, QStringLiteral("P_KMTorzs_Ar"));
    totals.setParam(QStringLiteral("MELYIK"), keys.mode);
    totals.setParam(QStringLiteral("RENDJEGYAZON"), keys.order);
    totals.setParam(QStringLiteral("ASZTALSZAM"), keys.table);
    // Both date bounds go in as null, so the basket is chosen by the mode and keys alone.
    totals.setParam(QStringLiteral("DATUMTOL"), QVariant());
    totals.setParam(QStringLiteral("DATUMIG"), QVariant());
    totals.setParam(QStringLiteral("EGYSEGAZON"), keys.unit);
    totals.setParam(QStringLiteral("ALKAZON"), keys.operatorKey);
    totals.execute();
    return {totals.output(QStringLiteral("KAJAAR")), totals.output(QStringLiteral("EGYSEGAR"))};
}

std::array<BasketVatRate, 4> ReadBasketVat(db::Connection& connection, const BasketKeys& keys) {
    db::StoredProc afa(connection, QStringLiteral("P_KMTorzs_Afa"));
    afa.setParam(QStringLiteral("MELYIK"), keys.mode);
    afa.setParam(QStringLiteral("RENDJEGYAZON"), keys.order);
    afa.setParam(QStringLiteral("EGYSEGAZON"), keys.unit);
    afa.setParam(QStringLiteral("ASZTALSZAM"), keys.table);
    afa.setParam(QStringLiteral("PULTSZAM"), keys.counter);
    afa.setParam(QStringLiteral("ALKAZON"), keys.operatorKey);
    afa.execute();
    std::array<BasketVatRate, 4> rates;
    for (int i = 0; i < 4; ++i) {
        // Outputs count from 1 and the array from 0: i = 0 reads AFAERTEK1 and i = 3 reads
        // AFAERTEK4. The amount stays a QVariant so that null remains distinct from zero.
        rates[i].amount = afa.output(QStringLiteral("AFAERTEK%1").arg(i + 1));
        rates[i].name = afa.output(QStringLiteral("AFAMEGNEV%1").arg(i + 1)).toString();
    }
    return rates;
}

}  // namespace kelvora
