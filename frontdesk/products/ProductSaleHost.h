#pragma once
// The single product sale's view of the running front desk: who sells where, the main
// window's list of today's products, its credit list, code field and customer display, and
// the card top-up dialog the card check opens.
#include "core/MemberRoles.h"
#include "core/StandIn.h"
#include "database/Decimal.h"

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

class ProductSaleHost {
public:
    virtual ~ProductSaleHost() = default;
    virtual int operatorId() const = 0;
    virtual QString operatorName() const = 0;
    virtual int unitId() const = 0;
    virtual int warehouseId() const = 0;
    virtual int workstationId() const = 0;
    // The session whose workstation switches the window sets (SetWorkstationSwitch); none (a
    // test's host) stores nothing.
    virtual Session* session() { return nullptr; }
    // The main window's "Ma eladott termékek :" read again, standing on the new movement.
    virtual void productListChanged(int movement) = 0;
    // The main window's credit list read again, on the member it stood on.
    virtual void creditListChanged() = 0;
    virtual void focusMainCodeField() = 0;
    // The customer display: under the captions "egységár" and "ár", the sale.
    virtual void showOnCustomerDisplay(const db::Decimal& unitPrice, const db::Decimal& lineTotal) = 0;
    // TTagsagiraosszeg with "+" for the member.
    virtual void topUpCard(int memberId) = 0;
};

// The host of the running program: the session of the main window; the main window's parts
// through hooks, the card dialog through its role.
class FrontDeskProductSaleHost : public ProductSaleHost {
public:
    FrontDeskProductSaleHost(const ui::WindowRegistry& windows, db::DataModule& dm, Session& session)
        : windows_(windows), dm_(dm), session_(session) {}

    int operatorId() const override;
    QString operatorName() const override;
    int unitId() const override;
    int warehouseId() const override;
    int workstationId() const override;
    Session* session() override { return &session_; }
    // The data module's KTorzsQuery1 read again and put on the movement; the hook sizes the grid.
    void productListChanged(int movement) override;
    void creditListChanged() override;
    void focusMainCodeField() override {
        if (focusCodeFieldHook) focusCodeFieldHook();
    }
    void showOnCustomerDisplay(const db::Decimal& unitPrice, const db::Decimal& lineTotal) override;
    void topUpCard(int memberId) override;

    std::function<void()> productListHook;
    std::function<void()> focusCodeFieldHook;
    void setCardBalanceDialog(CardBalanceDialog* dialog) { cardBalance_ = dialog; }

private:
    const ui::WindowRegistry& windows_;
    db::DataModule& dm_;
    Session& session_;
    CardBalanceDialog* cardBalance_ = &standIn<CardBalanceDialog>();
};

}  // namespace kelvora
