#pragma once
// The front desk as a check-in or day-ticket dialog sees it from the "Főmenü" tab: operator 2
// of unit 1 at workstation 1, no board, nothing else to do.
#include "core/FrontDeskTabs.h"
#include "frontdesk/members/PassCheckInHost.h"

namespace benchsupport {

class FomenuHost : public kelvora::PassCheckInHost {
public:
    int activeTab() const override { return kelvora::TabFomenu; }
    kelvora::BoardSelection boardSelection(int) const override { return {}; }
    bool courseMakeUp() const override { return false; }
    void clearCourseMakeUp() override {}
    void refreshBoard(int) override {}
    void showOnCustomerDisplay(const db::Decimal&) override {}
    bool newMemberForCode(const QString&) override { return false; }
    void startPassSale() override {}
    int operatorId() const override { return 2; }
    int unitId() const override { return 1; }
    int workstationId() const override { return 1; }
    // A benchmark keeps the workstation's switches as they were set up.
};

}  // namespace benchsupport
