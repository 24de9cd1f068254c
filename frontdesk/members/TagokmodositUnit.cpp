/*
 * Runs the window in which the desk edits a member. Its fields, tick boxes and lists are bound to
 * datasets of the data module, above all to the current row of Tagok, so an edit lives in that row
 * until storeMemberEdits posts and commits it. Handlers that move or reopen Tagok therefore store
 * pending edits first and afterwards bring the member list and the enabled state back in step with
 * the row. FormShow also borrows the Berletek dataset for day tickets and notes the current
 * member; BitBtn1Click, through which closing passes too, gives both back.
 */
#include "frontdesk/members/TagokmodositUnit.h"

#include "ui_TagokmodositUnit.h"

#include "core/CodeFieldRegistry.h"
#include "core/CodeRouting.h"
#include "core/DialogParts.h"
#include "core/MemberLookup.h"
#include "core/PictureFiles.h"
#include "core/ProgramRows.h"
#include "core/ReportRows.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Query.h"
#include "frontdesk/members/ExtraCodes.h"
#include "frontdesk/members/MemberChoice.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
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
// The position in the list plus one is the number in the widget's name: index 0 (NEV) is DBEdit1,
// index 8 (EAN) is DBEdit9, index 26 (HITELKERET) is DBEdit27. A column inserted in the middle
// would shift the later ones, and with them the read-only numbers and the fixed uses of DBEdit1,
// 9, 12, 13 and 15.
constexpr int kFieldCount = int(sizeof(kFieldColumns) / sizeof(kFieldColumns[0]));
// Shown only: the registration, the key, the operator who recorded him, the card balance.
constexpr int kReadOnlyFields[] = {23, 24, 25, 26};

// Numbered like the fields: index 2 (DIAK) is MyDBCheckBox3, which has a handler of its own, and
// the last two, HITEL and VENDEG, are the hidden MyDBCheckBox14 and 15. MyDBCheckBox16 is not in
// this list because it edits a row of Tagokeanok.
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

// Builds the member list for one state of Aktiv. Keys 1 and 2 are left out, which matches the ">
// 2" test the editing methods make. The join drops a member whose alkazon has no row in Alk.
QString membersSql(bool inactive) {
    return QStringLiteral(
               "select * from TAGOK T, Alk A where T.azon+0>2 and T.alkazon=A.azon and T.Aktiv='%1' "
               "order by T.nev")
        .arg(inactive ? QLatin1Char('F') : QLatin1Char('T'));
}

bool isReadOnlyField(int number) {
    for (int n : kReadOnlyFields)
        if (n == number) return true;
    return false;
}

}  // namespace

// Binds the widgets and wires the signals; the datasets are opened later, in FormShow. The radio
// groups get their starting index before their signals are connected, so building the window
// reloads nothing.
TTagokmodosit::TTagokmodosit(db::DataModule& dm, const ui::WindowRegistry& windows, CodeFieldRegistry& registry,
                             const QString& programFolder, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows),
      folder_(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder),
      ui_(std::make_unique<Ui::Tagokmodosit>()), lookup_(std::make_unique<MemberLookup>(dm.connection())) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Tagokmodosit"));
    FollowFoundMember(*lookup_, dm);
    db::Dataset* tagok = &dm.dataset(QStringLiteral("Tagok"));
    ui_->DBLookupComboBox1->bindSearch(tagok, QStringLiteral("AZON"), QStringLiteral("NEV"));
    for (int i = 0; i < kFieldCount; ++i) {
        QLineEdit* field = DBEdit(i + 1);
        // A field is either a plain data edit or a date edit, and both come back from DBEdit as
        // QLineEdit. The cast finds out which bind to call.
        if (auto* e = qobject_cast<ui::DBEdit*>(field))
            e->bind(tagok, QString::fromLatin1(kFieldColumns[i]));
        else if (auto* d = qobject_cast<ui::TDBDateEdit*>(field))
            d->bind(tagok, QString::fromLatin1(kFieldColumns[i]));
    }
    for (int i = 0; i < kCheckCount; ++i) MyDBCheckBox(i + 1)->bind(tagok, QString::fromLatin1(kCheckColumns[i]));
    ui_->MyDBCheckBox14->hide();
    ui_->MyDBCheckBox15->hide();
    // This tick belongs to the current extra code, not to the member, so it is bound to the other
    // dataset.
    ui_->MyDBCheckBox16->bind(&dm.dataset(QStringLiteral("Tagokeanok")), QStringLiteral("AKTIV"));
    ui_->DBEdit15->setToolTip(QStringLiteral("A tag belépésekor megjelenő üzenet, ha a pipa aktív!"));
    ui_->RadioGroup1->setItems({QStringLiteral("Csak aktív"), QStringLiteral("Csak inaktív")});
    ui_->RadioGroup1->setItemIndex(0);
    ui_->RadioGroup2->setItems({QStringLiteral("Aktív"), QStringLiteral("Inaktív")});
    ui_->RadioGroup2->setItemIndex(0);
    ui_->AutosizeDBGrid1->setDataset(&dm.dataset(QStringLiteral("Tagokcsoptagsag")));
    ui_->AutosizeDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui_->AutosizeDBGrid2->setDataset(&dm.dataset(QStringLiteral("Tagokeanok")));
    ui_->AutosizeDBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui_->AutosizeDBGrid2->datasetModel()->setColumns(
        {QStringLiteral("EAN"), QStringLiteral("NEV"), QStringLiteral("MEGJEGY")},
        {QStringLiteral("VONALKÓD"), QStringLiteral("NÉV"), QStringLiteral("MEGJEGYZÉS")});
    // Credit is taken and settled elsewhere; the limit's default stays here.
    ui_->BitBtn13->hide();
    ui_->BitBtn17->hide();

    // BitBtn1 is missing from this table because its handler guards its own steps: it has to know
    // whether each one succeeded before the window may close.
    const std::pair<QPushButton*, void (TTagokmodosit::*)()> handlers[] = {
        {ui_->BitBtn2, &TTagokmodosit::BitBtn2Click},   {ui_->BitBtn3, &TTagokmodosit::BitBtn3Click},
        {ui_->BitBtn4, &TTagokmodosit::BitBtn4Click},   {ui_->BitBtn5, &TTagokmodosit::BitBtn5Click},
        {ui_->BitBtn8, &TTagokmodosit::BitBtn8Click},   {ui_->BitBtn9, &TTagokmodosit::BitBtn9Click},
        {ui_->BitBtn10, &TTagokmodosit::BitBtn10Click}, {ui_->BitBtn11, &TTagokmodosit::BitBtn11Click},
        {ui_->BitBtn13, &TTagokmodosit::BitBtn13Click}, {ui_->BitBtn14, &TTagokmodosit::BitBtn14Click},
        {ui_->BitBtn17, &TTagokmodosit::BitBtn17Click}, {ui_->BitBtn18, &TTagokmodosit::BitBtn18Click},
        {ui_->BitBtn19, &TTagokmodosit::BitBtn19Click}, {ui_->BitBtn20, &TTagokmodosit::BitBtn20Click},
        {ui_->BitBtn6, &TTagokmodosit::BitBtn6Click},   {ui_->BitBtn7, &TTagokmodosit::BitBtn7Click},
        {ui_->BitBtn12, &TTagokmodosit::BitBtn12Click}, {ui_->BitBtn15, &TTagokmodosit::BitBtn15Click},
        {ui_->BitBtn16, &TTagokmodosit::BitBtn16Click}};
    // Every button is off while its action runs (its dialog is shown).
    for (const auto& [b, handler] : handlers)
        connect(b, &QPushButton::clicked, this, [this, b = b, handler = handler] {
            ui::ButtonDisabler disabled(b);
            ui::runGuarded([this, handler] { (this->*handler)(); });
        });
    connect(ui_->BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // The activated signal comes from a choice by the user, not from code that changes the index,
    // so reloading the list or showing the current member does not end up in MemberChosen.
    connect(ui_->DBLookupComboBox1, qOverload<int>(&QComboBox::activated), this,
            ui::guarded([this] { MemberChosen(); }));
    for (ui::DBLookupComboBox* c : {ui_->DBLookupComboBox2, ui_->DBLookupComboBox3})
        connect(c, qOverload<int>(&QComboBox::activated), this, ui::guarded([this] { PeDayChosen(); }));
    connect(ui_->RadioGroup1, &ui::TRadioGroup::itemIndexChanged, this,
            [this](int index) { ui::runGuarded([this, index] { ReloadMembers(index == 1); }); });
    connect(ui_->RadioGroup2, &ui::TRadioGroup::itemIndexChanged, this,
            [this](int index) { ui::runGuarded([this, index] { ReloadExtraCodes(index == 1); }); });
    // The DIAK tick commits like the others but must also switch the student fields, so the loop
    // below leaves number 3 out.
    connect(ui_->MyDBCheckBox3, &QCheckBox::clicked, this, [this] {
        ui::runGuarded([this] {
            dm_.commitRetaining();
            StudentToggled();
        });
    });
    connect(ui_->MyDBCheckBox16, &QCheckBox::clicked, this, ui::guarded([this] { ExtraCodeActiveClicked(); }));
    // The posting tick boxes stored their row: it is committed now.
    for (int i = 0; i < kCheckCount; ++i)
        if (i + 1 != 3)
            connect(MyDBCheckBox(i + 1), &QCheckBox::clicked, this, ui::guarded([this] { dm_.commitRetaining(); }));
    // The fields follow the member however Tagok moves.
    connect(tagok, &db::Dataset::currentChanged, this, ui::guarded([this] { ApplyEditability(); }));
    // eventFilter needs these four: Edit1 for the keys that end a code, DBEdit1 and DBEdit9 for
    // losing the focus, the member list for keyboard choices.
    ui_->Edit1->installEventFilter(this);
    ui_->DBEdit1->installEventFilter(this);
    ui_->DBEdit9->installEventFilter(this);
    ui_->DBLookupComboBox1->installEventFilter(this);

    registry.add(ui_->Edit1, this, [this](QLineEdit&) { ProcessCodeField(); });
    // A card read into "Vonalkód :" becomes the member's new code.
    registry.add(ui_->DBEdit9, this, [](QLineEdit& field) {
        if (auto* e = qobject_cast<ui::DBEdit*>(&field)) e->link()->write(field.text());
    });
    CentreOnScreen(this);
}

// Defaulted here, where the types held by unique_ptr are complete, as deleting them requires.
TTagokmodosit::~TTagokmodosit() = default;

ui::DBLookupComboBox* TTagokmodosit::DBLookupComboBox1() const { return ui_->DBLookupComboBox1; }
ui::DBLookupComboBox* TTagokmodosit::DBLookupComboBox2() const { return ui_->DBLookupComboBox2; }
ui::DBLookupComboBox* TTagokmodosit::DBLookupComboBox3() const { return ui_->DBLookupComboBox3; }
QLineEdit* TTagokmodosit::Edit1() const { return ui_->Edit1; }
ui::TRadioGroup* TTagokmodosit::RadioGroup1() const { return ui_->RadioGroup1; }
ui::TRadioGroup* TTagokmodosit::RadioGroup2() const { return ui_->RadioGroup2; }
ui::TAutosizeDBGrid* TTagokmodosit::AutosizeDBGrid1() const { return ui_->AutosizeDBGrid1; }
ui::TAutosizeDBGrid* TTagokmodosit::AutosizeDBGrid2() const { return ui_->AutosizeDBGrid2; }
QLabel* TTagokmodosit::Image1() const { return ui_->Image1; }

// Finds the edit by its object name, counting from 1, and gives null when there is none.
// ApplyEditability uses the result unchecked, so the form must hold DBEdit1 to DBEdit27.
QLineEdit* TTagokmodosit::DBEdit(int number) const {
    return findChild<QLineEdit*>(QStringLiteral("DBEdit%1").arg(number));
}

// Works like DBEdit. The constructor and ApplyEditability use the result unchecked, so
// MyDBCheckBox1 to 15 must exist in the form.
ui::TMyDBCheckBox* TTagokmodosit::MyDBCheckBox(int number) const {
    return findChild<ui::TMyDBCheckBox*>(QStringLiteral("MyDBCheckBox%1").arg(number));
}

QPushButton* TTagokmodosit::button(const QString& name) const { return findChild<QPushButton*>(name); }

db::Dataset& TTagokmodosit::ds(const char* name) { return dm_.dataset(QString::fromLatin1(name)); }

// A null key converts to 0, which the callers' tests against 0 or 2 turn away.
int TTagokmodosit::currentMember() { return CurrentKey(dm_, QStringLiteral("Tagok")).toInt(); }

// FormShow runs at each showing, not once per object, so its steps have to bear being repeated.
void TTagokmodosit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

// Prepares the data for a session of editing. The order matters: the datasets are opened before
// the current member is noted, the lists are filled or the enabled state is worked out.
void TTagokmodosit::FormShow() {
    db::Dataset& memberships = ds("Tagokcsoptagsag");
    // The memberships show their group's name.
    if (!memberships.isLookupField(QStringLiteral("CSOPORT"))) {
        // The lookup field is added while the dataset is closed, and the test above keeps a second
        // showing from adding it again. The loop below reopens the dataset.
        memberships.close();
        memberships.addLookupField(QStringLiteral("CSOPORT"), QStringLiteral("TAGOKCSOPAZON"), &ds("Tagokcsop"),
                                   QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    }
    // Datasets that are already open are left alone, so Tagok keeps the row it stands on.
    for (const char* name : {"Alk", "Tagok", "Tagokcsop", "Tagokcsoptagsag", "Elado", "Napok"})
        if (!ds(name).isOpen()) ds(name).open();
    ui_->AutosizeDBGrid1->datasetModel()->setColumns({QStringLiteral("CSOPORT")}, {QStringLiteral("CSOPORT")});
    ui_->Image1->clear();
    {
        // No picture staged at this workstation: a photo is taken or loaded anew.
        db::ActionGuard guard(dm_.connection());
        photoStaging().clear();
        guard.commit();
    }
    // Read only now that Tagok is open. BitBtn1Click goes back to this member, whoever was edited
    // in between.
    keptMember_ = CurrentKey(dm_, QStringLiteral("Tagok"));
    // The day-ticket types, for the balance dialog, while the editor is open.
    db::Dataset& types = ds("Berletek");
    const QString dayTickets =
        QStringLiteral("select * from BERLETEK where napijegy='T' and aktiv='T' order by megnev");
    // If the window is shown again while the day-ticket SQL is still in place, the SQL kept
    // earlier must survive. Without the test the day-ticket SQL would be kept as the one to
    // restore.
    if (types.sql() != dayTickets) keptPassTypes_ = types.sql();
    types.close();
    types.setSql(dayTickets);
    types.open();
    ui_->DBLookupComboBox1->reload();
    showCurrentMember();
    // The two lists edit different columns of the same member and both take their choices from
    // Napok, which was opened above.
    for (ui::DBLookupComboBox* c : {ui_->DBLookupComboBox2, ui_->DBLookupComboBox3})
        c->bind(
            &ds("Tagok"),
            c == ui_->DBLookupComboBox2 ? QStringLiteral("SULITESINAPOKAZON") : QStringLiteral("SULITESINAPOKAZON2"),
            &ds("Napok"), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    ApplyEditability();
    // Setting a different index emits the change signal, whose handler reloads the codes. With the
    // index already at 0 no change is signalled, so the reload is called directly. Either way the
    // list starts with the active codes.
    if (ui_->RadioGroup2->itemIndex() != 0)
        ui_->RadioGroup2->setItemIndex(0);
    else
        ReloadExtraCodes(false);
    ui::CheckRequiredEdits(this, true);
    ui_->Edit1->clear();
    // The focus matters beyond convenience: ProcessCodeField ignores a code while Edit1 does not
    // have it.
    if (ui_->Edit1->isEnabled()) ui_->Edit1->setFocus(Qt::OtherFocusReason);
}

void TTagokmodosit::showCurrentMember() { ShowCurrentMember(dm_, ui_->DBLookupComboBox1); }

// Switches the window between editable and locked by the current key. Key 2 or lower, or no member
// at all (0), locks it; key 3 is the first that can be edited.
void TTagokmodosit::ApplyEditability() {
    const bool editable = currentMember() > 2;
    for (int i = 1; i <= kFieldCount; ++i) {
        QLineEdit* field = DBEdit(i);
        // The read-only fields keep the state the form gave them, whoever the member is.
        if (isReadOnlyField(i)) continue;
        field->setEnabled(editable);
        ui::setFieldColour(field, editable ? QColor(Qt::white) : ui::kSilver);
    }
    for (int i = 1; i <= kCheckCount; ++i) MyDBCheckBox(i)->setEnabled(editable);
    for (QWidget* w : {static_cast<QWidget*>(ui_->GroupBox1), static_cast<QWidget*>(ui_->GroupBox2),
                       static_cast<QWidget*>(ui_->GroupBox3), static_cast<QWidget*>(ui_->GroupBox4),
                       static_cast<QWidget*>(ui_->DBLookupComboBox2), static_cast<QWidget*>(ui_->DBLookupComboBox3),
                       static_cast<QWidget*>(ui_->BitBtn6), static_cast<QWidget*>(ui_->BitBtn7)})
        w->setEnabled(editable);
    // Must come last: the loop above has just enabled fields 12 and 13 along with the rest, and
    // for a member who is no student they have to go off again.
    if (editable) StudentToggled();
}

// Decides from the stored DIAK value of the row, not from the tick box, so the tick has to be in
// the row before this is called. With Tagok closed or without a current row the answer is "no
// student", and the field is never read.
void TTagokmodosit::StudentToggled() {
    const bool student = ds("Tagok").isOpen() && ds("Tagok").currentIndex() >= 0 &&
                         ds("Tagok").field(QStringLiteral("DIAK")).toString() == QLatin1String("T");
    // Off rather than read-only: the fields set their own read-only state from the row.
    for (QLineEdit* field : {DBEdit(12), DBEdit(13)}) {
        field->setEnabled(student);
        ui::setFieldColour(field, student ? QColor(Qt::white) : ui::kSilver);
    }
}

// Posts and commits the pending edits of the current member. In Browse state there is nothing to
// store and it returns at once, so handlers can call it without asking first. An exception from
// post skips the commit and goes on to the caller, whose later steps then do not run.
void TTagokmodosit::storeMemberEdits() {
    db::Dataset& tagok = ds("Tagok");
    if (!tagok.isOpen() || tagok.state() == db::Dataset::State::Browse) return;
    db::ActionGuard guard(dm_.connection());
    tagok.post();
    guard.commit();
}

// Runs a delete procedure that takes the key of the row as MELYIK, in a transaction step of its
// own. The open dataset still shows the deleted row afterwards, so the callers close and reopen
// it.
void TTagokmodosit::deleteRow(const QString& procedure, const QVariant& key) {
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& p = dm_.proc(procedure);
    // The procedure object is fetched from the data module by name, so values from an earlier call
    // are cleared first.
    p.clearParams();
    p.setParam(QStringLiteral("MELYIK"), key);
    p.execute();
    guard.commit();
}

// Reads the members again with the SQL in force, so the choice between active and inactive stays
// as it was. An invalid or null key skips the search and leaves the row that opening gives.
// Callers store pending edits or cancel them beforehand, because the dataset is closed here.
void TTagokmodosit::reopenMembersOn(const QVariant& member) {
    db::Dataset& tagok = ds("Tagok");
    tagok.close();
    tagok.open();
    if (member.isValid() && !member.isNull()) tagok.locate(QStringLiteral("AZON"), member);
    ui_->DBLookupComboBox1->reload();
    showCurrentMember();
}

void TTagokmodosit::MemberChosen() {
    // Edits of the member shown are stored before another one is shown.
    storeMemberEdits();
    // When storing fails, the exception leaves before this line and the window stays on the member
    // with the unsaved edits.
    if (TakeChosenMember(dm_, ui_->DBLookupComboBox1)) ApplyEditability();
}

// A chosen day is stored at once instead of waiting for the window to close.
void TTagokmodosit::PeDayChosen() { storeMemberEdits(); }

// Takes the text of Edit1 as a code and shows the member who has it. Both the registry's callback
// and the Enter, F10 and F11 keys end here.
void TTagokmodosit::ProcessCodeField() {
    if (!ui_->Edit1->hasFocus()) return;
    const QString code = NormaliseScannedCode(ui_->Edit1->text());
    ui::BusyCursor busy;
    // The lookup can move Tagok to another member, so the edits of the present one are stored
    // first.
    storeMemberEdits();
    // The lookup says so itself when no member has the code.
    lookup_->FindMemberByCode(code);
    // These steps run whether or not a member was found: the field is ready for the next code, and
    // the window matches the row Tagok now stands on.
    ui_->Edit1->clear();
    showCurrentMember();
    ApplyEditability();
}

// Runs when the focus leaves DBEdit9: brings the code to its normal form, stores it and warns if
// another member has it too. The warning undoes nothing; the code stays stored.
void TTagokmodosit::CodeFieldLeft() {
    db::Dataset& tagok = ds("Tagok");
    if (!tagok.isOpen() || tagok.currentIndex() < 0) return;
    const QString typed = ui_->DBEdit9->text();
    const QString code = NormaliseScannedCode(typed);
    if (code != typed) {
        ui_->DBEdit9->setText(code);
        // An emptied code goes into the row as null, not as an empty text.
        ui_->DBEdit9->link()->write(code.isEmpty() ? QVariant() : QVariant(code));
    }
    // Passing through the field without changing anything leaves the row in Browse state, which
    // ends the matter here without a query.
    if (tagok.state() == db::Dataset::State::Browse) return;
    storeMemberEdits();
    if (code.isEmpty()) return;
    db::Query& q = dm_.query(QStringLiteral("Query1"));
    q.close();
    q.setSql(QStringLiteral("select count(*)\nfrom Tagok\nwhere Ean=:Ean"));
    q.setParam(QStringLiteral("Ean"), code);
    q.open();
    const int holders = q.field(0).toInt();
    q.close();
    // The row was stored before the count, so the member is counted himself. A result of 1 means
    // the code is his alone; 2 means somebody else has it as well.
    if (holders > 1) ui::Messages::warning(kDuplicateMemberCode);
}

// The same check for the name, when the focus leaves DBEdit1. The name is stored before counting,
// so one match is the member himself and the warning starts at two.
void TTagokmodosit::NameFieldLeft() {
    db::Dataset& tagok = ds("Tagok");
    if (!tagok.isOpen() || tagok.state() == db::Dataset::State::Browse) return;
    storeMemberEdits();
    const QString name = tagok.field(QStringLiteral("NEV")).toString();
    db::Query& q = dm_.query(QStringLiteral("Query1"));
    q.close();
    q.setSql(QStringLiteral("select count(*)\nfrom Tagok\nwhere Nev=:Nev"));
    q.setParam(QStringLiteral("Nev"), name);
    q.open();
    const int namesakes = q.field(0).toInt();
    q.close();
    if (namesakes > 1) ui::Messages::warning(kDuplicateMemberName + name + QStringLiteral("2!"));
}

// Swaps the member list between active and inactive. The edits are stored while their row is still
// open. The position is not carried over, so a caller who wants a certain member must locate him
// afterwards, as BitBtn1Click does.
void TTagokmodosit::ReloadMembers(bool inactive) {
    storeMemberEdits();
    db::Dataset& tagok = ds("Tagok");
    tagok.close();
    tagok.setSql(membersSql(inactive));
    tagok.open();
    ui_->DBLookupComboBox1->reload();
    showCurrentMember();
    ApplyEditability();
}

// Shows one state of the extra codes: false asks for aktiv='T', true for aktiv='F'.
void TTagokmodosit::ReloadExtraCodes(bool inactive) {
    db::Dataset& codes = ds("Tagokeanok");
    codes.close();
    codes.setSql(QStringLiteral("select * from TAGOKEANOK where tagokazon=:azon and aktiv='%1'")
                     .arg(inactive ? QLatin1Char('F') : QLatin1Char('T')));
    codes.open();
}

// The arguments are not needed: the window simply follows the row on which Tagok stands.
void TTagokmodosit::SearchJumped(int, const QVariant&, const QDateTime&) {
    showCurrentMember();
    ApplyEditability();
}

// Closes the window in three stages: required fields, storing the edits, giving the shared
// datasets back. A failure in any of them returns before accept, so the window stays open.
void TTagokmodosit::BitBtn1Click() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    ui::BusyCursor busy;
    // What cannot be stored is shown, and the window stays open with the edits.
    if (!ui::runGuarded([this] { storeMemberEdits(); })) return;
    const bool restored = ui::runGuarded([this] {
        // Check-in and the sales see active members only.
        if (ui_->RadioGroup1->itemIndex() != 0) {
            // Without the blocker the changed index would reload the members through its signal,
            // and the call below would do it a second time. That call is still needed when the
            // index was 0 from the start.
            const QSignalBlocker block(ui_->RadioGroup1);
            ui_->RadioGroup1->setItemIndex(0);
        }
        ReloadMembers(false);
        // Reloading has lost the position, so the member who was current at opening is looked up
        // again.
        if (keptMember_.isValid() && !keptMember_.isNull()) ds("Tagok").locate(QStringLiteral("AZON"), keptMember_);
        showCurrentMember();
        db::Dataset& passes = ds("BTorzsQuery1");
        if (passes.isOpen()) passes.reopenKeepPosition();
        if (dialogs_.passListReloaded) dialogs_.passListReloaded();
        db::Dataset& types = ds("Berletek");
        types.close();
        // Nothing was kept if the day-ticket SQL was already in place at the first showing. The
        // ordinary active passes are then the fallback.
        types.setSql(keptPassTypes_.isEmpty()
                         ? QStringLiteral("select * from BERLETEK where napijegy='F' and aktiv='T' order by megnev")
                         : keptPassTypes_);
        types.open();
    });
    if (!restored) return;
    QDialog::accept();
}

// Escape and the window's close button reach a QDialog as reject. Sending them through
// BitBtn1Click means that they store and restore as well, and that they may leave the window open.
void TTagokmodosit::reject() { BitBtn1Click(); }

void TTagokmodosit::BitBtn2Click() {
    storeMemberEdits();
    dialogs_.newMember->startNewMember();
    ui_->DBLookupComboBox1->reload();
    showCurrentMember();
    ApplyEditability();
}

void TTagokmodosit::BitBtn3Click() {
    const int member = currentMember();
    if (member <= 0) return;
    if (!ui::Messages::confirmDelete()) return;
    // The unsaved edits belong to the member about to be deleted, so they are dropped, not stored.
    // This waits for the confirmation: answering no keeps them.
    if (ds("Tagok").state() != db::Dataset::State::Browse) ds("Tagok").cancel();
    deleteRow(QStringLiteral("Proc_Tagok_Torles"), member);
    // An empty key is passed because the deleted member can no longer be located.
    reopenMembersOn({});
    ApplyEditability();
}

void TTagokmodosit::BitBtn4Click() {
    if (!dialogs_.search) return NotYetAvailable();
    storeMemberEdits();
    // The window hands itself to the search, and SearchJumped brings it in step during a jump. The
    // calls after exec do the same for the row that is current once the search closes.
    dialogs_.search->SetSearchMode(SearchMembers, this);
    dialogs_.search->exec();
    showCurrentMember();
    ApplyEditability();
}

void TTagokmodosit::BitBtn5Click() {
    storeMemberEdits();
    dialogs_.groups->addMemberToGroup();
    // The membership list is read again, since the groups dialog may have added a row.
    ds("Tagokcsoptagsag").close();
    ds("Tagokcsoptagsag").open();
}

// Deletes the current membership only; the member and the group stay. Without a current row it
// does nothing, not even ask.
void TTagokmodosit::BitBtn8Click() {
    db::Dataset& memberships = ds("Tagokcsoptagsag");
    const QVariant membership = CurrentKey(dm_, QStringLiteral("Tagokcsoptagsag"));
    if (!membership.isValid() || membership.isNull()) return;
    if (!ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    deleteRow(QStringLiteral("Proc_Tagokcsoptagsag_Torles"), membership);
    memberships.close();
    memberships.open();
}

// BitBtn10Click uses the same dialog with "-"; the direction must be set before the dialog is
// shown.
void TTagokmodosit::BitBtn9Click() {
    storeMemberEdits();
    dialogs_.balance->SetDirection(QStringLiteral("+"));
    dialogs_.balance->showCardBalance();
    // The key is read before reopenMembersOn closes Tagok, so the same member comes back with his
    // new balance.
    reopenMembersOn(CurrentKey(dm_, QStringLiteral("Tagok")));
}

void TTagokmodosit::BitBtn10Click() {
    storeMemberEdits();
    dialogs_.balance->SetDirection(QStringLiteral("-"));
    dialogs_.balance->showCardBalance();
    reopenMembersOn(CurrentKey(dm_, QStringLiteral("Tagok")));
}

// Stores the edits and reads the list again, staying on the same member.
void TTagokmodosit::BitBtn11Click() {
    storeMemberEdits();
    reopenMembersOn(CurrentKey(dm_, QStringLiteral("Tagok")));
}

void TTagokmodosit::BitBtn13Click() {
    storeMemberEdits();
    dialogs_.credit->showCreditPurchase();
}

void TTagokmodosit::BitBtn17Click() {
    storeMemberEdits();
    dialogs_.credit->showOpenCredit();
}

// Gives the member the default credit limit, taken from the HITELKERET of the current Elado row.
// Keys up to 2 are refused, as everywhere in editing.
void TTagokmodosit::BitBtn14Click() {
    db::Dataset& tagok = ds("Tagok");
    if (currentMember() <= 2) return;
    if (!ds("Elado").isOpen()) ds("Elado").open();
    db::Query q(dm_.connection());
    q.setSql(QStringLiteral("select HITELKERET from ELADO where AZON = :A"));
    q.setParam(QStringLiteral("A"), CurrentKey(dm_, QStringLiteral("Elado")));
    q.open();
    // Without such a row the limit is null, and that null is written to the member.
    const QVariant limit = q.eof() ? QVariant() : q.field(0);
    q.close();
    db::ActionGuard guard(dm_.connection());
    tagok.edit();
    tagok.setField(QStringLiteral("HITELKERET"), limit);
    tagok.post();
    guard.commit();
}

// Mode 1 needs only a current member, while mode 2 in BitBtn20Click needs a current extra code to
// work on.
void TTagokmodosit::BitBtn18Click() {
    if (!dialogs_.extraCode || currentMember() <= 0) return;
    storeMemberEdits();
    dialogs_.extraCode->SetMode(1);
    dialogs_.extraCode->showExtraCode();
}

void TTagokmodosit::BitBtn20Click() {
    if (!dialogs_.extraCode || CurrentKey(dm_, QStringLiteral("Tagokeanok")).isNull()) return;
    dialogs_.extraCode->SetMode(2);
    dialogs_.extraCode->showExtraCode();
}

void TTagokmodosit::BitBtn19Click() {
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
    // The list is reloaded for the choice in force. With the active codes shown (index 0), a code
    // just unticked has AKTIV 'F' and no longer matches aktiv='T', so it disappears.
    ReloadExtraCodes(ui_->RadioGroup2->itemIndex() == 1);
}

// Also true while the substitute from NoPhotoPicture is shown, since that is a pixmap like any
// other.
bool TTagokmodosit::showsPhoto() const { return !ui_->Image1->pixmap().isNull(); }

// Falls back in two steps. Empty or undecodable bytes give a null image, which is replaced by the
// substitute picture from the program folder; if that is null too, the label is cleared.
void TTagokmodosit::showPhotoBytes(const QByteArray& photo) {
    QImage image = QImage::fromData(photo);
    if (image.isNull()) image = NoPhotoPicture(folder_);
    if (image.isNull())
        ui_->Image1->clear();
    else
        ui_->Image1->setPixmap(QPixmap::fromImage(image));
}

// Reads KEP straight from the table, so it shows what is stored. With no member or an empty KEP
// the bytes stay empty, and showPhotoBytes falls back to the substitute.
void TTagokmodosit::BitBtn12Click() {
    ui::BusyCursor busy;
    const int member = currentMember();
    QByteArray photo;
    if (member > 0) {
        db::Query q(dm_.connection());
        q.setSql(QStringLiteral("select KEP from TAGOK where AZON = :A"));
        q.setParam(QStringLiteral("A"), member);
        q.open();
        if (!q.eof()) photo = q.field(0).toByteArray();
        q.close();
    }
    showPhotoBytes(photo);
}

// Makes a new object at each call, tied to the workstation and the operator. One call may stage a
// picture and the next may move it, as BitBtn16Click does, so nothing may depend on the object
// itself living on.
PhotoStaging TTagokmodosit::photoStaging() {
    return PhotoStaging(dm_.connection(),
                        DeskKeys{ProgramWorkstation(dm_, windows_).toInt(), ProgramOperator(dm_, windows_).toInt(), 0});
}

// Opens no ActionGuard of its own; the caller must hold one and commit it.
void TTagokmodosit::storeStagedPhoto() { photoStaging().moveToMember(currentMember()); }

void TTagokmodosit::BitBtn6Click() {
    if (currentMember() <= 2) return;
    storeMemberEdits();
    // If the dialog brings no photo, the stored one stays as it is.
    if (!dialogs_.photo->takeMemberPhoto()) return;
    ui::BusyCursor busy;
    const QVariant member = CurrentKey(dm_, QStringLiteral("Tagok"));
    {
        db::ActionGuard guard(dm_.connection());
        storeStagedPhoto();
        guard.commit();
    }
    reopenMembersOn(member);
    // Shows the photo from the table again, which is the one just stored.
    BitBtn12Click();
}

// Loads a photo from a file, in the order choose, check, store, show. The folder is remembered
// last, so a cancelled choice, an unreadable picture or a failed store leaves it unchanged.
void TTagokmodosit::BitBtn16Click() {
    if (currentMember() <= 2) return;
    storeMemberEdits();
    const QVariantMap workstation =
        FirstRow(dm_.connection(), QStringLiteral("select FENYKEPPATH from IBINI where AZON = :A"),
                 ProgramWorkstation(dm_, windows_));
    const QString name =
        ui::FileDialogs::openFileName(QStringLiteral("Fénykép betöltése"), QStringLiteral("*.jpg (*.jpg)"),
                                      workstation.value(QStringLiteral("FENYKEPPATH")).toString());
    if (name.isEmpty()) return;
    // What is not a readable picture never replaces the member's photo.
    const QByteArray picture = ReadChosenPicture(name);
    if (picture.isEmpty()) return;
    ui::BusyCursor busy;
    const QVariant member = CurrentKey(dm_, QStringLiteral("Tagok"));
    {
        db::ActionGuard guard(dm_.connection());
        // Staging and moving share one commit, so a failure in between does not commit a picture
        // that was staged but never given to the member.
        photoStaging().stage(picture);
        storeStagedPhoto();
        guard.commit();
    }
    reopenMembersOn(member);
    BitBtn12Click();
    rememberPhotoFolder(name);
}

// Keeps the folder of the chosen file as the starting point for the next choice at this
// workstation. On Windows, C:/Kepek/1.jpg gives "C:\Kepek\", with the closing separator. If that
// is already stored, nothing is written.
void TTagokmodosit::rememberPhotoFolder(const QString& fileName) {
    const QString folder = QDir::toNativeSeparators(QFileInfo(fileName).absolutePath()) + QDir::separator();
    const QVariant workstation = ProgramWorkstation(dm_, windows_);
    const QVariantMap row =
        FirstRow(dm_.connection(), QStringLiteral("select FENYKEPPATH from IBINI where AZON = :A"), workstation);
    if (row.value(QStringLiteral("FENYKEPPATH")).toString() == folder) return;
    {
        db::ActionGuard guard(dm_.connection());
        db::Query q(dm_.connection());
        q.setSql(QStringLiteral("update IBINI set FENYKEPPATH = :F where AZON = :A"));
        q.setParam(QStringLiteral("F"), folder.left(100));
        q.setParam(QStringLiteral("A"), workstation);
        q.execSql();
        guard.commit();
    }
    // The update went past the Ibini dataset, so an open one is read again to show the new folder.
    if (ds("Ibini").isOpen()) ds("Ibini").reopenKeepPosition();
}

// Removes the photo but keeps the member. The update goes directly to the table, so Tagok is
// reopened afterwards to match it.
void TTagokmodosit::BitBtn7Click() {
    const int member = currentMember();
    if (member <= 2) return;
    if (!ui::Messages::confirmDelete()) return;
    storeMemberEdits();
    ui::BusyCursor busy;
    {
        db::ActionGuard guard(dm_.connection());
        db::Query q(dm_.connection());
        q.setSql(QStringLiteral("update TAGOK set KEP = null where AZON = :A"));
        q.setParam(QStringLiteral("A"), member);
        q.execSql();
        guard.commit();
    }
    reopenMembersOn(member);
    // Empty bytes lead straight to the substitute picture, without another query.
    showPhotoBytes({});
}

// Stores the edits before the card is printed. A null image leaves the picture in the window as it
// was.
void TTagokmodosit::BitBtn15Click() {
    storeMemberEdits();
    ui::BusyCursor busy;
    const QImage turned = PrintCurrentMemberCard(dm_, windows_, folder_, cardOutput_);
    if (!turned.isNull()) ui_->Image1->setPixmap(QPixmap::fromImage(turned));
}

// Prints the card of a given member. Tagok is moved only if it stands on somebody else; if the
// member cannot be located in it, nothing is printed.
void TTagokmodosit::PrintMemberCard(int memberId) {
    db::Dataset& tagok = ds("Tagok");
    if (!tagok.isOpen()) tagok.open();
    if (CurrentKey(dm_, QStringLiteral("Tagok")).toInt() != memberId && !tagok.locate(QStringLiteral("AZON"), memberId))
        return;
    BitBtn15Click();
}

void TTagokmodosit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // QDialog would answer Enter by pressing the default button. With a code waiting in Edit1 the
    // key must finish the code instead; with the field empty it goes on to the dialog.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F10 || key == Qt::Key_F11) &&
        ui_->Edit1->hasFocus() && !ui_->Edit1->text().isEmpty()) {
        ui::runGuarded([this] { ProcessCodeField(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TTagokmodosit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->Edit1 && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_F10 || k == Qt::Key_F11) &&
            !ui_->Edit1->text().isEmpty()) {
            ui::runGuarded([this] { ProcessCodeField(); });
            // Returning true ends the key press here. Passed on, it would reach the edit and could
            // then reach the dialog's own key handling.
            return true;
        }
    }
    // Handled without returning, so the widget still receives its FocusOut. The checks run first,
    // then the recolouring, which applies to whichever watched widget lost the focus.
    if (event->type() == QEvent::FocusOut) {
        if (watched == ui_->DBEdit9)
            ui::runGuarded([this] { CodeFieldLeft(); });
        else if (watched == ui_->DBEdit1)
            ui::runGuarded([this] { NameFieldLeft(); });
        if (auto* w = qobject_cast<QWidget*>(watched)) ui::RecolourRequiredEdit(w);
    }
    // By the release the list has already dealt with the key press, so MemberChosen sees the new
    // choice.
    if (watched == ui_->DBLookupComboBox1 && event->type() == QEvent::KeyRelease) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Return || k == Qt::Key_Enter)
            ui::runGuarded([this] { MemberChosen(); });
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kelvora
