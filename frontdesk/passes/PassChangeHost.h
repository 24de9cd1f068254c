#pragma once
// What the change dialogs of a sold pass need of the running front desk: who changes it in
// which business unit, the main window's customer display, and its pass list read again and
// standing on the changed pass.
#include "database/Decimal.h"

#include <functional>

namespace db {
class DataModule;
}
namespace ui {
class WindowRegistry;
}

namespace kelvora {

class Session;

class PassChangeHost {
public:
    virtual ~PassChangeHost() = default;
    virtual int operatorId() const = 0;
    virtual int unitId() const = 0;
    // The amount as unit price, added to the running total.
    virtual void showOnCustomerDisplay(const db::Decimal& amount) = 0;
    // The pass list read again, its current row on the pass with this key (found by key, so
    // the next button acts on the same pass whatever the list's order).
    virtual void passListChanged(int passKey) = 0;
};

// The session of the main window and the "Főmenü" tab's display; the data module's pass list.
class FrontDeskPassChangeHost : public PassChangeHost {
public:
    FrontDeskPassChangeHost(const ui::WindowRegistry& windows, db::DataModule& dm, const Session& session)
        : windows_(windows), dm_(dm), session_(session) {}
    int operatorId() const override;
    int unitId() const override;
    void showOnCustomerDisplay(const db::Decimal& amount) override;
    void passListChanged(int passKey) override;

private:
    const ui::WindowRegistry& windows_;
    db::DataModule& dm_;
    const Session& session_;
};

}  // namespace kelvora
