/*
 * Runs the window in which a room or pool is picked, its data and weekly slots are edited in
 * place, and all timetables are printed. Showing it gives the shared room, instructor and
 * timetable lists their editing statements; leave puts the active rooms and the instructors
 * without "nobody" back, so each way out must pass through it. Actions that move a row, open
 * another dialog or print store the pending edits first and stop when that is refused. showRooms
 * then brings the choosers and the grid back in line with the lists.
 */
#include "frontdesk/facilities/RoomTimetableWindow.h"

#include "ui_RoomTimetableWindow.h"

#include "core/DialogParts.h"
#include "core/ListEditing.h"
#include "core/ListRowAddDialog.h"
#include "core/ProgramRows.h"
#include "core/ReportRows.h"
#include "core/WorkstationSettings.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/facilities/TimetableGrid.h"
#include "frontdesk/facilities/TimetablePrint.h"
#include "report/ReportPrinter.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

namespace kelvora {

RoomTimetableWindow::RoomTimetableWindow(db::DataModule& dm, const ui::WindowRegistry& windows, const RoomKind& kind,
                                         QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), kind_(kind), ui_(std::make_unique<Ui::RoomTimetableWindow>()) {
    ui_->setupUi(this);
    setObjectName(QString::fromLatin1(kind.window));
    setWindowTitle(QString::fromUtf8(kind.caption));
    // Left only through its buttons (and Esc).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    designed<QLabel>(this, "Label1")->setText(QString::fromUtf8(kind.recordLabel));
    designed<QLabel>(this, "Label4")->setText(QString::fromUtf8(kind.groupLabel));
    roomChooser_ = designed<QComboBox>(this, "DBLookupComboBox1");
    timetable_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    // activated comes only from a choice by the user, not from setCurrentIndex, so refilling the
    // chooser does not start a room change.
    ui::on(roomChooser_, qOverload<int>(&QComboBox::activated), this, &RoomTimetableWindow::onRoomChosen);
    ui::on(designed<QPushButton>(this, "BitBtn1"), &QPushButton::clicked, this, &RoomTimetableWindow::onAddRoomClicked);
    ui::on(designed<QPushButton>(this, "BitBtn2"), &QPushButton::clicked, this,
           &RoomTimetableWindow::onAddGroupClicked);
    ui::on(designed<QPushButton>(this, "BitBtn3"), &QPushButton::clicked, this, &RoomTimetableWindow::onPrintClicked);
    ui::on(designed<QPushButton>(this, "BitBtn4"), &QPushButton::clicked, this,
           &RoomTimetableWindow::onTrainingTypesClicked);
    ui::on(designed<QPushButton>(this, "BitBtn5"), &QPushButton::clicked, this,
           &RoomTimetableWindow::onInstructorsClicked);
    auto* exit = designed<QPushButton>(this, "BitBtn6");
    // Enter leaves the window through the storing path, whereas Esc goes through reject and drops
    // the edits.
    exit->setDefault(true);
    ui::on(exit, &QPushButton::clicked, this, &RoomTimetableWindow::onExitClicked);
    CentreOnScreen(this);
}

RoomTimetableWindow::~RoomTimetableWindow() = default;

db::Dataset& RoomTimetableWindow::rooms() { return KindRooms(dm_, kind_); }
db::Dataset& RoomTimetableWindow::roomGroups() { return KindRoomGroups(dm_, kind_); }
db::Dataset& RoomTimetableWindow::timetable() { return KindTimetable(dm_, kind_); }
QVariant RoomTimetableWindow::unit() const { return ProgramUnit(windows_); }

// The lists are prepared on each show, not in the constructor, because leave has given them other
// statements in the meantime.
void RoomTimetableWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void RoomTimetableWindow::FormShow() {
    OpenTimetableLists(dm_, kind_);
    // RowKey is evaluated before ReadRooms closes the list, so the window opens on the room that
    // was current, provided it belongs to the unit.
    ReadRooms(dm_, kind_, RoomsAllQuery(kind_), unit(), RowKey(rooms()));
    // A slot may be left without an instructor (key 1) only here.
    ReadInstructors(dm_, true);
    db::Dataset& timetableRows = timetable();
    // Timetable rows come with their room; the grid never adds one.
    db::DatasetOptions options = timetableRows.options();
    options.noInsert = true;
    options.noDelete = true;
    timetableRows.setOptions(options);
    const TimetableCodes codes = TimetableCodeLists(dm_);
    PrepareTimetableGrid(timetable_, timetableRows, codes.weekdays, codes.instructors, codes.trainingTypes,
                         kind_.gridTitles);
    // The statement can only take effect on a fresh open, hence the close first. Rooms are read
    // before this, so the timetable opens with the room list already in place.
    timetableRows.close();
    timetableRows.setSql(TimetableQuery(kind_));
    timetableRows.open();
    timetableRows.fetchAll();
    // FormShow runs again on later shows, but the controls need binding to the room list only
    // once; the lists stay the same objects while their statements change.
    if (!bound_) {
        bound_ = true;
        db::Dataset& roomList = rooms();
        designed<ui::TMyDBCheckBox>(this, "DBCheckBox1")->bind(&roomList, QStringLiteral("AKTIV"));
        designed<ui::DBEdit>(this, "DBEdit1")->bind(&roomList, QStringLiteral("MEGNEV"));
        designed<ui::DBEdit>(this, "DBEdit2")->bind(&roomList, QStringLiteral("MEGJEGY"));
        designed<ui::DBLookupComboBox>(this, "DBLookupComboBox2")
            ->bind(&roomList, QString::fromLatin1(kind_.groupColumn), &roomGroups(), QStringLiteral("AZON"),
                   QStringLiteral("MEGNEV"));
    }
    showRooms();
    roomChooser_->setFocus();
}

// Called after refused edits as well as successful ones, since in both cases the chooser may show
// something other than the current row. The column widths depend on the rows, so they are worked
// out after the fetch.
void RoomTimetableWindow::showRooms() {
    FillChooser(roomChooser_, rooms());
    designed<ui::DBLookupComboBox>(this, "DBLookupComboBox2")->reload();
    db::Dataset& timetableRows = timetable();
    if (timetableRows.isOpen()) {
        timetableRows.fetchAll();
        timetable_->AutoSizeColumns();
    }
}

// False means an edit was refused and is still pending, so callers must not move, re-read or close
// the lists after it.
bool RoomTimetableWindow::storePending() {
    // The timetable row first: a room written makes its timetable follow it, dropping a row edit.
    return StorePendingEdits(dm_, {QString::fromLatin1(kind_.timetable), QString::fromLatin1(kind_.rooms)});
}

void RoomTimetableWindow::onRoomChosen(int index) {
    // When storing is refused the list stays on its room, and the refill below moves the chooser
    // back from the one just picked.
    if (storePending()) rooms().locate(QStringLiteral("AZON"), roomChooser_->itemData(index));
    showRooms();
}

void RoomTimetableWindow::onAddRoomClicked() {
    // The button stays disabled until the method ends, early return included, so a second click
    // cannot open the dialog twice.
    ui::ButtonDisabler off(designed<QPushButton>(this, "BitBtn1"));
    if (!storePending()) return;
    dialogs_.room->runAddRow();
    showRooms();
}

void RoomTimetableWindow::onAddGroupClicked() {
    ui::ButtonDisabler off(designed<QPushButton>(this, "BitBtn2"));
    if (!storePending()) return;
    dialogs_.group->runAddRow();
    // The room's group chooser is fed from this list, so it is completed before showRooms reloads
    // the chooser.
    OpenWhole(roomGroups());
    showRooms();
}

void RoomTimetableWindow::onPrintClicked() {
    // The print reads the timetables through the database connection, not from the grid, so an
    // edit not yet stored would be absent on paper.
    if (!storePending()) return;
    ui::BusyCursor busy;
    db::Dataset& roomList = rooms();
    roomList.fetchAll();
    // Every room the list holds now; the timetables are read apart, the grid stays where it is.
    QList<std::pair<QVariant, QString>> listed;
    const int key = roomList.fieldIndex(QStringLiteral("AZON"));
    const int name = roomList.fieldIndex(QStringLiteral("MEGNEV"));
    // The list holds the inactive rooms too while this window is open, so they are printed as
    // well. Working by row index leaves the current room where it is.
    for (int r = 0; r < roomList.recordCount(); ++r)
        listed.append({roomList.value(r, key), roomList.value(r, name).toString().trimmed()});
    // The seller's picture goes from the database straight into the report, never to a file.
    const QVariantMap seller = CurrentSellerRow(dm_, ProgramUnit(windows_));
    // A seller without a picture gives an empty byte array, from which fromData makes a null
    // image.
    const QImage background = QImage::fromData(seller.value(QString::fromLatin1(kind_.background)).toByteArray());
    const report::PreparedReport prepared = PrepareTimetablePrint(
        QString::fromUtf8(kind_.printTitle), ReadTimetablePrint(dm_.connection(), kind_, listed), background);
    const QString printer = ProgramSettings(windows_).a4Printer().trimmed();
    // A set output_ receives the finished report and the printer name in place of the preview.
    if (output_)
        output_(prepared, printer);
    else
        report::previewReport(prepared, printer, this);
}

void RoomTimetableWindow::onTrainingTypesClicked() {
    ui::ButtonDisabler off(designed<QPushButton>(this, "BitBtn4"));
    if (!storePending()) return;
    dialogs_.trainingTypes->exec();
    showRooms();
}

void RoomTimetableWindow::onInstructorsClicked() {
    ui::ButtonDisabler off(designed<QPushButton>(this, "BitBtn5"));
    if (!storePending()) return;
    dialogs_.instructors->showInstructors();
    // Read again to pick up changes made in that dialog, and with "nobody" included, because slots
    // without an instructor still need a name to show.
    ReadInstructors(dm_, true);
    showRooms();
}

// Expects pending edits to be stored or cancelled already, since it closes and re-reads the lists
// they belong to. Esc also ends here, so the dialog result is Accepted on both ways out.
void RoomTimetableWindow::leave() {
    ui::BusyCursor busy;
    ReadInstructors(dm_, false);
    // The boards list the active rooms only, from the first.
    ReadRooms(dm_, kind_, RoomsActiveQuery(kind_), unit(), QVariant());
    // Reopened after the room list has changed, so that no rows read for the earlier room remain.
    // It keeps the statement FormShow set.
    db::Dataset& timetableRows = timetable();
    timetableRows.close();
    timetableRows.open();
    QDialog::accept();
}

void RoomTimetableWindow::onExitClicked() {
    // Edits that cannot be stored keep the window open with them, the reason shown.
    if (!storePending()) return;
    leave();
}

void RoomTimetableWindow::reject() {
    // Esc drops the edits shown and leaves.
    ui::runGuarded([this] {
        // A list that is closed or merely browsing has nothing to cancel and is passed over. This
        // has to happen before leave, which closes both lists.
        for (db::Dataset* list : {&timetable(), &rooms()})
            if (list->isOpen() && list->state() != db::Dataset::State::Browse) list->cancel();
        leave();
    });
}

}  // namespace kelvora
