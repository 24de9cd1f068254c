#pragma once
// The pass sale's view of the running front desk: who sells where, the operator's rights,
// the main window's pass list, code field and customer display, and the member dialogs
// the checks open (student card, card top-up), which come with later member windows.
#include "core/MemberRoles.h"
#include "database/Decimal.h"
#include "shared/Wired.h"

#include <QString>
#include <functional>

namespace db {
class DataModule;
}
namespace ui {
class WindowRegistry;
}

namespace kelvora {

class Session;

class PassSaleHost {
public:
    virtual ~PassSaleHost() = default;
    virtual int operatorId() const = 0;
    virtual QString operatorName() const = 0;
    virtual int unitId() const = 0;
    virtual int warehouseId() const = 0;
    virtual int workstationId() const = 0;
    // The session whose workstation switches the window sets (SetWorkstationSwitch); none (a
    // test's host) stores nothing.
    virtual Session* session() { return nullptr; }
    // CheckComponentRight with the form "Berleteladas".
    virtual bool hasRight(const QString& component) = 0;
    // The main window after a sale: its pass list read again and its columns fitted.
    virtual void passListChanged() = 0;
    virtual void focusMainCodeField() = 0;
    // The customer display: the amount as unit price, added to the running total.
    virtual void showOnCustomerDisplay(const db::Decimal& amount) = 0;
    // TDiakothosszabbit for the current member.
    virtual void showStudentCard() = 0;
    // TTagsagiraosszeg with "+" for the member.
    virtual void topUpCard(int memberId) = 0;
};

// The host of the running program: the session of the main window, the rights asked of
// the database; the main window's parts through hooks, the member dialogs through their
// roles, which say "Ez a funkció még nem érhető el." until their windows exist.
class FrontDeskPassSaleHost : public PassSaleHost {
public:
    FrontDeskPassSaleHost(const ui::WindowRegistry& windows, db::DataModule& dm, Session& session)
        : windows_(windows), dm_(dm), session_(session) {}

    int operatorId() const override;
    QString operatorName() const override;
    int unitId() const override;
    int warehouseId() const override;
    int workstationId() const override;
    Session* session() override { return &session_; }
    // Asked of the database for the operator on duty (PROC_KOMPONENS_ENGEDELY).
    bool hasRight(const QString& component) override;
    // Without a hook the data module's pass list (BTorzsQuery1) is read again; the "Főmenü"
    // tab's code field takes the focus through the main window's tab.
    void passListChanged() override;
    void focusMainCodeField() override;
    void showOnCustomerDisplay(const db::Decimal& amount) override {
        if (customerDisplayHook) customerDisplayHook(amount);
    }
    void showStudentCard() override;
    void topUpCard(int memberId) override;

    std::function<void()> passListHook;
    std::function<void(const db::Decimal&)> customerDisplayHook;
    // The member dialogs, once their windows exist.
    void setStudentCardDialog(StudentCardDialog* dialog) { studentCard_ = dialog; }
    void setCardBalanceDialog(CardBalanceDialog* dialog) { cardBalance_ = dialog; }

private:
    const ui::WindowRegistry& windows_;
    db::DataModule& dm_;
    Session& session_;
    ui::Wired<StudentCardDialog> studentCard_{"PassSaleHost.studentCard_"};
    ui::Wired<CardBalanceDialog> cardBalance_{"PassSaleHost.cardBalance_"};
};

}  // namespace kelvora
