/*
 * Runs a modal window on the shared Tagok dataset, whose SQL is swapped for the certificate
 * members while the window is shown and put back to the active members on leaving. A member picked
 * in the list or found by code becomes the current Tagok row, and the visit list, the export and
 * the certificates read their keys from that row and from the current Berletcsop row. Pending
 * edits are posted before an action moves, rereads or prints the data. ReloadVisits fills the one
 * visits_ dataset that the grid shows and ExportVisits writes out, so a reload comes before an
 * export.
 */
#include "frontdesk/members/TesiUnit.h"

#include "core/CodeFieldRegistry.h"
#include "core/CodeRouting.h"
#include "core/MemberLookup.h"
#include "core/ProgramRows.h"
#include "core/ReportRows.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Query.h"
#include "frontdesk/members/MemberChoice.h"
#include "report/ReportPrinter.h"
#include "shared/Clock.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"
#include "shared/WorkbookExport.h"
#include "ui_TesiUnit.h"

#include <QKeyEvent>

namespace kelvora {

namespace {

// Keys of 2 and below stay out, so 3 is the first AZON that can be listed. The join also drops a
// member whose ALKAZON has no matching row in Alk.
const QString kCertificateMembersSql = QStringLiteral(
    "select * from TAGOK T, Alk A where T.azon+0>2 and T.alkazon=A.azon and T.tesiigazolas='T' order by T.nev");
// The list the rest of the program works with: the active members.
const QString kActiveMembersSql =
    QStringLiteral("select * from TAGOK T, Alk A where T.azon+0>2 and T.alkazon=A.azon and T.Aktiv='T' order by T.nev");

// The position in this array ties a column to its edit: index 0, SULIKAR, goes to DBEdit1 and
// index 4, SULISPORTAG, to DBEdit5. Reordering the names would put the data in the wrong boxes.
const char* const kStudyColumns[] = {"SULIKAR", "SULISZAK", "SULIEVF", "SULIEHAKOD", "SULISPORTAG"};

db::DatasetOptions listOptions() {
    db::DatasetOptions o;
    o.readOnly = true;
    return o;
}

}  // namespace

// The references to dm and windows are kept, so both must outlive the window; a null clock means
// the system clock. The visits dataset starts with empty SQL and gets its query from ReloadVisits.
TTesi::TTesi(db::DataModule& dm, const ui::WindowRegistry& windows, CodeFieldRegistry& registry, const Clock* clock,
             QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), clock_(clock ? clock : &Clock::system()),
      ui_(std::make_unique<Ui::Tesi>()), lookup_(std::make_unique<MemberLookup>(dm.connection())),
      visits_(std::make_unique<db::Dataset>(dm.connection(), QStringLiteral("TesiQuery1"), QString(), listOptions())),
      output_([](const report::PreparedReport& prepared, const QString& printer) {
          // The default target, in use until setCertificateOutput puts another in its place.
          report::previewReport(prepared, printer);
      }) {
    // The widgets exist from here on, so every binding and connection below has to come after this
    // call.
    ui_->setupUi(this);
    FollowFoundMember(*lookup_, dm);
    db::Dataset* tagok = &dm.dataset(QStringLiteral("Tagok"));
    ui_->DBLookupComboBox1->bindSearch(tagok, QStringLiteral("AZON"), QStringLiteral("NEV"));
    // The result of findChild is used unchecked: the form must hold a DBEdit with each number from
    // 1 to 5.
    for (int i = 0; i < int(std::size(kStudyColumns)); ++i)
        findChild<ui::DBEdit*>(QStringLiteral("DBEdit%1").arg(i + 1))
            ->bind(tagok, QString::fromLatin1(kStudyColumns[i]));
    ui_->MyDBCheckBox1->bind(tagok, QStringLiteral("NYOMTATNI"));
    ui_->MyDBCheckBox2->bind(tagok, QStringLiteral("SULITESINAP"));
    db::Dataset* days = &dm.dataset(QStringLiteral("Napok"));
    ui_->DBLookupComboBox3->bind(tagok, QStringLiteral("SULITESINAPOKAZON"), days, QStringLiteral("AZON"),
                                 QStringLiteral("MEGNEV"));
    ui_->DBLookupComboBox4->bind(tagok, QStringLiteral("SULITESINAPOKAZON2"), days, QStringLiteral("AZON"),
                                 QStringLiteral("MEGNEV"));
    ui_->DBLookupComboBox2->bindList(&dm.dataset(QStringLiteral("Berletcsop")), QStringLiteral("AZON"),
                                     QStringLiteral("MEGNEV"));
    // The visits are for viewing: the grid opens no editor, and the dataset behind it is opened
    // read-only.
    ui_->DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui_->DBGrid1->setDataset(visits_.get());

    // The print mark and the PE days are stored at once.
    connect(ui_->MyDBCheckBox1, &QCheckBox::clicked, this, ui::guarded([this] { storeMemberEdits(); }));
    // The tick is stored first, then the two day boxes are switched on or off to match it.
    connect(ui_->MyDBCheckBox2, &QCheckBox::clicked, this, ui::guarded([this] {
                storeMemberEdits();
                PeDaysToggled();
            }));
    for (ui::DBLookupComboBox* c : {ui_->DBLookupComboBox3, ui_->DBLookupComboBox4})
        connect(c, qOverload<int>(&QComboBox::activated), this, ui::guarded([this] { storeMemberEdits(); }));
    // The activated signal comes from a user's choice and not from a change made in code, so
    // reloading the boxes in FormShow or showMember does not run these handlers. Those methods
    // refresh what depends on the boxes themselves.
    connect(ui_->DBLookupComboBox1, qOverload<int>(&QComboBox::activated), this,
            ui::guarded([this] { MemberChosen(); }));
    connect(ui_->DBLookupComboBox2, qOverload<int>(&QComboBox::activated), this,
            ui::guarded([this] { PassGroupChosen(); }));

    // The three export buttons reload their own kind of list first, so the workbook follows the
    // dates and group now on screen and not what the grid happened to show. BitBtn11 lists the
    // university summary without exporting it.
    const std::pair<QPushButton*, std::function<void()>> actions[] = {
        {ui_->BitBtn2,
         [this] {
             ReloadVisits(VisitKind::Member);
             ExportVisits(VisitKind::Member);
         }},
        {ui_->BitBtn10,
         [this] {
             ReloadVisits(VisitKind::AllMembers);
             ExportVisits(VisitKind::AllMembers);
         }},
        {ui_->BitBtn9,
         [this] {
             ReloadVisits(VisitKind::University);
             ExportVisits(VisitKind::University);
         }},
        {ui_->BitBtn11, [this] { ReloadVisits(VisitKind::University); }},
        {ui_->BitBtn5, [this] { BitBtn5Click(); }},
        {ui_->BitBtn3, [this] { BitBtn3Click(); }},
        {ui_->BitBtn4, [this] { BitBtn4Click(); }},
        {ui_->BitBtn8, [this] { BitBtn8Click(); }}};
    // Each is off, under the busy cursor, while it runs.
    for (const auto& [button, action] : actions)
        connect(button, &QPushButton::clicked, this, [this, b = button, run = action] {
            // The button and its action were copied into this lambda, because the local array is
            // gone by the time of a click. The two helpers last until the action ends, whether it
            // succeeds or fails.
            ui::BusyCursor busy;
            ui::ButtonDisabler off(b);
            ui::runGuarded(run);
        });
    // Leaving is kept out of the table above because BitBtn1Click sets its own busy cursor and
    // guards its own steps.
    connect(ui_->BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    ui_->Edit1->installEventFilter(this);
    ui_->Edit2->installEventFilter(this);
    ui_->DBLookupComboBox1->installEventFilter(this);
    registry.add(ui_->Edit1, this, [this](QLineEdit&) { ProcessCodeField(); });
}

// Defined here, where Ui::Tesi, MemberLookup and Dataset are complete types; the header only
// declares them, and unique_ptr needs the full type to delete its object.
TTesi::~TTesi() = default;

QLineEdit* TTesi::Edit1() const { return ui_->Edit1; }

// The preparation runs on each show, so a window opened again starts with fresh dates, a fresh
// member list and no visits.
void TTesi::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TTesi::FormShow() {
    // A dataset that is already open is left alone, which keeps its current row.
    for (const char* name : {"Alk", "Elado", "Tagokcsop", "Berletcsop", "Napok"}) {
        db::Dataset& d = dm_.dataset(QString::fromLatin1(name));
        if (!d.isOpen()) d.open();
    }
    const QDate today = clock_->now().date();
    // The default window reaches back 120 days from today: on 1 May 2023 it starts on 1 January
    // 2023.
    ui_->DateTimePicker1->setDate(today.addDays(-120));
    ui_->DateTimePicker2->setDate(today);
    db::Dataset& tagok = dm_.dataset(QStringLiteral("Tagok"));
    // The key is read before the close, while there is still a current row to read it from. After
    // the new query opens, it is used to find the same member again; one without the certificate
    // flag is not in this list and is not found.
    const QVariant member = CurrentKey(dm_, QStringLiteral("Tagok"));
    tagok.close();
    tagok.setSql(kCertificateMembersSql);
    tagok.open();
    if (!member.isNull()) tagok.locate(QStringLiteral("AZON"), member);
    showMember();
    ui_->DBLookupComboBox2->reload();
    // Called directly because the reload above is no user choice and would leave the group name in
    // Edit2 out of date.
    PassGroupChosen();
    // No visits are shown until a member is chosen or a list is asked for.
    visits_->close();
    ui::CheckRequiredEdits(this, true);
    ui_->Edit1->clear();
    ui_->Edit1->setFocus(Qt::OtherFocusReason);
}

// Brings the controls in line with the current Tagok row. The list is reloaded first so that the
// member can be found in it, and the day boxes come last because they depend on that member's
// tick.
void TTesi::showMember() {
    ui_->DBLookupComboBox1->reload();
    ShowCurrentMember(dm_, ui_->DBLookupComboBox1);
    PeDaysToggled();
}

void TTesi::PeDaysToggled() {
    const bool fixedDays = ui_->MyDBCheckBox2->isChecked();
    ui_->DBLookupComboBox3->setEnabled(fixedDays);
    ui_->DBLookupComboBox4->setEnabled(fixedDays);
}

// Posts the current Tagok row if it is being edited or inserted. With the dataset closed or just
// browsing it does nothing, so callers can put it in front of any step without checking. If the
// post throws, the commit is not reached.
void TTesi::storeMemberEdits() {
    db::Dataset& tagok = dm_.dataset(QStringLiteral("Tagok"));
    if (!tagok.isOpen() || tagok.state() == db::Dataset::State::Browse) return;
    db::ActionGuard guard(dm_.connection());
    tagok.post();
    guard.commit();
}

void TTesi::MemberChosen() {
    // The edits belong to the member shown so far, so they are posted before the new choice is
    // taken.
    storeMemberEdits();
    TakeChosenMember(dm_, ui_->DBLookupComboBox1);
    PeDaysToggled();
    ReloadVisits(VisitKind::Member);
}

// Copies the name of the current Berletcsop row into Edit2, or empties it when there is none.
// printCertificates takes the group name from that box, so it must be kept up to date.
void TTesi::PassGroupChosen() {
    const db::Dataset& groups = dm_.dataset(QStringLiteral("Berletcsop"));
    ui_->Edit2->setText(
        groups.isOpen() && groups.currentIndex() >= 0 ? groups.field(QStringLiteral("MEGNEV")).toString() : QString());
}

// Edits are stored before the search because finding a member can change the current row. The
// field is then emptied for the next card. When no one has the code, the steps still run, for
// whichever member is current.
void TTesi::ProcessCodeField() {
    ui::BusyCursor busy;
    storeMemberEdits();
    const QString code = NormaliseScannedCode(ui_->Edit1->text());
    ui_->Edit1->setText(code);
    // The lookup says so itself when no member has the code.
    lookup_->FindMemberByCode(code);
    ui_->Edit1->clear();
    showMember();
    ReloadVisits(VisitKind::Member);
}

VisitWindow TTesi::window() const { return VisitWindowOf(ui_->DateTimePicker1->date(), ui_->DateTimePicker2->date()); }

bool TTesi::onlyGroup() const { return ui_->CheckBox1->isChecked(); }

// The key comes from the current row of the dataset, not from the text in the combo box.
QVariant TTesi::passGroup() const { return CurrentKey(dm_, QStringLiteral("Berletcsop")); }

// Rebuilds the one visit list for the given kind from the dates, the group and the current member.
// The SQL has to be set before its parameters, and the parameter names must match the text
// VisitListSql returns for that kind.
void TTesi::ReloadVisits(VisitKind kind) {
    const VisitWindow w = window();
    visits_->close();
    visits_->setSql(VisitListSql(kind, onlyGroup()));
    if (kind == VisitKind::University) {
        visits_->setParam(QStringLiteral("Datumtol"), w.from);
        visits_->setParam(QStringLiteral("Datumig"), w.to);
        visits_->setParam(QStringLiteral("Berletcsopazon"), passGroup());
        // Mind is the reverse of the tick: with the group box ticked it is F, without it T.
        visits_->setParam(QStringLiteral("Mind"), onlyGroup() ? QStringLiteral("F") : QStringLiteral("T"));
    } else {
        // The member key is set for AllMembers too, since both kinds share this branch.
        visits_->setParam(QStringLiteral("datumtol"), w.from);
        visits_->setParam(QStringLiteral("Datumig"), w.to);
        visits_->setParam(QStringLiteral("tagokazon"), CurrentKey(dm_, QStringLiteral("Tagok")));
        visits_->setParam(QStringLiteral("Berletcsoport"), passGroup());
    }
    visits_->open();
    visits_->first();
    ui_->DBGrid1->AutoSizeColumns();
}

QString TTesi::operatorName() {
    // If no row matches the operator, the map is empty and the name comes out as an empty string.
    return FirstRow(dm_.connection(), QStringLiteral("select NEV from ALK where AZON = :A"),
                    ProgramOperator(dm_, windows_))
        .value(QStringLiteral("NEV"))
        .toString();
}

// Writes the rows visits_ holds now, so ReloadVisits must have run with the same kind. The titles
// and the operator's name are collected before the workbook is started.
void TTesi::ExportVisits(VisitKind kind) {
    VisitExportTitles titles;
    titles.sellerName = CurrentSellerRow(dm_).value(QStringLiteral("NEV")).toString();
    const db::Dataset& groups = dm_.dataset(QStringLiteral("Berletcsop"));
    titles.passGroup =
        groups.isOpen() && groups.currentIndex() >= 0 ? groups.field(QStringLiteral("MEGNEV")).toString() : QString();
    titles.onlyGroup = onlyGroup();
    const QString name = operatorName();
    ui::ExportWorkbook(QStringLiteral("Tesi"), [&](const QString& path, QString* error) {
        // The namespace is spelled out because the member function of the same name hides the free
        // one.
        return kelvora::ExportVisits(path, kind, *visits_, titles, ui_->DateTimePicker1->date(),
                                     ui_->DateTimePicker2->date(), name, clock_->now(), error);
    });
}

// Asks first, since the fill writes to the visits themselves. Member edits are posted in their own
// guard before the fill opens another, and the list is reloaded after the commit so that it shows
// the new times.
void TTesi::BitBtn4Click() {
    if (!ui::Messages::question(QStringLiteral("Valóban lecseréli?"))) return;
    storeMemberEdits();
    // With a fixed seed every fill starts from the same number and draws the same sequence.
    ExitTimeFiller filler(fillSeed_ ? *fillSeed_ : QRandomGenerator::global()->generate());
    db::ActionGuard guard(dm_.connection());
    const int filled = FillMissingExitTimes(dm_.connection(), window(), passGroup(), onlyGroup(), filler);
    guard.commit();
    ui_->Label10->setText(QString::number(filled) + QStringLiteral(" db"));
    ReloadVisits(VisitKind::Member);
}

// Gathers pictures, texts and members, then hands the finished report to output_. BitBtn5Click
// passes one member's key, and BitBtn3Click passes 0 for no particular member.
void TTesi::printCertificates(int member) {
    const QVariantMap seller = CurrentSellerRow(dm_);
    CertificatePrint print;
    // A missing or unreadable picture gives a null QImage rather than an error.
    print.logo = QImage::fromData(seller.value(QStringLiteral("TESILOGOKEP")).toByteArray());
    print.background = QImage::fromData(seller.value(QStringLiteral("TESIHATLAPKEP")).toByteArray());
    print.text1 = seller.value(QStringLiteral("TESISZOVEG1")).toString();
    print.text2 = seller.value(QStringLiteral("TESISZOVEG2")).toString();
    print.passGroup = ui_->Edit2->text();
    const QList<CertificateMember> members =
        ReadCertificateMembers(dm_.connection(), member, window(), passGroup(), onlyGroup());
    // With no one to print for, the user is told and output_ is never called.
    if (members.isEmpty()) {
        ui::Messages::info(QStringLiteral("Nincs nyomtatandó igazolás!"));
        return;
    }
    const QVariantMap workstation =
        FirstRow(dm_.connection(), QStringLiteral("select PRINTERA4 from IBINI where AZON = :A"),
                 ProgramWorkstation(dm_, windows_));
    // The printer name is trimmed, and it is empty when the workstation has no row.
    output_(PrepareCertificates(members, print, clock_->now()),
            workstation.value(QStringLiteral("PRINTERA4")).toString().trimmed());
}

void TTesi::BitBtn5Click() {
    // The certificates are read through the connection, so an edit not yet posted would be missing
    // from the print.
    storeMemberEdits();
    const int member = CurrentKey(dm_, QStringLiteral("Tagok")).toInt();
    // A null key converts to 0, so having no current member ends here. It must not go on, as 0 is
    // what BitBtn3Click passes for its wider print.
    if (member <= 0) return;
    ReloadVisits(VisitKind::Member);
    // The member chosen, whether or not his print mark is set.
    printCertificates(member);
}

void TTesi::BitBtn3Click() {
    storeMemberEdits();
    ReloadVisits(VisitKind::AllMembers);
    printCertificates(0);
}

void TTesi::BitBtn8Click() {
    if (!ui::Messages::question(QStringLiteral("Valóban törli az összes tesiigazolásos tagot a listából?"))) return;
    storeMemberEdits();
    db::Dataset& tagok = dm_.dataset(QStringLiteral("Tagok"));
    // The list is closed before the update and reopened after the commit, so it does not keep rows
    // with the old flag. As its query asks for the flag T, the members just cleared drop out of
    // it.
    tagok.close();
    db::ActionGuard guard(dm_.connection());
    db::Query& clear = dm_.query(QStringLiteral("Query2"));
    clear.close();
    clear.setSql(QStringLiteral("UPDATE TAGOK Set TESIIGAZOLAS='F' where TESIIGAZOLAS='T'"));
    clear.execSql();
    guard.commit();
    tagok.open();
    showMember();
}

// The one way out of the window. An empty required field or a failed store keeps it open, so no
// edit is lost; the cleanup that follows does not hold up the closing.
void TTesi::BitBtn1Click() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    ui::BusyCursor busy;
    if (!ui::runGuarded([this] { storeMemberEdits(); })) return;
    ui::runGuarded([this] {
        visits_->close();
        // The rest of the program sees the active members again, the one shown still current.
        db::Dataset& tagok = dm_.dataset(QStringLiteral("Tagok"));
        // As in FormShow, the key has to be taken before the dataset is closed.
        const QVariant member = CurrentKey(dm_, QStringLiteral("Tagok"));
        tagok.close();
        tagok.setSql(kActiveMembersSql);
        tagok.open();
        if (!member.isNull()) tagok.locate(QStringLiteral("AZON"), member);
    });
    QDialog::accept();
}

// Escape and the window's close button end up here in a QDialog, so they pass the same checks and
// restore the member list too.
void TTesi::reject() { BitBtn1Click(); }

// The member keys are handled first, and a key used there goes no further. A focus change is only
// noted for recolouring and still reaches the base class.
bool TTesi::eventFilter(QObject* watched, QEvent* event) {
    if (HandleMemberKeys(
            watched, event, ui_->Edit1, ui_->DBLookupComboBox1, [this] { ProcessCodeField(); },
            [this] { MemberChosen(); }))
        return true;
    if (event->type() == QEvent::FocusOut && (watched == ui_->Edit1 || watched == ui_->Edit2))
        ui::RecolourRequiredEdit(static_cast<QWidget*>(watched));
    return QDialog::eventFilter(watched, event);
}

}  // namespace kelvora
