/*
 * Runs the course manager window on top of data_, whose course and session datasets hold the
 * current rows that the bound fields show. Each change of course follows one path: pending edits
 * are stored, the course row moves, and syncCourseLookups brings the option lists, occasions and
 * sessions into line, ending in showSession. Session fields are not bound; showSession fills them
 * by hand, and storeSessionText and chooseSessionValue write them back. FormShow opens the lists
 * and remembers the unit in force, and onCloseClicked releases the lists and puts that unit back,
 * so a visit starts with the one and ends with the other.
 */
#include "frontdesk/courses/Tanfolyam.h"

#include "ui_Tanfolyam.h"

#include "core/DialogParts.h"
#include "core/Session.h"
#include "database/Dataset.h"
#include "frontdesk/courses/CourseLoaders.h"
#include "frontdesk/courses/CourseSignUpData.h"
#include "frontdesk/courses/CourseSignUpPrints.h"
#include "frontdesk/courses/OccasionBlink.h"
#include "frontdesk/courses/Tanfolyamidopontfelvetel.h"
#include "frontdesk/courses/Tanfolyamklonozas.h"
#include "report/ReportPrinter.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/NumberField.h"
#include "shared/RequiredFields.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kelvora {

namespace {

// The two formats both show and parse the session fields, so what showSession writes can be read
// back by storeSessionText. The closing dot of the day is part of the format: a day typed without
// it is refused.
const QString kDayFormat = QStringLiteral("yyyy.MM.dd.");
const QString kTimeFormat = QStringLiteral("HH:mm");

// Gives an invalid QVariant when the dataset is closed or has no current row. Callers rely on this
// to end up with empty text, a null date or no selection instead of checking for a row themselves.
QVariant currentField(db::Dataset& d, const char* field) {
    return d.isOpen() && d.currentIndex() >= 0 ? d.field(QLatin1String(field)) : QVariant();
}

// A null key, or one the list does not hold, leaves the list without a selection. Signals are
// blocked because this shows a stored value and must not look like a new choice.
void showKey(ui::DBLookupComboBox* list, const QVariant& key) {
    const QSignalBlocker block(list);
    list->setCurrentIndex(key.isNull() ? -1 : list->findData(key));
}

}  // namespace

TTanfolyam::TTanfolyam(db::DataModule& dm, const Session& session, const Clock& clock, QWidget* parent)
    : QDialog(parent), dm_(dm), session_(session), data_(dm, session), clock_(clock),
      ui_(std::make_unique<Ui::Tanfolyam>()) {
    ui_->setupUi(this);
    // The default preview is set here so that printing works before setWindows is called.
    windows_.preview = [this](const report::PreparedReport& prepared, const QString& printer) {
        report::previewReport(prepared, printer, this);
    };
    // Both dialogs are children of this window, so Qt deletes them with it and the pointers need
    // no delete of their own.
    sessionDialog_ = new TTanfolyamidopontfelvetel(dm, session, clock, this);
    cloneDialog_ = new TTanfolyamklonozas(dm, session, clock, this);
    // The course list the window leaves behind reads the unit in force.
    ui::on(&session, &Session::unitChanged, this, [this] { data_.followUnit(); });

    db::Dataset& courses = data_.courses();
    courseList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    filterGroupList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox2");
    groupList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox3");
    unitList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox4");
    activeRadio_ = designed<QRadioButton>(this, "RadioButton1");
    inactiveRadio_ = designed<QRadioButton>(this, "RadioButton2");
    groupFilterBox_ = designed<QCheckBox>(this, "CheckBox1");
    auto* key = designed<ui::DBEdit>(this, "DBEdit1");
    key->setDisplayOnly(true);
    key->bind(&courses, QStringLiteral("AZON"));
    // Each pair ties a widget's name in the form to a column of the course row. The names are
    // looked up at run time, so a widget renamed in the form has to be renamed here too.
    const std::pair<const char*, const char*> courseFields[] = {
        {"DBEdit2", "MEGNEV"}, {"DBEdit3", "MEGJEGY"}, {"DBEdit4", "LETSZAM"}};
    for (const auto& [name, field] : courseFields)
        designed<ui::DBEdit>(this, name)->bind(&courses, QLatin1String(field));
    const std::pair<const char*, const char*> ticks[] = {{"DBCheckBox1", "AKTIV"}, {"DBCheckBox2", "POTOLHATO"}};
    for (const auto& [name, field] : ticks) {
        auto* box = designed<ui::TMyDBCheckBox>(this, name);
        box->bind(&courses, QLatin1String(field));
        // The clicked signal comes from the user and not from setChecked, so showing another
        // course's ticks does not trigger a store.
        ui::on(box, &QCheckBox::clicked, this, [this] { data_.storeCourseEdits(); });
    }

    // These arrays run in parallel: position i is the same fee option in each of them and in the
    // kOption... column tables. Reordering one alone would tie a pass list to another option's
    // tick box or fee.
    const char* passLists[] = {"DBLookupComboBox5", "DBLookupComboBox6", "DBLookupComboBox7", "DBLookupComboBox8"};
    const char* offered[] = {"DBCheckBox3", "DBCheckBox4", "DBCheckBox5", "DBCheckBox6"};
    const char* occasions[] = {"Edit2", "Edit3", "Edit4", "Edit5"};
    const char* fees[] = {"DBEdit5", "DBEdit6", "DBEdit7", "DBEdit8"};
    std::vector<QWidget*> occasionFields;
    for (int i = 0; i < 4; ++i) {
        const auto option = static_cast<size_t>(i);
        passLists_[i] = designed<ui::DBLookupComboBox>(this, passLists[i]);
        offeredBoxes_[i] = designed<ui::TMyDBCheckBox>(this, offered[i]);
        occasionEdits_[i] = designed<QLineEdit>(this, occasions[i]);
        occasionFields.push_back(occasionEdits_[i]);
        auto* fee = designed<ui::DBEdit>(this, fees[i]);
        fee->setDisplayOnly(true);
        fee->bind(&courses, QLatin1String(kOptionFeeColumns[option]));
        offeredBoxes_[i]->bind(&courses, QLatin1String(kOptionFlagColumns[option]));
        // The tick is stored first, then the pass list is opened or closed to match.
        // syncCourseLookups applies the same rule from the stored flag when another course is
        // shown.
        ui::on(offeredBoxes_[i], &QCheckBox::clicked, this, [this, i] {
            data_.storeCourseEdits();
            passLists_[i]->setEnabled(offeredBoxes_[i]->isChecked());
        });
        // The price of the pass type chosen becomes the option's fee at once.
        ui::on(passLists_[i], qOverload<int>(&QComboBox::activated), this, [this, i](int index) {
            data_.setOptionPass(i, passLists_[i]->itemData(index));
            showOccasions();
            testOccasions(4);
        });
    }
    blink_ = new OccasionBlink(occasionFields, {occasionFields[0], occasionFields[1]}, this);

    sessionList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox9");
    roomList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox10");
    instructorList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox11");
    kindList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox12");
    weekdayLabel_ = designed<QLabel>(this, "Label17");
    dayEdit_ = designed<QLineEdit>(this, "Edit6");
    fromEdit_ = designed<QLineEdit>(this, "Edit7");
    toEdit_ = designed<QLineEdit>(this, "Edit8");
    shiftDaysEdit_ = designed<QLineEdit>(this, "Edit1");
    // editingFinished also comes when a field is merely left, so storeSessionText has to cope with
    // calls where nothing was changed.
    for (QLineEdit* field : {dayEdit_, fromEdit_, toEdit_})
        ui::on(field, &QLineEdit::editingFinished, this, [this, field] { storeSessionText(field); });
    ui::on(sessionList_, qOverload<int>(&QComboBox::activated), this, &TTanfolyam::showSession);
    ui::on(roomList_, qOverload<int>(&QComboBox::activated), this,
           [this] { chooseSessionValue(roomList_, "TEREMAZON"); });
    ui::on(instructorList_, qOverload<int>(&QComboBox::activated), this,
           [this] { chooseSessionValue(instructorList_, "OKTATOKAZON"); });
    ui::on(kindList_, qOverload<int>(&QComboBox::activated), this,
           [this] { chooseSessionValue(kindList_, "EDZESTIPUSAZON"); });
    ui::on(shiftDaysEdit_, &QLineEdit::editingFinished, this, [this] { ui::RecolourRequiredEdit(shiftDaysEdit_); });

    // The edits must be stored before locate moves the course row, as they belong to the course
    // being left. The sessions are read again before syncCourseLookups, which shows the first of
    // them.
    ui::on(courseList_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        data_.storeCourseEdits();
        data_.courses().locate(QStringLiteral("AZON"), courseList_->itemData(index));
        data_.reloadSessions();
        syncCourseLookups();
        testOccasions(2);
    });
    ui::on(activeRadio_, &QRadioButton::clicked, this, &TTanfolyam::filterCourses);
    ui::on(inactiveRadio_, &QRadioButton::clicked, this, &TTanfolyam::filterCourses);
    ui::on(groupFilterBox_, &QCheckBox::clicked, this, [this] {
        filterGroupList_->setEnabled(groupFilterBox_->isChecked());
        filterCourses();
    });
    ui::on(filterGroupList_, qOverload<int>(&QComboBox::activated), this, &TTanfolyam::filterCourses);
    // "M": the course's group or unit can be changed while its list is enabled; a choice is stored at once.
    const std::pair<const char*, ui::DBLookupComboBox*> changeable[] = {{"BitBtn4", groupList_},
                                                                        {"BitBtn5", unitList_}};
    for (const auto& [button, list] : changeable) {
        // The button works as a switch: one press opens the list for a change, the next closes it
        // again. FormShow starts both lists closed.
        ui::on(designed<QPushButton>(this, button), &QPushButton::clicked, this,
               [list] { list->setEnabled(!list->isEnabled()); });
        ui::on(list, qOverload<int>(&QComboBox::activated), this, [this] { data_.storeCourseEdits(); });
    }

    const std::pair<const char*, void (TTanfolyam::*)()> buttons[] = {
        {"BitBtn1", &TTanfolyam::onNewCourseClicked},     {"BitBtn2", &TTanfolyam::onDeleteCourseClicked},
        {"BitBtn3", &TTanfolyam::onCloneClicked},         {"BitBtn6", &TTanfolyam::onAddSessionClicked},
        {"BitBtn7", &TTanfolyam::onDeleteSessionClicked}, {"BitBtn8", &TTanfolyam::onShiftClicked},
        {"BitBtn9", &TTanfolyam::onSearchClicked},        {"BitBtn10", &TTanfolyam::onPrintClicked},
        {"BitBtn11", &TTanfolyam::onSwitchUnitClicked},   {"BitBtn13", &TTanfolyam::onSwitchUnitClicked},
        {"BitBtn12", &TTanfolyam::onCloseClicked}};
    for (const auto& [name, handler] : buttons)
        ui::on(designed<QPushButton>(this, name), &QPushButton::clicked, this, handler);
    CentreOnScreen(this);
}

// Defined here, where Ui::Tanfolyam is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
TTanfolyam::~TTanfolyam() = default;

// An empty preview keeps the one already in place, because onPrintClicked calls it without
// checking. The other callbacks may stay empty and are tested before use.
void TTanfolyam::setWindows(Windows windows) {
    if (!windows.preview) windows.preview = windows_.preview;
    windows_ = std::move(windows);
}

void TTanfolyam::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TTanfolyam::FormShow() {
    data_.openLists();
    // Kept for onCloseClicked, which compares it with the unit in force at that time and restores
    // it.
    openingUnit_ = data_.currentUnit();
    db::Dataset& courses = data_.courses();
    // The unit's courses are many: the list shows the chosen one and finds the others by name
    // through the index as they are typed.
    courseList_->bindSearch(&courses, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    filterGroupList_->bindList(&data_.groups(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    groupList_->bind(&courses, QStringLiteral("TANFOLYAMCSOPAZON"), &data_.groups(), QStringLiteral("AZON"),
                     QStringLiteral("MEGNEV"));
    unitList_->bind(&courses, QStringLiteral("EGYSEGAZON"), &data_.units(), QStringLiteral("AZON"),
                    QStringLiteral("MEGNEV"));
    for (size_t i = 0; i < 4; ++i)
        passLists_[i]->bind(&courses, QLatin1String(kOptionPassColumns[i]), &data_.optionPasses(static_cast<int>(i)),
                            QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    sessionList_->bindList(&data_.sessions(), QStringLiteral("AZON"), QStringLiteral("DATUMTOL"));
    roomList_->bindList(&data_.rooms(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    instructorList_->bindList(&data_.instructors(), QStringLiteral("AZON"), QStringLiteral("NEV"));
    kindList_->bindList(&data_.kinds(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    filterGroupList_->setEnabled(groupFilterBox_->isChecked());
    {
        // The window opens on the active courses. The filter itself is run once by the call to
        // filterCourses below, not by this change.
        const QSignalBlocker block(activeRadio_);
        activeRadio_->setChecked(true);
    }
    filterCourses();
    groupList_->setEnabled(false);
    unitList_->setEnabled(false);
    ui::CheckRequiredEdits(this, true);
    shiftDaysEdit_->setFocus(Qt::OtherFocusReason);
}

// Edits are stored first, since a new filter can take the edited course off the list. The group
// stays without a value when it should not narrow the courses, which is different from a group
// whose key is null.
void TTanfolyam::filterCourses() {
    data_.storeCourseEdits();
    std::optional<QVariant> group;
    // Without any group to choose, the tick box narrows nothing.
    if (groupFilterBox_->isChecked() && filterGroupList_->currentData().isValid())
        group = filterGroupList_->currentData();
    data_.filterCourses(activeRadio_->isChecked(), group);
    courseList_->reload();
    syncCourseLookups();
}

bool TTanfolyam::CoursesInactive() const { return inactiveRadio_->isChecked(); }
bool TTanfolyam::CourseGroupFilter() const { return groupFilterBox_->isChecked(); }

// Called back by the search with the course it found. Other modes and a null key are ignored. The
// steps are those of choosing in the course list, except for storing the edits, which
// onSearchClicked did before the search began.
void TTanfolyam::SearchJumped(int mode, const QVariant& key, const QDateTime&) {
    if (mode != SearchCourses || key.isNull()) return;
    data_.courses().locate(QStringLiteral("AZON"), key);
    data_.reloadSessions();
    syncCourseLookups();
    testOccasions(2);
}

// Brings everything that depends on the course into line with the current course row, so the row
// must already be in place when this is called. It only reads that row; callers store pending
// edits beforehand.
void TTanfolyam::syncCourseLookups() {
    db::Dataset& courses = data_.courses();
    courseList_->reload();
    groupList_->reload();
    unitList_->reload();
    for (int i = 0; i < 4; ++i) {
        const auto option = static_cast<size_t>(i);
        const QVariant pass = currentField(courses, kOptionPassColumns[option]);
        // The option's pass dataset is moved to the course's own pass type. A course without one
        // leaves the dataset where it stood.
        if (!pass.isNull()) data_.optionPasses(static_cast<int>(option)).locate(QStringLiteral("AZON"), pass);
        passLists_[i]->reload();
        // Only the stored value "T" opens the pass list; any other value, or no course at all,
        // keeps it closed.
        passLists_[i]->setEnabled(currentField(courses, kOptionFlagColumns[option]).toString() == QLatin1String("T"));
    }
    showOccasions();
    sessionList_->reload();
    if (data_.sessions().isOpen()) data_.sessions().first();
    showSession();
}

void TTanfolyam::showOccasions() {
    for (size_t i = 0; i < 4; ++i) {
        // A pass type without a number of occasions shows an empty field, not a zero.
        const QVariant occasions = data_.passFacts(currentField(data_.courses(), kOptionPassColumns[i])).occasions;
        occasionEdits_[i]->setText(occasions.isNull() ? QString() : occasions.toString());
    }
}

// The full and student options on choosing a course, all four on choosing a pass type.
void TTanfolyam::testOccasions(int compared) {
    std::vector<QVariant> occasions;
    // Unknown occasions are passed on as null instead of being left out, so position i in the
    // vector still means option i. With compared at 2, positions 0 and 1 are filled.
    for (size_t i = 0; i < static_cast<size_t>(compared); ++i)
        occasions.push_back(data_.passFacts(currentField(data_.courses(), kOptionPassColumns[i])).occasions);
    blink_->test(occasions);
}

// Serves both as the handler of the session list and as the refresh after a change. A key chosen
// in the list wins over the dataset's position; after that all fields are filled from the current
// row, and without a row they become empty.
void TTanfolyam::showSession() {
    db::Dataset& sessions = data_.sessions();
    const QVariant chosen = sessionList_->currentData();
    if (chosen.isValid() && chosen != currentField(sessions, "AZON")) sessions.locate(QStringLiteral("AZON"), chosen);
    showKey(sessionList_, currentField(sessions, "AZON"));
    dayEdit_->setText(currentField(sessions, "DATUMTOL").toDate().toString(kDayFormat));
    fromEdit_->setText(currentField(sessions, "IDOTOL").toTime().toString(kTimeFormat));
    toEdit_->setText(currentField(sessions, "IDOIG").toTime().toString(kTimeFormat));
    const std::pair<ui::DBLookupComboBox*, const char*> lists[] = {
        {roomList_, "TEREMAZON"}, {instructorList_, "OKTATOKAZON"}, {kindList_, "EDZESTIPUSAZON"}};
    for (const auto& [list, column] : lists) showKey(list, currentField(sessions, column));
    showSessionDay();
}

void TTanfolyam::showSessionDay() {
    // Sunday comes first because Qt counts Monday as 1 and Sunday as 7, and the remainder by 7
    // turns 7 into 0. Wednesday, 3, stays 3 and gives "Szerda".
    static const char* names[] = {"Vasárnap", "Hétfő", "Kedd", "Szerda", "Csütörtök", "Péntek", "Szombat"};
    const int session = data_.selectedSession();
    // A day someone entered on stays where it is.
    const bool entered = session != 0 && data_.entriesOfSession(session) > 0;
    dayEdit_->setReadOnly(entered);
    ui::setFieldColour(dayEdit_, entered ? ui::kSilver : QColor(Qt::white));
    const QDate day = currentField(data_.sessions(), "DATUMTOL").toDate();
    weekdayLabel_->setText(day.isValid() ? QString::fromUtf8(names[day.dayOfWeek() % 7]) : QString());
}

// Handles all three text fields and picks the column by comparing pointers: the day, then the
// start, and otherwise the end. Nothing is written without a selected session or from a read-only
// field.
void TTanfolyam::storeSessionText(QLineEdit* field) {
    if (data_.selectedSession() == 0 || field->isReadOnly()) return;
    const bool isDay = field == dayEdit_;
    const char* column = isDay ? "DATUMTOL" : field == fromEdit_ ? "IDOTOL" : "IDOIG";
    const QVariant stored = currentField(data_.sessions(), column);
    QVariant typed;
    if (isDay) {
        const QDate day = QDate::fromString(field->text().trimmed(), kDayFormat);
        if (day.isValid()) typed = day;
    } else {
        const QTime time = QTime::fromString(field->text().trimmed(), kTimeFormat);
        if (time.isValid()) typed = time;
    }
    // Text that cannot be read, such as "25:00", leaves the stored value alone. The typed text
    // stays in the field, which gets the focus back so that it can be corrected.
    if (!typed.isValid()) {
        ui::Messages::warning(isDay ? QStringLiteral("A Dátum nem érvényes (éééé.hh.nn.)!")
                                    : QStringLiteral("Az időpont nem érvényes (óó:pp)!"));
        field->setFocus();
        return;
    }
    // Leaving a field without a change ends here, with no write and no reload.
    if (typed == stored) return;
    data_.setSessionValue(column, typed);
    // The list shows each session's day, so it is reloaded after the write and the fields are then
    // filled again from the stored row.
    sessionList_->reload();
    showSession();
}

// Writes the key chosen in a list to the given column of the selected session at once; without a
// session the choice is not stored.
void TTanfolyam::chooseSessionValue(ui::DBLookupComboBox* list, const char* column) {
    if (data_.selectedSession() == 0) return;
    data_.setSessionValue(column, list->currentData());
    sessionList_->reload();
    showSession();
}

// ---- actions --------------------------------------------------------------------------

void TTanfolyam::onNewCourseClicked() {
    ui::ButtonDisabler off(designed<QPushButton>(this, "BitBtn1"));
    data_.storeCourseEdits();
    // The window for a new course is optional. Whether it was opened or not, the course list and
    // sessions are read again afterwards.
    if (windows_.newCourse) windows_.newCourse->exec();
    courseList_->reload();
    data_.reloadSessions();
    syncCourseLookups();
}

void TTanfolyam::onDeleteCourseClicked() {
    const int course = data_.selectedCourse();
    if (course == 0 || !ui::Messages::confirmDelete()) return;
    // Unsaved edits are dropped rather than stored, as their row is about to go. This comes after
    // the confirmation, so answering no leaves them untouched.
    data_.courses().cancel();
    ui::BusyCursor busy;
    data_.deleteCourse(course);
    courseList_->reload();
    syncCourseLookups();
}

void TTanfolyam::onCloneClicked() {
    ui::ButtonDisabler off(designed<QPushButton>(this, "BitBtn3"));
    if (data_.selectedCourse() == 0) return;
    data_.storeCourseEdits();
    cloneDialog_->exec();
    courseList_->reload();
    syncCourseLookups();
}

void TTanfolyam::onAddSessionClicked() {
    ui::ButtonDisabler off(designed<QPushButton>(this, "BitBtn6"));
    const int course = data_.selectedCourse();
    if (course == 0) return;
    const QVariant occasions = data_.passFacts(currentField(data_.courses(), "BERLETEKAZON")).occasions;
    // The limit is checked before the dialog opens, against the occasions of the pass in
    // BERLETEKAZON, so a full course gets the warning and no dialog.
    if (!SlotFits(data_.sessionCount(course), occasions)) return ui::Messages::warning(kTooManySlotsMessage);
    sessionDialog_->exec();
    sessionList_->reload();
    showSession();
}

void TTanfolyam::onDeleteSessionClicked() {
    const int session = data_.selectedSession();
    if (session == 0) return;
    // The day is tested before the confirmation, so the user is not asked about a session that
    // would then be refused. Today comes from clock_, not from the system directly.
    if (SlotHasPassed(currentField(data_.sessions(), "DATUMTOL").toDate(), clock_.now().date()))
        return ui::Messages::warning(kPastSlotMessage);
    if (!ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    data_.deleteSession(session);
    sessionList_->reload();
    if (data_.sessions().isOpen()) data_.sessions().first();
    showSession();
}

void TTanfolyam::onShiftClicked() {
    const int course = data_.selectedCourse();
    if (course == 0) return;
    // One entry anywhere in the course stops the move of all its sessions, whereas showSessionDay
    // looks only at the entries of the session shown. The checks and the question all come before
    // shiftCourse, so a refusal changes nothing.
    if (data_.entriesOfCourse(course) > 0) return ui::Messages::warning(kCourseNotMovableMessage);
    const std::optional<int> days = ui::wholeNumber(shiftDaysEdit_->text());
    // This tests whether a number was read, not its value, so 0 is accepted as a number of days.
    if (!days) {
        ui::Messages::warning(QStringLiteral("A Tolás napjainak száma egész szám legyen!"));
        shiftDaysEdit_->setFocus();
        return;
    }
    if (!ui::Messages::question(QStringLiteral("Valóban eltolja a tanfolyam kezdetét ") + shiftDaysEdit_->text() +
                                QStringLiteral(" nappal ?")))
        return;
    data_.shiftCourse(course, *days);
    sessionList_->reload();
    showSession();
}

void TTanfolyam::onSearchClicked() {
    ui::ButtonDisabler off(designed<QPushButton>(this, "BitBtn9"));
    if (!windows_.search) return;
    data_.storeCourseEdits();
    // The window passes itself as the caller: the search can ask for the state of its filters and
    // reports its find through SearchJumped.
    windows_.search->runSearch(SearchCourses, *this);
}

void TTanfolyam::onPrintClicked() {
    ui::BusyCursor busy;
    ui::ButtonDisabler off(designed<QPushButton>(this, "BitBtn10"));
    data_.storeCourseEdits();
    // The sheet is prepared from a data object of its own and not from data_, which is why pending
    // edits are stored first.
    CourseSignUpData courses(dm_, session_);
    const report::PreparedReport prepared = PrepareCourseSheet(courses, clock_.now());
    QString printer = session_.settings().a4Printer().trimmed();
    // A printer setting of "-" is treated like an empty one, and the preview gets an empty name.
    if (printer == QLatin1String("-")) printer.clear();
    windows_.preview(prepared, printer);
}

void TTanfolyam::onSwitchUnitClicked() {
    ui::ButtonDisabler off(designed<QPushButton>(this, "BitBtn11"));
    data_.storeCourseEdits();
    windows_.unitSwitch->switchBusinessUnit();
    // The courses are filtered again for the unit now in force. openingUnit_ is left as it was, so
    // closing still returns to the unit the window opened with.
    filterCourses();
}

void TTanfolyam::onCloseClicked() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    {
        ui::BusyCursor busy;
        // Whatever fails here is shown and the window closes all the same.
        ui::runGuarded([this] { data_.storeCourseEdits(); });
        // The shared datasets are released from the two lists before restoreLists changes them.
        // The guarded steps stand apart so that a failure in one does not skip those after it.
        ReleaseSharedList(courseList_, data_.courses());
        ReleaseSharedList(sessionList_, data_.sessions());
        ui::runGuarded([this] {
            // Must be worked out before restoreLists, which puts the old unit back and would hide
            // the difference.
            const bool unitChanged = data_.currentUnit() != openingUnit_;
            data_.restoreLists(openingUnit_);
            if (unitChanged && windows_.unitRestored) windows_.unitRestored();
        });
        blink_->test({});
        ui::runGuarded([this] {
            if (windows_.courseTabRefresh) windows_.courseTabRefresh();
        });
    }
    // The base class is called by name because reject() in this class leads back to onCloseClicked
    // and would never end.
    QDialog::reject();
}

// Escape leaves as "Kilépés" does.
void TTanfolyam::reject() {
    // A required field that fails its check makes onCloseClicked return early, so Escape leaves
    // the window open in that case as well.
    ui::runGuarded([this] { onCloseClicked(); });
}

}  // namespace kelvora
