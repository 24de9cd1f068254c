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
constexpr int kFieldCount = int(sizeof(kFieldColumns) / sizeof(kFieldColumns[0]));
// Shown only: the registration, the key, the operator who recorded him, the card balance.
constexpr int kReadOnlyFields[] = {23, 24, 25, 26};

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

bool isReadOnlyField(int number) {
    for (int n : kReadOnlyFields)
        if (n == number) return true;
    return false;
}

}  // namespace

TTagokmodosit::TTagokmodosit(db::DataModule& dm, const ui::WindowRegistry& windows, CodeFieldRegistry& registry,
                             const QString& programFolder, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows),
      folder_(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder),
      ui_(std::make_unique<Ui::Tagokmodosit>()), lookup_(std::make_unique<MemberLookup>(dm.connection())) {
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
    FollowFoundMember(*lookup_, dm);
    db::Dataset* tagok = &dm.dataset(QStringLiteral("Tagok"));
    memberBox_->bindSearch(tagok, QStringLiteral("AZON"), QStringLiteral("NEV"));
    for (int i = 0; i < kFieldCount; ++i) {
        QLineEdit* field = DBEdit(i + 1);
        if (auto* e = qobject_cast<ui::DBEdit*>(field)) {
            e->bind(tagok, QString::fromLatin1(kFieldColumns[i]));
            e->setDisplayOnly(isReadOnlyField(i + 1));
        } else if (auto* d = qobject_cast<ui::TDBDateEdit*>(field))
            d->bind(tagok, QString::fromLatin1(kFieldColumns[i]));
    }
    designed<ui::DBEdit>(this, "DBEdit23")->setDateTimeFormat(QStringLiteral("yyyy.MM.dd. HH:mm"));
    for (int i = 0; i < kCheckCount; ++i) MyDBCheckBox(i + 1)->bind(tagok, QString::fromLatin1(kCheckColumns[i]));
    hasCreditBox_->hide();
    guestBox_->hide();
    extraCodeActiveBox_->bind(&dm.dataset(QStringLiteral("Tagokeanok")), QStringLiteral("AKTIV"));
    messageEdit_->setToolTip(QStringLiteral("A tag belépésekor megjelenő üzenet, ha a pipa aktív!"));
    activeMembersGroup_->setItems({QStringLiteral("Csak aktív"), QStringLiteral("Csak inaktív")});
    activeMembersGroup_->setItemIndex(0);
    activeExtraCodesGroup_->setItems({QStringLiteral("Aktív"), QStringLiteral("Inaktív")});
    activeExtraCodesGroup_->setItemIndex(0);
    groupGrid_->setDataset(&dm.dataset(QStringLiteral("Tagokcsoptagsag")));
    groupGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    extraCodeGrid_->setDataset(&dm.dataset(QStringLiteral("Tagokeanok")));
    extraCodeGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    extraCodeGrid_->datasetModel()->setColumns(
        {QStringLiteral("EAN"), QStringLiteral("NEV"), QStringLiteral("MEGJEGY")},
        {QStringLiteral("VONALKÓD"), QStringLiteral("NÉV"), QStringLiteral("MEGJEGYZÉS")});
    // Credit is taken and settled elsewhere; the limit's default stays here.
    takeCreditButton_->hide();
    settleCreditButton_->hide();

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
    ui::on(exitButton_, &QPushButton::clicked, this, [this] { onExitClicked(); });
    ui::on(memberBox_, qOverload<int>(&QComboBox::activated), this, [this] { MemberChosen(); });
    for (ui::DBLookupComboBox* c : {peDayBox_, secondPeDayBox_})
        ui::on(c, qOverload<int>(&QComboBox::activated), this, [this] { PeDayChosen(); });
    ui::on(activeMembersGroup_, &ui::TRadioGroup::itemIndexChanged, this,
           [this](int index) { ReloadMembers(index == 1); });
    ui::on(activeExtraCodesGroup_, &ui::TRadioGroup::itemIndexChanged, this,
           [this](int index) { ReloadExtraCodes(index == 1); });
    ui::on(studentBox_, &QCheckBox::clicked, this, [this] {
        dm_.commitRetaining();
        StudentToggled();
    });
    ui::on(extraCodeActiveBox_, &QCheckBox::clicked, this, [this] { ExtraCodeActiveClicked(); });
    // The posting tick boxes stored their row: it is committed now.
    for (int i = 0; i < kCheckCount; ++i)
        if (i + 1 != 3) ui::on(MyDBCheckBox(i + 1), &QCheckBox::clicked, this, [this] { dm_.commitRetaining(); });
    // The fields follow the member however Tagok moves.
    ui::on(tagok, &db::Dataset::currentChanged, this, [this] { ApplyEditability(); });
    codeField_->installEventFilter(this);
    nameEdit_->installEventFilter(this);
    codeEdit_->installEventFilter(this);
    memberBox_->installEventFilter(this);

    registry.add(codeField_, this, [this](QLineEdit&) { ProcessCodeField(); });
    // A card read into "Vonalkód :" becomes the member's new code.
    registry.add(codeEdit_, this, [](QLineEdit& field) {
        if (auto* e = qobject_cast<ui::DBEdit*>(&field)) e->link()->write(field.text());
    });
    CentreOnScreen(this);
}

TTagokmodosit::~TTagokmodosit() = default;

QLineEdit* TTagokmodosit::DBEdit(int number) const {
    return findChild<QLineEdit*>(QStringLiteral("DBEdit%1").arg(number));
}

ui::TMyDBCheckBox* TTagokmodosit::MyDBCheckBox(int number) const {
    return findChild<ui::TMyDBCheckBox*>(QStringLiteral("MyDBCheckBox%1").arg(number));
}

QPushButton* TTagokmodosit::button(const QString& name) const { return findChild<QPushButton*>(name); }

db::Dataset& TTagokmodosit::ds(const char* name) { return dm_.dataset(QString::fromLatin1(name)); }

int TTagokmodosit::currentMember() { return CurrentKey(dm_, QStringLiteral("Tagok")).toInt(); }

void TTagokmodosit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TTagokmodosit::FormShow() {
    db::Dataset& memberships = ds("Tagokcsoptagsag");
    // The memberships show their group's name.
    if (!memberships.isLookupField(QStringLiteral("CSOPORT"))) {
        memberships.close();
        memberships.addLookupField(QStringLiteral("CSOPORT"), QStringLiteral("TAGOKCSOPAZON"), &ds("Tagokcsop"),
                                   QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    }
    for (const char* name : {"Tagok", "Tagokcsop", "Tagokcsoptagsag", "Elado", "Napok"})
        if (!ds(name).isOpen()) ds(name).open();
    groupGrid_->datasetModel()->setColumns({QStringLiteral("CSOPORT")}, {QStringLiteral("CSOPORT")});
    photoLabel_->clear();
    {
        // No picture staged at this workstation: a photo is taken or loaded anew.
        db::ActionGuard guard(dm_.connection());
        photoStaging().clear();
        guard.commit();
    }
    keptMember_ = CurrentKey(dm_, QStringLiteral("Tagok"));
    // The day-ticket types, for the balance dialog, while the editor is open.
    db::Dataset& types = ds("Berletek");
    const QString dayTickets = PassTypeListSql(true);
    if (types.sql() != dayTickets) keptPassTypes_ = types.sql();
    types.close();
    types.setSql(dayTickets);
    types.open();
    memberBox_->reload();
    showCurrentMember();
    for (ui::DBLookupComboBox* c : {peDayBox_, secondPeDayBox_})
        c->bind(&ds("Tagok"),
                c == peDayBox_ ? QStringLiteral("SULITESINAPOKAZON") : QStringLiteral("SULITESINAPOKAZON2"),
                &ds("Napok"), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    ApplyEditability();
    if (activeExtraCodesGroup_->itemIndex() != 0)
        activeExtraCodesGroup_->setItemIndex(0);
    else
        ReloadExtraCodes(false);
    ui::CheckRequiredEdits(this, true);
    codeField_->clear();
    if (codeField_->isEnabled()) codeField_->setFocus(Qt::OtherFocusReason);
}

void TTagokmodosit::showCurrentMember() { ShowCurrentMember(dm_, memberBox_); }

void TTagokmodosit::ApplyEditability() {
    const bool editable = currentMember() > 2;
    for (int i = 1; i <= kFieldCount; ++i) {
        QLineEdit* field = DBEdit(i);
        if (isReadOnlyField(i)) continue;
        field->setEnabled(editable);
        ui::setFieldColour(field, editable ? QColor(Qt::white) : ui::kSilver);
    }
    for (int i = 1; i <= kCheckCount; ++i) MyDBCheckBox(i)->setEnabled(editable);
    for (QWidget* w : {static_cast<QWidget*>(groupBox_), static_cast<QWidget*>(balanceBox_),
                       static_cast<QWidget*>(creditBox_), static_cast<QWidget*>(extraCodeBox_),
                       static_cast<QWidget*>(peDayBox_), static_cast<QWidget*>(secondPeDayBox_),
                       static_cast<QWidget*>(cameraButton_), static_cast<QWidget*>(deletePhotoButton_)})
        w->setEnabled(editable);
    if (editable) StudentToggled();
}

void TTagokmodosit::StudentToggled() {
    const bool student = ds("Tagok").isOpen() && ds("Tagok").currentIndex() >= 0 &&
                         ds("Tagok").field(QStringLiteral("DIAK")).toString() == QLatin1String("T");
    // Off rather than read-only: the fields set their own read-only state from the row.
    for (QLineEdit* field : {DBEdit(12), DBEdit(13)}) {
        field->setEnabled(student);
        ui::setFieldColour(field, student ? QColor(Qt::white) : ui::kSilver);
    }
}

void TTagokmodosit::storeMemberEdits() {
    db::Dataset& tagok = ds("Tagok");
    if (!tagok.isOpen() || tagok.state() == db::Dataset::State::Browse) return;
    db::ActionGuard guard(dm_.connection());
    tagok.post();
    guard.commit();
}

void TTagokmodosit::deleteRow(const QString& procedure, const QVariant& key) {
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& p = dm_.proc(procedure);
    p.clearParams();
    p.setParam(QStringLiteral("MELYIK"), key);
    p.execute();
    guard.commit();
}

void TTagokmodosit::reopenMembersOn(const QVariant& member) {
    db::Dataset& tagok = ds("Tagok");
    tagok.close();
    tagok.open();
    if (member.isValid() && !member.isNull()) tagok.locate(QStringLiteral("AZON"), member);
    memberBox_->reload();
    showCurrentMember();
}

void TTagokmodosit::MemberChosen() {
    // Edits of the member shown are stored before another one is shown.
    storeMemberEdits();
    if (TakeChosenMember(dm_, memberBox_)) ApplyEditability();
}

void TTagokmodosit::PeDayChosen() { storeMemberEdits(); }

void TTagokmodosit::ProcessCodeField() {
    if (!codeField_->hasFocus()) return;
    const QString code = NormaliseScannedCode(codeField_->text());
    ui::BusyCursor busy;
    storeMemberEdits();
    // The lookup says so itself when no member has the code.
    lookup_->FindMemberByCode(code);
    codeField_->clear();
    showCurrentMember();
    ApplyEditability();
}

void TTagokmodosit::CodeFieldLeft() {
    db::Dataset& tagok = ds("Tagok");
    if (!tagok.isOpen() || tagok.currentIndex() < 0) return;
    const QString typed = codeEdit_->text();
    const QString code = NormaliseScannedCode(typed);
    if (code != typed) {
        codeEdit_->setText(code);
        codeEdit_->link()->write(code.isEmpty() ? QVariant() : QVariant(code));
    }
    if (tagok.state() == db::Dataset::State::Browse) return;
    storeMemberEdits();
    if (code.isEmpty()) return;
    if (MembersWithCode(dm_.connection(), code) > 1) ui::Messages::warning(kDuplicateMemberCode);
}

void TTagokmodosit::NameFieldLeft() {
    db::Dataset& tagok = ds("Tagok");
    if (!tagok.isOpen() || tagok.state() == db::Dataset::State::Browse) return;
    storeMemberEdits();
    const QString name = tagok.field(QStringLiteral("NEV")).toString();
    if (MembersNamed(dm_.connection(), name) > 1)
        ui::Messages::warning(kDuplicateMemberName + name + QStringLiteral("2!"));
}

void TTagokmodosit::ReloadMembers(bool inactive) {
    storeMemberEdits();
    db::Dataset& tagok = ds("Tagok");
    tagok.close();
    tagok.setSql(MemberListSql(inactive));
    tagok.open();
    memberBox_->reload();
    showCurrentMember();
    ApplyEditability();
}

void TTagokmodosit::ReloadExtraCodes(bool inactive) {
    db::Dataset& codes = ds("Tagokeanok");
    codes.close();
    codes.setSql(ExtraCodeListSql(inactive));
    codes.open();
}

void TTagokmodosit::SearchJumped(int, const QVariant&, const QDateTime&) {
    showCurrentMember();
    ApplyEditability();
}

void TTagokmodosit::onExitClicked() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    ui::BusyCursor busy;
    // What cannot be stored is shown, and the window stays open with the edits.
    if (!ui::runGuarded([this] { storeMemberEdits(); })) return;
    const bool restored = ui::runGuarded([this] {
        // Check-in and the sales see active members only.
        if (activeMembersGroup_->itemIndex() != 0) {
            const QSignalBlocker block(activeMembersGroup_);
            activeMembersGroup_->setItemIndex(0);
        }
        ReloadMembers(false);
        if (keptMember_.isValid() && !keptMember_.isNull()) ds("Tagok").locate(QStringLiteral("AZON"), keptMember_);
        showCurrentMember();
        db::Dataset& passes = ds("BTorzsQuery1");
        if (passes.isOpen()) passes.reopenKeepPosition();
        if (dialogs_.passListReloaded) dialogs_.passListReloaded();
        db::Dataset& types = ds("Berletek");
        types.close();
        types.setSql(keptPassTypes_.isEmpty() ? PassTypeListSql(false) : keptPassTypes_);
        types.open();
    });
    if (!restored) return;
    QDialog::accept();
}

// Esc always leaves: an edit not stored yet is dropped, never kept half.
void TTagokmodosit::reject() {
    ui::runGuarded([this] {
        db::Dataset& tagok = ds("Tagok");
        if (tagok.isOpen() && tagok.state() != db::Dataset::State::Browse) tagok.cancel();
    });
    onExitClicked();
    if (isVisible()) QDialog::reject();
}

void TTagokmodosit::onNewMemberClicked() {
    storeMemberEdits();
    dialogs_.newMember->startNewMember();
    memberBox_->reload();
    showCurrentMember();
    ApplyEditability();
}

void TTagokmodosit::onDeleteMemberClicked() {
    const int member = currentMember();
    if (member <= 0) return;
    if (!ui::Messages::confirmDelete()) return;
    if (ds("Tagok").state() != db::Dataset::State::Browse) ds("Tagok").cancel();
    deleteRow(QStringLiteral("Proc_Tagok_Torles"), member);
    reopenMembersOn({});
    ApplyEditability();
}

void TTagokmodosit::onSearchClicked() {
    storeMemberEdits();
    dialogs_.search->runSearch(SearchMembers, *this);
    showCurrentMember();
    ApplyEditability();
}

void TTagokmodosit::onAddToGroupClicked() {
    storeMemberEdits();
    dialogs_.groups->addMemberToGroup();
    ds("Tagokcsoptagsag").close();
    ds("Tagokcsoptagsag").open();
}

void TTagokmodosit::onRemoveFromGroupClicked() {
    db::Dataset& memberships = ds("Tagokcsoptagsag");
    const QVariant membership = CurrentKey(dm_, QStringLiteral("Tagokcsoptagsag"));
    if (!membership.isValid() || membership.isNull()) return;
    if (!ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    deleteRow(QStringLiteral("Proc_Tagokcsoptagsag_Torles"), membership);
    memberships.close();
    memberships.open();
}

void TTagokmodosit::onTopUpClicked() {
    storeMemberEdits();
    dialogs_.balance->SetDirection(QStringLiteral("+"));
    dialogs_.balance->showCardBalance();
    reopenMembersOn(CurrentKey(dm_, QStringLiteral("Tagok")));
}

void TTagokmodosit::onPayOutClicked() {
    storeMemberEdits();
    dialogs_.balance->SetDirection(QStringLiteral("-"));
    dialogs_.balance->showCardBalance();
    reopenMembersOn(CurrentKey(dm_, QStringLiteral("Tagok")));
}

void TTagokmodosit::onRefreshBalanceClicked() {
    storeMemberEdits();
    reopenMembersOn(CurrentKey(dm_, QStringLiteral("Tagok")));
}

void TTagokmodosit::onTakeCreditClicked() {
    storeMemberEdits();
    dialogs_.credit->showCreditPurchase();
}

void TTagokmodosit::onSettleCreditClicked() {
    storeMemberEdits();
    dialogs_.credit->showOpenCredit();
}

void TTagokmodosit::onDefaultLimitClicked() {
    db::Dataset& tagok = ds("Tagok");
    if (currentMember() <= 2) return;
    if (!ds("Elado").isOpen()) ds("Elado").open();
    const QVariant limit = SellerCreditLimit(dm_.connection(), CurrentKey(dm_, QStringLiteral("Elado")));
    db::ActionGuard guard(dm_.connection());
    tagok.edit();
    tagok.setField(QStringLiteral("HITELKERET"), limit);
    tagok.post();
    guard.commit();
}

void TTagokmodosit::onAddExtraCodeClicked() {
    if (!dialogs_.extraCode || currentMember() <= 0) return;
    storeMemberEdits();
    dialogs_.extraCode->SetMode(1);
    dialogs_.extraCode->showExtraCode();
}

void TTagokmodosit::onChangeExtraCodeClicked() {
    if (!dialogs_.extraCode || CurrentKey(dm_, QStringLiteral("Tagokeanok")).isNull()) return;
    dialogs_.extraCode->SetMode(2);
    dialogs_.extraCode->showExtraCode();
}

void TTagokmodosit::onDeleteExtraCodeClicked() {
    const QVariant code = CurrentKey(dm_, QStringLiteral("Tagokeanok"));
    if (!code.isValid() || code.isNull()) return;
    if (!ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    deleteRow(QStringLiteral("P_Tagokeanok_Torles"), code);
    ds("Tagokeanok").close();
    ds("Tagokeanok").open();
}

void TTagokmodosit::ExtraCodeActiveClicked() {
    // The tick was posted as it was clicked: stored now, and the code leaves this list.
    dm_.commitRetaining();
    ReloadExtraCodes(activeExtraCodesGroup_->itemIndex() == 1);
}

bool TTagokmodosit::showsPhoto() const { return !photoLabel_->pixmap().isNull(); }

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

PhotoStaging TTagokmodosit::photoStaging() {
    return PhotoStaging(dm_.connection(),
                        DeskKeys{ProgramWorkstation(dm_, windows_).toInt(), ProgramOperator(dm_, windows_).toInt(), 0});
}

void TTagokmodosit::storeStagedPhoto() { photoStaging().moveToMember(currentMember()); }

void TTagokmodosit::onCameraClicked() {
    if (currentMember() <= 2) return;
    storeMemberEdits();
    if (!dialogs_.photo->takeMemberPhoto()) return;
    ui::BusyCursor busy;
    const QVariant member = CurrentKey(dm_, QStringLiteral("Tagok"));
    {
        db::ActionGuard guard(dm_.connection());
        storeStagedPhoto();
        guard.commit();
    }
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
    const QVariant member = CurrentKey(dm_, QStringLiteral("Tagok"));
    {
        db::ActionGuard guard(dm_.connection());
        photoStaging().stage(picture);
        storeStagedPhoto();
        guard.commit();
    }
    reopenMembersOn(member);
    onShowPhotoClicked();
    rememberPhotoFolder(name);
}

void TTagokmodosit::rememberPhotoFolder(const QString& fileName) {
    const QString folder = QDir::toNativeSeparators(QFileInfo(fileName).absolutePath()) + QDir::separator();
    // Read where it is used (PhotoStaging::photoFolder), never from the workstation's list row.
    photoStaging().rememberPhotoFolder(folder);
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
    showPhotoBytes({});
}

void TTagokmodosit::onPrintCardClicked() {
    storeMemberEdits();
    ui::BusyCursor busy;
    const QImage turned = PrintCurrentMemberCard(dm_, windows_, folder_, cardOutput_);
    if (!turned.isNull()) photoLabel_->setPixmap(QPixmap::fromImage(turned));
}

void TTagokmodosit::PrintMemberCard(int memberId) {
    db::Dataset& tagok = ds("Tagok");
    if (!tagok.isOpen()) tagok.open();
    if (CurrentKey(dm_, QStringLiteral("Tagok")).toInt() != memberId && !tagok.locate(QStringLiteral("AZON"), memberId))
        return;
    onPrintCardClicked();
}

void TTagokmodosit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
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
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut) {
        if (watched == codeEdit_)
            ui::runGuarded([this] { CodeFieldLeft(); });
        else if (watched == nameEdit_)
            ui::runGuarded([this] { NameFieldLeft(); });
        if (auto* w = qobject_cast<QWidget*>(watched)) ui::RecolourRequiredEdit(w);
    }
    if (watched == memberBox_ && event->type() == QEvent::KeyRelease) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Return || k == Qt::Key_Enter)
            ui::runGuarded([this] { MemberChosen(); });
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kelvora
