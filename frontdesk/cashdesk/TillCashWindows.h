#pragma once
// The till window's side buttons as far as the cash desk has built them: the main till's
// deposit and withdrawal open TEgyebbekifizetesek; the till-period product sales are not
// yet available.
#include "core/FrontDeskWindows.h"
#include "frontdesk/cashdesk/EgyebbekifizetesekUnit.h"
#include "frontdesk/cashdesk/KasszaUnit.h"

namespace kelvora {

class TillCashWindows : public TillSideWindows {
public:
    explicit TillCashWindows(TEgyebbekifizetesek& cashInOut) : cashInOut_(cashInOut) {}
    void openMainTillCash(const QString& sign) override {
        cashInOut_.SetKindAndDirection(sign, QStringLiteral("Főkassza"));
        cashInOut_.exec();
    }
    void openTillProducts() override { NotYetAvailable(); }

private:
    TEgyebbekifizetesek& cashInOut_;
};

}  // namespace kelvora
