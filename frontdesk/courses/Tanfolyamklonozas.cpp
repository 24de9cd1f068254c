/*
 * Runs the dialog that copies the selected course. fill() loads the current course's name and
 * remark into the edits and proposes today as the start day. onOkClicked() checks the edits,
 * compares the source's first slot with the chosen day, and hands both texts and the day offset to
 * cloneCourse(). The course and slot lists are shared state whose current rows decide what is
 * copied.
 */
#include "frontdesk/courses/Tanfolyamklonozas.h"

#include "ui_Tanfolyamklonozas.h"

#include "database/Dataset.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QDateEdit>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace kelvora {

TTanfolyamklonozas::TTanfolyamklonozas(db::DataModule& dm, const Session& session, const Clock& clock, QWidget* parent)
    : CourseCopyDialog(dm, session, clock, parent), ui_(std::make_unique<Ui::Tanfolyamklonozas>()) {
    ui_->setupUi(this);
    nameEdit_ = designed<QLineEdit>(this, "Edit1");
    remarkEdit_ = designed<QLineEdit>(this, "Edit2");
    startEdit_ = designed<QDateEdit>(this, "DateTimePicker1");
    // Both text edits report to eventFilter(), which recolours an edit as soon as the focus leaves
    // it.
    for (QLineEdit* e : {nameEdit_, remarkEdit_}) e->installEventFilter(this);
    useButtons();
}

TTanfolyamklonozas::~TTanfolyamklonozas() = default;

void TTanfolyamklonozas::fill() {
    db::Dataset& course = data_.courses();
    const bool onCourse = course.isOpen() && course.currentIndex() >= 0;
    nameEdit_->setText(onCourse ? course.field(QStringLiteral("MEGNEV")).toString() : QString());
    remarkEdit_->setText(onCourse ? course.field(QStringLiteral("MEGJEGY")).toString() : QString());
    startEdit_->setDate(clock_.now().date());
    if (data_.sessions().isOpen()) data_.sessions().first();
    ui::CheckRequiredEdits(this, true);
    nameEdit_->setFocus(Qt::OtherFocusReason);
}

void TTanfolyamklonozas::onOkClicked() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    const int course = data_.selectedCourse();
    // 0 means that no course is selected: the window closes as cancelled and nothing is copied.
    if (course == 0) return reject();
    db::Dataset& sessions = data_.sessions();
    if (sessions.isOpen()) sessions.first();
    // The source's start is the DATUMTOL of the first row, hence the rewind before it. With no
    // slot at all, both dates given to CloneDayOffset are the chosen day.
    const QDate firstSlot = sessions.isOpen() && sessions.currentIndex() >= 0
                                ? sessions.field(QStringLiteral("DATUMTOL")).toDate()
                                : startEdit_->date();
    auto* ok = designed<QPushButton>(this, "BitBtn1");
    {
        ui::BusyCursor busy;
        ui::ButtonDisabler off(ok);
        data_.cloneCourse(course, nameEdit_->text(), remarkEdit_->text(),
                          CloneDayOffset(firstSlot, startEdit_->date()));
    }
    accept();
}

bool TTanfolyamklonozas::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && (watched == nameEdit_ || watched == remarkEdit_))
        ui::RecolourRequiredEdit(static_cast<QWidget*>(watched));
    return QDialog::eventFilter(watched, event);
}

}  // namespace kelvora
