#pragma once
// The add dialogs of the sunbed, court and massage-bed groups: one dialog given its family.
// A group (name required, remark, "Aktív") with its four item slots (name, remark, "Aktív"),
// written by the family's procedure in one call; empty slots go as they are, the database
// leaves them out. The fields keep what was typed for the next addition.
#include "core/ListRowAddDialog.h"
#include "frontdesk/facilities/FacilityLists.h"

#include <array>
#include <memory>

class QCheckBox;

namespace Ui {
class FacilityGroupAddDialog;
}

namespace kelvora {

class FacilityGroupAddDialog : public ListRowAddDialog {
    Q_OBJECT
public:
    ~FacilityGroupAddDialog() override;

protected:
    FacilityGroupAddDialog(db::DataModule& dm, const ui::WindowRegistry& windows, const GroupFamily& family,
                           QWidget* parent);
    void prepare() override;
    std::optional<ProcInputs> rowInputs() override;
    void afterStore(const QVariant& newKey) override;

private:
    struct Slot {
        QLineEdit* name = nullptr;
        QLineEdit* remark = nullptr;
        QCheckBox* active = nullptr;
    };
    const GroupFamily& family_;
    std::unique_ptr<Ui::FacilityGroupAddDialog> ui_;
    Slot group_;
    std::array<Slot, 4> slots_;
};

class TSzoligepfelvetel final : public FacilityGroupAddDialog {
    Q_OBJECT
public:
    TSzoligepfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr)
        : FacilityGroupAddDialog(dm, windows, kSunbeds, parent) {}
};

class TFallpalyafelvetel final : public FacilityGroupAddDialog {
    Q_OBJECT
public:
    TFallpalyafelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr)
        : FacilityGroupAddDialog(dm, windows, kCourts, parent) {}
};

class TAgyakfelvetel final : public FacilityGroupAddDialog {
    Q_OBJECT
public:
    TAgyakfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr)
        : FacilityGroupAddDialog(dm, windows, kBeds, parent) {}
};

}  // namespace kelvora
