#pragma once
// The pass check-in's view of the running front desk: the main window's active tab and its
// boards (each tab's CheckInBoard), and the operator, unit and workstation of the session
// handed in (0 without one), read at each call. The customer display and the new-member form
// are reached through hooks the program sets; until then a new member for an unknown code
// says "Ez a funkció még nem érhető el.".
#include "frontdesk/members/PassCheckInHost.h"

#include <functional>

namespace db {
class DataModule;
}
namespace ui {
class WindowRegistry;
}

namespace kelvora {

class Session;

class FrontDeskCheckInHost : public PassCheckInHost {
public:
    explicit FrontDeskCheckInHost(const ui::WindowRegistry& windows) : windows_(windows) {}
    // With the data module whose pass list (BTorzsQuery1) a closed check-in reloads.
    FrontDeskCheckInHost(const ui::WindowRegistry& windows, db::DataModule& dm) : windows_(windows), dm_(&dm) {}
    // With the front desk's session too.
    FrontDeskCheckInHost(const ui::WindowRegistry& windows, db::DataModule& dm, Session& session)
        : windows_(windows), dm_(&dm), session_(&session) {}

    int activeTab() const override;
    BoardSelection boardSelection(int tab) const override;
    bool courseMakeUp() const override;
    void clearCourseMakeUp() override;
    void refreshBoard(int tab) override;
    void checkInClosed(int tab, bool boardRowWritten) override;
    void showOnCustomerDisplay(const db::Decimal& amount) override {
        if (customerDisplayHook) customerDisplayHook(amount);
    }
    bool newMemberForCode(const QString& code) override;
    void startPassSale() override {
        if (passSaleHook) passSaleHook();
    }
    bool takeMemberPhoto(int memberId) override;
    int operatorId() const override;
    int unitId() const override;
    int workstationId() const override;
    Session* session() override { return session_; }

    // Set by the program as its display and member windows come.
    std::function<void(const db::Decimal&)> customerDisplayHook;
    std::function<bool(const QString& code)> newMemberHook;
    std::function<void()> passSaleHook;

private:
    // The main window's tab content when it books entries (a board or the courses tab).
    CheckInBoard* board(int tab) const;
    const ui::WindowRegistry& windows_;
    db::DataModule* dm_ = nullptr;
    Session* session_ = nullptr;
};

}  // namespace kelvora
