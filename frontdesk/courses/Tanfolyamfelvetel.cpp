/*
 * Takes the details of a new course and inserts it in one call. The four pass options live in
 * arrays matched by index: tick box, pass list, fee and occasions. What is chosen in a lookup is
 * the current row of its dataset, and both the displayed facts and the stored keys are read from
 * there, not from the widgets' text. Showing therefore opens the lists, positions them, binds them
 * and only then fills the fields. OK runs its checks in order, stops at the first failure and
 * builds the course after the last one has passed.
 */
#include "frontdesk/courses/Tanfolyamfelvetel.h"

#include "ui_Tanfolyamfelvetel.h"

#include "core/DialogParts.h"
#include "database/Dataset.h"
#include "frontdesk/courses/CourseDialogRules.h"
#include "frontdesk/courses/OccasionBlink.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/FieldRules.h"
#include "shared/Messages.h"
#include "shared/NumberField.h"
#include "shared/RequiredFields.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

namespace kelvora {

namespace {

// TANFOLYAM.MEGNEV and MEGJEGY.
constexpr int kCourseNameLength = 40;
constexpr int kCourseRemarkLength = 40;

// Gives a null value when the list is closed or has no current row; that null goes into the course
// as it is.
QVariant currentKey(db::Dataset& list) {
    return list.isOpen() && list.currentIndex() >= 0 ? list.field(QStringLiteral("AZON")) : QVariant();
}

}  // namespace

TTanfolyamfelvetel::TTanfolyamfelvetel(db::DataModule& dm, const Session& session, const Clock& clock, QWidget* parent)
    : QDialog(parent), data_(dm, session), clock_(clock), ui_(std::make_unique<Ui::Tanfolyamfelvetel>()) {
    ui_->setupUi(this);
    nameEdit_ = designed<QLineEdit>(this, "Edit1");
    remarkEdit_ = designed<QLineEdit>(this, "Edit2");
    headcountEdit_ = designed<QLineEdit>(this, "Edit3");
    unitEdit_ = designed<QLineEdit>(this, "Edit12");
    dayStepEdit_ = designed<QLineEdit>(this, "Edit13");
    makeUpBox_ = designed<QCheckBox>(this, "CheckBox5");
    const char* boxes[] = {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"};
    const char* lists[] = {"DBLookupComboBox1", "DBLookupComboBox2", "DBLookupComboBox3", "DBLookupComboBox4"};
    const char* fees[] = {"Edit4", "Edit6", "Edit8", "Edit10"};
    const char* occasions[] = {"Edit5", "Edit7", "Edit9", "Edit11"};
    std::vector<QWidget*> occasionFields;
    for (int i = 0; i < 4; ++i) {
        optionBoxes_[i] = designed<QCheckBox>(this, boxes[i]);
        passLists_[i] = designed<ui::DBLookupComboBox>(this, lists[i]);
        feeEdits_[i] = designed<QLineEdit>(this, fees[i]);
        occasionEdits_[i] = designed<QLineEdit>(this, occasions[i]);
        occasionFields.push_back(occasionEdits_[i]);
        // Unticking only disables the list. Its row stays chosen, so the course still receives
        // that pass key, with offered[i] false beside it.
        ui::on(optionBoxes_[i], &QCheckBox::toggled, passLists_[i], &QWidget::setEnabled);
        // The lookup has moved its list first: the fee and occasions follow the chosen row.
        ui::on(passLists_[i], qOverload<int>(&QComboBox::activated), this, [this, i] {
            showOption(i);
            testOccasions();
        });
    }
    blink_ = new OccasionBlink(occasionFields, occasionFields, this);
    groupList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox5");
    roomList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox6");
    kindList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox7");
    instructorList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox8");
    startEdit_ = designed<QDateEdit>(this, "DateTimePicker1");
    fromEdit_ = designed<QTimeEdit>(this, "DateTimePicker2");
    toEdit_ = designed<QTimeEdit>(this, "DateTimePicker3");
    for (QLineEdit* e : {nameEdit_, remarkEdit_, headcountEdit_, dayStepEdit_}) e->installEventFilter(this);
    ui::setFieldRule(nameEdit_, ui::FieldRule::text(kCourseNameLength, true), QStringLiteral("Megnev."));
    ui::setFieldRule(remarkEdit_, ui::FieldRule::text(kCourseRemarkLength), QStringLiteral("Megjegy."));
    ui::on(designed<QPushButton>(this, "BitBtn1"), &QPushButton::clicked, this, &TTanfolyamfelvetel::onOkClicked);
    ui::on(designed<QPushButton>(this, "BitBtn2"), &QPushButton::clicked, this, &QDialog::reject);
    CentreOnScreen(this);
}

TTanfolyamfelvetel::~TTanfolyamfelvetel() = default;

void TTanfolyamfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] {
        data_.openLists();
        // The VAT and other options start on the main list's pass type.
        const QVariant main = currentKey(data_.optionPasses(0));
        // Only options 2 and 3 follow the main list; option 1 keeps the row it has after
        // openLists(). This comes before the binding below, so the combo boxes meet lists already
        // on the right row.
        for (int i : {2, 3})
            if (!main.isNull()) data_.optionPasses(i).locate(QStringLiteral("AZON"), main);
        for (int i = 0; i < 4; ++i) {
            passLists_[i]->bindList(&data_.optionPasses(i), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
            optionBoxes_[i]->setChecked(true);
            // toggled is emitted only when the state changes, so a box that was ticked already
            // would not enable its list; hence the direct call.
            passLists_[i]->setEnabled(true);
            showOption(i);
        }
        makeUpBox_->setChecked(false);
        groupList_->bindList(&data_.groups(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
        roomList_->bindList(&data_.rooms(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
        kindList_->bindList(&data_.kinds(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
        instructorList_->bindList(&data_.instructors(), QStringLiteral("AZON"), QStringLiteral("NEV"));
        unitEdit_->setText(data_.unitName());
        startEdit_->setDate(clock_.now().date());
        // Run once all four options stand on their rows, because the test takes them together.
        testOccasions();
        ui::CheckRequiredEdits(this, true);
        nameEdit_->setFocus(Qt::OtherFocusReason);
    });
}

// Without a chosen pass both fields are cleared. The two are decided separately: a pass priced
// 9000 with no occasion count shows "9000" and an empty occasions field.
void TTanfolyamfelvetel::showOption(int option) {
    const CoursePassFacts facts = data_.passFacts(currentKey(data_.optionPasses(option)));
    const bool chosen = !currentKey(data_.optionPasses(option)).isNull();
    feeEdits_[option]->setText(chosen ? facts.price.toString() : QString());
    occasionEdits_[option]->setText(facts.occasions.isNull() ? QString() : facts.occasions.toString());
}

void TTanfolyamfelvetel::testOccasions() {
    std::vector<QVariant> occasions;
    // Null counts are passed on as well, so position i in the list stays the field of option i.
    // The tick boxes are not consulted: an unticked option takes part too.
    for (size_t i = 0; i < 4; ++i)
        occasions.push_back(data_.passFacts(currentKey(data_.optionPasses(static_cast<int>(i)))).occasions);
    blink_->test(occasions);
}

// Warns, then selects the whole text so that typing replaces it. The result is the constant false;
// the callers below ignore it and return by themselves.
bool TTanfolyamfelvetel::refuse(QLineEdit* field, const QString& message) {
    ui::Messages::warning(message);
    field->setFocus();
    field->selectAll();
    return false;
}

void TTanfolyamfelvetel::onOkClicked() {
    // A "0" is a filled-in field and a whole number, so it gets a test of its own, with the
    // message for a missing head count.
    if (headcountEdit_->text() == QLatin1String("0")) {
        refuse(headcountEdit_, kHeadcountMissingMessage);
        return;
    }
    if (!ui::CheckRequiredEdits(this, false)) {
        ui::Messages::warning(kHeadcountMissingMessage);
        return;
    }
    // A course is found by its name: it cannot be stored without one, nor longer than its column.
    if (!ui::checkField(nameEdit_) || !ui::checkField(remarkEdit_)) return;
    // Its first session must end after it begins.
    if (toEdit_->time() <= fromEdit_->time()) {
        // Equal times are refused too: 18:00 to 18:00 fails and 18:00 to 18:01 passes. The times
        // carry no date, so 23:00 to 00:30 also counts as ending first.
        ui::Messages::warning(kSessionEndsFirstMessage);
        toEdit_->setFocus();
        return;
    }
    // An empty optional means the text is no whole number. Both numbers are settled before the
    // course is filled, so the dereferences below always have a value.
    const std::optional<int> headcount = ui::wholeNumber(headcountEdit_->text());
    if (!headcount) {
        refuse(headcountEdit_, QStringLiteral("A Max.létszám egész szám legyen!"));
        return;
    }
    const std::optional<int> dayStep = ui::wholeNumber(dayStepEdit_->text());
    if (!dayStep) {
        refuse(dayStepEdit_, QStringLiteral("A Napköz egész szám legyen (napok száma)!"));
        return;
    }
    NewCourse course;
    course.name = nameEdit_->text();
    course.remark = remarkEdit_->text();
    course.headcount = *headcount;
    course.dayStep = *dayStep;
    for (size_t i = 0; i < 4; ++i) {
        course.passes[i] = currentKey(data_.optionPasses(static_cast<int>(i)));
        // The key is set on the line above because this lookup needs it. The price comes from the
        // pass itself, not parsed back from the fee field's text.
        course.fees[i] = data_.passFacts(course.passes[i]).price;
        course.offered[i] = optionBoxes_[i]->isChecked();
    }
    course.makeUp = makeUpBox_->isChecked();
    course.group = currentKey(data_.groups());
    // Taken from the data object; the unit field only displays the name.
    course.unit = data_.currentUnit();
    course.start = startEdit_->date();
    course.from = fromEdit_->time();
    course.to = toEdit_->time();
    course.room = currentKey(data_.rooms());
    course.kind = currentKey(data_.kinds());
    course.instructor = currentKey(data_.instructors());
    {
        ui::BusyCursor busy;
        // If the insert throws, accept() is not reached and the window stays open with its
        // entries.
        data_.insertCourse(course);
    }
    accept();
}

bool TTanfolyamfelvetel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && qobject_cast<QLineEdit*>(watched))
        ui::RecolourRequiredEdit(static_cast<QWidget*>(watched));
    return QDialog::eventFilter(watched, event);
}

}  // namespace kelvora
