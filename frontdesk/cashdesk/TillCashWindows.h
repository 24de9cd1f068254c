#pragma once
// The till window's side buttons as far as the cash desk has built them: the main till's
// deposit and withdrawal open TEgyebbekifizetesek, "Termék" the till period's product sales.
#include "core/FrontDeskWindows.h"
#include "frontdesk/cashdesk/EgyebbekifizetesekUnit.h"
#include "frontdesk/cashdesk/KasszaUnit.h"
#include "frontdesk/cashdesk/KasszakajaUnit.h"

namespace kelvora {

class TillCashWindows : public TillSideWindows {
public:
    TillCashWindows(TEgyebbekifizetesek& cashInOut, TKasszakaja& products)
        : cashInOut_(cashInOut), products_(products) {}
    void openMainTillCash(const QString& sign) override {
        cashInOut_.SetKindAndDirection(sign, QStringLiteral("Főkassza"));
        cashInOut_.exec();
    }
    void openTillProducts(const QDate& first, const QDate& last) override { products_.showTillProducts(first, last); }

private:
    TEgyebbekifizetesek& cashInOut_;
    TKasszakaja& products_;
};

}  // namespace kelvora
