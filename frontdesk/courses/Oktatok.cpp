/*
 * Drives a three-page window over the lists held by InstructorData: instructors with their
 * pay-table assignments, computed and waiting pay, and settled pay. Each showing runs FormShow,
 * which opens the lists, binds the controls once, then resets the page, filter and dates. The
 * buttons share one table of handlers; those that move, remove, correct or settle pay go on to
 * RefreshPayQuery, so the waiting total follows the data. Entry and correction take place in modal
 * dialogs handed in through setDialogs. The exit button and Escape both leave through
 * onExitClicked, which stores pending edits first.
 */
#include "frontdesk/courses/Oktatok.h"

#include "ui_Oktatok.h"

#include "core/ListEditing.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/courses/Oktatofelvetel.h"
#include "frontdesk/courses/Oktatokber.h"
#include "frontdesk/courses/Oktatokberkifiz.h"
#include "frontdesk/courses/Oktatokberkifizmodosit.h"
#include "frontdesk/courses/Oktatokbertabla.h"
#include "frontdesk/courses/Oktatokfizmod.h"
#include "frontdesk/courses/PayListDelegate.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/DatasetModel.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace kelvora {

namespace {

// The values are page indexes, compared with what currentChanged passes and given to
// setCurrentIndex, so their order has to match the pages of PageControl1, starting at 0.
enum Tab { InstructorTab, PayTab, SettledTab };

// Null when the list is closed or stands on no row, which is how the handlers learn that there is
// nothing to act on.
QVariant currentKey(db::Dataset& list) {
    return list.isOpen() && list.currentIndex() >= 0 ? list.field(QStringLiteral("AZON")) : QVariant();
}

// A closed list counts as empty; its record count is not asked for.
bool hasRows(db::Dataset& list) { return list.isOpen() && list.recordCount() > 0; }

// Titles pair with fields by position, so both lists need the same length and order.
void showColumns(ui::TAutosizeDBGrid* grid, db::Dataset& list, const QStringList& fields, const QStringList& titles) {
    if (grid->dataset() != &list) {
        grid->setDataset(&list);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    grid->datasetModel()->setColumns(fields, titles);
}

// Flat pairs of edit name and dataset field, read two at a time by bindLists: index 0 binds
// DBEdit1 to NEV, index 2 binds DBEdit2 to MEGJEGY. An entry without its partner would shift the
// pairs after it.
const char* const kFields[] = {"DBEdit1", "NEV", "DBEdit2", "MEGJEGY", "DBEdit3", "TELJESNEV",
                               "DBEdit4", "CIM", "DBEdit5", "TEL",     "DBEdit6", "EMAIL"};

}  // namespace

TOktatok::TOktatok(db::DataModule& dm, const Session& session, const Clock& clock, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dm_(dm), data_(dm, session, clock),
      ui_(std::make_unique<Ui::Oktatok>()) {
    // Has to come first: it creates the widgets that the designed calls below look up by name.
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Oktatok"));
    tabs_ = designed<QTabWidget>(this, "PageControl1");
    chooser_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    activeOnly_ = designed<QRadioButton>(this, "RadioButton1");
    assignmentGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    computedGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid2");
    waitingGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid3");
    settledGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid4");
    payFrom_ = designed<QDateEdit>(this, "DateTimePicker1");
    payTo_ = designed<QDateEdit>(this, "DateTimePicker2");
    settledFrom_ = designed<QDateEdit>(this, "DateTimePicker3");
    settledTo_ = designed<QDateEdit>(this, "DateTimePicker4");
    payName_ = designed<QLabel>(this, "Label10");
    settledName_ = designed<QLabel>(this, "Label11");
    waitingTotal_ = designed<QLineEdit>(this, "Edit1");
    settledTotal_ = designed<QLineEdit>(this, "Edit2");
    // setItemDelegate takes no ownership, so each delegate gets its grid as parent and is
    // destroyed with it.
    computedGrid_->setItemDelegate(new PayListDelegate(PayList::Computed, computedGrid_));
    waitingGrid_->setItemDelegate(new PayListDelegate(PayList::Waiting, waitingGrid_));
    settledGrid_->setItemDelegate(new PayListDelegate(PayList::Settled, settledGrid_));
    ui::MarkRequiredEdit(designed<QLineEdit>(this, "DBEdit1"));

    ui::on(activeOnly_, &QRadioButton::toggled, this, &TOktatok::onFilterChanged);
    ui::on(tabs_, &QTabWidget::currentChanged, this, &TOktatok::onTabChanged);
    const std::pair<const char*, void (TOktatok::*)()> buttons[] = {
        {"BitBtn3", &TOktatok::onNewInstructorClicked}, {"BitBtn2", &TOktatok::onAssignClicked},
        {"BitBtn4", &TOktatok::onUnassignClicked},      {"BitBtn5", &TOktatok::onPayTablesClicked},
        {"BitBtn6", &TOktatok::onPayQueryClicked},      {"BitBtn7", &TOktatok::onMoveOneClicked},
        {"BitBtn10", &TOktatok::onMoveAllClicked},      {"BitBtn8", &TOktatok::onRemoveOneClicked},
        {"BitBtn11", &TOktatok::onRemoveAllClicked},    {"BitBtn12", &TOktatok::onCorrectClicked},
        {"BitBtn14", &TOktatok::onCheckedClicked},      {"BitBtn9", &TOktatok::onSettleClicked},
        {"BitBtn13", &TOktatok::onSettledQueryClicked}, {"BitBtn1", &TOktatok::onExitClicked},
    };
    for (const auto& [name, handler] : buttons) {
        auto* button = designed<QPushButton>(this, name);
        // The handler is captured by value because the table ends with the constructor. The button
        // stays disabled until the handler returns, including the time a modal dialog is open, so
        // a second click cannot start it again.
        ui::on(button, &QPushButton::clicked, this, [this, button, handler] {
            ui::ButtonDisabler off(button);
            (this->*handler)();
        });
    }
}

// Defined here, where Ui::Oktatok is a complete type, as unique_ptr needs that to delete it.
TOktatok::~TOktatok() = default;

void TOktatok::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

// QDialog would answer Escape with reject, bypassing the required-field check and the storing of
// edits in onExitClicked.
void TOktatok::keyPressEvent(QKeyEvent* event) {
    // No close box: Escape leaves as "Kilépés" does.
    if (event->key() == Qt::Key_Escape) {
        ui::runGuarded([this] { onExitClicked(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

// Done once per window, although FormShow runs at each showing: a second pass would connect
// currentChanged again and call showInstructorName twice for one row change.
void TOktatok::bindLists() {
    if (bound_) return;
    bound_ = true;
    db::Dataset& instructors = data_.instructors();
    chooser_->bindList(&instructors, QStringLiteral("AZON"), QStringLiteral("NEV"));
    for (size_t i = 0; i < std::size(kFields); i += 2)
        designed<ui::DBEdit>(this, kFields[i])->bind(&instructors, QString::fromLatin1(kFields[i + 1]));
    designed<ui::TMyDBCheckBox>(this, "DBCheckBox1")->bind(&instructors, QStringLiteral("AKTIV"));
    ui::on(&instructors, &db::Dataset::currentChanged, this, &TOktatok::showInstructorName);
    showColumns(assignmentGrid_, data_.assignments(),
                {"ORA", "BERTABLA", "JUTALEKSZ", "DATUM", "KEZELO", "JUTALEKTIPUS"},
                {"ÓRA", "BÉRTÁBLA", "JUTALÉK", "DÁTUM", "KEZELŐ", "JUTALÉKTÍPUS"});
    showColumns(computedGrid_, data_.computed(),
                {"OKTATONEV", "LETSZAM", "TEREMMEGNEV", "ORAMEGNEV", "ORADATUM", "OSSZEG", "ORATIPUS", "MEGJEGY"},
                {"OKTATÓ", "LÉTSZÁM", "TEREM", "ÓRA", "DÁTUM", "ÖSSZEG", "ÓRATÍPUS", "EGYÉB"});
    showColumns(
        waitingGrid_, data_.waiting(),
        {"NEV", "TAGLETSZAM", "TEREMMEGNEV", "ORAMEGNEV", "ORADATUM", "OSSZEG", "FIZMODMEGNEV", "ORATIPUS", "MEGJEGY2",
         "MEGJEGY"},
        {"OKTATÓ", "LÉTSZÁM", "TEREM", "ÓRA", "DÁTUM", "ÖSSZEG", "FIZ.MÓD.", "ÓRATÍPUS", "EGYÉB", "MEGJEGYZÉS"});
    showColumns(settledGrid_, data_.settled(),
                {"LETSZAM", "TEREMMEGNEV", "ORAMEGNEV", "ORADATUMTOL", "ORADATUMIG", "OSSZEG", "FIZMODMEGNEV",
                 "ORATIPUS", "MEGJEGY", "MEGJEGY2", "ALKNEV", "DATUM", "ELLENORIZVE"},
                {"LÉTSZÁM", "TEREM", "ÓRA", "DÁTUMTÓL", "DÁTUMIG", "ÖSSZEG", "FIZ.MÓD", "ÓRATÍPUS", "MEGJEGYZÉS",
                 "MEGJEGYZÉS", "KEZELŐ", "DÁTUM", "ELLENŐRIZVE"});
}

void TOktatok::FormShow() {
    data_.openLists();
    bindLists();
    tabs_->setCurrentIndex(InstructorTab);
    // toggled fires only on a change. With the button already on, setChecked(true) would be silent
    // and the filter would not be applied, hence the direct call; otherwise setChecked reaches
    // onFilterChanged through the signal.
    if (activeOnly_->isChecked())
        onFilterChanged();
    else
        activeOnly_->setChecked(true);
    chooser_->reload();
    const PayWindows windows = DefaultPayWindows(data_.today());
    payFrom_->setDate(windows.payFrom);
    payTo_->setDate(windows.payTo);
    settledFrom_->setDate(windows.settledFrom);
    settledTo_->setDate(windows.settledTo);
    showInstructorName();
    ui::CheckRequiredEdits(this, true);
    chooser_->setFocus();
}

void TOktatok::showInstructorName() {
    const QString name = data_.selectedInstructorName();
    payName_->setText(name);
    settledName_->setText(name);
}

// Filtering changes the list under the chooser and can change the current instructor, so the
// chooser and both name labels are brought up to date afterwards.
void TOktatok::onFilterChanged() {
    data_.filterInstructors(activeOnly_->isChecked());
    chooser_->reload();
    showInstructorName();
}

// Going back to the instructor page closes the computed list. The pay page only refreshes the
// waiting total and computes nothing; with no waiting rows it shows 0 without asking for a total.
void TOktatok::onTabChanged(int tab) {
    if (tab == InstructorTab) {
        data_.computed().close();
    } else if (tab == PayTab) {
        if (hasRows(data_.waiting()))
            RefreshPayQuery(false);
        else
            waitingTotal_->setText(QStringLiteral("0"));
    } else if (tab == SettledTab && hasRows(data_.settled())) {
        RefreshPayQuery(false);
        settledGrid_->AutoSizeColumns();
    }
}

// The total covers the selected instructor only, while computePay gets just the two dates. Pass
// false when the computed list cannot have changed, which spares the computation.
void TOktatok::RefreshPayQuery(bool reload) {
    if (reload) {
        data_.computePay(payFrom_->date(), payTo_->date());
        computedGrid_->AutoSizeColumns();
    }
    waitingTotal_->setText(ui::ValueText(QVariant::fromValue(data_.waitingTotal(data_.selectedInstructor()))));
}

// The list is fetched and the chooser reloaded however the dialog was closed, since its result is
// not looked at.
void TOktatok::onNewInstructorClicked() {
    dialogs_.newInstructor->exec();
    data_.instructors().fetchAll();
    chooser_->reload();
}

void TOktatok::onAssignClicked() {
    dialogs_.assignment->exec();
    data_.assignments().fetchAll();
    if (hasRows(data_.assignments())) assignmentGrid_->AutoSizeColumns();
}

// The key is tested before the question, so nothing is asked when no assignment is current; the
// busy cursor waits until the answer is given.
void TOktatok::onUnassignClicked() {
    const QVariant key = currentKey(data_.assignments());
    if (key.isNull() || !ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    data_.removeAssignment(key);
    if (hasRows(data_.assignments())) assignmentGrid_->AutoSizeColumns();
}

void TOktatok::onPayTablesClicked() {
    dialogs_.payTables->exec();
    data_.payTables().fetchAll();
}

void TOktatok::onPayQueryClicked() {
    ui::BusyCursor busy;
    RefreshPayQuery(true);
}

// Needs a current row in the computed list, as that row is what the dialog moves. A cancelled
// dialog leaves the lists as they are.
void TOktatok::onMoveOneClicked() {
    db::Dataset& computed = data_.computed();
    if (!hasRows(computed) || computed.currentIndex() < 0) return;
    // Has to precede exec: the dialog fills its amount from this item while being shown.
    dialogs_.moveOne->SetItem(data_.computedRow(computed.currentIndex()));
    if (dialogs_.moveOne->exec() == QDialog::Accepted) RefreshPayQuery(true);
}

// The dialog works on this window's own InstructorData, so it has to receive it before exec.
void TOktatok::onMoveAllClicked() {
    dialogs_.moveAll->SetSource(&data_);
    if (dialogs_.moveAll->exec() == QDialog::Accepted) RefreshPayQuery(true);
}

// Pay is computed again as well, so the computed list and the total both reflect the removal.
void TOktatok::onRemoveOneClicked() {
    const QVariant key = currentKey(data_.waiting());
    if (key.isNull()) return;
    ui::BusyCursor busy;
    data_.removeWaiting(key);
    RefreshPayQuery(true);
}

void TOktatok::onRemoveAllClicked() {
    if (!hasRows(data_.waiting())) return;
    ui::BusyCursor busy;
    data_.removeAllWaiting();
    RefreshPayQuery(true);
}

// Loads the current waiting item before the dialog opens. Afterwards only the total is refreshed,
// whether or not the correction was accepted, because the computed list is not involved.
void TOktatok::onCorrectClicked() {
    if (currentKey(data_.waiting()).isNull()) return;
    dialogs_.correct->LoadCurrentItem();
    dialogs_.correct->exec();
    RefreshPayQuery(false);
}

// Flips the mark on the current item; no amount changes, so the total is left alone.
void TOktatok::onCheckedClicked() {
    const QVariant key = currentKey(data_.waiting());
    if (key.isNull()) return;
    data_.toggleChecked(key);
}

// Nothing is settled without a yes to the question. Afterwards pay is computed again for the
// chosen period.
void TOktatok::onSettleClicked() {
    if (!ui::Messages::question(kSettleQuestion)) return;
    ui::BusyCursor busy;
    data_.settle();
    RefreshPayQuery(true);
}

// The list is queried by dates alone, the total by dates and the selected instructor, so the total
// need not equal the sum of the rows shown.
void TOktatok::onSettledQueryClicked() {
    data_.listSettled(settledFrom_->date(), settledTo_->date());
    if (hasRows(data_.settled())) settledGrid_->AutoSizeColumns();
    const std::optional<db::Decimal> total =
        data_.settledTotal(data_.selectedInstructor(), settledFrom_->date(), settledTo_->date());
    // No total leaves the field blank, unlike the waiting total, which shows 0 for an empty list.
    settledTotal_->setText(total ? ui::ValueText(QVariant::fromValue(*total)) : QString());
}

// A failed required-field check returns before anything is stored, and the window stays open.
void TOktatok::onExitClicked() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    {
        ui::BusyCursor busy;
        // Leaving never keeps the window open: what cannot be stored is told and dropped.
        ui::runGuarded([this] {
            // Stored before filtering, because the active filter can drop an edited inactive
            // instructor from the list.
            StorePendingEdits(dm_, {QStringLiteral("Oktatok")});
            // The list is left on active instructors, whatever the radio button says.
            data_.filterInstructors(true);
        });
    }
    accept();
}

}  // namespace kelvora
