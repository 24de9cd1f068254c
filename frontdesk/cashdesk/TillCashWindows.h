#pragma once
// The till window's side buttons as far as the cash desk has built them: the main till's
// deposit and withdrawal open TEgyebbekifizetesek, "Termék" the till period's product sales.
#include "core/CashdeskRoles.h"
#include "core/ProductRoles.h"
#include "frontdesk/cashdesk/Egyebbekifizetesek.h"
#include "frontdesk/cashdesk/Kassza.h"
#include "frontdesk/cashdesk/Kasszakaja.h"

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

// The point-of-sale screen's till buttons: the till window, the main till's deposit and
// withdrawal, the closing summary by receipts; the split-payment lines are not built yet.
class PointOfSaleTillButtons : public PointOfSaleCashDesk {
public:
    PointOfSaleTillButtons(TillWindow& till, TEgyebbekifizetesek& cashInOut, ClosingSummaryWindow& closing)
        : till_(till), cashInOut_(cashInOut), closing_(closing) {}
    void showTill() override { till_.showTill(); }
    void openMainTillCash(const QString& sign) override {
        cashInOut_.SetKindAndDirection(sign, QStringLiteral("Főkassza"));
        cashInOut_.exec();
    }
    void showClosingSummary() override { closing_.showClosingSummary(); }

private:
    TillWindow& till_;
    TEgyebbekifizetesek& cashInOut_;
    ClosingSummaryWindow& closing_;
};

}  // namespace kelvora
