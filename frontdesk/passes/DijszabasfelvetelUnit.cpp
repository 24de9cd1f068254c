/*
 * Runs a modal form for entering one discount rule and talks to the database itself through
 * DataModule. FormShow opens and binds the lists, ShowRuleKind fits the sections to the current
 * rule group, and ItemPicked composes the name. The lists' current rows carry the user's choices
 * between the methods: currentKey and currentName read them for the group, the name and the stored
 * keys. BitBtn2Click checks the rates and numbers first, then runs the insert procedure under an
 * ActionGuard and closes the form.
 */
#include "frontdesk/passes/DijszabasfelvetelUnit.h"

#include "ui_DijszabasfelvetelUnit.h"

#include "core/CodeRouting.h"
#include "core/DialogParts.h"
#include "core/ProgramRows.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Decimal.h"
#include "frontdesk/passes/CouponRules.h"
#include "frontdesk/passes/DiscountRuleForm.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QKeyEvent>
#include <map>

namespace kelvora {
namespace {

// Gives the AZON of the list's current row, or an invalid QVariant when the list is unknown,
// closed or without a current row. Callers need no check of their own: group() turns the invalid
// value into 0.
QVariant currentKey(db::DataModule& dm, const char* list) {
    db::Dataset* ds = dm.findDataset(QString::fromLatin1(list));
    if (!ds || !ds->isOpen() || ds->currentIndex() < 0) return {};
    return ds->field(QStringLiteral("AZON"));
}

// A refused number names the field's text; nothing is stored.
struct Refused {};

// The exception carries no data, because the warning is shown before the throw. BitBtn2Click
// catches it and leaves the form open.
int wholeNumber(const QLineEdit* edit) {
    const std::optional<int> n = WholeNumber(edit->text());
    if (!n) {
        ui::Messages::warning(NotWholeNumberMessage(edit->text()));
        throw Refused{};
    }
    return *n;
}

// Turns each comma into a point before parsing, so "7,25" and "7.25" give the same amount. Text
// that does not parse is quoted unchanged in the warning.
db::Decimal amount(const QLineEdit* edit) {
    const std::optional<db::Decimal> d = db::Decimal::parse(edit->text().trimmed().replace(',', '.'));
    if (!d) {
        ui::Messages::warning(QStringLiteral("Nem szám: %1").arg(edit->text()));
        throw Refused{};
    }
    return *d;
}

}  // namespace

TDijszabasfelvetel::TDijszabasfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), ui_(std::make_unique<Ui::Dijszabasfelvetel>()) {
    // Creates the widgets; every use of a ui_ member below depends on it having run.
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Dijszabasfelvetel"));
    // The group is display only. The layout is worked out on showing, and no signal of this list
    // would renew it.
    ui_->DBLookupComboBox3->setEnabled(false);
    // The gross price stays 0: a rule lowers the type's own price.
    ui_->Label4->hide();
    ui_->Edit6->hide();
    for (QComboBox* percentages : {ui_->ComboBox1, ui_->ComboBox2, ui_->ComboBox3}) {
        percentages->addItems(RulePercentages());
        percentages->setCurrentIndex(0);
    }
    ui_->MaskEdit1->setTime(QTime(0, 0));
    ui_->MaskEdit2->setTime(QTime(0, 0));
    // Keys typed in Edit5 now go through eventFilter first.
    ui_->Edit5->installEventFilter(this);
    // These lists supply the parts of the rule name, so a pick in any of them composes it again.
    // DBLookupComboBox1 is left out because the day is not part of the name.
    for (ui::DBLookupComboBox* lookup : {ui_->DBLookupComboBox2, ui_->DBLookupComboBox4, ui_->DBLookupComboBox5})
        connect(lookup, &QComboBox::activated, this, ui::guarded([this] { ItemPicked(); }));
    connect(ui_->CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connect(ui_->BitBtn2, &QPushButton::clicked, this, ui::guarded([this] { BitBtn2Click(); }));
    connect(ui_->BitBtn3, &QPushButton::clicked, this, [this] { reject(); });
    CentreOnScreen(this);
}

TDijszabasfelvetel::~TDijszabasfelvetel() = default;

// findChild searches nested widgets too and gives nullptr when no group box has that name.
QGroupBox* TDijszabasfelvetel::box(const char* name) const { return findChild<QGroupBox*>(QString::fromLatin1(name)); }

// The number is the one in the designer name, starting at 1; anything outside 1 to 5 gives nullptr
// instead of reading past the list.
ui::DBLookupComboBox* TDijszabasfelvetel::DBLookupComboBox(int number) const {
    const QList<ui::DBLookupComboBox*> lookups{ui_->DBLookupComboBox1, ui_->DBLookupComboBox2, ui_->DBLookupComboBox3,
                                               ui_->DBLookupComboBox4, ui_->DBLookupComboBox5};
    return number >= 1 && number <= lookups.size() ? lookups[number - 1] : nullptr;
}

QComboBox* TDijszabasfelvetel::ComboBox(int number) const {
    const QList<QComboBox*> combos{ui_->ComboBox1, ui_->ComboBox2, ui_->ComboBox3};
    return number >= 1 && number <= combos.size() ? combos[number - 1] : nullptr;
}

// Finds the field by its composed name, so 7 looks for "Edit7". A number without a field gives
// nullptr, which ShowRuleKind avoids by asking for 1 to 3 only.
QLineEdit* TDijszabasfelvetel::Edit(int number) const {
    return findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(number));
}

// Any number other than 1 gives the second field; there is no nullptr case as in Edit.
QTimeEdit* TDijszabasfelvetel::MaskEdit(int number) const { return number == 1 ? ui_->MaskEdit1 : ui_->MaskEdit2; }
QRadioButton* TDijszabasfelvetel::RadioButton(int number) const {
    return number == 1 ? ui_->RadioButton1 : ui_->RadioButton2;
}
QCheckBox* TDijszabasfelvetel::CheckBox1() const { return ui_->CheckBox1; }
QPushButton* TDijszabasfelvetel::BitBtn2() const { return ui_->BitBtn2; }

// Read afresh on each call from the shared group list, with 0 when no row is current.
int TDijszabasfelvetel::group() { return currentKey(dm_, "Dijszabascsop").toInt(); }

void TDijszabasfelvetel::showRuleEntry() { exec(); }

void TDijszabasfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The base class handles the event first, then the form is filled for the group that is
    // current now.
    ui::runGuarded([this] { FormShow(); });
}

void TDijszabasfelvetel::FormShow() {
    for (const char* name : {"Napok", "Berletek", "Alk", "Kamat", "Kaja", "Dijszabascsop", "Tagok"}) {
        db::Dataset& list = dm_.dataset(QString::fromLatin1(name));
        // A list that is already open is left alone, which keeps its current row. For
        // Dijszabascsop that row is the group this rule will belong to.
        if (!list.isOpen()) list.open();
    }
    ui_->DBLookupComboBox1->bindList(&dm_.dataset(QStringLiteral("Napok")), QStringLiteral("AZON"),
                                     QStringLiteral("MEGNEV"));
    ui_->DBLookupComboBox2->bindList(&dm_.dataset(QStringLiteral("Berletek")), QStringLiteral("AZON"),
                                     QStringLiteral("MEGNEV"));
    ui_->DBLookupComboBox3->bindList(&dm_.dataset(QStringLiteral("Dijszabascsop")), QStringLiteral("AZON"),
                                     QStringLiteral("MEGNEV"));
    ui_->DBLookupComboBox4->bindSearch(&dm_.dataset(QStringLiteral("Tagok")), QStringLiteral("AZON"),
                                       QStringLiteral("NEV"));
    ui_->DBLookupComboBox5->bindSearch(&dm_.dataset(QStringLiteral("Kaja")), QStringLiteral("AZON"),
                                       QStringLiteral("MEGNEV"));
    ui_->Edit11->clear();
    // Both amounts are parsed on saving even if GroupBox7 is hidden, so an empty text here would
    // be refused.
    ui_->Edit9->setText(QStringLiteral("0"));
    ui_->Edit10->setText(QStringLiteral("0"));
    // Must come after the lists are opened: with Dijszabascsop closed, group() would give 0 and
    // the wrong layout could be chosen.
    ShowRuleKind();
    // Sets the colour and state of Edit12 for the present tick, since toggled is not sent without
    // a change.
    CheckBox1Click();
    ui::CheckRequiredEdits(this, true);
    ui_->Edit5->setFocus();
}

void TDijszabasfelvetel::ShowRuleKind() {
    const int g = group();
    const RuleKindLayout l = LayoutOfRuleKind(g);
    ui_->GroupBox5->setVisible(l.day);
    ui_->GroupBox4->setVisible(l.passType);
    ui_->GroupBox3->setVisible(l.member);
    ui_->GroupBox2->setVisible(l.offerStart);
    ui_->GroupBox6->setVisible(l.validity);
    ui_->GroupBox7->setVisible(l.turnover);
    ui_->GroupBox8->setVisible(l.coupon);
    ui_->GroupBox9->setVisible(l.product);
    ui_->GroupBox12->setVisible(l.dayTicketAndProductRates);
    ui_->GroupBox13->setVisible(l.dayTicketAndProductRates);
    // The list and the edit with the same number belong together, and just one of each pair is
    // enabled: the edit when l.amounts is true, the list otherwise.
    for (int i = 1; i <= 3; ++i) {
        ComboBox(i)->setEnabled(!l.amounts);
        Edit(i)->setEnabled(l.amounts);
    }
    // Only a group with a preset overwrites the number of days.
    if (!l.days.isEmpty()) ui_->Edit7->setText(l.days);
    ItemPicked();
    // Runs last, so the window takes its size from the sections that remain visible.
    adjustSize();
}

// The text counterpart of currentKey: an unknown, closed or rowless list gives an empty string, so
// RuleName can be called before anything is picked.
QString TDijszabasfelvetel::currentName(const char* list, const char* field) {
    db::Dataset* ds = dm_.findDataset(QString::fromLatin1(list));
    if (!ds || !ds->isOpen() || ds->currentIndex() < 0) return {};
    return ds->field(QString::fromLatin1(field)).toString();
}

void TDijszabasfelvetel::ItemPicked() {
    // The cut comes after the whole name is composed, so a long name loses its end and never
    // exceeds 100 characters.
    ui_->Edit4->setText(
        RuleName(group(), currentName("Tagok", "NEV"), currentName("Berletek", "MEGNEV"), currentName("Kaja", "MEGNEV"))
            .left(100));
}

void TDijszabasfelvetel::CheckBox1Click() {
    const bool on = ui_->CheckBox1->isChecked();
    ui_->Edit12->setEnabled(on);
    ui::setFieldColour(ui_->Edit12, on ? QColor(Qt::white) : ui::kSilver);
}

bool TDijszabasfelvetel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->Edit5 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F10 || key == Qt::Key_F11) &&
            !ui_->Edit5->text().isEmpty()) {
            ui::runGuarded([this] { ProcessCodeField(); });
            // Stops the key here. Otherwise Enter would travel on to QDialog, which may answer it
            // by pressing the default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Looks the code up in the table first and then moves the member list to the key found, so the
// list itself is not searched by code.
void TDijszabasfelvetel::ProcessCodeField() {
    const QString code = NormaliseScannedCode(ui_->Edit5->text());
    ui_->Edit5->clear();
    db::Query& q = dm_.query(QStringLiteral("Query1"));
    q.setSql(QStringLiteral("select AZON from TAGOK where EAN = :EAN"));
    q.setParam(QStringLiteral("EAN"), code);
    q.open();
    // No matching row leaves the key null. It is copied out before the query closes.
    const QVariant member = q.eof() ? QVariant() : q.field(0);
    q.close();
    db::Dataset& members = dm_.dataset(QStringLiteral("Tagok"));
    // The null test comes first, so an unknown code does not touch the list. A member who is in
    // TAGOK but not in the opened list gets the same warning.
    if (member.isNull() || !members.locate(QStringLiteral("AZON"), member)) {
        ui::Messages::warning(QStringLiteral("Nem találok ilyen vonalkódú tagot!"));
        return;
    }
    ui_->DBLookupComboBox4->reload();
    ItemPicked();
}

// Saves the rule and closes the form. A missing required field, a missing rate or a refused number
// returns early, before the procedure is touched.
void TDijszabasfelvetel::BitBtn2Click() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    const int g = group();
    const RuleKindLayout l = LayoutOfRuleKind(g);
    std::map<QString, int> rates;
    {
        // ProcessCodeField uses this same named query, so it is closed again as soon as the rates
        // are copied into the map.
        db::Query& q = dm_.query(QStringLiteral("Query1"));
        q.setSql(QStringLiteral("select MEGNEV, AZON from KAMAT"));
        q.open();
        while (!q.eof()) {
            // Names are trimmed to serve as lookup keys. If two rows have the same trimmed name,
            // the one read later replaces the earlier.
            rates[q.field(0).toString().trimmed()] = q.field(1).toInt();
            q.next();
        }
        q.close();
    }
    QVariant rateIds[3];
    try {
        for (int i = 0; i < 3; ++i) {
            const QString text = ComboBox(i + 1)->currentText();
            const std::optional<int> id = RateRowFor(text, rates);
            // A percentage the rule uses must have its own rate row, never another one.
            const bool used = !l.amounts && (i == 0 || l.dayTicketAndProductRates);
            if (!id && used) {
                ui::Messages::warning(MissingRateMessage(text));
                return;
            }
            if (id) rateIds[i] = *id;
        }
        const int days = wholeNumber(ui_->Edit7);
        const int coupons = wholeNumber(ui_->Edit8);
        // Edit12 is parsed only when the box is ticked; otherwise the value is 1, whatever text
        // the disabled field holds.
        const int visit = ui_->CheckBox1->isChecked() ? wholeNumber(ui_->Edit12) : 1;
        const db::Decimal from = amount(ui_->Edit9), to = amount(ui_->Edit10);
        const db::Decimal passAmount = amount(ui_->Edit1), dayTicketAmount = amount(ui_->Edit2),
                          productAmount = amount(ui_->Edit3);
        ui::BusyCursor busy;
        // Opened only after all numbers have parsed. If execute throws, commit and accept are both
        // skipped.
        db::ActionGuard guard(dm_.connection());
        db::StoredProc& p = dm_.proc(QStringLiteral("P_Dijszabas_Beszuras"));
        // The procedure object is fetched by name from the shared DataModule, so values from an
        // earlier call are dropped first.
        p.clearParams();
        p.setParam(QStringLiteral("MEGNEV"), ui_->Edit4->text());
        p.setParam(QStringLiteral("MEGJEGY"), ui_->Edit11->text());
        // These four keys come from the current rows of the lists, not from the widgets. A list
        // without a current row gives an invalid value.
        p.setParam(QStringLiteral("BERLETEKAZON"), currentKey(dm_, "Berletek"));
        p.setParam(QStringLiteral("TAGOKAZON"), currentKey(dm_, "Tagok"));
        p.setParam(QStringLiteral("NAPOKAZON"), currentKey(dm_, "Napok"));
        p.setParam(QStringLiteral("KAJAAZON"), currentKey(dm_, "Kaja"));
        p.setParam(QStringLiteral("TOL"), ui_->MaskEdit1->time());
        p.setParam(QStringLiteral("IG"), ui_->MaskEdit2->time());
        // Fixed at 0, in line with the hidden gross price field.
        p.setParam(QStringLiteral("AR"), 0);
        p.setParam(QStringLiteral("DIJSZABASCSOPAZON"), g);
        p.setParam(QStringLiteral("OSSZEGTOL"), QVariant::fromValue(from));
        p.setParam(QStringLiteral("OSSZEGIG"), QVariant::fromValue(to));
        p.setParam(QStringLiteral("DATUMTOL"), clock_->now().date());
        p.setParam(QStringLiteral("DATUMIG"), clock_->now().date());
        // The index follows the combo numbers: 0 is ComboBox1 for the pass, 1 the day ticket and 2
        // the product. An entry without a rate row is still an invalid QVariant.
        p.setParam(QStringLiteral("BERLETKEDVKAMATAZON"), rateIds[0]);
        p.setParam(QStringLiteral("NAPIJEGYKEDVKAMATAZON"), rateIds[1]);
        p.setParam(QStringLiteral("KAJAKEDVKAMATAZON"), rateIds[2]);
        p.setParam(QStringLiteral("NAPSZAM"), days);
        p.setParam(QStringLiteral("KUPONSZAM"), coupons);
        // The flag columns take the letters T and F, not a boolean.
        p.setParam(QStringLiteral("ELADASTOL"),
                   ui_->RadioButton1->isChecked() ? QStringLiteral("T") : QStringLiteral("F"));
        p.setParam(QStringLiteral("BERLETKEDVOSSZEG"), QVariant::fromValue(passAmount));
        p.setParam(QStringLiteral("NAPIJEGYKEDVOSSZEG"), QVariant::fromValue(dayTicketAmount));
        p.setParam(QStringLiteral("KAJAKEDVOSSZEG"), QVariant::fromValue(productAmount));
        p.setParam(QStringLiteral("KUPONCSAKALKALOM"),
                   ui_->CheckBox1->isChecked() ? QStringLiteral("T") : QStringLiteral("F"));
        p.setParam(QStringLiteral("KUPONCSAKALKALOMKOR"), visit);
        p.setParam(QStringLiteral("ALKAZON"), ProgramOperator(dm_, windows_));
        p.execute();
        guard.commit();
    } catch (const Refused&) {
        // The form stays open with the entries in place, so the refused field can be corrected.
        return;
    }
    accept();
}

}  // namespace kelvora
