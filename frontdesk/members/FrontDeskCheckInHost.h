#pragma once
// The pass check-in's view of the running front desk: the main window's active tab and the
// session's operator, unit, workstation and board units. The boards, the customer display
// and the new-member form are reached through hooks the main window sets once it has them;
// until then a new member for an unknown code says "Ez a funkció még nem érhető el.".
#include "frontdesk/members/PassCheckInHost.h"

#include <functional>

namespace ui {
class WindowRegistry;
}

namespace kelvora {

class Session;

class FrontDeskCheckInHost : public PassCheckInHost {
public:
    explicit FrontDeskCheckInHost(const ui::WindowRegistry& windows) : windows_(windows) {}

    int activeTab() const override;
    BoardSelection boardSelection(int tab) const override;
    bool courseMakeUp() const override { return courseMakeUpHook ? courseMakeUpHook() : false; }
    void clearCourseMakeUp() override {
        if (clearCourseMakeUpHook) clearCourseMakeUpHook();
    }
    void refreshBoard(int tab) override;
    void showOnCustomerDisplay(const db::Decimal& amount) override {
        if (customerDisplayHook) customerDisplayHook(amount);
    }
    bool newMemberForCode(const QString& code) override;
    void startPassSale() override {
        if (passSaleHook) passSaleHook();
    }
    bool takeMemberPhoto() override;
    int operatorId() const override;
    int unitId() const override;
    int workstationId() const override;

    // Set by the main window as its boards, display and member windows come.
    std::function<BoardSelection(int tab)> boardHook;
    std::function<bool()> courseMakeUpHook;
    std::function<void()> clearCourseMakeUpHook;
    std::function<void(int tab)> refreshBoardHook;
    std::function<void(const db::Decimal&)> customerDisplayHook;
    std::function<bool(const QString& code)> newMemberHook;
    std::function<void()> passSaleHook;
    // The courses tab answers for itself, before the boards' hooks: its current slot and
    // course with its day, and its lists read again after an entry.
    std::function<BoardSelection()> courseSelectionHook;
    std::function<void()> courseRefreshHook;

private:
    Session* session() const;
    // The main window's tab content when it is a booking board.
    CheckInBoard* board(int tab) const;
    const ui::WindowRegistry& windows_;
};

}  // namespace kelvora
