#pragma once
// The "Pénzügy" tab's dialogs as far as the cash desk has built them: other cash in and
// out and the till deposits open TEgyebbekifizetesek, the member card's top-up and pay-out
// the card-balance dialog; the rest are not yet available.
#include "core/MemberRoles.h"
#include "core/StandIn.h"
#include "frontdesk/cashdesk/Egyebbekifizetesek.h"

#include <functional>

namespace kelvora {

class PenzugyCashDialogs : public PenzugyDialogs {
public:
    // `cashInOut` gives the window when it is first needed.
    PenzugyCashDialogs(std::function<TEgyebbekifizetesek&()> cashInOut, CardBalanceDialog& cardBalance)
        : cashInOut_(std::move(cashInOut)), cardBalance_(cardBalance) {}
    void openCashInOut(const QString& sign, const QString& kind) override {
        TEgyebbekifizetesek& cashInOut = cashInOut_();
        cashInOut.SetKindAndDirection(sign, kind);
        cashInOut.exec();
    }
    void openStaffPay(const QString& sign, const QString& kind) override {
        standIn<PenzugyDialogs>().openStaffPay(sign, kind);
    }
    void openMemberCardBalance(const QString& sign) override {
        cardBalance_.SetDirection(sign);
        cardBalance_.showCardBalance();
    }

private:
    std::function<TEgyebbekifizetesek&()> cashInOut_;
    CardBalanceDialog& cardBalance_;
};

}  // namespace kelvora
