#pragma once
// The room and pool windows: one window given its kind. All rooms of the business unit (the
// inactive ones too) with the chosen room's name, remark, "Aktív" and group changed in place,
// its weekly timetable edited in the grid (times, instructor, class type, remark; rows are
// never added or removed here), "+" for a new room or group, the printed timetable, the
// training types and the instructors; leaving stores what is pending and gives the boards
// back the active rooms.
#include "core/CourseRoles.h"
#include "core/SettingsRoles.h"
#include "frontdesk/facilities/FacilityLists.h"
#include "report/PreparedReport.h"
#include "shared/Wired.h"

#include <QDialog>
#include <functional>
#include <memory>

class QComboBox;
class QPushButton;

namespace Ui {
class RoomTimetableWindow;
}
namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class TAutosizeDBGrid;
class WindowRegistry;
}  // namespace ui

namespace kelvora {

class ListRowAddDialog;

class RoomTimetableWindow : public QDialog, public TimetableRoomList {
    Q_OBJECT
public:
    using PrintOutput = std::function<void(const report::PreparedReport&, const QString& printer)>;
    struct Dialogs {
        ui::Wired<ListRowAddDialog> room{"RoomTimetableWindow.room"};
        ui::Wired<ListRowAddDialog> group{"RoomTimetableWindow.group"};
        ui::Wired<QDialog> trainingTypes{"RoomTimetableWindow.trainingTypes"};
        ui::Wired<InstructorList> instructors{"RoomTimetableWindow.instructors"};
    };

    ~RoomTimetableWindow() override;

    void showTimetableRooms() override { exec(); }
    void setDialogs(const Dialogs& dialogs) { dialogs_ = dialogs; }
    // Where the printed timetable goes (the preview unless told otherwise).
    void setPrintOutput(PrintOutput output) { output_ = std::move(output); }

    void FormShow();
    void onRoomChosen(int index);
    void onAddRoomClicked();
    void onAddGroupClicked();
    void onPrintClicked();
    void onTrainingTypesClicked();
    void onInstructorsClicked();
    void onExitClicked();

protected:
    RoomTimetableWindow(db::DataModule& dm, const ui::WindowRegistry& windows, const RoomKind& kind, QWidget* parent);
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    db::Dataset& rooms();
    db::Dataset& roomGroups();
    db::Dataset& timetable();
    QVariant unit() const;
    // The timetable row and the room shown stored; false (the reason shown) when refused.
    bool storePending();
    void showRooms();
    void leave();

    db::DataModule& dm_;
    const ui::WindowRegistry& windows_;
    const RoomKind& kind_;
    std::unique_ptr<Ui::RoomTimetableWindow> ui_;
    QComboBox* roomChooser_ = nullptr;
    ui::TAutosizeDBGrid* timetable_ = nullptr;
    Dialogs dialogs_;
    PrintOutput output_;
    bool bound_ = false;
};

class TAerobictermek final : public RoomTimetableWindow {
    Q_OBJECT
public:
    TAerobictermek(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr)
        : RoomTimetableWindow(dm, windows, kRooms, parent) {}
};

class TMedencek final : public RoomTimetableWindow {
    Q_OBJECT
public:
    TMedencek(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr)
        : RoomTimetableWindow(dm, windows, kPools, parent) {}
};

}  // namespace kelvora
