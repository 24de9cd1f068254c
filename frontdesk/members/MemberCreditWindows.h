#pragma once
// The credit role of the front desk: buying on credit and settling, each followed by what
// the caller shows of the credit (the main tab's list of members with open credit).
#include "core/MemberRoles.h"
#include "frontdesk/members/Hitelfelvetel.h"
#include "frontdesk/members/Hitelosszeg.h"

#include <functional>

namespace kelvora {

class MemberCreditWindows final : public MemberCreditDialogs {
public:
    MemberCreditWindows(THitelfelvetel& purchase, THitelosszeg& settling, std::function<void()> afterwards = {})
        : purchase_(purchase), settling_(settling), afterwards_(std::move(afterwards)) {}
    // A purchase left with Escape changed no credit: the list stays as it is shown.
    void showCreditPurchase() override {
        if (purchase_.showCreditPurchase() && afterwards_) afterwards_();
    }
    void showOpenCredit() override {
        settling_.showOpenCredit();
        if (afterwards_) afterwards_();
    }

private:
    THitelfelvetel& purchase_;
    THitelosszeg& settling_;
    std::function<void()> afterwards_;
};

}  // namespace kelvora
