/*
 * Keeps a member's personal data and health history editable in one window, with controls bound to
 * the named datasets of dm_. Every step that leaves the current row, other than a delete, first
 * runs storeEdits; if that throws, the step ends there and the edits stay. After a change of
 * member, an add or a delete, showNewestEntry puts the history back on its first row. Printing
 * stores first as well, then builds the sheet from the database and hands it to output_ with the
 * workstation's printer.
 */
#include "frontdesk/members/TagokpaciensUnit.h"

#include "core/CodeFieldRegistry.h"
#include "core/MemberLookup.h"
#include "core/ProgramRows.h"
#include "core/ReportRows.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "frontdesk/members/HealthSheet.h"
#include "frontdesk/members/MemberChoice.h"
#include "frontdesk/members/TagokpaciensfelvetelUnit.h"
#include "report/ReportPrinter.h"
#include "shared/Clock.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"
#include "ui_TagokpaciensUnit.h"

#include <QKeyEvent>

namespace kelvora {

namespace {

// The member's columns edited here, in the order of DBEdit1 … DBEdit9.
const char* const kMemberColumns[] = {"NEV",       "CIM",       "TEL", "MOBIL",   "EMAIL",
                                      "ANYJANEVE", "SZULDATUM", "TAJ", "ORVOSNEV"};

}  // namespace

// Without a clock the system clock dates the sheet. The output is the preview until another one is
// set.
TTagokpaciens::TTagokpaciens(db::DataModule& dm, const ui::WindowRegistry& windows, CodeFieldRegistry& registry,
                             TTagokpaciensfelvetel& addDialog, const Clock* clock, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), add_(addDialog), clock_(clock ? clock : &Clock::system()),
      ui_(std::make_unique<Ui::Tagokpaciens>()), lookup_(std::make_unique<MemberLookup>(dm.connection())),
      output_([](const report::PreparedReport& prepared, const QString& printer) {
          report::previewReport(prepared, printer);
      }) {
    ui_->setupUi(this);
    FollowFoundMember(*lookup_, dm);
    db::Dataset* tagok = &dm.dataset(QStringLiteral("Tagok"));
    ui_->DBLookupComboBox1->bindSearch(tagok, QStringLiteral("AZON"), QStringLiteral("NEV"));
    // The control's type decides the binding: a DBEdit or a date edit gets its column, while a
    // name that finds neither is passed over. Index 6, SZULDATUM, belongs to DBEdit7, so the array
    // order must follow the numbering in the form.
    for (int i = 0; i < int(std::size(kMemberColumns)); ++i) {
        QWidget* field = findChild<QWidget*>(QStringLiteral("DBEdit%1").arg(i + 1));
        if (auto* e = qobject_cast<ui::DBEdit*>(field))
            e->bind(tagok, QString::fromLatin1(kMemberColumns[i]));
        else if (auto* d = qobject_cast<ui::TDBDateEdit*>(field))
            d->bind(tagok, QString::fromLatin1(kMemberColumns[i]));
    }
    db::Dataset* entries = &dm.dataset(QStringLiteral("Tagokpaciens"));
    ui_->DBGrid1->setDataset(entries);
    // Entries are picked in the grid by date and changed only in the memo, which follows the same
    // dataset's current row.
    ui_->DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui_->DBGrid1->datasetModel()->setColumns({QStringLiteral("DATUM")}, {QStringLiteral("DÁTUM")});
    ui_->DBMemo1->setMaxLength(kHealthEntryLength);
    ui_->DBMemo1->bind(entries, QStringLiteral("MEGJEGY"));

    const std::pair<QPushButton*, void (TTagokpaciens::*)()> handlers[] = {
        {ui_->BitBtn2, &TTagokpaciens::BitBtn2Click},
        {ui_->BitBtn3, &TTagokpaciens::BitBtn3Click},
        {ui_->BitBtn4, &TTagokpaciens::BitBtn4Click}};
    // Structured bindings are copied into the lambda by init captures, since the click comes long
    // after the loop has ended. The disabler is created outside runGuarded and so lasts until a
    // failure has been dealt with.
    for (const auto& [b, handler] : handlers)
        connect(b, &QPushButton::clicked, this, [this, b = b, handler = handler] {
            ui::ButtonDisabler disabled(b);
            ui::runGuarded([this, handler] { (this->*handler)(); });
        });
    // BitBtn1Click needs no guard around it: the one step that stores runs in its own.
    connect(ui_->BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // MemberChosen can throw out of storeEdits, and an exception must not pass through Qt's signal
    // delivery, hence the guard. activated is sent for the operator's choice only, not when code
    // sets the box.
    connect(ui_->DBLookupComboBox1, qOverload<int>(&QComboBox::activated), this,
            ui::guarded([this] { MemberChosen(); }));
    ui_->Edit1->installEventFilter(this);
    ui_->DBLookupComboBox1->installEventFilter(this);
    ui_->DBMemo1->installEventFilter(this);
    // This finds Edit1 again; installing the same filter object twice on a control still leaves
    // one call per event.
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->installEventFilter(this);
    registry.add(ui_->Edit1, this, [this](QLineEdit&) { ProcessCodeField(); });
}

TTagokpaciens::~TTagokpaciens() = default;

QLineEdit* TTagokpaciens::Edit1() const { return ui_->Edit1; }

void TTagokpaciens::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

// The lookup lists are opened only when closed, so the member chosen elsewhere stays current. The
// history is always queried again, and showNewestEntry must come after that, as it works on the
// new rows. Edit1 ends with the focus that ProcessCodeField demands.
void TTagokpaciens::FormShow() {
    for (const char* name : {"Alk", "Tagok", "Tagokcsop", "Tagokcsoptagsag"}) {
        db::Dataset& d = dm_.dataset(QString::fromLatin1(name));
        if (!d.isOpen()) d.open();
    }
    // The history as it stands now, also what another desk wrote since.
    db::Dataset& entries = dm_.dataset(QStringLiteral("Tagokpaciens"));
    entries.close();
    entries.open();
    ShowCurrentMember(dm_, ui_->DBLookupComboBox1);
    showNewestEntry();
    ui::CheckRequiredEdits(this, true);
    ui_->Edit1->clear();
    ui_->Edit1->setFocus(Qt::OtherFocusReason);
}

// Takes the first row as the newest without comparing dates, so the dataset has to deliver the
// latest entry first.
void TTagokpaciens::showNewestEntry() {
    db::Dataset& entries = dm_.dataset(QStringLiteral("Tagokpaciens"));
    if (entries.isOpen()) entries.first();
    ui_->DBGrid1->AutoSizeColumns();
}

// Posts the entry, then the member, skipping a dataset that is closed or in Browse. One commit
// covers both: if the member's post throws, the commit is not reached for the entry either.
void TTagokpaciens::storeEdits() {
    db::ActionGuard guard(dm_.connection());
    for (const char* name : {"Tagokpaciens", "Tagok"}) {
        db::Dataset& d = dm_.dataset(QString::fromLatin1(name));
        if (d.isOpen() && d.state() != db::Dataset::State::Browse) d.post();
    }
    guard.commit();
}

// The order matters: the memo's text belongs to the entry of the old member and has to be posted
// while that row is still current.
void TTagokpaciens::MemberChosen() {
    // The text of the entry shown is stored before another member's history is shown.
    storeEdits();
    if (TakeChosenMember(dm_, ui_->DBLookupComboBox1)) showNewestEntry();
}

// The registry can call this at any moment, so a code is taken only while Edit1 has the focus.
// Pending edits are posted before the lookup may change the member. The box is set again even when
// no member was found, which returns it to the current one.
void TTagokpaciens::ProcessCodeField() {
    if (!ui_->Edit1->hasFocus()) return;
    ui::BusyCursor busy;
    storeEdits();
    // The lookup says so itself when no member has the code; the member shown stays then.
    lookup_->FindMemberByCode(ui_->Edit1->text());
    ui_->Edit1->clear();
    ShowCurrentMember(dm_, ui_->DBLookupComboBox1);
    showNewestEntry();
}

// Storing comes before the dialog opens, because the dialog queries the history again when it
// saves an entry.
void TTagokpaciens::BitBtn2Click() {
    storeEdits();
    if (CurrentKey(dm_, QStringLiteral("Tagok")).isNull()) return;
    add_.addEntry();
    showNewestEntry();
}

// The key is taken while the row is still current, before the cancel and the reopening. The
// procedure is committed first and the history queried afterwards, so a failing delete leaves the
// displayed rows untouched.
void TTagokpaciens::BitBtn3Click() {
    db::Dataset& entries = dm_.dataset(QStringLiteral("Tagokpaciens"));
    const QVariant entry = CurrentKey(dm_, QStringLiteral("Tagokpaciens"));
    if (entry.isNull()) return;
    if (!ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    // An edit of the entry being deleted is dropped with it.
    if (entries.state() != db::Dataset::State::Browse) entries.cancel();
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& remove = dm_.proc(QStringLiteral("PROC_TAGOKPACIENS_TORLES"));
    // The procedure object comes by reference from dm_, so values of an earlier call are cleared
    // before this one's are set.
    remove.clearParams();
    remove.setParam(QStringLiteral("MELYIK"), entry);
    remove.execute();
    guard.commit();
    entries.close();
    entries.open();
    showNewestEntry();
}

// Stores first because the data is read back through the connection. An operator row without NEV
// gives an empty name on the sheet. A missing member would become key 0, which BitBtn4Click
// excludes beforehand.
report::PreparedReport TTagokpaciens::prepareSheet() {
    storeEdits();
    const int member = CurrentKey(dm_, QStringLiteral("Tagok")).toInt();
    const QVariantMap op = FirstRow(dm_.connection(), QStringLiteral("select NEV from ALK where AZON = :A"),
                                    ProgramOperator(dm_, windows_));
    const HealthSheetData data =
        ReadHealthSheet(dm_.connection(), member, CurrentSellerRow(dm_), op.value(QStringLiteral("NEV")).toString());
    return PrepareHealthSheet(data, clock_->now());
}

void TTagokpaciens::BitBtn4Click() {
    if (CurrentKey(dm_, QStringLiteral("Tagok")).isNull()) return;
    ui::BusyCursor busy;
    const report::PreparedReport sheet = prepareSheet();
    const QVariantMap workstation =
        FirstRow(dm_.connection(), QStringLiteral("select PRINTERA4 from IBINI where AZON = :A"),
                 ProgramWorkstation(dm_, windows_));
    // Blanks around the stored printer name are cut off; a row without the value yields an empty
    // name.
    output_(sheet, workstation.value(QStringLiteral("PRINTERA4")).toString().trimmed());
}

// Leaves only when the required fields are filled and storing succeeded; a false from runGuarded
// means that storeEdits threw.
void TTagokpaciens::BitBtn1Click() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    ui::BusyCursor busy;
    // What cannot be stored is shown, and the window stays open with the edits.
    if (!ui::runGuarded([this] { storeEdits(); })) return;
    QDialog::accept();
}

// QDialog calls this for Escape and for closing the window, so both store and check like the exit
// button.
void TTagokpaciens::reject() { BitBtn1Click(); }

// True is returned only for a handled member key, which stops it there. A FocusOut triggers
// storing and recolouring but still travels on to the control.
bool TTagokpaciens::eventFilter(QObject* watched, QEvent* event) {
    if (HandleMemberKeys(
            watched, event, ui_->Edit1, ui_->DBLookupComboBox1, [this] { ProcessCodeField(); },
            [this] { MemberChosen(); }))
        return true;
    // The text of an entry is stored once the operator leaves it.
    if (watched == ui_->DBMemo1 && event->type() == QEvent::FocusOut) ui::runGuarded([this] { storeEdits(); });
    if (event->type() == QEvent::FocusOut)
        if (auto* w = qobject_cast<QWidget*>(watched)) ui::RecolourRequiredEdit(w);
    return QDialog::eventFilter(watched, event);
}

}  // namespace kelvora
