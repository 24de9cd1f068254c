/*
 * Takes in a new pass or day-ticket type and writes it to the database itself, through three
 * stored procedures in one transaction. FormShow() opens the datasets and places their current
 * rows; the list boxes are bound to these datasets, and BitBtn1Click() reads group, kind and VAT
 * rate back from the same rows. That shared position ties the steps together: whatever moves a row
 * between showing and saving changes what is stored. After the commit Berletek is reopened on the
 * new row.
 */
#include "frontdesk/passes/BerletfelvetelUnit.h"

#include "ui_BerletfelvetelUnit.h"

#include "core/DialogParts.h"
#include "core/ProgramRows.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Query.h"
#include "frontdesk/passes/PassTypeRules.h"
#include "shared/DBControls.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QButtonGroup>
#include <QEvent>

namespace kelvora {

namespace {

constexpr int kPreselectedVat = 43;
// Sent as MERTEKEAZON with each new type, as the form offers no choice of it.
constexpr int kUnitOfMeasure = 9;
// A new type gets just this one gate here.
constexpr int kFirstGate = 1;

}  // namespace

TBerletfelvetel::TBerletfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), ui_(std::make_unique<Ui::Berletfelvetel>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Berletfelvetel"));
    setAutoFillBackground(true);
    // BitBtn1Click() does not read this box and sends F for TANFOLYAM.
    ui_->CheckBox4->hide();
    // The kind and the expiry mode are two choices: each pair is exclusive on its own.
    for (auto [a, b] :
         {std::pair{ui_->RadioButton1, ui_->RadioButton2}, std::pair{ui_->RadioButton3, ui_->RadioButton4}}) {
        auto* pair = new QButtonGroup(this);
        pair->addButton(a);
        pair->addButton(b);
    }
    for (QLineEdit* required : {ui_->Edit1, ui_->Edit4, ui_->Edit5}) ui::MarkRequiredEdit(required);
    for (QLineEdit* edit : findChildren<QLineEdit*>()) edit->installEventFilter(this);
    connect(ui_->RadioButton1, &QRadioButton::clicked, this, ui::guarded([this] { UpdateKindControls(); }));
    connect(ui_->RadioButton2, &QRadioButton::clicked, this, ui::guarded([this] { DayTicketChosen(); }));
    for (QRadioButton* r : {ui_->RadioButton3, ui_->RadioButton4})
        connect(r, &QRadioButton::clicked, this, ui::guarded([this] { UpdateKindControls(); }));
    connect(ui_->DBLookupComboBox2, qOverload<int>(&QComboBox::activated), this,
            ui::guarded([this] { GroupChosen(); }));
    // The validity follows the expiry as it is typed; typed afterwards it stays as typed.
    connect(ui_->Edit7, &QLineEdit::textEdited, ui_->Edit8, &QLineEdit::setText);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    for (ui::DBLookupComboBox* c : {ui_->DBLookupComboBox1, ui_->DBLookupComboBox2, ui_->DBLookupComboBox3})
        c->setMinimumWidth(200);
    CentreOnScreen(this);
}

TBerletfelvetel::~TBerletfelvetel() = default;

// Builds the object name from the number, so 4 finds Edit4; a number the form does not have gives
// null. The other numbered getters work alike.
QLineEdit* TBerletfelvetel::Edit(int number) const {
    return findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(number));
}
ui::DBLookupComboBox* TBerletfelvetel::DBLookupComboBox(int number) const {
    return findChild<ui::DBLookupComboBox*>(QStringLiteral("DBLookupComboBox%1").arg(number));
}
QComboBox* TBerletfelvetel::ComboBox1() const { return ui_->ComboBox1; }
QRadioButton* TBerletfelvetel::RadioButton(int number) const {
    return findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(number));
}
QCheckBox* TBerletfelvetel::CheckBox(int number) const {
    return findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(number));
}
QDateEdit* TBerletfelvetel::DateTimePicker1() const { return ui_->DateTimePicker1; }
QGroupBox* TBerletfelvetel::GroupBox1() const { return ui_->GroupBox1; }
QPushButton* TBerletfelvetel::BitBtn1() const { return ui_->BitBtn1; }
QPushButton* TBerletfelvetel::BitBtn2() const { return ui_->BitBtn2; }

db::Dataset& TBerletfelvetel::ds(const char* name) { return dm_.dataset(QString::fromLatin1(name)); }

bool TBerletfelvetel::showAddRow() { return exec() == QDialog::Accepted; }

void TBerletfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TBerletfelvetel::FormShow() {
    // Based on the expiry days in the form: 30 on 1 March gives 31 March, and text that is no
    // whole number gives today.
    ui_->DateTimePicker1->setDate(QDate::currentDate().addDays(WholeNumber(ui_->Edit7->text()).value_or(0)));
    // Datasets already open are left alone, so Berletcsop keeps the row it stands on, and that row
    // is the group used unless another is picked.
    for (const char* name : {"Alk", "Afakulcs", "Merteke", "Berletcsop", "Berletfocsop"})
        if (!ds(name).isOpen()) ds(name).open();
    db::Dataset& types = ds("Berletek");
    // Read before close(), which loses the current row; the locate below returns to the type by
    // this key.
    const QVariant shown = CurrentKey(dm_, QStringLiteral("Berletek"));
    types.close();
    // Replaces whatever query the dataset had, so it holds all types in name order and the shown
    // type can be found again.
    types.setSql(QStringLiteral("select * from BERLETEK order by megnev"));
    types.open();
    if (!shown.isNull()) types.locate(QStringLiteral("AZON"), shown);
    // The editor leaves the group and the main kind on those of the type it shows.
    if (!shown.isNull()) {
        const QVariant kind = types.field(QStringLiteral("BERLETFOCSOPAZON"));
        if (!kind.isNull()) ds("Berletfocsop").locate(QStringLiteral("AZON"), kind);
    }
    // BitBtn1Click() takes the rate from this current row, so the preselection counts even if the
    // list is never touched.
    ds("Afakulcs").locate(QStringLiteral("AZON"), kPreselectedVat);
    ui_->DBLookupComboBox1->bindList(&ds("Afakulcs"), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    ui_->DBLookupComboBox2->bindList(&ds("Berletcsop"), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    ui_->DBLookupComboBox3->bindList(&ds("Berletfocsop"), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    ui_->RadioButton1->setChecked(true);
    ui_->RadioButton3->setChecked(true);
    colourByGroup();
    // Called by hand because setChecked() above sends no clicked signal.
    UpdateKindControls();
    ui::CheckRequiredEdits(this, true);
    ui_->Edit1->setFocus();
}

// Reads the colour from the current row of Berletcsop, not from the list box, and leaves the
// palette alone when there is no row.
void TBerletfelvetel::colourByGroup() {
    db::Dataset& groups = ds("Berletcsop");
    if (groups.currentIndex() < 0) return;
    QPalette p = palette();
    p.setColor(QPalette::Window, ui::storedToColor(groups.field(QStringLiteral("SZIN")).toInt()));
    setPalette(p);
}

void TBerletfelvetel::GroupChosen() { colourByGroup(); }

void TBerletfelvetel::UpdateKindControls() {
    const KindControls k = KindControlsFor(ui_->RadioButton2->isChecked(), ui_->RadioButton4->isChecked());
    ui_->GroupBox1->setVisible(k.dayTicketBox);
    ui_->Edit7->setText(k.expiryDays);
    ui_->Edit5->setText(k.occasions);
    ui_->Edit8->setText(k.validDays);
    for (QWidget* w : {ui_->Edit5, ui_->Edit7, ui_->Edit8}) w->setEnabled(k.numbersEnabled);
    ui_->RadioButton3->setEnabled(k.radiosEnabled);
    ui_->RadioButton4->setEnabled(k.radiosEnabled);
    ui_->DateTimePicker1->setEnabled(k.datePickerEnabled);
}

// Offers the codes still free. The taken ones are read straight from the table, so the result does
// not depend on what the Berletek dataset holds or when it was opened.
void TBerletfelvetel::DayTicketChosen() {
    QStringList used;
    db::Query q(dm_.connection());
    q.setSql(QStringLiteral("select EAN from BERLETEK where EAN is not null"));
    q.open();
    for (; !q.eof(); q.next()) used << q.field(0).toString();
    q.close();
    ui_->ComboBox1->clear();
    ui_->ComboBox1->addItems(FreeDayTicketCodes(used));
    // If no code is free nothing is selected, and the empty text makes BitBtn1Click() refuse the
    // day ticket.
    ui_->ComboBox1->setCurrentIndex(ui_->ComboBox1->count() > 0 ? 0 : -1);
    // Set before UpdateKindControls(), which reads the expiry mode; the button group clears
    // RadioButton4.
    ui_->RadioButton3->setChecked(true);
    UpdateKindControls();
}

bool TBerletfelvetel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == ui_->Edit5) ui_->Edit5->setText(OccasionsOrDefault(ui_->Edit5->text()));
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) ui::RecolourRequiredEdit(edit);
    }
    return QDialog::eventFilter(watched, event);
}

// Checks first, writes after: each early return comes before the transaction, leaving the database
// untouched and the dialog open for correction.
void TBerletfelvetel::BitBtn1Click() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    const bool dayTicket = ui_->RadioButton2->isChecked();
    const QVariant group = CurrentKey(dm_, QStringLiteral("Berletcsop"));
    const QVariant kind = CurrentKey(dm_, QStringLiteral("Berletfocsop"));
    const QVariant vat = CurrentKey(dm_, QStringLiteral("Afakulcs"));
    // A type outside every group is found by no entry; a day ticket needs its code.
    if (group.isNull() || kind.isNull() || vat.isNull() || (dayTicket && ui_->ComboBox1->currentText().isEmpty())) {
        ui::Messages::warning(ui::kRequiredMissingMessage);
        return;
    }
    // Every number field must hold a whole number before anything is stored.
    std::map<QString, int> numbers;
    const std::pair<const char*, QLineEdit*> numberFields[] = {
        {"AR", ui_->Edit4},     {"PERC", ui_->Edit6}, {"ALKALOM", ui_->Edit5}, {"LEJARNAP", ui_->Edit7},
        {"ERVNAP", ui_->Edit8}, {"AR1", ui_->Edit9},  {"AR2", ui_->Edit10},    {"AR3", ui_->Edit11},
        {"AR4", ui_->Edit12},   {"AR5", ui_->Edit13}, {"AR6", ui_->Edit14},    {"AR7", ui_->Edit15},
        {"AR8", ui_->Edit16},   {"AR9", ui_->Edit17}, {"AR10", ui_->Edit18}};
    for (const auto& [column, edit] : numberFields) {
        const auto n = WholeNumber(edit->text());
        if (!n) {
            ui::Messages::warning(NotWholeNumberMessage(edit->text()));
            edit->setFocus();
            return;
        }
        numbers[QString::fromLatin1(column)] = *n;
    }
    // Yes/no values are stored as the letters T and F.
    const auto flag = [](bool on) { return on ? QStringLiteral("T") : QStringLiteral("F"); };
    ui::BusyCursor busy;
    const QVariant op = ProgramOperator(dm_, windows_);
    db::Dataset& groups = ds("Berletcsop");
    const bool mainGroup = !groups.field(QStringLiteral("FOCSOPORTSZAM")).isNull();
    int made = 0;
    {
        // The type, its group and its gate land together or not at all.
        db::ActionGuard guard(dm_.connection());
        db::StoredProc& insert = dm_.proc(QStringLiteral("Proc_Berletek_Beszuras"));
        // The procedure object belongs to the data module and can be used again, so values from an
        // earlier call are cleared first.
        insert.clearParams();
        insert.setParam(QStringLiteral("MEGNEV"), ui_->Edit1->text());
        insert.setParam(QStringLiteral("MEGJEGY"), ui_->Edit2->text());
        insert.setParam(QStringLiteral("VTSZ"), ui_->Edit3->text());
        insert.setParam(QStringLiteral("AFAKULCSAZON"), vat);
        insert.setParam(QStringLiteral("TOL"), QTime(0, 0));
        // Together with TOL this spans the day from 0:00 to 23:59; the form offers no narrower
        // hours.
        insert.setParam(QStringLiteral("IG"), QTime(23, 59));
        insert.setParam(QStringLiteral("MERTEKEAZON"), kUnitOfMeasure);
        insert.setParam(QStringLiteral("IDOTARTAM"), QTime(0, 0));
        insert.setParam(QStringLiteral("DIAK"), flag(ui_->CheckBox1->isChecked()));
        // Null for a pass, since DayTicketChosen() counts each non-null EAN as taken: a pass that
        // kept a code left in the box would use up a day-ticket code.
        insert.setParam(QStringLiteral("EAN"), dayTicket ? QVariant(ui_->ComboBox1->currentText()) : QVariant());
        for (const auto& [column, n] : numbers) insert.setParam(column, n);
        insert.setParam(QStringLiteral("NAPIJEGY"), flag(dayTicket));
        insert.setParam(QStringLiteral("TANFOLYAM"), QStringLiteral("F"));
        insert.setParam(QStringLiteral("CSAKUJTAGNAK"), flag(ui_->CheckBox2->isChecked()));
        insert.setParam(QStringLiteral("CSAK1X1NAP"), flag(ui_->CheckBox3->isChecked()));
        insert.setParam(QStringLiteral("BERLETFOCSOPAZON"), kind);
        insert.setParam(QStringLiteral("LEJARDATUM"), ui_->DateTimePicker1->date());
        // A day ticket is stored without the fixed-date flag even if RadioButton4 were checked,
        // though the date itself is sent in either case.
        insert.setParam(QStringLiteral("FIXDATUM"), flag(!dayTicket && ui_->RadioButton4->isChecked()));
        insert.setParam(QStringLiteral("ALKAZON"), op);
        insert.execute();
        // The new key is known only after execute(); the membership and gate rows below refer to
        // it.
        made = insert.output(QStringLiteral("AZONOSITO")).toInt();
        db::StoredProc& membership = dm_.proc(QStringLiteral("Proc_Berletcsoptagsag_Beszuras"));
        membership.clearParams();
        membership.setParam(QStringLiteral("BAZON"), made);
        membership.setParam(QStringLiteral("BCSOPAZON"), group);
        membership.setParam(QStringLiteral("FOCSOPORT"), flag(mainGroup));
        membership.setParam(QStringLiteral("ALKAZON"), op);
        membership.execute();
        db::StoredProc& gate = dm_.proc(QStringLiteral("Proc_Kapuberlet_Beszuras"));
        gate.clearParams();
        gate.setParam(QStringLiteral("KAPUAZON"), kFirstGate);
        gate.setParam(QStringLiteral("BERLETEKAZON"), made);
        gate.setParam(QStringLiteral("ALKAZON"), op);
        gate.execute();
        // Last step in the block: an exception before it leaves the guard uncommitted, so none of
        // the three rows stays.
        guard.commit();
    }
    // Outside the block, so the key is published only once the commit has gone through.
    newType_ = made;
    db::Dataset& types = ds("Berletek");
    // Reopening runs the name-ordered query from FormShow() again, which brings in the new row for
    // the locate.
    types.close();
    types.open();
    types.locate(QStringLiteral("AZON"), made);
    db::Dataset& memberships = ds("Berletcsoptagsag");
    // Refreshed only if it is already open; a closed one reads the new membership when it is next
    // opened.
    if (memberships.isOpen()) {
        memberships.close();
        memberships.open();
    }
    accept();
}

}  // namespace kelvora
