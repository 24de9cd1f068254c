/*
 * Fills and runs the course tab: the day's slots, the entries of the chosen slot, the members of
 * its course and the two head counts. A showing, a new date, another slot or another business unit
 * each reload the lists they affect and then recompute the counts through RefreshCourseCounters().
 * The current rows of the shared datasets are the tab's real state: the grids, the bound fields
 * and SelectedSlot() read from them. Selling, scanning and switching the unit are handed to the
 * connected CourseTabActions.
 */
#include "frontdesk/courses/TanfolyamokTab.h"

#include "shared/Connect.h"
#include "ui_TanfolyamokTab.h"

#include "core/CodeRouting.h"
#include "core/DayTicketRules.h"
#include "core/Session.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/DbError.h"
#include "frontdesk/courses/CourseLoaders.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <functional>

namespace kelvora {

namespace {

// Reads a cell of any row without moving the dataset's current row, which painting must not
// disturb. A column the dataset lacks gives an empty text.
QString text(db::Dataset& d, int row, const QString& field) {
    const int c = d.fieldIndex(field);
    return c < 0 ? QString() : d.value(row, c).toString();
}

// A missing column counts as null, so a query without it paints the row as if the value were not
// set.
bool isNull(db::Dataset& d, int row, const QString& field) {
    const int c = d.fieldIndex(field);
    return c < 0 || d.value(row, c).isNull();
}

// Keeps "no fee given" apart from a fee of zero: null becomes nullopt, 0 stays a value.
std::optional<db::Decimal> fee(db::Dataset& course, const char* field) {
    const QVariant v = course.field(QLatin1String(field));
    if (v.isNull()) return std::nullopt;
    return v.value<db::Decimal>();
}

// Paints background and text itself instead of the style, so the colours decided by the rules are
// not overridden. The painter is shared between cells, hence the save and restore around the
// changes.
void drawCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index, const QBrush& back,
              const QColor& textColour) {
    painter->save();
    painter->fillRect(option.rect, back);
    painter->setPen(textColour);
    painter->setFont(option.font);
    painter->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

// The slot's entries: by pass-entry record, coupon, free entry and place in the list.
class EntryDelegate : public ui::GridCellDelegate {
public:
    // Holds references only: both datasets must outlive the delegate, and so the grid that owns
    // it.
    EntryDelegate(db::Dataset& rows, db::Dataset& course, QObject* parent)
        : ui::GridCellDelegate(parent), rows_(rows), course_(course) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        db::Dataset& rows = rows_;
        db::Dataset& course = course_;
        const bool selected = option.state & QStyle::State_Selected;
        const int r = index.row();
        CourseEntryFacts facts;
        facts.passEntry = !isNull(rows, r, QStringLiteral("BSTATAZON"));
        facts.coupon = text(rows, r, QStringLiteral("KUPONOS")) == QLatin1String("T");
        facts.free = text(rows, r, QStringLiteral("INGYENES")) == QLatin1String("T");
        // The place in the list counts from 1, to be compared with the course's limit: with a
        // LETSZAM of 10, row index 9 is place 10 and index 10 is place 11.
        facts.row = r + 1;
        // The limit comes from the course list's current row, so that list must stand on the
        // slot's course. Without a current course it is 0.
        const int limit =
            course.isOpen() && course.currentIndex() >= 0 ? course.field(QStringLiteral("LETSZAM")).toInt() : 0;
        drawCell(painter, option, index, selected ? option.palette.highlight() : option.palette.base(),
                 CourseEntryColour(facts, limit, selected));
    }

private:
    db::Dataset& rows_;
    db::Dataset& course_;
};

// The course's members: by the fee they paid, pass, student card and cancellation.
class MemberDelegate : public ui::GridCellDelegate {
public:
    MemberDelegate(db::Dataset& rows, db::Dataset& course, std::function<QDateTime()> now, QObject* parent)
        : ui::GridCellDelegate(parent), rows_(rows), course_(course), now_(std::move(now)) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto* model = qobject_cast<const ui::DatasetModel*>(index.model());
        const QString column = model ? model->columnField(index.column()).toUpper() : QString();
        // Check box cells are left to the base delegate; drawCell would write their raw value as
        // text.
        if (IsCheckBoxCell(column, index.data(Qt::EditRole).toString())) {
            ui::GridCellDelegate::paint(painter, option, index);
            return;
        }
        db::Dataset& rows = rows_;
        db::Dataset& course = course_;
        const int r = index.row();
        CourseFees fees;
        // Without a current course the fees keep their defaults, and the row is judged without any
        // terms.
        if (course.isOpen() && course.currentIndex() >= 0) {
            fees.base = fee(course, "DIJ");
            fees.discounted = fee(course, "KEDVDIJ");
            fees.vat = fee(course, "AFASDIJ");
            fees.other = fee(course, "EGYEBDIJ");
            auto flag = [&course](const char* f) {
                return course.field(QLatin1String(f)).toString() == QLatin1String("T");
            };
            fees.basePass = flag("ALAPBERLET");
            fees.discountedPass = flag("KEDVBERLET");
            fees.vatPass = flag("AFASBERLET");
            fees.otherPass = flag("EGYEBBERLET");
        }
        CourseMemberFacts m;
        const int paid = rows.fieldIndex(QStringLiteral("OSSZEG"));
        // A list without the OSSZEG column counts as nothing paid.
        m.paid = paid < 0 ? 0 : RoundHalfEven(rows.value(r, paid).value<db::Decimal>()).toWhole();
        m.withPass = !isNull(rows, r, QStringLiteral("BTORZSAZON"));
        m.student = text(rows, r, QStringLiteral("DIAK")) == QLatin1String("T");
        const int until = rows.fieldIndex(QStringLiteral("DIAKDATUM"));
        if (until >= 0) m.studentUntil = rows.value(r, until).toDate();
        m.discounted = text(rows, r, QStringLiteral("KEDVEZMENYES")) == QLatin1String("T");
        m.cancelled = text(rows, r, QStringLiteral("LEMONDTA")) == QLatin1String("T");
        const bool selected = option.state & QStyle::State_Selected;
        const CellStyle style = CourseMemberStyle(fees, m, column, now_(), selected);
        // A background from the rules wins even on a selected row; only without one does the
        // selection, and then the plain base colour, show.
        const QBrush back = style.background ? QBrush(*style.background)
                            : selected       ? option.palette.highlight()
                                             : option.palette.base();
        drawCell(painter, option, index, back, style.text);
    }

private:
    db::Dataset& rows_;
    db::Dataset& course_;
    std::function<QDateTime()> now_;
};

// These fields only mirror the current row; display-only is set before binding.
void showField(ui::DBEdit* e, db::Dataset* d, const char* field) {
    e->setDisplayOnly(true);
    e->bind(d, QLatin1String(field));
}

// The number and its colour change together, so a count never keeps the colour of an earlier one.
void setCountText(QLineEdit* e, int count, int limit) {
    e->setText(QString::number(count));
    QPalette p = e->palette();
    p.setColor(QPalette::Text, HeadCountColour(count, limit));
    e->setPalette(p);
}

}  // namespace

TTanfolyamokTab::TTanfolyamokTab(db::DataModule& dm, const Session& session, QWidget* parent)
    : QWidget(parent), dm_(dm), session_(session), data_(dm, session), bookings_(dm, TabTanfolyamok) {
    // The frame's page is TabSheet9; this is what it holds.
    setObjectName(QStringLiteral("Tanfolyamok"));
    // The form object lives only in this constructor. The widgets belong to the tab and stay;
    // those needed later are kept as members, looked up by their designer names.
    Ui::Tanfolyamok form;
    form.setupUi(this);
    signUp_ = designed<QPushButton>(this, "BitBtn115");
    code_ = designed<QLineEdit>(this, "Edit5");
    slots_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox11");
    entries_ = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid31");
    slotCount_ = designed<QLineEdit>(this, "Edit9");
    remove_ = designed<QPushButton>(this, "BitBtn117");
    members_ = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid32");
    courseCount_ = designed<QLineEdit>(this, "Edit10");
    date_ = designed<QDateEdit>(this, "DateTimePicker10");
    makeUp_ = designed<QCheckBox>(this, "CheckBox9");
    unit_ = designed<QPushButton>(this, "BitBtn151");
    // Never shown: kept for the rights catalogue.
    designed<QPushButton>(this, "makeUpButton")->setVisible(false);
    designed<QPushButton>(this, "BitBtn118")->setVisible(false);
    // Set before dateChanged is connected below, so building the tab loads nothing; the first load
    // is left to TabShow().
    date_->setDate(today());

    db::Dataset* slotsData = &data_.slotsOfDay();
    db::Dataset* courseData = &data_.courses();
    slots_->bindList(slotsData, QStringLiteral("AZON"), QStringLiteral("MEGNEV2"));
    entries_->setDataset(&data_.entries());
    entries_->datasetModel()->setColumns(
        {"NEV", "EAN", "ALKALOM", "TEL", "MEGNEV", "NEV1", "DATUM"},
        {QStringLiteral("NÉV"), QStringLiteral("VONALKÓD"), QStringLiteral("ALKALOM"), QStringLiteral("TELEFON"),
         QStringLiteral("BÉRLET"), QStringLiteral("KEZELŐ"), QStringLiteral("DÁTUM")});
    entries_->setItemDelegate(new EntryDelegate(data_.entries(), data_.courses(), entries_));
    members_->setDataset(&data_.members());
    members_->datasetModel()->setColumns(
        {"NEV", "OSSZEG", "EAN", "MOBIL", "MEGJEGY", "EMAIL", "DIAK", "DIAKDATUM", "LEMONDTA", "NEV1", "DATUM"},
        {QStringLiteral("NÉV"), QStringLiteral("ÖSSZEG"), QStringLiteral("VONALKÓD"), QStringLiteral("MOBIL"),
         QStringLiteral("MEGJEGYZÉS"), QStringLiteral("E-MAIL"), QStringLiteral("DIÁK"), QStringLiteral("DIÁKDÁTUM"),
         QStringLiteral("LEMONDTA"), QStringLiteral("KEZELŐ"), QStringLiteral("DÁTUM")});
    // The clock is asked at each painting, not copied here, so a clock given later through
    // setClock() also decides the colours.
    members_->setItemDelegate(new MemberDelegate(
        data_.members(), data_.courses(), [this] { return clock_->now(); }, members_));
    // The selected slot's and course's fields, shown as the grids show them.
    const std::pair<ui::DBEdit*, const char*> slotFields[] = {{form.slotFrom, "IDOTOL"},
                                                              {form.slotUntil, "IDOIG"},
                                                              {form.slotInstructor, "NEV"},
                                                              {form.slotClass, "MEGNEV"},
                                                              {form.slotRoom, "MEGNEV1"}};
    for (const auto& [edit, field] : slotFields) showField(edit, slotsData, field);
    showField(form.courseNote, courseData, "MEGJEGY");
    showField(form.courseKey, courseData, "AZON");

    ui::on(signUp_, &QPushButton::clicked, this, [this] { onSignUpClicked(); });
    ui::on(remove_, &QPushButton::clicked, this, [this] { onRemoveEntryClicked(); });
    ui::on(unit_, &QPushButton::clicked, this, [this] { onSwitchUnitClicked(); });
    ui::on(date_, &QDateEdit::dateChanged, this, [this] { DateChange(); });
    // activated comes only from the user's choice, so the reload() calls in this class do not lead
    // back into SlotChosen().
    ui::on(slots_, qOverload<int>(&QComboBox::activated), this, [this] { SlotChosen(); });
    ui::on(members_, &QAbstractItemView::doubleClicked, this, [this] { MembersDoubleClick(); });
    ui::on(makeUp_, &QCheckBox::clicked, this, [this] { focusCode(); });
}

// The grids read the data module's datasets: they go first.
TTanfolyamokTab::~TTanfolyamokTab() {
    // Left to Qt, child widgets are deleted by the QWidget destructor, which runs only after the
    // members, data_ among them, are gone.
    delete entries_;
    delete members_;
}

void TTanfolyamokTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ui::runGuarded([this] { TabShow(); });
}

// Scanned codes are typed where the focus is, so the handlers end here. While the day has no slots
// the field is disabled and the focus stays where it was.
void TTanfolyamokTab::focusCode() {
    if (code_->isEnabled() && code_->isVisible()) code_->setFocus();
}

// The order matters: the day is set before its slots are loaded, the slot list is filled before
// the course of its current slot is looked up, and the counts come last because they depend on
// both.
void TTanfolyamokTab::TabShow() {
    data_.openLists();
    {
        // Without the blocker a changed date would run DateChange() and load the day here as well
        // as below.
        const QSignalBlocker block(date_);
        date_->setDate(today());
    }
    LoadCourseSessionsOfDay();
    data_.openEntriesAndReadLists();
    // Not yet connected is accepted here, so that the tab can be shown on its own.
    if (actions_) actions_->disallowTrainer();
    code_->clear();
    slots_->reload();
    locateCourseOfSlot();
    RefreshCourseCounters();
    makeUp_->setChecked(false);
    focusCode();
}

void TTanfolyamokTab::LoadCourseSessionsOfDay() {
    // The namespace must be named: inside the class the plain name finds this method of the same
    // name, which takes no arguments.
    kelvora::LoadCourseSessionsOfDay(dm_, session_.unitKey(), date_->date(), today());
    slots_->reload();
}

void TTanfolyamokTab::LoadSessionsOfCourse() {
    kelvora::LoadSessionsOfCourse(dm_);
    slots_->reload();
}

void TTanfolyamokTab::RefreshCourseCounters() {
    const CourseHeadCounts counts = CountCourseHeads(dm_);
    // Members and entries are both coloured against the one limit of the course.
    setCountText(courseCount_, counts.members, counts.limit);
    setCountText(slotCount_, counts.entries, counts.limit);
    db::Dataset& slotList = data_.slotsOfDay();
    const bool any = slotList.isOpen() && !slotList.isEmpty();
    // The colour is set only on the change from disabled to enabled; a field already in use is
    // left alone.
    if (any && !code_->isEnabled()) {
        code_->setEnabled(true);
        code_->setStyleSheet(QStringLiteral("background-color: white;"));
    } else if (!any) {
        code_->setEnabled(false);
        code_->setStyleSheet(QStringLiteral("background-color: rgb(192, 192, 192);"));
    }
    // A day without slots has no entry to delete either.
    remove_->setEnabled(any);
}

void TTanfolyamokTab::locateCourseOfSlot() { data_.locateCourseOfSlot(); }

void TTanfolyamokTab::DateChange() {
    LoadCourseSessionsOfDay();
    db::Dataset& slotList = data_.slotsOfDay();
    // The new day starts on its first slot, and the reload after it makes the slot box show that
    // row.
    if (slotList.isOpen()) slotList.first();
    slots_->reload();
    RefreshCourseCounters();
    focusCode();
}

// The chosen row is already current in the slot list; the course list has to follow it before the
// counts are taken.
void TTanfolyamokTab::SlotChosen() {
    slots_->reload();
    locateCourseOfSlot();
    RefreshCourseCounters();
    focusCode();
}

void TTanfolyamokTab::resourceMoved() { SlotChosen(); }

// The next showing reads the new unit's slots anyway; a visible tab follows at once.
void TTanfolyamokTab::businessUnitApplied() {
    if (!isVisible()) return;
    LoadCourseSessionsOfDay();
    locateCourseOfSlot();
    RefreshCourseCounters();
}

void TTanfolyamokTab::onSignUpClicked() {
    ui::ButtonDisabler disabled(signUp_);
    actions_->openCourseSignUp();
    focusCode();
}

void TTanfolyamokTab::onRemoveEntryClicked() {
    ui::ButtonDisabler disabled(remove_);
    db::Dataset& entries = data_.entries();
    const QVariant op = data_.operatorKey();
    // The key is read before anything is deleted; without a current entry a null key is passed on.
    const QVariant entry =
        entries.isOpen() && entries.currentIndex() >= 0 ? entries.field(QStringLiteral("AZON")) : QVariant();
    // Only a successful deletion reads the list and the counts again. The day shown and today both
    // go along, as the header's past-day rule compares them.
    if (bookings_.deleteRow(entry, date_->date(), today(), op)) {
        // The deleted row leaves the list at once.
        entries.close();
        entries.open();
        RefreshCourseCounters();
    }
    focusCode();
}

void TTanfolyamokTab::onSwitchUnitClicked() {
    ui::ButtonDisabler disabled(unit_);
    actions_->switchBusinessUnit();
}

bool TTanfolyamokTab::courseMakeUp() const { return makeUp_->isChecked(); }

void TTanfolyamokTab::clearCourseMakeUp() { makeUp_->setChecked(false); }

void TTanfolyamokTab::MembersDoubleClick() {
    db::Dataset& rows = data_.members();
    if (!rows.isOpen() || rows.currentIndex() < 0) return;
    // As the code field: a day without slots has nowhere to book the entry.
    db::Dataset& slotList = data_.slotsOfDay();
    if (!slotList.isOpen() || slotList.currentIndex() < 0) return;
    ui::BusyCursor busy;
    // The code is copied first: entering it may reload the members and move the current row.
    const QString code = rows.field(QStringLiteral("EAN")).toString();
    focusCode();
    actions_->enterMemberCode(code, date_->date());
    // The main tab's code field does the work, so nothing may stay behind in this one for the next
    // scan.
    code_->clear();
}

void TTanfolyamokTab::EntriesChanged() {
    db::Dataset& entries = data_.entries();
    // Reopening keeps the position, so an entry written elsewhere does not throw the user back to
    // the top of the list.
    if (entries.isOpen()) entries.reopenKeepPosition();
    RefreshCourseCounters();
}

struct TabCodeField TTanfolyamokTab::codeField() {
    // The day is given as a function and read when the code is handled, so a date changed after
    // this call still counts.
    struct TabCodeField field {
        TabTanfolyamok, code_, [this] { return date_->date(); }, nullptr
    };
    return field;
}

BoardSelection TTanfolyamokTab::SelectedSlot() const {
    BoardSelection b;
    b.date = date_->date();
    db::Dataset& slotList = data_.slotsOfDay();
    // Without a current slot only the day is filled in and the slot's keys and times keep their
    // defaults. The course is read separately below, from its own list.
    if (slotList.isOpen() && slotList.currentIndex() >= 0) {
        auto key = [&slotList](const char* field) { return slotList.field(QLatin1String(field)).toInt(); };
        b.courseDate = key("AZON");
        b.resource = key("TEREMAZON");
        b.instructor = key("OKTATOKAZON");
        b.classType = key("EDZESTIPUSAZON");
        b.from = slotList.field(QStringLiteral("IDOTOL")).toTime();
        b.until = slotList.field(QStringLiteral("IDOIG")).toTime();
    }
    db::Dataset& courses = data_.courses();
    if (courses.isOpen() && courses.currentIndex() >= 0) b.course = courses.field(QStringLiteral("AZON")).toInt();
    return b;
}

}  // namespace kelvora
