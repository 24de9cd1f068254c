#pragma once
// The "+" dialogs of the room and pool windows, one class each given the kind: a new room
// (name required, remark, "Aktív", its group; the database gives it its weekly slots) and a
// new room group (name required, remark).
// Their fields are laid out in code by the list editors' add dialog (core/ListRowAddDialog.h).
#include "core/ListRowAddDialog.h"
#include "frontdesk/facilities/FacilityLists.h"

#include <memory>

class QCheckBox;

namespace Ui {
class RoomAddDialog;
class RoomGroupAddDialog;
}  // namespace Ui
namespace ui {
class DBLookupComboBox;
}

namespace kelvora {

class RoomAddDialog : public ListRowAddDialog {
    Q_OBJECT
public:
    ~RoomAddDialog() override;

protected:
    RoomAddDialog(db::DataModule& dm, const ui::WindowRegistry& windows, const RoomKind& kind, QWidget* parent);
    void prepare() override;
    std::optional<ProcInputs> rowInputs() override;

private:
    const RoomKind& kind_;
    std::unique_ptr<Ui::RoomAddDialog> ui_;
    QLineEdit* name_ = nullptr;
    QLineEdit* remark_ = nullptr;
    QCheckBox* active_ = nullptr;
    ui::DBLookupComboBox* group_ = nullptr;
};

class RoomGroupAddDialog : public ListRowAddDialog {
    Q_OBJECT
public:
    ~RoomGroupAddDialog() override;

protected:
    RoomGroupAddDialog(db::DataModule& dm, const ui::WindowRegistry& windows, const RoomKind& kind, QWidget* parent);
    void prepare() override;
    std::optional<ProcInputs> rowInputs() override;

private:
    std::unique_ptr<Ui::RoomGroupAddDialog> ui_;
    QLineEdit* name_ = nullptr;
    QLineEdit* remark_ = nullptr;
};

class TAerobicteremfelvetel final : public RoomAddDialog {
    Q_OBJECT
public:
    TAerobicteremfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr)
        : RoomAddDialog(dm, windows, kRooms, parent) {}
};

class TMedencefelvetel final : public RoomAddDialog {
    Q_OBJECT
public:
    TMedencefelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr)
        : RoomAddDialog(dm, windows, kPools, parent) {}
};

class TTeremcsopfelvetel final : public RoomGroupAddDialog {
    Q_OBJECT
public:
    TTeremcsopfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr)
        : RoomGroupAddDialog(dm, windows, kRooms, parent) {}
};

class TMedencecsopfelvetel final : public RoomGroupAddDialog {
    Q_OBJECT
public:
    TMedencecsopfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr)
        : RoomGroupAddDialog(dm, windows, kPools, parent) {}
};

}  // namespace kelvora
