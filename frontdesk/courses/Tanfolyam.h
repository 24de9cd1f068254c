#pragma once
// TTanfolyam: the course manager "Tanfolyam", where the courses of the current unit are set
// up and kept: their data and fee options edited in place, new, deleted and cloned courses,
// their time slots (added up to the full option's occasions, deleted in the future only,
// moved all together while nobody entered), the course sheet, search and unit switch.
#include "core/CashReceipt.h"
#include "core/MainWindowRoles.h"
#include "core/SearchRoles.h"
#include "core/StandIn.h"
#include "frontdesk/courses/CourseManagerData.h"
#include "shared/Clock.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class Tanfolyam;
}
namespace ui {
class DBLookupComboBox;
class TMyDBCheckBox;
}  // namespace ui

namespace kelvora {

class Session;

class OccasionBlink;
class TTanfolyamidopontfelvetel;
class TTanfolyamklonozas;

class TTanfolyam : public QDialog, public SearchCaller {
    Q_OBJECT
public:
    // The windows it opens and what the program does around it; until set, nothing happens.
    struct Windows {
        QDialog* newCourse = nullptr;    // "+": TTanfolyamfelvetel
        SearchDialog* search = nullptr;  // "Keres"
        BusinessUnitSwitch* unitSwitch = &standIn<BusinessUnitSwitch>();
        std::function<void()> unitRestored;      // the program follows the unit put back
        std::function<void()> courseTabRefresh;  // the main window's course tab read again
        ReceiptOutput preview;                   // the course sheet's preview
    };

    TTanfolyam(db::DataModule& dm, const Session& session, const Clock& clock = Clock::system(),
               QWidget* parent = nullptr);
    ~TTanfolyam() override;

    void setWindows(Windows windows);

    // SearchCaller
    bool CoursesInactive() const override;
    bool CourseGroupFilter() const override;
    void SearchJumped(int mode, const QVariant& key, const QDateTime& paidAt) override;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void FormShow();
    void filterCourses();
    void syncCourseLookups();
    void showSessionDay();
    void showSession();
    void showOccasions();
    void testOccasions(int compared);
    void storeSessionText(QLineEdit* field);
    void chooseSessionValue(ui::DBLookupComboBox* list, const char* column);

    void onNewCourseClicked();
    void onDeleteCourseClicked();
    void onCloneClicked();
    void onAddSessionClicked();
    void onDeleteSessionClicked();
    void onShiftClicked();
    void onSearchClicked();
    void onPrintClicked();
    void onSwitchUnitClicked();
    void onCloseClicked();

    db::DataModule& dm_;
    const Session& session_;
    CourseManagerData data_;
    const Clock& clock_;
    std::unique_ptr<Ui::Tanfolyam> ui_;
    Windows windows_;
    TTanfolyamidopontfelvetel* sessionDialog_ = nullptr;
    TTanfolyamklonozas* cloneDialog_ = nullptr;
    OccasionBlink* blink_ = nullptr;
    QVariant openingUnit_;

    ui::DBLookupComboBox* courseList_ = nullptr;
    ui::DBLookupComboBox* filterGroupList_ = nullptr;
    ui::DBLookupComboBox* groupList_ = nullptr;
    ui::DBLookupComboBox* unitList_ = nullptr;
    ui::DBLookupComboBox* passLists_[4] = {};
    ui::TMyDBCheckBox* offeredBoxes_[4] = {};
    QLineEdit* occasionEdits_[4] = {};
    ui::DBLookupComboBox* sessionList_ = nullptr;
    ui::DBLookupComboBox* roomList_ = nullptr;
    ui::DBLookupComboBox* instructorList_ = nullptr;
    ui::DBLookupComboBox* kindList_ = nullptr;
    QLineEdit* dayEdit_ = nullptr;
    QLineEdit* fromEdit_ = nullptr;
    QLineEdit* toEdit_ = nullptr;
    QLineEdit* shiftDaysEdit_ = nullptr;
    QLabel* weekdayLabel_ = nullptr;
    QRadioButton* activeRadio_ = nullptr;
    QRadioButton* inactiveRadio_ = nullptr;
    QCheckBox* groupFilterBox_ = nullptr;
};

}  // namespace kelvora
