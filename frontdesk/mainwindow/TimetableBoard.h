#pragma once
// A timetabled booking board of the main window: for one resource (a room or a pool) and
// one day, up to six timetable slots, each with its time, instructor and class type, the
// people booked or entered into it, four counters, "B" (enter a booked person), "-"
// (delete a row) and the double-click change of the slot in the timetable. The room
// board "Aerobic - Jóga" and the pool board "Úszás" are two designs of this one board.
#include "core/BoardBookings.h"
#include "core/CourseRoles.h"
#include "core/FrontDeskTabs.h"
#include "core/MainWindowRoles.h"
#include "core/MemberRoles.h"
#include "core/StandIn.h"
#include "frontdesk/mainwindow/BoardLists.h"
#include "frontdesk/mainwindow/TimetableBoardRules.h"
#include "shared/Clock.h"

#include <QDate>
#include <QTime>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class DBEdit;
class DBLookupComboBox;
class TAutosizeDBGrid;
class TMyDBCheckBox;
}  // namespace ui

namespace kelvora {

class Session;

// Designer names and data of one board; its booking procedures and colour are its tab's
// row of the descriptor table.
struct TimetableBoardDesign {
    struct Slot {
        const char* box;         // GroupBox12: "1."
        const char* grid;        // AutosizeDBGrid10
        const char* minus;       // BitBtn49 "-"
        const char* enter;       // BitBtn50 "B"
        const char* time;        // Panel26
        const char* instructor;  // Panel27
        const char* classType;   // Panel28
        const char* entered;     // Panel113 "Beléptetve"
        const char* coupon;      // Panel29 "Kuponos"
        const char* free;        // Panel125 "Ingyenes"
        const char* booked;      // Panel126 "Előjegyezve"
    };
    int page;  // TabAerobic, TabUszas
    bool pool;
    const char* name;  // objectName of the tab's content
    const char* resourceCaption;
    const char* lookup;     // DBLookupComboBox2
    const char* codeField;  // Edit2
    const char* codeHint;
    const char* preBooking;  // CheckBox2
    const char* preBookingHint;
    const char* datePicker;  // DateTimePicker2
    const char* dateHint;
    std::array<const char*, 7> details;  // NEV, EAN, MEGNEV, ALKALOM, NEV1, DATUM, TEL
    const char* calledBack;              // MyDBCheckBox1
    const char* calledBackHint;
    const char* search;  // "T"
    const char* searchHint;
    const char* unitSwitch;  // "Egység vált."
    const char* groupEntry;  // pool only: the member-group entry; null on the room board
    const char* legend;      // GroupBox54
    const char* legendHint;
    const char* minusHint;  // "%1. Aerobic belépés törlése"
    const char* enterHint;  // "%1. Aerobicra előjegyzett kijelölt tag beléptetése"
    std::array<Slot, 6> slotNames;
};

// Where the board stands, as the entry dialogs write a booking on it.
struct TimetableCursor {
    QDate day;
    bool frozen = false;    // the day is shown from its frozen timetable
    bool rowFound = false;  // the selected slot has a timetable row
    int slot = 0;
    QTime from;
    QTime until;
    int classType = 1;
    int instructor = 1;
    int resource = 0;
};

class TTimetableBoard : public QWidget, public TabContent, public CheckInBoard {
    Q_OBJECT
public:
    enum class Counter { Entered, Coupon, Free, Booked };
    enum class PanelKind { Time, Instructor, ClassType };

    // `session`: the one whose board units follow the selected slot and whose operator and unit apply.
    TTimetableBoard(db::DataModule& dm, const TimetableBoardDesign& design, Session& session,
                    QWidget* parent = nullptr);
    ~TTimetableBoard() override;

    const TimetableBoardDesign& design() const { return design_; }
    void setClock(const Clock& clock) { clock_ = &clock; }
    // The windows the board reaches; each is the stand-in until the program connects it.
    // "B": the entry of a booked person.
    void setBookedEntry(BookedPersonEntry& entry) { bookedEntry_ = &entry; }
    // The slot panels' double click: the one-slot change dialog.
    void setSlotChange(SlotChangeDialog& dialog) { slotChange_ = &dialog; }
    // "T": the member search.
    void setMemberSearch(MemberSearch& search) { memberSearch_ = &search; }
    void setUnitSwitch(BusinessUnitSwitch& unitSwitch) { unitSwitch_ = &unitSwitch; }
    // Showing the tab disallows the entry dialogs' "Edző" boxes.
    void setTrainerBoxes(TrainerEntryBoxes& boxes) { trainerBoxes_ = &boxes; }
    // The pool board's picture button: the member-group entry.
    void setGroupEntry(MemberGroupEntry& entry) { groupEntry_ = &entry; }
    // The windows connected, for the program's check that each is the real one or the stand-in.
    BookedPersonEntry& bookedEntry() const { return *bookedEntry_; }
    SlotChangeDialog& slotChange() const { return *slotChange_; }
    MemberSearch& memberSearch() const { return *memberSearch_; }
    BusinessUnitSwitch& unitSwitch() const { return *unitSwitch_; }
    TrainerEntryBoxes& trainerBoxes() const { return *trainerBoxes_; }
    MemberGroupEntry& groupEntry() const { return *groupEntry_; }

    // TabContent
    void mainWindowShown() override { lastResource_ = 0; }
    void resourceMoved() override;
    void businessUnitApplied() override;
    // CheckInBoard
    BoardSelection checkInSelection() const override;
    void refreshSelected() override { RefreshSelectedSlot(); }

    // The board's operations (LoadAerobicDay, ShowAerobicRoom … on the room board).
    void TabShow();
    void TabExit();
    // Reads the day's timetable and slot lists; `force` reads them again even when they
    // already hold this resource and day.
    void LoadDay(bool force = true);
    void ShowResource();
    void SelectSlot();
    void RefreshSelectedSlot();
    void ShowSlotCounters(int slot);

    // Handlers of slot n (1 to 6).
    void SlotBoxClick(int slot);
    void GridCellClick(int slot, int row);
    void EnterClick(int slot);   // "B"
    void DeleteClick(int slot);  // "-"
    void CounterClick(int slot, Counter counter);
    void PanelDblClick(int slot, PanelKind kind);
    // Other controls.
    void LookupChosen();
    void DateChange();
    void SearchClick();
    void UnitSwitchClick();
    void GroupEntryClick();

    int SlotNo() const { return slotNo_; }
    int SlotCapacity(int slot) const { return slot >= 1 && slot <= 6 ? capacity_[slot - 1] : 0; }
    QDate Day() const;
    bool FrozenDay() const { return IsFrozenDay(Day(), today()); }
    TimetableCursor Cursor() const;

    QLineEdit* CodeField() const { return code_; }
    QCheckBox* PreBooking() const { return preBooking_; }
    QDateEdit* DatePicker() const { return date_; }
    ui::DBLookupComboBox* Lookup() const { return lookup_; }
    QGroupBox* SlotBox(int slot) const { return slots_[slot - 1].box; }
    ui::TAutosizeDBGrid* Grid(int slot) const { return slots_[slot - 1].grid; }
    QPushButton* EnterButton(int slot) const { return slots_[slot - 1].enter; }
    QLabel* Panel(int slot, PanelKind kind) const;
    ui::TMyDBCheckBox* CalledBack() const { return calledBack_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SlotWidgets {
        QGroupBox* box = nullptr;
        ui::TAutosizeDBGrid* grid = nullptr;
        QPushButton* minus = nullptr;
        QPushButton* enter = nullptr;
        std::array<QLabel*, 3> captions{};
        std::array<QLabel*, 4> counters{};
    };
    void buildUi();
    void setUpSlot(int slot);
    QDate today() const { return clock_->now().date(); }
    TimetabledResources resourceKind() const {
        return design_.pool ? TimetabledResources::Pools : TimetabledResources::Rooms;
    }
    db::Dataset& resources() const;
    db::Dataset& timetable(bool frozen) const;
    db::Dataset& slotList(int slot) const;
    void ensureLookups();
    static void openIfClosed(db::Dataset& list);
    bool moveTimetableTo(db::Dataset& table, int slot);
    void writeCaptions(int slot, db::Dataset& table);
    void colourSlotBoxes();
    void focusCode();
    int classTypeCapacity(const QVariant& classType) const;
    QVariant operatorKey() const;
    void cyclePoolSlot3(PanelKind kind);
    void showMarked(int slot, const QVariant& booking);
    void rememberSlotInSession();

    db::DataModule& dm_;
    BoardLists lists_{dm_};
    const TimetableBoardDesign& design_;
    const Clock* clock_ = &Clock::system();
    Session& session_;
    BoardBookings bookings_;
    BookedPersonEntry* bookedEntry_ = &standIn<BookedPersonEntry>();
    SlotChangeDialog* slotChange_ = &standIn<SlotChangeDialog>();
    MemberSearch* memberSearch_ = &standIn<MemberSearch>();
    BusinessUnitSwitch* unitSwitch_ = &standIn<BusinessUnitSwitch>();
    TrainerEntryBoxes* trainerBoxes_ = &standIn<TrainerEntryBoxes>();
    MemberGroupEntry* groupEntry_ = &standIn<MemberGroupEntry>();

    int slotNo_ = 1;
    std::array<int, 6> capacity_{};
    int lastResource_ = 0;
    QTime shownAt_;
    bool lookupsAdded_ = false;

    QLineEdit* code_ = nullptr;
    QCheckBox* preBooking_ = nullptr;
    QDateEdit* date_ = nullptr;
    ui::DBLookupComboBox* lookup_ = nullptr;
    QPushButton* search_ = nullptr;
    QPushButton* unitSwitchButton_ = nullptr;
    QPushButton* groupEntryButton_ = nullptr;
    std::array<SlotWidgets, 6> slots_{};
    std::array<ui::DBEdit*, 7> details_{};
    ui::TMyDBCheckBox* calledBack_ = nullptr;
};

}  // namespace kelvora
