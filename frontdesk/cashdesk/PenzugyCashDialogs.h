#pragma once
// The "Pénzügy" tab's dialogs as far as the cash desk has built them: other cash in and
// out and the till deposits open TEgyebbekifizetesek, the member card's top-up and pay-out
// the card-balance dialog, the instructors' and employees' pay the staff-pay dialog.
#include "core/CourseRoles.h"
#include "core/MemberRoles.h"
#include "core/StandIn.h"
#include "frontdesk/cashdesk/Egyebbekifizetesek.h"

#include <functional>

namespace kelvora {

class PenzugyCashDialogs : public PenzugyDialogs {
public:
    // `cashInOut` and `staffPay` give their window when it is first needed; without
    // `staffPay` the instructors' and employees' pay is not available.
    PenzugyCashDialogs(std::function<TEgyebbekifizetesek&()> cashInOut, CardBalanceDialog& cardBalance,
                       std::function<StaffPayDialog&()> staffPay = {})
        : cashInOut_(std::move(cashInOut)), cardBalance_(cardBalance), staffPay_(std::move(staffPay)) {}
    void openCashInOut(const QString& sign, const QString& kind) override {
        TEgyebbekifizetesek& cashInOut = cashInOut_();
        cashInOut.SetKindAndDirection(sign, kind);
        cashInOut.exec();
    }
    void openStaffPay(const QString& sign, const QString& kind) override {
        if (!staffPay_) return standIn<PenzugyDialogs>().openStaffPay(sign, kind);
        staffPay_().openStaffPay(sign, kind);
    }
    void openMemberCardBalance(const QString& sign) override {
        cardBalance_.SetDirection(sign);
        cardBalance_.showCardBalance();
    }

private:
    std::function<TEgyebbekifizetesek&()> cashInOut_;
    CardBalanceDialog& cardBalance_;
    std::function<StaffPayDialog&()> staffPay_;
};

}  // namespace kelvora
