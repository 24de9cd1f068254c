#pragma once
// The "Pénzügy" tab's dialogs as far as the cash desk has built them: other cash in and
// out and the till deposits open TEgyebbekifizetesek, the member card's top-up and pay-out
// the card-balance dialog; the rest are not yet available.
#include "core/FrontDeskWindows.h"
#include "frontdesk/cashdesk/EgyebbekifizetesekUnit.h"
#include "frontdesk/mainwindow/PenzugyDialogs.h"

namespace kelvora {

class PenzugyCashDialogs : public UnavailablePenzugyDialogs {
public:
    PenzugyCashDialogs(TEgyebbekifizetesek& cashInOut, CardBalanceDialog& cardBalance)
        : cashInOut_(cashInOut), cardBalance_(cardBalance) {}
    void openCashInOut(const QString& sign, const QString& kind) override {
        cashInOut_.SetKindAndDirection(sign, kind);
        cashInOut_.exec();
    }
    void openMemberCardBalance(const QString& sign) override {
        cardBalance_.SetDirection(sign);
        cardBalance_.showCardBalance();
    }

private:
    TEgyebbekifizetesek& cashInOut_;
    CardBalanceDialog& cardBalance_;
};

}  // namespace kelvora
