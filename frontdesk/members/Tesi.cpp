/*
 * Lists members' visits between two dates, exports the list to a workbook and prints certificates
 * for the same dates and pass group. data_ holds the member being edited, and visits_ holds the
 * result behind the grid, filled by ReloadVisits and written out by ExportVisits. Edits to the
 * member row are stored before an action moves to another member, reads for printing or changes
 * rows in bulk, so that none are lost or missed. FormShow opens the data and onExitClicked, which
 * also serves reject, closes it.
 */
#include "frontdesk/members/Tesi.h"

#include "core/CodeFieldRegistry.h"
#include "core/CodeRouting.h"
#include "core/MemberLookup.h"
#include "core/ProgramRows.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "frontdesk/members/MemberChoice.h"
#include "frontdesk/members/SheetPrinting.h"
#include "report/ReportPrinter.h"
#include "shared/Clock.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Designed.h"
#include "shared/FlagColumn.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"
#include "shared/WorkbookExport.h"
#include "ui_Tesi.h"

#include <QKeyEvent>

namespace kelvora {

namespace {

// The order is tied to the form: entry i is bound to the edit named DBEdit followed by i + 1, so
// SULIKAR goes to DBEdit1 and SULISPORTAG to DBEdit5. Reordering the list would put values into
// the wrong fields.
const char* const kStudyColumns[] = {"SULIKAR", "SULISZAK", "SULIEVF", "SULIEHAKOD", "SULISPORTAG"};

// The visit list is only shown and exported, never edited, so its dataset is opened read-only.
db::DatasetOptions listOptions() {
    db::DatasetOptions o;
    o.readOnly = true;
    return o;
}

}  // namespace

// A null clock means the system clock; a clock that is passed in is kept by pointer and must
// outlive the dialog. Reports go to a preview by default.
TTesi::TTesi(db::DataModule& dm, const ui::WindowRegistry& windows, CodeFieldRegistry& registry, const Clock* clock,
             QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), clock_(clock ? clock : &Clock::system()),
      data_(std::make_unique<PeCertificateData>(dm)), ui_(std::make_unique<Ui::Tesi>()),
      lookup_(std::make_unique<MemberLookup>(dm.connection())),
      visits_(std::make_unique<db::Dataset>(dm.connection(), QStringLiteral("TesiQuery1"), QString(), listOptions())),
      output_([](const report::PreparedReport& prepared, const QString& printer) {
          report::previewReport(prepared, printer);
      }) {
    ui_->setupUi(this);
    exitButton_ = designed<QPushButton>(this, "BitBtn1");
    memberExportButton_ = designed<QPushButton>(this, "BitBtn2");
    allMembersExportButton_ = designed<QPushButton>(this, "BitBtn10");
    universityExportButton_ = designed<QPushButton>(this, "BitBtn9");
    universityListButton_ = designed<QPushButton>(this, "BitBtn11");
    memberCertificateButton_ = designed<QPushButton>(this, "BitBtn5");
    allCertificatesButton_ = designed<QPushButton>(this, "BitBtn3");
    fillExitTimesButton_ = designed<QPushButton>(this, "BitBtn4");
    clearCertificateButton_ = designed<QPushButton>(this, "BitBtn8");
    onlyGroupBox_ = designed<QCheckBox>(this, "CheckBox1");
    visitGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    memberBox_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    passGroupBox_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox2");
    peDayBox_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox3");
    secondPeDayBox_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox4");
    fromDateEdit_ = designed<QDateEdit>(this, "DateTimePicker1");
    toDateEdit_ = designed<QDateEdit>(this, "DateTimePicker2");
    codeEdit_ = designed<QLineEdit>(this, "Edit1");
    passGroupNameEdit_ = designed<QLineEdit>(this, "Edit2");
    filledCountLabel_ = designed<QLabel>(this, "Label10");
    printBox_ = designed<ui::TMyDBCheckBox>(this, "MyDBCheckBox1");
    peDayCheck_ = designed<ui::TMyDBCheckBox>(this, "MyDBCheckBox2");
    db::Dataset* tagok = &data_->members();
    // A member found by code must become current in this very dataset, because the edits and check
    // boxes below are bound to it.
    FollowFoundMember(*lookup_, *tagok);
    memberBox_->bindSearch(tagok, QStringLiteral("AZON"), QStringLiteral("NEV"));
    for (int i = 0; i < int(std::size(kStudyColumns)); ++i)
        designed<ui::DBEdit>(this, qPrintable(QStringLiteral("DBEdit%1").arg(i + 1)))
            ->bind(tagok, QString::fromLatin1(kStudyColumns[i]));
    printBox_->bind(tagok, QStringLiteral("NYOMTATNI"));
    peDayCheck_->bind(tagok, QStringLiteral("SULITESINAP"));
    db::Dataset* days = &data_->peDays();
    peDayBox_->bind(tagok, QStringLiteral("SULITESINAPOKAZON"), days, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    secondPeDayBox_->bind(tagok, QStringLiteral("SULITESINAPOKAZON2"), days, QStringLiteral("AZON"),
                          QStringLiteral("MEGNEV"));
    passGroupBox_->bindList(&data_->passGroups(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    visitGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    visitGrid_->setDataset(visits_.get());

    // The print mark and the PE days are stored at once.
    ui::on(printBox_, &QCheckBox::clicked, this, [this] { storeMemberEdits(); });
    ui::on(peDayCheck_, &QCheckBox::clicked, this, [this] {
        storeMemberEdits();
        PeDaysToggled();
    });
    for (ui::DBLookupComboBox* c : {peDayBox_, secondPeDayBox_})
        ui::on(c, qOverload<int>(&QComboBox::activated), this, [this] { storeMemberEdits(); });
    ui::on(memberBox_, qOverload<int>(&QComboBox::activated), this, [this] { MemberChosen(); });
    ui::on(passGroupBox_, qOverload<int>(&QComboBox::activated), this, [this] { PassGroupChosen(); });

    // Each export reloads its own kind of list first, so the file follows the current dates, group
    // and member and not whatever the grid showed before. Both steps share one guarded run, so an
    // exception while reloading also skips the export.
    const std::pair<QPushButton*, std::function<void()>> actions[] = {
        {memberExportButton_,
         [this] {
             ReloadVisits(VisitKind::Member);
             ExportVisits(VisitKind::Member);
         }},
        {allMembersExportButton_,
         [this] {
             ReloadVisits(VisitKind::AllMembers);
             ExportVisits(VisitKind::AllMembers);
         }},
        {universityExportButton_,
         [this] {
             ReloadVisits(VisitKind::University);
             ExportVisits(VisitKind::University);
         }},
        {universityListButton_, [this] { ReloadVisits(VisitKind::University); }},
        {memberCertificateButton_, [this] { onMemberCertificateClicked(); }},
        {allCertificatesButton_, [this] { onAllCertificatesClicked(); }},
        {fillExitTimesButton_, [this] { onFillExitTimesClicked(); }},
        {clearCertificateButton_, [this] { onClearCertificateClicked(); }}};
    // Each is off, under the busy cursor, while it runs.
    for (const auto& [button, action] : actions)
        ui::on(button, &QPushButton::clicked, this, [this, b = button, run = action] {
            ui::BusyCursor busy;
            ui::ButtonDisabler off(b);
            ui::runGuarded(run);
        });
    // Kept out of the table because onExitClicked does its own guarding and has to decide whether
    // the dialog may close.
    ui::on(exitButton_, &QPushButton::clicked, this, [this] { onExitClicked(); });
    // These three filters feed eventFilter, which handles the member keys and recolours the two
    // line edits when they lose focus.
    codeEdit_->installEventFilter(this);
    passGroupNameEdit_->installEventFilter(this);
    memberBox_->installEventFilter(this);
    registry.add(codeEdit_, this, [this](QLineEdit&) { ProcessCodeField(); });
}

TTesi::~TTesi() = default;

void TTesi::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

// The window starts as the last 120 days: on 30 April of a year that is not a leap year it begins
// on 31 December. data_ has to be open before the member and the pass group can be shown.
void TTesi::FormShow() {
    const QDate today = clock_->now().date();
    fromDateEdit_->setDate(today.addDays(-120));
    toDateEdit_->setDate(today);
    data_->open();
    showMember();
    passGroupBox_->reload();
    PassGroupChosen();
    // The grid starts empty; a list appears once a member is chosen or one of the list buttons is
    // used.
    visits_->close();
    ui::CheckRequiredEdits(this, true);
    codeEdit_->clear();
    codeEdit_->setFocus(Qt::OtherFocusReason);
}

// The box is refilled before the current member is selected in it. PeDaysToggled comes last, since
// the check box now shows this member's value.
void TTesi::showMember() {
    memberBox_->reload();
    ShowCurrentMember(data_->members(), memberBox_);
    PeDaysToggled();
}

// The two day boxes can be used only while the PE day mark is set. Their stored values are not
// changed here.
void TTesi::PeDaysToggled() {
    const bool fixedDays = peDayCheck_->isChecked();
    peDayBox_->setEnabled(fixedDays);
    secondPeDayBox_->setEnabled(fixedDays);
}

void TTesi::storeMemberEdits() { data_->storeMember(); }

// Storing comes first, because the pending edits belong to the member who is still current; after
// TakeChosenMember the row is another one.
void TTesi::MemberChosen() {
    storeMemberEdits();
    TakeChosenMember(data_->members(), memberBox_);
    PeDaysToggled();
    ReloadVisits(VisitKind::Member);
}

void TTesi::PassGroupChosen() { passGroupNameEdit_->setText(data_->passGroupName()); }

// As in MemberChosen, edits are stored before the lookup can move the row. If the code finds
// nobody, the field is still cleared for the next scan and the member who is current then is
// shown.
void TTesi::ProcessCodeField() {
    ui::BusyCursor busy;
    storeMemberEdits();
    const QString code = NormaliseScannedCode(codeEdit_->text());
    codeEdit_->setText(code);
    // The lookup says so itself when no member has the code.
    lookup_->FindMemberByCode(code);
    codeEdit_->clear();
    showMember();
    ReloadVisits(VisitKind::Member);
}

VisitWindow TTesi::window() const { return VisitWindowOf(fromDateEdit_->date(), toDateEdit_->date()); }

bool TTesi::onlyGroup() const { return onlyGroupBox_->isChecked(); }

QVariant TTesi::passGroup() const { return data_->passGroup(); }

// Builds the list for one kind from the current inputs. The old result is closed before its SQL is
// replaced, and the parameter names set here must match those in the text from VisitListSql, which
// differ between the kinds.
void TTesi::ReloadVisits(VisitKind kind) {
    const VisitWindow w = window();
    visits_->close();
    visits_->setSql(VisitListSql(kind, onlyGroup()));
    if (kind == VisitKind::University) {
        visits_->setParam(QStringLiteral("Datumtol"), w.from);
        visits_->setParam(QStringLiteral("Datumig"), w.to);
        visits_->setParam(QStringLiteral("Berletcsopazon"), passGroup());
        // This flag is the reverse of the check box: with "only this group" checked it is
        // flagText(false), otherwise flagText(true).
        visits_->setParam(QStringLiteral("Mind"), flagText(!onlyGroup()));
    } else {
        // Member and AllMembers share these four parameters, the current member included.
        visits_->setParam(QStringLiteral("datumtol"), w.from);
        visits_->setParam(QStringLiteral("Datumig"), w.to);
        visits_->setParam(QStringLiteral("tagokazon"), data_->currentMember());
        visits_->setParam(QStringLiteral("Berletcsoport"), passGroup());
    }
    visits_->open();
    visits_->first();
    // The widths depend on the rows, so this has to follow the opening.
    visitGrid_->AutoSizeColumns();
}

QString TTesi::operatorName() { return SigningOperatorName(dm_.connection(), ProgramOperator(windows_)); }

// Writes the rows that visits_ holds and does not query them itself, so the caller must have run
// ReloadVisits with the same kind just before.
void TTesi::ExportVisits(VisitKind kind) {
    VisitExportTitles titles;
    titles.sellerName = data_->seller(ProgramUnit(windows_)).value(QStringLiteral("NEV")).toString();
    titles.passGroup = data_->passGroupName();
    titles.onlyGroup = onlyGroup();
    const QString name = operatorName();
    ui::ExportWorkbook(QStringLiteral("Tesi"), [&](const QString& path, QString* error) {
        // The qualifier is needed, as the member function of the same name would hide the free
        // one.
        return kelvora::ExportVisits(path, kind, *visits_, titles, fromDateEdit_->date(), toDateEdit_->date(), name,
                                     clock_->now(), error);
    });
}

// Changes stored visits in bulk, so it asks first and works in one guarded action. commit is
// reached only when the filling returns normally, and the list is reloaded after it to show the
// new times.
void TTesi::onFillExitTimesClicked() {
    if (!ui::Messages::question(QStringLiteral("Valóban lecseréli?"))) return;
    storeMemberEdits();
    // A set fillSeed_ makes the generated times repeatable; without it each run takes a new random
    // seed.
    ExitTimeFiller filler(fillSeed_ ? *fillSeed_ : QRandomGenerator::global()->generate());
    db::ActionGuard guard(dm_.connection());
    const int filled = FillMissingExitTimes(dm_.connection(), window(), passGroup(), onlyGroup(), filler);
    guard.commit();
    filledCountLabel_->setText(QString::number(filled) + QStringLiteral(" db"));
    ReloadVisits(VisitKind::Member);
}

// Prints for one member when given a positive id, while 0 is what the button for all certificates
// passes. The members are read by their own query, not from the grid, so storeMemberEdits must
// have run before.
void TTesi::printCertificates(int member) {
    const QVariantMap seller = data_->seller(ProgramUnit(windows_));
    CertificatePrint print;
    // If a picture is not stored, the bytes are empty and fromData gives a null image, not an
    // error.
    print.logo = QImage::fromData(seller.value(QStringLiteral("TESILOGOKEP")).toByteArray());
    print.background = QImage::fromData(seller.value(QStringLiteral("TESIHATLAPKEP")).toByteArray());
    print.text1 = seller.value(QStringLiteral("TESISZOVEG1")).toString();
    print.text2 = seller.value(QStringLiteral("TESISZOVEG2")).toString();
    // Takes the text as it stands in the edit, so a name changed there is what gets printed, until
    // PassGroupChosen fills the edit again.
    print.passGroup = passGroupNameEdit_->text();
    const QList<CertificateMember> members =
        ReadCertificateMembers(dm_.connection(), member, window(), passGroup(), onlyGroup());
    if (members.isEmpty()) {
        ui::Messages::info(QStringLiteral("Nincs nyomtatandó igazolás!"));
        return;
    }
    output_(PrepareCertificates(members, print, clock_->now()),
            A4PrinterOf(dm_.connection(), ProgramWorkstation(windows_)));
}

void TTesi::onMemberCertificateClicked() {
    storeMemberEdits();
    const int member = data_->currentMember().toInt();
    // A missing current member converts to 0. Stopping here matters, because 0 would make
    // printCertificates print for all instead of for one.
    if (member <= 0) return;
    ReloadVisits(VisitKind::Member);
    // The member chosen, whether or not his print mark is set.
    printCertificates(member);
}

// The reload brings the grid into line with the request; printing then reads its members
// separately.
void TTesi::onAllCertificatesClicked() {
    storeMemberEdits();
    ReloadVisits(VisitKind::AllMembers);
    printCertificates(0);
}

void TTesi::onClearCertificateClicked() {
    if (!ui::Messages::question(QStringLiteral("Valóban törli az összes tesiigazolásos tagot a listából?"))) return;
    storeMemberEdits();
    data_->clearCertificates();
    // The bulk change bypasses the controls, so the member is shown again to bring them up to
    // date.
    showMember();
}

// Empty required fields or a failed store keep the dialog open, so edits are not dropped. Once
// they are stored, a failure while closing the datasets no longer stops the dialog from closing.
void TTesi::onExitClicked() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    ui::BusyCursor busy;
    if (!ui::runGuarded([this] { storeMemberEdits(); })) return;
    ui::runGuarded([this] {
        visits_->close();
        // The member shown stays the current one for the rest of the program.
        data_->close();
    });
    QDialog::accept();
}

// Escape and the window's close button arrive here in a QDialog, so they get the same checks and
// storing as the exit button. The dialog therefore ends as accepted on these ways too.
void TTesi::reject() { onExitClicked(); }

bool TTesi::eventFilter(QObject* watched, QEvent* event) {
    // A key that was handled is consumed by returning true and does not reach the widget.
    if (HandleMemberKeys(
            watched, event, codeEdit_, memberBox_, [this] { ProcessCodeField(); }, [this] { MemberChosen(); }))
        return true;
    // The recolouring only accompanies the focus change, so the event still goes on to the base
    // class. The name box is watched for its keys alone.
    if (event->type() == QEvent::FocusOut && (watched == codeEdit_ || watched == passGroupNameEdit_))
        ui::RecolourRequiredEdit(static_cast<QWidget*>(watched));
    return QDialog::eventFilter(watched, event);
}

}  // namespace kelvora
