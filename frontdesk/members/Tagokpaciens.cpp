/*
 * Edits a member's personal data and health history in one window whose fields write to datasets
 * reached through lists_. Choosing a member, by the box or by a code, first posts pending edits
 * through storeEdits, then changes the member and puts the history on its first row. Adding,
 * printing and leaving take the same first step, so an edit that cannot be posted stops them,
 * while deleting cancels the entry's edit instead. The constructor only binds the controls;
 * FormShow opens the datasets behind them at every showing.
 */
#include "frontdesk/members/Tagokpaciens.h"

#include "core/CodeFieldRegistry.h"
#include "core/MemberLookup.h"
#include "core/ProgramRows.h"
#include "core/ReportRows.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "frontdesk/members/HealthSheet.h"
#include "frontdesk/members/MemberChoice.h"
#include "frontdesk/members/MemberRecordsData.h"
#include "frontdesk/members/SheetPrinting.h"
#include "frontdesk/members/Tagokpaciensfelvetel.h"
#include "report/ReportPrinter.h"
#include "shared/Clock.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"
#include "ui_Tagokpaciens.h"

#include <QKeyEvent>

namespace kelvora {

namespace {

// The member's columns edited here, in the order of DBEdit1 … DBEdit9.
const char* const kMemberColumns[] = {"NEV",       "CIM",       "TEL", "MOBIL",   "EMAIL",
                                      "ANYJANEVE", "SZULDATUM", "TAJ", "ORVOSNEV"};
// DBEdit7, the birth date, is a date field.
constexpr int kBirthDateField = 7;

}  // namespace

// A null clock means the system clock. The output starts as the preview and can be replaced
// through setSheetOutput. lists_ is built from dm_ by its default initializer, so dm_ must stay
// declared before it.
TTagokpaciens::TTagokpaciens(db::DataModule& dm, const ui::WindowRegistry& windows, CodeFieldRegistry& registry,
                             TTagokpaciensfelvetel& addDialog, const Clock* clock, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), add_(addDialog), clock_(clock ? clock : &Clock::system()),
      ui_(std::make_unique<Ui::Tagokpaciens>()), lookup_(std::make_unique<MemberLookup>(dm.connection())),
      output_([](const report::PreparedReport& prepared, const QString& printer) {
          report::previewReport(prepared, printer);
      }) {
    ui_->setupUi(this);
    exitButton_ = designed<QPushButton>(this, "BitBtn1");
    addButton_ = designed<QPushButton>(this, "BitBtn2");
    deleteButton_ = designed<QPushButton>(this, "BitBtn3");
    printButton_ = designed<QPushButton>(this, "BitBtn4");
    recordGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    memberBox_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    recordMemo_ = designed<ui::DBMemo>(this, "DBMemo1");
    codeEdit_ = designed<QLineEdit>(this, "Edit1");
    FollowFoundMember(*lookup_, dm);
    db::Dataset* tagok = &lists_.members();
    memberBox_->bindSearch(tagok, QStringLiteral("AZON"), QStringLiteral("NEV"));
    // The number in the control's name runs from 1, the array index from 0: DBEdit7 takes
    // kMemberColumns[6], SZULDATUM, and is the one bound as a date control. A column inserted
    // before it shifts the others and needs kBirthDateField changed too.
    for (int n = 1; n <= int(std::size(kMemberColumns)); ++n) {
        const QByteArray name = QStringLiteral("DBEdit%1").arg(n).toLatin1();
        const QString column = QString::fromLatin1(kMemberColumns[n - 1]);
        if (n == kBirthDateField)
            designed<ui::TDBDateEdit>(this, name.constData())->bind(tagok, column);
        else
            designed<ui::DBEdit>(this, name.constData())->bind(tagok, column);
    }
    db::Dataset* entries = &lists_.healthEntries();
    recordGrid_->setDataset(entries);
    // The grid serves to select an entry by its date; the text is edited in the memo bound to the
    // same dataset.
    recordGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    recordGrid_->datasetModel()->setColumns({QStringLiteral("DATUM")}, {QStringLiteral("DÁTUM")});
    recordMemo_->setMaxLength(kHealthEntryLength);
    recordMemo_->bind(entries, QStringLiteral("MEGJEGY"));

    const std::pair<QPushButton*, void (TTagokpaciens::*)()> handlers[] = {
        {addButton_, &TTagokpaciens::onAddClicked},
        {deleteButton_, &TTagokpaciens::onDeleteClicked},
        {printButton_, &TTagokpaciens::onPrintClicked}};
    // The init captures copy the button and the handler, because the structured bindings belong to
    // one pass of the loop while the lambda lives as long as the connection.
    for (const auto& [b, handler] : handlers)
        ui::on(b, &QPushButton::clicked, this, [this, b = b, handler = handler] {
            ui::ButtonDisabler disabled(b);
            ui::runGuarded([this, handler] { (this->*handler)(); });
        });
    // Connected without the wrapper above, since onExitClicked guards its own storing.
    ui::on(exitButton_, &QPushButton::clicked, this, [this] { onExitClicked(); });
    // activated comes only from the operator's choice, so setting the box from code does not lead
    // back into MemberChosen.
    ui::on(memberBox_, qOverload<int>(&QComboBox::activated), this, [this] { MemberChosen(); });
    codeEdit_->installEventFilter(this);
    memberBox_->installEventFilter(this);
    recordMemo_->installEventFilter(this);
    // codeEdit_ is found here a second time. Qt keeps one installation per filter object, so its
    // events still arrive once.
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->installEventFilter(this);
    registry.add(codeEdit_, this, [this](QLineEdit&) { ProcessCodeField(); });
}

TTagokpaciens::~TTagokpaciens() = default;

void TTagokpaciens::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

// Lists that are already open are left alone, which keeps their current row; only the history is
// closed and queried again. The code field gets the focus last, because ProcessCodeField does
// nothing without it.
void TTagokpaciens::FormShow() {
    for (db::Dataset* d : {&lists_.members(), &lists_.memberGroups(), &lists_.groupMemberships()})
        if (!d->isOpen()) d->open();
    // The history as it stands now, also what another desk wrote since.
    db::Dataset& entries = lists_.healthEntries();
    entries.close();
    entries.open();
    ShowCurrentMember(dm_, memberBox_);
    showNewestEntry();
    ui::CheckRequiredEdits(this, true);
    codeEdit_->clear();
    codeEdit_->setFocus(Qt::OtherFocusReason);
}

// Nothing is sorted here: the first row counts as the newest, so this relies on the order in which
// the dataset delivers its rows.
void TTagokpaciens::showNewestEntry() {
    db::Dataset& entries = lists_.healthEntries();
    if (entries.isOpen()) entries.first();
    recordGrid_->AutoSizeColumns();
}

// Only a dataset outside Browse has something to post: with an edited entry and an untouched
// member, just the entry is posted. Both posts share one guard, and a post that throws skips the
// commit and reaches the caller, which must then not go on to another row.
void TTagokpaciens::storeEdits() {
    db::ActionGuard guard(dm_.connection());
    for (db::Dataset* d : {&lists_.healthEntries(), &lists_.members()})
        if (d->isOpen() && d->state() != db::Dataset::State::Browse) d->post();
    guard.commit();
}

// When storing throws, the choice is not taken over and the edited row stays current. A choice
// that TakeChosenMember declines leaves the history on its selected entry.
void TTagokpaciens::MemberChosen() {
    // The text of the entry shown is stored before another member's history is shown.
    storeEdits();
    if (TakeChosenMember(dm_, memberBox_)) showNewestEntry();
}

void TTagokpaciens::ProcessCodeField() {
    if (!codeEdit_->hasFocus()) return;
    ui::BusyCursor busy;
    storeEdits();
    // The lookup says so itself when no member has the code; the member shown stays then.
    lookup_->FindMemberByCode(codeEdit_->text());
    codeEdit_->clear();
    // Runs after a failed lookup too, so the box shows the member who is still current.
    ShowCurrentMember(dm_, memberBox_);
    showNewestEntry();
}

// The dialog's result is not needed: after a cancel, too, the history goes back to its first row.
void TTagokpaciens::onAddClicked() {
    storeEdits();
    if (CurrentKey(lists_.findMembers()).isNull()) return;
    add_.addEntry();
    showNewestEntry();
}

// The key is read before the question and before the cancel, so the row the operator saw selected
// is the one deleted. Afterwards the history is queried again and stands on its first row, not on
// the neighbour of the deleted one.
void TTagokpaciens::onDeleteClicked() {
    db::Dataset& entries = lists_.healthEntries();
    const QVariant entry = CurrentKey(lists_.findHealthEntries());
    if (entry.isNull()) return;
    if (!ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    // An edit of the entry being deleted is dropped with it.
    if (entries.state() != db::Dataset::State::Browse) entries.cancel();
    MemberRecordsData(dm_).deleteHealthEntry(entry);
    entries.close();
    entries.open();
    showNewestEntry();
}

// The sheet is read through the connection, not from the controls, so edits are stored first to
// appear on it. Without a current member the key converts to 0; onPrintClicked rules that out, and
// other callers must do the same.
report::PreparedReport TTagokpaciens::prepareSheet() {
    storeEdits();
    const int member = CurrentKey(lists_.findMembers()).toInt();
    const QString op = SigningOperatorName(dm_.connection(), ProgramOperator(windows_));
    const HealthSheetData data =
        ReadHealthSheet(dm_.connection(), member, CurrentSellerRow(dm_, ProgramUnit(windows_)), op);
    return PrepareHealthSheet(data, clock_->now());
}

void TTagokpaciens::onPrintClicked() {
    if (CurrentKey(lists_.findMembers()).isNull()) return;
    ui::BusyCursor busy;
    const report::PreparedReport sheet = prepareSheet();
    output_(sheet, A4PrinterOf(dm_.connection(), ProgramWorkstation(windows_)));
}

// Required fields are checked before anything is posted. runGuarded returns false when storeEdits
// threw, and accept is then not reached.
void TTagokpaciens::onExitClicked() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    ui::BusyCursor busy;
    // What cannot be stored is shown, and the window stays open with the edits.
    if (!ui::runGuarded([this] { storeEdits(); })) return;
    QDialog::accept();
}

// Escape and the window's close button arrive here, so they store the edits like the exit button,
// and the dialog has no way out that discards them.
void TTagokpaciens::reject() { onExitClicked(); }

// A key handled as a member key is consumed by returning true. Focus changes are only observed and
// passed on, so the control still gets its own FocusOut.
bool TTagokpaciens::eventFilter(QObject* watched, QEvent* event) {
    if (HandleMemberKeys(
            watched, event, codeEdit_, memberBox_, [this] { ProcessCodeField(); }, [this] { MemberChosen(); }))
        return true;
    // The text of an entry is stored once the operator leaves it.
    if (watched == recordMemo_ && event->type() == QEvent::FocusOut) ui::runGuarded([this] { storeEdits(); });
    if (event->type() == QEvent::FocusOut)
        if (auto* w = qobject_cast<QWidget*>(watched)) ui::RecolourRequiredEdit(w);
    return QDialog::eventFilter(watched, event);
}

}  // namespace kelvora
