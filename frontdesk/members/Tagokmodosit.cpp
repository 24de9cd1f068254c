/*
 * Ties a designed dialog to a member list of its own: the constructor finds the widgets by name,
 * binds them to columns and connects their signals, and FormShow loads the data when the window is
 * shown. Edits go straight into the current row, so handlers call storeMemberEdits before they
 * move to another member or reread the list. Other dialogs work on the data module's current
 * member; runOnShownMember lends them the shown one and takes over the one they leave. After a
 * move, showCurrentMember and ApplyEditability bring the widgets into line. Photos pass through a
 * staging row in the database.
 */
#include "frontdesk/members/Tagokmodosit.h"

#include "ui_Tagokmodosit.h"

#include "core/CodeFieldRegistry.h"
#include "core/CodeRouting.h"
#include "core/DialogParts.h"
#include "core/MemberLookup.h"
#include "core/PictureFiles.h"
#include "core/ProgramRows.h"
#include "core/ReportRows.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "frontdesk/members/ExtraCodes.h"
#include "frontdesk/members/MemberChoice.h"
#include "frontdesk/members/MemberEditorData.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RadioGroup.h"
#include "shared/RequiredFields.h"
#include "shared/StoredTick.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPixmap>

namespace kelvora {

namespace {

// The data fields by their number in the window, and the column each edits.
const char* const kFieldColumns[] = {
    "NEV",     "CIM",       "TEL",       "MOBIL",      "FAX",         "EMAIL",    "ADOSZAM",        "ADOAZONOSITO",
    "EAN",     "SZULDATUM", "MEGJEGY",   "DIAKIGSZAM", "DIAKDATUM",   "TAJ",      "FIGYELMEZTETES", "ANYJANEVE",
    "SULIKAR", "SULISZAK",  "SULIEVF",   "SULIEHAKOD", "SULISPORTAG", "ORVOSNEV", "DATUM",          "AZON",
    "NEV1",    "OSSZEG",    "HITELKERET"};
// Position is what ties a column to its widget: entry i belongs to DBEdit(i+1), so "EAN" at index
// 8 is DBEdit9, the field codeEdit_ points to. An entry inserted in the middle shifts the later
// ones and breaks the fixed numbers used elsewhere, such as 12 and 13 in StudentToggled and the
// list below.
constexpr int kFieldCount = int(sizeof(kFieldColumns) / sizeof(kFieldColumns[0]));
// Shown only: the registration, the key, the operator who recorded him, the card balance.
constexpr int kReadOnlyFields[] = {23, 24, 25, 26};

// Ordered like the field columns: entry i is bound to MyDBCheckBox(i+1), so "DIAK" at index 2 is
// MyDBCheckBox3, which is also studentBox_. MyDBCheckBox16 is not in this table because it edits
// the extra codes, not the member.
const char* const kCheckColumns[] = {"NEME",
                                     "KULFOLDI",
                                     "DIAK",
                                     "TESIIGAZOLAS",
                                     "DOLGOZO",
                                     "ALTALANOSHIRLEVEL",
                                     "SPECIALISHIRLEVEL",
                                     "JELENTKEZESILAP",
                                     "TORZSVASARLO",
                                     "AKTIV",
                                     "NEFENYKEP",
                                     "FIGYELMEZTETESVAN",
                                     "SULITESINAP",
                                     "HITEL",
                                     "VENDEG"};
constexpr int kCheckCount = int(sizeof(kCheckColumns) / sizeof(kCheckColumns[0]));

// Takes the window's number, counted from 1. A caller with an array index adds one first: index 22
// ("DATUM") is asked about as 23.
bool isReadOnlyField(int number) {
    for (int n : kReadOnlyFields)
        if (n == number) return true;
    return false;
}

}  // namespace

// Widgets are bound to datasets here without opening them; the reading waits for FormShow. Both
// the window registry and the data module are kept as references, so they must outlive the dialog.
TTagokmodosit::TTagokmodosit(db::DataModule& dm, const ui::WindowRegistry& windows, CodeFieldRegistry& registry,
                             const QString& programFolder, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows),
      folder_(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder),
      data_(std::make_unique<MemberEditorData>(dm)), ui_(std::make_unique<Ui::Tagokmodosit>()),
      lookup_(std::make_unique<MemberLookup>(dm.connection())) {
    // Creates the widgets, so it has to run before the lookups by name that follow.
    ui_->setupUi(this);
    groupGrid_ = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid1");
    extraCodeGrid_ = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid2");
    exitButton_ = designed<QPushButton>(this, "BitBtn1");
    newMemberButton_ = designed<QPushButton>(this, "BitBtn2");
    deleteMemberButton_ = designed<QPushButton>(this, "BitBtn3");
    searchButton_ = designed<QPushButton>(this, "BitBtn4");
    addToGroupButton_ = designed<QPushButton>(this, "BitBtn5");
    removeFromGroupButton_ = designed<QPushButton>(this, "BitBtn8");
    topUpButton_ = designed<QPushButton>(this, "BitBtn9");
    payOutButton_ = designed<QPushButton>(this, "BitBtn10");
    refreshBalanceButton_ = designed<QPushButton>(this, "BitBtn11");
    showPhotoButton_ = designed<QPushButton>(this, "BitBtn12");
    takeCreditButton_ = designed<QPushButton>(this, "BitBtn13");
    defaultLimitButton_ = designed<QPushButton>(this, "BitBtn14");
    printCardButton_ = designed<QPushButton>(this, "BitBtn15");
    photoFromFileButton_ = designed<QPushButton>(this, "BitBtn16");
    settleCreditButton_ = designed<QPushButton>(this, "BitBtn17");
    addExtraCodeButton_ = designed<QPushButton>(this, "BitBtn18");
    deleteExtraCodeButton_ = designed<QPushButton>(this, "BitBtn19");
    changeExtraCodeButton_ = designed<QPushButton>(this, "BitBtn20");
    cameraButton_ = designed<QPushButton>(this, "BitBtn6");
    deletePhotoButton_ = designed<QPushButton>(this, "BitBtn7");
    nameEdit_ = designed<ui::DBEdit>(this, "DBEdit1");
    messageEdit_ = designed<ui::DBEdit>(this, "DBEdit15");
    codeEdit_ = designed<ui::DBEdit>(this, "DBEdit9");
    memberBox_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    peDayBox_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox2");
    secondPeDayBox_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox3");
    codeField_ = designed<QLineEdit>(this, "Edit1");
    groupBox_ = designed<QGroupBox>(this, "GroupBox1");
    balanceBox_ = designed<QGroupBox>(this, "GroupBox2");
    creditBox_ = designed<QGroupBox>(this, "GroupBox3");
    extraCodeBox_ = designed<QGroupBox>(this, "GroupBox4");
    photoLabel_ = designed<QLabel>(this, "Image1");
    hasCreditBox_ = designed<ui::TMyDBCheckBox>(this, "MyDBCheckBox14");
    guestBox_ = designed<ui::TMyDBCheckBox>(this, "MyDBCheckBox15");
    extraCodeActiveBox_ = designed<ui::TMyDBCheckBox>(this, "MyDBCheckBox16");
    studentBox_ = designed<ui::TMyDBCheckBox>(this, "MyDBCheckBox3");
    activeMembersGroup_ = designed<ui::TRadioGroup>(this, "RadioGroup1");
    activeExtraCodesGroup_ = designed<ui::TRadioGroup>(this, "RadioGroup2");
    setObjectName(QStringLiteral("Tagokmodosit"));
    // A member found by his code is the one shown.
    FollowFoundMember(*lookup_, members());
    db::Dataset* tagok = &members();
    memberBox_->bindSearch(tagok, QStringLiteral("AZON"), QStringLiteral("NEV"));
    // Gathered as QLineEdit because the designed fields are of two kinds, DBEdit and TDBDateEdit;
    // the binding loop below tells them apart. DBEdit1 lands at index 0, which is why memberField
    // subtracts one.
    for (int n = 1; n <= kFieldCount; ++n)
        memberFields_.append(designed<QLineEdit>(this, qPrintable(QStringLiteral("DBEdit%1").arg(n))));
    for (int n = 1; n <= kCheckCount; ++n)
        tickBoxes_.append(designed<ui::TMyDBCheckBox>(this, qPrintable(QStringLiteral("MyDBCheckBox%1").arg(n))));
    // Field i edits column i of the member row. The display-only mark is set on DBEdit fields; it
    // is separate from the enabled state, which ApplyEditability leaves alone for the read-only
    // numbers.
    for (int i = 0; i < kFieldCount; ++i) {
        QLineEdit* field = memberFields_[i];
        if (auto* e = qobject_cast<ui::DBEdit*>(field)) {
            e->bind(tagok, QString::fromLatin1(kFieldColumns[i]));
            e->setDisplayOnly(isReadOnlyField(i + 1));
        } else if (auto* d = qobject_cast<ui::TDBDateEdit*>(field))
            d->bind(tagok, QString::fromLatin1(kFieldColumns[i]));
    }
    // Number 23 is the "DATUM" column, shown with its time down to the minute.
    designed<ui::DBEdit>(this, "DBEdit23")->setDateTimeFormat(QStringLiteral("yyyy.MM.dd. HH:mm"));
    for (int i = 0; i < kCheckCount; ++i) tickBoxes_[i]->bind(tagok, QString::fromLatin1(kCheckColumns[i]));
    hasCreditBox_->hide();
    guestBox_->hide();
    // Bound to the extra code selected in the grid, so it stands outside the loop over the
    // member's tick boxes and needs its own CommitEachTick below.
    extraCodeActiveBox_->bind(&data_->extraCodes(), QStringLiteral("AKTIV"));
    messageEdit_->setToolTip(QStringLiteral("A tag belépésekor megjelenő üzenet, ha a pipa aktív!"));
    activeMembersGroup_->setItems({QStringLiteral("Csak aktív"), QStringLiteral("Csak inaktív")});
    // Chosen before itemIndexChanged is connected further down, so no reload runs on lists that
    // are not open yet. The same holds for the extra codes' group.
    activeMembersGroup_->setItemIndex(0);
    activeExtraCodesGroup_->setItems({QStringLiteral("Aktív"), QStringLiteral("Inaktív")});
    activeExtraCodesGroup_->setItemIndex(0);
    groupGrid_->setDataset(&data_->memberships());
    groupGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    extraCodeGrid_->setDataset(&data_->extraCodes());
    extraCodeGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    extraCodeGrid_->datasetModel()->setColumns(
        {QStringLiteral("EAN"), QStringLiteral("NEV"), QStringLiteral("MEGJEGY")},
        {QStringLiteral("VONALKÓD"), QStringLiteral("NÉV"), QStringLiteral("MEGJEGYZÉS")});
    // Credit is taken and settled elsewhere; the limit's default stays here.
    takeCreditButton_->hide();
    settleCreditButton_->hide();

    // One table pairs the buttons with their handlers, so that the loop below can wrap them alike.
    // A new button belongs here unless, like the exit button, it is meant to run without being
    // switched off.
    const std::pair<QPushButton*, void (TTagokmodosit::*)()> handlers[] = {
        {newMemberButton_, &TTagokmodosit::onNewMemberClicked},
        {deleteMemberButton_, &TTagokmodosit::onDeleteMemberClicked},
        {searchButton_, &TTagokmodosit::onSearchClicked},
        {addToGroupButton_, &TTagokmodosit::onAddToGroupClicked},
        {removeFromGroupButton_, &TTagokmodosit::onRemoveFromGroupClicked},
        {topUpButton_, &TTagokmodosit::onTopUpClicked},
        {payOutButton_, &TTagokmodosit::onPayOutClicked},
        {refreshBalanceButton_, &TTagokmodosit::onRefreshBalanceClicked},
        {takeCreditButton_, &TTagokmodosit::onTakeCreditClicked},
        {defaultLimitButton_, &TTagokmodosit::onDefaultLimitClicked},
        {settleCreditButton_, &TTagokmodosit::onSettleCreditClicked},
        {addExtraCodeButton_, &TTagokmodosit::onAddExtraCodeClicked},
        {deleteExtraCodeButton_, &TTagokmodosit::onDeleteExtraCodeClicked},
        {changeExtraCodeButton_, &TTagokmodosit::onChangeExtraCodeClicked},
        {cameraButton_, &TTagokmodosit::onCameraClicked},
        {deletePhotoButton_, &TTagokmodosit::onDeletePhotoClicked},
        {showPhotoButton_, &TTagokmodosit::onShowPhotoClicked},
        {printCardButton_, &TTagokmodosit::onPrintCardClicked},
        {photoFromFileButton_, &TTagokmodosit::onPhotoFromFileClicked}};
    // Every button is off while its action runs (its dialog is shown).
    for (const auto& [b, handler] : handlers)
        ui::on(b, &QPushButton::clicked, this, [this, b = b, handler = handler] {
            const ui::ButtonDisabler disabled(b);
            (this->*handler)();
        });
    // Connected apart from the table, because its action ends by closing the window.
    ui::on(exitButton_, &QPushButton::clicked, this, [this] { onExitClicked(); });
    ui::on(memberBox_, qOverload<int>(&QComboBox::activated), this, [this] { MemberChosen(); });
    for (ui::DBLookupComboBox* c : {peDayBox_, secondPeDayBox_})
        ui::on(c, qOverload<int>(&QComboBox::activated), this, [this] { PeDayChosen(); });
    ui::on(activeMembersGroup_, &ui::TRadioGroup::itemIndexChanged, this,
           [this](int index) { ReloadMembers(index == 1); });
    ui::on(activeExtraCodesGroup_, &ui::TRadioGroup::itemIndexChanged, this,
           [this](int index) { ReloadExtraCodes(index == 1); });
    ui::on(studentBox_, &QCheckBox::clicked, this, [this] { StudentToggled(); });
    ui::on(extraCodeActiveBox_, &QCheckBox::clicked, this, [this] { ExtraCodeActiveClicked(); });
    // The posting tick boxes store their row at once.
    for (ui::TMyDBCheckBox* box : tickBoxes_) ui::CommitEachTick(box);
    ui::CommitEachTick(extraCodeActiveBox_);
    // The fields follow the member however the list moves.
    ui::on(tagok, &db::Dataset::currentChanged, this, [this] { ApplyEditability(); });
    // eventFilter sorts these four out: key presses of the code field, loss of focus of the name
    // and code edits, key releases of the member choice.
    codeField_->installEventFilter(this);
    nameEdit_->installEventFilter(this);
    codeEdit_->installEventFilter(this);
    memberBox_->installEventFilter(this);

    // A card read into this field takes the same path as Enter typed in it.
    registry.add(codeField_, this, [this](QLineEdit&) { ProcessCodeField(); });
    // A card read into "Vonalkód :" becomes the member's new code.
    registry.add(codeEdit_, this, [](QLineEdit& field) {
        // Puts the text into the row as it was read. CodeFieldLeft normalises it, stores it and
        // looks for duplicates once the focus leaves the field.
        if (auto* e = qobject_cast<ui::DBEdit*>(&field)) e->link()->write(field.text());
    });
    CentreOnScreen(this);
}

// Defined here, where the types held by unique_ptr are complete; the header merely declares them,
// and deleting them there would not compile.
TTagokmodosit::~TTagokmodosit() = default;

void TTagokmodosit::setDialogs(MemberEditorDialogs dialogs) {
    dialogs_ = std::move(dialogs);
    // The extra-code dialog adds to and edits the lists shown here.
    if (dialogs_.extraCode) dialogs_.extraCode->workOn(data_->members(), data_->extraCodes());
}

db::Dataset& TTagokmodosit::members() { return data_->members(); }

// A null key converts to 0, so "no member" and a real key can be told apart with one comparison:
// the callers test for > 0 where a member is needed and for > 2 where he must be editable.
int TTagokmodosit::currentMember() { return data_->currentMember().toInt(); }

// Gives an invalid QVariant when the list is closed or has no current row. Such a value also
// counts as null, so callers may test isNull alone.
QVariant TTagokmodosit::currentExtraCode() {
    db::Dataset& codes = data_->extraCodes();
    return codes.isOpen() && codes.currentIndex() >= 0 ? codes.field(QStringLiteral("AZON")) : QVariant();
}

// FormShow reads from the database and can throw, and an exception must not escape into Qt's event
// handling, hence the guard.
void TTagokmodosit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

// The order matters: the data is opened first, then the choice box is filled and set to the
// current member, and the enabled state is worked out last from that member's row.
void TTagokmodosit::FormShow() {
    data_->open();
    groupGrid_->datasetModel()->setColumns({QStringLiteral("CSOPORT")}, {QStringLiteral("CSOPORT")});
    photoLabel_->clear();
    {
        // No picture staged at this workstation: a photo is taken or loaded anew.
        db::ActionGuard guard(dm_.connection());
        photoStaging().clear();
        guard.commit();
    }
    if (activeMembersGroup_->itemIndex() != 0) {
        // With the signal blocked the group merely looks reset; otherwise ReloadMembers would run
        // and list the members a second time.
        const QSignalBlocker block(activeMembersGroup_);
        activeMembersGroup_->setItemIndex(0);
    }
    memberBox_->reload();
    showCurrentMember();
    // The two choices share one list of days, showing MEGNEV and storing AZON, but write to
    // different columns of the member row.
    for (ui::DBLookupComboBox* c : {peDayBox_, secondPeDayBox_})
        c->bind(&members(), c == peDayBox_ ? QStringLiteral("SULITESINAPOKAZON") : QStringLiteral("SULITESINAPOKAZON2"),
                &data_->peDays(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    ApplyEditability();
    // Either branch ends in one reload of the active codes. Changing the index does it through
    // itemIndexChanged; an index already at 0 gives no change to react to, so the reload is called
    // directly.
    if (activeExtraCodesGroup_->itemIndex() != 0)
        activeExtraCodesGroup_->setItemIndex(0);
    else
        ReloadExtraCodes(false);
    ui::CheckRequiredEdits(this, true);
    // ProcessCodeField does nothing without the focus, so giving it here lets a card be read as
    // soon as the window is up.
    codeField_->clear();
    if (codeField_->isEnabled()) codeField_->setFocus(Qt::OtherFocusReason);
}

// Brings the choice box into line with the dataset. It is needed after a reload of the box and
// after moves made without it, such as a code lookup or a search.
void TTagokmodosit::showCurrentMember() { ShowCurrentMember(members(), memberBox_); }

// The dialog sees the shown member as the data module's current one. If 57 is shown and the
// new-member dialog leaves 103 current, withSharedMember returns 103, and after the reload the
// editor stands on 103. Callers store the edits beforehand, because the member list is read again
// afterwards. When the dialog throws, the steps after it are skipped.
void TTagokmodosit::runOnShownMember(const std::function<void()>& dialog) {
    const QVariant left = data_->withSharedMember(data_->currentMember(), dialog);
    data_->reloadMembers();
    data_->showMember(left);
    memberBox_->reload();
    showCurrentMember();
    ApplyEditability();
}

// Keys 1 and 2 are the placeholders and 0 means no member, so > 2 is the test: 2 gives silver,
// disabled fields and 3 gives white, enabled ones. The handlers that change a photo and
// onDefaultLimitClicked repeat the test themselves, so a change of the limit has to reach them
// too.
void TTagokmodosit::ApplyEditability() {
    const bool editable = currentMember() > 2;
    for (int i = 1; i <= kFieldCount; ++i) {
        QLineEdit* field = memberField(i);
        // Read-only fields keep their enabled state and colour whoever is shown.
        if (isReadOnlyField(i)) continue;
        field->setEnabled(editable);
        ui::setFieldColour(field, editable ? QColor(Qt::white) : ui::kSilver);
    }
    for (ui::TMyDBCheckBox* box : tickBoxes_) box->setEnabled(editable);
    for (QWidget* w : {static_cast<QWidget*>(groupBox_), static_cast<QWidget*>(balanceBox_),
                       static_cast<QWidget*>(creditBox_), static_cast<QWidget*>(extraCodeBox_),
                       static_cast<QWidget*>(peDayBox_), static_cast<QWidget*>(secondPeDayBox_),
                       static_cast<QWidget*>(cameraButton_), static_cast<QWidget*>(deletePhotoButton_)})
        w->setEnabled(editable);
    // The loop above has just enabled fields 12 and 13 along with the rest, so they are narrowed
    // again for a member who is no student. For a placeholder this is skipped, since a "T" in his
    // row would switch them back on.
    if (editable) StudentToggled();
}

// Goes by the row's DIAK value, "T" for a student, and not by the tick box, so it serves both a
// click and a move to another member. Without a current row he counts as no student. Fields 12 and
// 13 are DIAKIGSZAM and DIAKDATUM.
void TTagokmodosit::StudentToggled() {
    const bool student = members().isOpen() && members().currentIndex() >= 0 &&
                         members().field(QStringLiteral("DIAK")).toString() == QLatin1String("T");
    // Off rather than read-only: the fields set their own read-only state from the row.
    for (QLineEdit* field : {memberField(12), memberField(13)}) {
        field->setEnabled(student);
        ui::setFieldColour(field, student ? QColor(Qt::white) : ui::kSilver);
    }
}

void TTagokmodosit::storeMemberEdits() { data_->storeMember(); }

// Closing drops the dataset's rows, so pending edits must be stored or cancelled before the call.
// Pass the key to return to, or a null one when that member has just been deleted.
void TTagokmodosit::reopenMembersOn(const QVariant& member) {
    db::Dataset& tagok = members();
    tagok.close();
    tagok.open();
    data_->showMember(member);
    memberBox_->reload();
    showCurrentMember();
}

void TTagokmodosit::MemberChosen() {
    // Edits of the member shown are stored before another one is shown.
    storeMemberEdits();
    // Reached only if the store succeeded: storeMemberEdits throws otherwise, and the edited
    // member stays the current one.
    if (TakeChosenMember(members(), memberBox_)) ApplyEditability();
}

// A chosen day is stored at once instead of waiting for the window to close.
void TTagokmodosit::PeDayChosen() { storeMemberEdits(); }

// Shared by the card reader's registry, keyPressEvent and eventFilter. The edits are stored before
// the lookup because a hit moves the member list, through the link made by FollowFoundMember in
// the constructor. If storing fails, the exception leaves the typed code in the field.
void TTagokmodosit::ProcessCodeField() {
    if (!codeField_->hasFocus()) return;
    const QString code = NormaliseScannedCode(codeField_->text());
    ui::BusyCursor busy;
    storeMemberEdits();
    // The lookup says so itself when no member has the code.
    lookup_->FindMemberByCode(code);
    // Emptied after a hit and a miss alike, so that the next card does not append to the old code.
    codeField_->clear();
    showCurrentMember();
    ApplyEditability();
}

// Runs when the focus leaves the member's code. The text is normalised first, then stored, then
// checked for duplicates; the duplicate check warns but does not take the code back.
void TTagokmodosit::CodeFieldLeft() {
    db::Dataset& tagok = members();
    if (!tagok.isOpen() || tagok.currentIndex() < 0) return;
    const QString typed = codeEdit_->text();
    const QString code = NormaliseScannedCode(typed);
    if (code != typed) {
        codeEdit_->setText(code);
        // A code that normalises to nothing is written as null, not as an empty string.
        codeEdit_->link()->write(code.isEmpty() ? QVariant() : QVariant(code));
    }
    // Tested after the write above, since that write can itself begin an edit. A row still in
    // Browse has nothing to store, so merely passing through the field gives no warning.
    if (tagok.state() == db::Dataset::State::Browse) return;
    storeMemberEdits();
    if (code.isEmpty()) return;
    // The member's own row is already stored and counted, so 1 is the normal result and 2 means
    // that somebody else has the code too.
    if (MembersWithCode(data_->connection(), code) > 1) ui::Messages::warning(kDuplicateMemberCode);
}

// Works like CodeFieldLeft: untouched rows are left alone, and the count is taken after storing,
// so it includes the member himself. The name is read back from the row, not from the field.
void TTagokmodosit::NameFieldLeft() {
    db::Dataset& tagok = members();
    if (!tagok.isOpen() || tagok.state() == db::Dataset::State::Browse) return;
    storeMemberEdits();
    const QString name = tagok.field(QStringLiteral("NEV")).toString();
    // For the name "Anna" the message ends in "pl. Anna2!", a suggestion for a name that differs.
    if (MembersNamed(data_->connection(), name) > 1)
        ui::Messages::warning(kDuplicateMemberName + name + QStringLiteral("2!"));
}

// The edits go first because the member being edited may not be in the other list, and the row
// would be gone after listMembers.
void TTagokmodosit::ReloadMembers(bool inactive) {
    storeMemberEdits();
    data_->listMembers(inactive);
    memberBox_->reload();
    showCurrentMember();
    ApplyEditability();
}

void TTagokmodosit::ReloadExtraCodes(bool inactive) { data_->listExtraCodes(inactive); }

// None of the arguments is used: the search has already moved the data module's list, and the key
// is taken from there.
void TTagokmodosit::SearchJumped(int, const QVariant&, const QDateTime&) {
    data_->showMember(data_->sharedMember());
    showCurrentMember();
    ApplyEditability();
}

// Leaves in stages, any of which can keep the window open: a required field not filled, a store
// that fails, or an error while the lists are put back. Only after all of them does the dialog
// accept.
void TTagokmodosit::onExitClicked() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    ui::BusyCursor busy;
    // What cannot be stored is shown, and the window stays open with the edits.
    if (!ui::runGuarded([this] { storeMemberEdits(); })) return;
    const bool restored = ui::runGuarded([this] {
        // Check-in and the sales see active members only.
        if (activeMembersGroup_->itemIndex() != 0) {
            // Blocked because the lists are closed in the next step; the signal would make
            // ReloadMembers fill them again first.
            const QSignalBlocker block(activeMembersGroup_);
            activeMembersGroup_->setItemIndex(0);
        }
        data_->close();
        memberBox_->reload();
        showCurrentMember();
        ApplyEditability();
        // Runs inside the guard, after the editor's own lists are closed, so a failure here also
        // stops the closing.
        if (dialogs_.passListReloaded) dialogs_.passListReloaded();
    });
    if (!restored) return;
    QDialog::accept();
}

// Esc always leaves: an edit not stored yet is dropped, never kept half.
void TTagokmodosit::reject() {
    // Cancelling first leaves onExitClicked with no pending edit that could fail to store.
    ui::runGuarded([this] {
        db::Dataset& tagok = members();
        if (tagok.isOpen() && tagok.state() != db::Dataset::State::Browse) tagok.cancel();
    });
    onExitClicked();
    // accept hides the window, so a window still visible means that onExitClicked turned back, for
    // example at an empty required field. Esc closes it regardless.
    if (isVisible()) QDialog::reject();
}

// Storing first and then calling runOnShownMember is the pattern of the handlers that open a
// dialog on the member, so the dialog finds his latest data.
void TTagokmodosit::onNewMemberClicked() {
    storeMemberEdits();
    runOnShownMember([this] { dialogs_.newMember->startNewMember(); });
}

void TTagokmodosit::onDeleteMemberClicked() {
    const int member = currentMember();
    if (member <= 0) return;
    if (!ui::Messages::confirmDelete()) return;
    // An edit is dropped rather than stored: the row is about to go, and a value that cannot be
    // stored would otherwise block the deletion.
    if (members().state() != db::Dataset::State::Browse) members().cancel();
    data_->deleteRow(QStringLiteral("Proc_Tagok_Torles"), member);
    // The deleted key cannot be shown again, hence the null one.
    reopenMembersOn({});
    ApplyEditability();
}

void TTagokmodosit::onSearchClicked() {
    storeMemberEdits();
    // The editor passes itself as the caller, so a hit comes back through SearchJumped while
    // runOnShownMember settles the member once the dialog has closed.
    runOnShownMember([this] { dialogs_.search->runSearch(SearchMembers, *this); });
}

void TTagokmodosit::onAddToGroupClicked() {
    storeMemberEdits();
    runOnShownMember([this] { dialogs_.groups->addMemberToGroup(); });
    // The groups are a list of their own, so the new membership is read separately from the
    // members.
    data_->reloadMemberships();
}

// Deletes by the key of the membership row, not of the member or the group. Without a selected row
// it returns before the question is asked.
void TTagokmodosit::onRemoveFromGroupClicked() {
    db::Dataset& memberships = data_->memberships();
    const QVariant membership = memberships.isOpen() && memberships.currentIndex() >= 0
                                    ? memberships.field(QStringLiteral("AZON"))
                                    : QVariant();
    if (!membership.isValid() || membership.isNull()) return;
    if (!ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    data_->deleteRow(QStringLiteral("Proc_Tagokcsoptagsag_Torles"), membership);
    data_->reloadMemberships();
}

// Top-up and pay-out share one dialog; the sign has to be set before it is shown and is set on
// each use, so none lingers from the previous one.
void TTagokmodosit::onTopUpClicked() {
    storeMemberEdits();
    runOnShownMember([this] {
        dialogs_.balance->SetDirection(QStringLiteral("+"));
        dialogs_.balance->showCardBalance();
    });
}

void TTagokmodosit::onPayOutClicked() {
    storeMemberEdits();
    runOnShownMember([this] {
        dialogs_.balance->SetDirection(QStringLiteral("-"));
        dialogs_.balance->showCardBalance();
    });
}

// The balance is the OSSZEG column of the member row, so reading the list again on the same member
// is what refreshes it.
void TTagokmodosit::onRefreshBalanceClicked() {
    storeMemberEdits();
    reopenMembersOn(data_->currentMember());
}

void TTagokmodosit::onTakeCreditClicked() {
    storeMemberEdits();
    runOnShownMember([this] { dialogs_.credit->showCreditPurchase(); });
}

void TTagokmodosit::onSettleCreditClicked() {
    storeMemberEdits();
    runOnShownMember([this] { dialogs_.credit->showOpenCredit(); });
}

// The sellers are opened on first use. With no seller row an invalid key is passed on, and
// setDefaultCreditLimit has to cope with it.
void TTagokmodosit::onDefaultLimitClicked() {
    if (currentMember() <= 2) return;
    db::Dataset& sellers = data_->sellers();
    if (!sellers.isOpen()) sellers.open();
    data_->setDefaultCreditLimit(sellers.currentIndex() >= 0 ? sellers.field(QStringLiteral("AZON")) : QVariant());
}

// Mode 1 adds a code and mode 2, below, changes the selected one. The dialog works directly on
// this window's lists through workOn, so nothing is reread here afterwards.
void TTagokmodosit::onAddExtraCodeClicked() {
    if (!dialogs_.extraCode || currentMember() <= 0) return;
    storeMemberEdits();
    dialogs_.extraCode->SetMode(1);
    dialogs_.extraCode->showExtraCode();
}

void TTagokmodosit::onChangeExtraCodeClicked() {
    if (!dialogs_.extraCode || currentExtraCode().isNull()) return;
    dialogs_.extraCode->SetMode(2);
    dialogs_.extraCode->showExtraCode();
}

void TTagokmodosit::onDeleteExtraCodeClicked() {
    const QVariant code = currentExtraCode();
    if (!code.isValid() || code.isNull()) return;
    if (!ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    data_->deleteRow(QStringLiteral("P_Tagokeanok_Torles"), code);
    data_->reloadExtraCodes();
}

void TTagokmodosit::ExtraCodeActiveClicked() {
    // The tick was stored as it was clicked: the code leaves this list.
    ReloadExtraCodes(activeExtraCodesGroup_->itemIndex() == 1);
}

// Falls back in two steps: bytes that are empty or no readable picture give a null image, which
// the no-photo picture replaces; if that is missing too, the label is cleared. Passing {} is
// therefore the way to show "no photo".
void TTagokmodosit::showPhotoBytes(const QByteArray& photo) {
    QImage image = QImage::fromData(photo);
    if (image.isNull()) image = NoPhotoPicture(folder_);
    if (image.isNull())
        photoLabel_->clear();
    else
        photoLabel_->setPixmap(QPixmap::fromImage(image));
}

void TTagokmodosit::onShowPhotoClicked() {
    ui::BusyCursor busy;
    const int member = currentMember();
    showPhotoBytes(member > 0 ? photoStaging().memberPhoto(member) : QByteArray());
}

// Built anew on each call from the workstation and operator of that moment. The staged picture
// lives in the database row, not in this object, so one instance can stage it and another move it
// on.
PhotoStaging TTagokmodosit::photoStaging() {
    return PhotoStaging(dm_.connection(),
                        DeskKeys{ProgramWorkstation(windows_).toInt(), ProgramOperator(windows_).toInt(), 0});
}

// Has to run inside an ActionGuard that the caller commits, and while the intended member is still
// the current one.
void TTagokmodosit::storeStagedPhoto() { photoStaging().moveToMember(currentMember()); }

void TTagokmodosit::onCameraClicked() {
    if (currentMember() <= 2) return;
    storeMemberEdits();
    bool taken = false;
    // Uses withSharedMember directly and ignores its result: the editor stays on its own member
    // whatever the camera dialog leaves current.
    data_->withSharedMember(data_->currentMember(), [this, &taken] { taken = dialogs_.photo->takeMemberPhoto(); });
    if (!taken) return;
    ui::BusyCursor busy;
    const QVariant member = data_->currentMember();
    {
        db::ActionGuard guard(dm_.connection());
        storeStagedPhoto();
        guard.commit();
    }
    // The key was saved before the list is closed, so the same member comes back, and his new
    // photo is then read from the database.
    reopenMembersOn(member);
    onShowPhotoClicked();
}

void TTagokmodosit::onPhotoFromFileClicked() {
    if (currentMember() <= 2) return;
    storeMemberEdits();
    const QString name = ui::FileDialogs::openFileName(QStringLiteral("Fénykép betöltése"),
                                                       QStringLiteral("*.jpg (*.jpg)"), photoStaging().photoFolder());
    if (name.isEmpty()) return;
    // What is not a readable picture never replaces the member's photo.
    const QByteArray picture = ReadChosenPicture(name);
    if (picture.isEmpty()) return;
    ui::BusyCursor busy;
    const QVariant member = data_->currentMember();
    {
        db::ActionGuard guard(dm_.connection());
        // Staging and moving are committed together, so a failed move does not reach the commit
        // with a picture that is staged but belongs to nobody.
        photoStaging().stage(picture);
        storeStagedPhoto();
        guard.commit();
    }
    reopenMembersOn(member);
    onShowPhotoClicked();
    // Comes last, so a folder is remembered only when a photo from it was stored.
    rememberPhotoFolder(name);
}

// On Windows, "C:/Pics/a.jpg" becomes "C:\Pics\", with the closing separator. Nothing is written
// when PhotoFolderToRemember returns no value or no writer has been set.
void TTagokmodosit::rememberPhotoFolder(const QString& fileName) {
    const QString folder = QDir::toNativeSeparators(QFileInfo(fileName).absolutePath()) + QDir::separator();
    // Read where it is used (PhotoStaging::photoFolder), never from the workstation's list row.
    if (const auto kept = PhotoFolderToRemember(folder, photoStaging().photoFolder()); kept && storeSetting_)
        storeSetting_(QStringLiteral("FENYKEPPATH"), *kept);
}

void TTagokmodosit::onDeletePhotoClicked() {
    const int member = currentMember();
    if (member <= 2) return;
    if (!ui::Messages::confirmDelete()) return;
    storeMemberEdits();
    ui::BusyCursor busy;
    {
        db::ActionGuard guard(dm_.connection());
        photoStaging().clearMemberPhoto(member);
        guard.commit();
    }
    reopenMembersOn(member);
    // The photo is known to be gone, so the no-photo picture is shown without asking the database.
    showPhotoBytes({});
}

// Edits are stored first so that the card carries them. The printing works on the data module's
// current member, hence withSharedMember; a null image coming back leaves the shown photo as it
// is.
void TTagokmodosit::onPrintCardClicked() {
    storeMemberEdits();
    ui::BusyCursor busy;
    QImage turned;
    data_->withSharedMember(data_->currentMember(),
                            [&] { turned = PrintCurrentMemberCard(dm_, windows_, folder_, cardOutput_); });
    if (!turned.isNull()) photoLabel_->setPixmap(QPixmap::fromImage(turned));
}

// Can be called before the window was ever shown, so it opens the list itself. A member not in
// that list is not printed.
void TTagokmodosit::PrintMemberCard(int memberId) {
    db::Dataset& tagok = members();
    if (!tagok.isOpen()) tagok.open();
    if (currentMember() != memberId && !tagok.locate(QStringLiteral("AZON"), memberId)) return;
    onPrintCardClicked();
}

void TTagokmodosit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Catches these keys when they arrive at the dialog instead of the field. Returning early
    // keeps QDialog from pressing its default button on Enter; with an empty field the key goes on
    // to QDialog.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F10 || key == Qt::Key_F11) &&
        codeField_->hasFocus() && !codeField_->text().isEmpty()) {
        ui::runGuarded([this] { ProcessCodeField(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TTagokmodosit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == codeField_ && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_F10 || k == Qt::Key_F11) &&
            !codeField_->text().isEmpty()) {
            ui::runGuarded([this] { ProcessCodeField(); });
            // Consumed here, the key reaches neither the field nor keyPressEvent, so the lookup
            // runs once.
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut) {
        if (watched == codeEdit_)
            ui::runGuarded([this] { CodeFieldLeft(); });
        else if (watched == nameEdit_)
            ui::runGuarded([this] { NameFieldLeft(); });
        // Comes after the handlers above, so the colour is judged on the text as they left it. The
        // event itself is passed on, as the field still needs it.
        if (auto* w = qobject_cast<QWidget*>(watched)) ui::RecolourRequiredEdit(w);
    }
    // Waits for the release because by then the box has dealt with the press and holds the new
    // choice. Other keys, such as letters typed to search, choose nobody.
    if (watched == memberBox_ && event->type() == QEvent::KeyRelease) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Return || k == Qt::Key_Enter)
            ui::runGuarded([this] { MemberChosen(); });
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kelvora
