#pragma once
// A product put in as the product editor puts it in, for the walks' fixtures.
#include "database/Decimal.h"
#include "tests/support/ProcedureHarness.h"

namespace fieldstest {

// A product of group 1 in pieces at the usual VAT rate, with its price and purchase price; its key.
inline int addProduct(testsupport::ProcedureHarness& harness, int op, const QString& name, const QString& ean,
                      int price, int purchasePrice) {
    return harness
        .call(QStringLiteral("PROC_KAJA_BESZURAS"),
              {{"MEGNEV", name},
               {"EAN", ean},
               {"AFAKULCSAZON", 6},
               {"KAJACSOPAZON", 1},
               {"MERTEKEAZON", 1},
               {"AR", QVariant::fromValue(db::Decimal::fromInt(price))},
               {"BESZERAR", QVariant::fromValue(db::Decimal::fromInt(purchasePrice))},
               {"ALKAZON", op}})
        .value(QStringLiteral("AZONOSITO"))
        .toInt();
}

}  // namespace fieldstest
