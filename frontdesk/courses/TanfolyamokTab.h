#pragma once
// TabSheet9, the main window's "Tanfolyamok" tab: the day's course slots of the business
// unit, the chosen slot's entries and head count, its course's members and head count;
// members enter by a code in Edit5 or by a double-click on their name.
#include "core/BoardBookings.h"
#include "core/FrontDeskTabs.h"
#include "frontdesk/courses/CourseTabData.h"
#include "shared/Clock.h"
#include "shared/Wired.h"

#include <QDate>
#include <QWidget>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace db {
class DataModule;
}
namespace ui {
class DBLookupComboBox;
class TAutosizeDBGrid;
}  // namespace ui

namespace kelvora {

class Session;

struct TabCodeField;

// Windows and routing the tab hands work to; until connected, the actions say that they
// are not available yet.
class CourseTabActions {
public:
    virtual ~CourseTabActions() = default;
    // "Felíratkozás": the sign-up window (TTanfolyamtagok) with SetDirectPrint(0), modally.
    virtual void openCourseSignUp() = 0;
    // A member's code as if scanned: into the main tab's code field, routed for `day`,
    // not from a booking.
    virtual void enterMemberCode(const QString& code, const QDate& day) = 0;
    // On showing the tab: the entry dialogs' "Edző" boxes cannot be ticked for a course.
    virtual void disallowTrainer() {}
    // "Egység vált." while the main window has no button of its own for it: the
    // business-unit switch, modally.
    virtual void switchBusinessUnit() = 0;
};

class TTanfolyamokTab : public QWidget, public TabContent, public CheckInBoard {
    Q_OBJECT
public:
    explicit TTanfolyamokTab(db::DataModule& dm, const Session& session, QWidget* parent = nullptr);
    ~TTanfolyamokTab() override;

    void setActions(CourseTabActions* actions) { actions_ = actions; }
    // The day the tab opens on and the past-day rule compares with.
    void setClock(const Clock& clock) { clock_ = &clock; }

    // TabContent
    void resourceMoved() override;
    void businessUnitApplied() override;
    // CheckInBoard: an entry is booked on the current slot and course.
    BoardSelection checkInSelection() const override { return SelectedSlot(); }
    void refreshSelected() override { EntriesChanged(); }
    bool courseMakeUp() const override;
    void clearCourseMakeUp() override;

    void TabShow();
    void RefreshCourseCounters();
    void LoadCourseSessionsOfDay();
    void LoadSessionsOfCourse();
    void DateChange();            // DateTimePicker10
    void SlotChosen();            // DBLookupComboBox11 close-up, key up
    void onSignUpClicked();       // "Felíratkozás"
    void onRemoveEntryClicked();  // "-": deletes the selected entry
    void onSwitchUnitClicked();   // "Egység vált."
    void MembersDoubleClick();    // AutosizeDBGrid32
    // A course entry was written: the slot's entries and both head counts are read again.
    void EntriesChanged();

    // Edit5 as the main window's code handling reads it: tab 6, the day of the date
    // picker, no pre-booking box.
    struct TabCodeField codeField();
    // Where a course entry is booked: the current slot (its room, instructor, class
    // type and times), its course and the tab's day.
    BoardSelection SelectedSlot() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void locateCourseOfSlot();
    void focusCode();
    QDate today() const { return clock_->now().date(); }

    db::DataModule& dm_;
    const Session& session_;
    // Mutable: the const SelectedSlot reads the lists' current rows through it.
    mutable CourseTabData data_;
    ui::Wired<CourseTabActions> actions_{"TanfolyamokTab.actions_"};
    const Clock* clock_ = &Clock::system();
    BoardBookings bookings_;
    QPushButton* signUp_;
    QLineEdit* code_;
    ui::DBLookupComboBox* slots_;
    ui::TAutosizeDBGrid* entries_;
    QLineEdit* slotCount_;
    QPushButton* remove_;
    ui::TAutosizeDBGrid* members_;
    QLineEdit* courseCount_;
    QDateEdit* date_;
    QCheckBox* makeUp_;
    QPushButton* unit_;
};

}  // namespace kelvora
