/*
 * Adds a session to the selected course, using the current session as a pattern. fill() carries
 * over its room, instructor, kind and times but proposes today as the day. OK checks the times,
 * then builds the slot from the edits and from the current rows of the three lookup datasets, so
 * moving those rows is what makes a choice.
 */
#include "frontdesk/courses/Tanfolyamidopontfelvetel.h"

#include "ui_Tanfolyamidopontfelvetel.h"

#include "database/Dataset.h"
#include "frontdesk/courses/CourseDialogRules.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QDateEdit>
#include <QTimeEdit>

namespace kelvora {

namespace {

// Null when the dataset is closed or has no current row, which lets fill() run without a session
// to copy from.
QVariant currentField(db::Dataset& d, const char* field) {
    return d.isOpen() && d.currentIndex() >= 0 ? d.field(QLatin1String(field)) : QVariant();
}

}  // namespace

TTanfolyamidopontfelvetel::TTanfolyamidopontfelvetel(db::DataModule& dm, const Session& session, const Clock& clock,
                                                     QWidget* parent)
    : CourseCopyDialog(dm, session, clock, parent), ui_(std::make_unique<Ui::Tanfolyamidopontfelvetel>()) {
    ui_->setupUi(this);
    dayEdit_ = designed<QDateEdit>(this, "DateTimePicker1");
    fromEdit_ = designed<QTimeEdit>(this, "DateTimePicker2");
    toEdit_ = designed<QTimeEdit>(this, "DateTimePicker3");
    roomList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    instructorList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox2");
    kindList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox3");
    useButtons();
}

TTanfolyamidopontfelvetel::~TTanfolyamidopontfelvetel() = default;

void TTanfolyamidopontfelvetel::fill() {
    db::Dataset& slot = data_.sessions();
    // Pairs each lookup list with the session column that holds its key.
    const std::pair<db::Dataset*, const char*> lists[] = {
        {&data_.rooms(), "TEREMAZON"}, {&data_.instructors(), "OKTATOKAZON"}, {&data_.kinds(), "EDZESTIPUSAZON"}};
    for (const auto& [list, column] : lists) {
        const QVariant key = currentField(slot, column);
        // A session without, say, a room leaves that list on the row it already has. The lists are
        // moved before they are bound below.
        if (!key.isNull()) list->locate(QStringLiteral("AZON"), key);
    }
    roomList_->bindList(&data_.rooms(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    instructorList_->bindList(&data_.instructors(), QStringLiteral("AZON"), QStringLiteral("NEV"));
    kindList_->bindList(&data_.kinds(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    dayEdit_->setDate(clock_.now().date());
    // A null field converts to an invalid time, which QTimeEdit ignores, so the time shown before
    // remains.
    fromEdit_->setTime(currentField(slot, "IDOTOL").toTime());
    toEdit_->setTime(currentField(slot, "IDOIG").toTime());
    dayEdit_->setFocus(Qt::OtherFocusReason);
}

void TTanfolyamidopontfelvetel::onOkClicked() {
    // A session ends after it begins: nothing is written for one that would end first.
    if (toEdit_->time() <= fromEdit_->time()) {
        // Equal times are refused as well, such as 17:00 to 17:00.
        ui::Messages::warning(kSessionEndsFirstMessage);
        toEdit_->setFocus();
        return;
    }
    NewSlot slot;
    slot.course = data_.selectedCourse();
    slot.day = dayEdit_->date();
    slot.from = fromEdit_->time();
    slot.to = toEdit_->time();
    // These keys come from the lookups, not from the pattern session, so a changed choice is what
    // gets stored.
    slot.room = currentField(data_.rooms(), "AZON");
    slot.instructor = currentField(data_.instructors(), "AZON");
    slot.kind = currentField(data_.kinds(), "AZON");
    slot.unit = data_.currentUnit();
    {
        ui::BusyCursor busy;
        // If this throws, accept() is skipped and the dialog stays open.
        data_.addSession(slot);
    }
    accept();
}

}  // namespace kelvora
