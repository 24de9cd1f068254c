/*
 * Drives the till window over datasets shared through the data module: the current Alk row and the
 * first date select one Astat row, which is the till day on screen. LoadTillDay is the hub: it
 * finds that row, loads the denominations, stores the totals and refills the fields, and the
 * operator, date, till and column controls lead back to it. Typing goes the other way: an edit is
 * posted to Astat straight away, the totals are stored again and the labels are read back from the
 * row. The two report buttons fill report_, which the grid shows, and put their sums in Edit2 and
 * Edit4. prepare has to open the lists before the first load, and loading_ keeps the handlers
 * quiet while code sets the controls.
 */
#include "frontdesk/cashdesk/KasszaUnit.h"

#include "core/Clock.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "shared/DBGrid.h"
#include "shared/Messages.h"
#include "ui_KasszaUnit.h"

#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>

namespace kelvora {

namespace {

// Designer names of the count fields by slot: main opening, main closing, change opening, change closing.
const char* const kCountFields[kTillSlots][4] = {
    {"DBEdit32", "DBEdit2", "DBEdit34", "DBEdit64"},  {"DBEdit31", "DBEdit3", "DBEdit35", "DBEdit63"},
    {"DBEdit30", "DBEdit4", "DBEdit36", "DBEdit62"},  {"DBEdit29", "DBEdit5", "DBEdit37", "DBEdit61"},
    {"DBEdit28", "DBEdit6", "DBEdit38", "DBEdit60"},  {"DBEdit27", "DBEdit7", "DBEdit39", "DBEdit59"},
    {"DBEdit26", "DBEdit8", "DBEdit40", "DBEdit58"},  {"DBEdit25", "DBEdit9", "DBEdit41", "DBEdit57"},
    {"DBEdit24", "DBEdit10", "DBEdit42", "DBEdit56"}, {"DBEdit23", "DBEdit11", "DBEdit43", "DBEdit55"},
    {"DBEdit22", "DBEdit12", "DBEdit44", "DBEdit54"}, {"DBEdit21", "DBEdit13", "DBEdit45", "DBEdit53"},
    {"DBEdit20", "DBEdit14", "DBEdit46", "DBEdit52"}, {"DBEdit19", "DBEdit15", "DBEdit47", "DBEdit51"},
    {"DBEdit68", "DBEdit69", "DBEdit67", "DBEdit66"}};

// Column index to TillCount. The arrays are filled by this index but read elsewhere through
// int(count), so the enum values must stay 0 to 3 in exactly this order, which is also the column
// order of kCountFields.
const TillCount kCounts[4] = {TillCount::MainOpening, TillCount::MainClosing, TillCount::ChangeOpening,
                              TillCount::ChangeClosing};

bool isOpening(TillCount c) { return c == TillCount::MainOpening || c == TillCount::ChangeOpening; }
bool isChange(TillCount c) { return c == TillCount::ChangeOpening || c == TillCount::ChangeClosing; }

// Null and invalid both count as 0, so differences can be formed on a day whose totals are not
// filled yet: a null closing against an opening of 20000 gives -20000.
db::Decimal decimalField(const db::Dataset& d, const QString& name) {
    const QVariant v = d.field(name);
    return v.isNull() || !v.isValid() ? db::Decimal::fromInt(0) : v.value<db::Decimal>();
}

}  // namespace

TKassza::TKassza(db::DataModule& dm, std::unique_ptr<TillSideWindows> side, ComponentRight right, const Clock* clock,
                 QWidget* parent)
    : QDialog(parent), dm_(dm), ui_(std::make_unique<Ui::Kassza>()), side_(std::move(side)), right_(std::move(right)),
      clock_(clock ? clock : &Clock::system()),
      report_(dm.connection(), QStringLiteral("KasszaQuery1"), kTillReportSql) {
    ui_->setupUi(this);
    // One validator serves all the count fields and is owned by the dialog. It limits a count to 0
    // to 999999, while an emptied field still passes as unfinished input and reaches countEdited,
    // which stores it as null.
    auto* validator = new QIntValidator(0, 999999, this);
    for (int s = 1; s <= kTillSlots; ++s) {
        for (int c = 0; c < 4; ++c) {
            // The lookup result is used unchecked, so each name in kCountFields must exist in the
            // form as a QLineEdit. Renaming a field in the designer means changing the table too.
            QLineEdit* field = findChild<QLineEdit*>(QString::fromLatin1(kCountFields[s - 1][c]));
            fields_[c][s - 1] = field;
            field->setValidator(validator);
            field->installEventFilter(this);
            const TillCount count = kCounts[c];
            // textEdited fires for the operator's typing but not for setText, so LoadTillDay can
            // fill the fields without writing the same values back. The slot and count are
            // captured by value because the loop variables are gone when the signal arrives.
            connect(field, &QLineEdit::textEdited, this,
                    [this, s, count](const QString& text) { ui::runGuarded([&] { countEdited(s, count, text); }); });
            // The label names are put together from till, kind and slot: slot 3 of the main
            // opening is "mainAmount3", and slot 3 of the change closing is "changeCloseAmount3".
            const QString group = isChange(count) ? QStringLiteral("change") : QStringLiteral("main");
            amounts_[c][s - 1] = findChild<QLabel*>(
                group + (isOpening(count) ? QStringLiteral("Amount%1") : QStringLiteral("CloseAmount%1")).arg(s));
        }
        slotLabels_[0][s - 1] = findChild<QLabel*>(QStringLiteral("mainSlot%1").arg(s));
        slotLabels_[1][s - 1] = findChild<QLabel*>(QStringLiteral("changeSlot%1").arg(s));
    }
    // The remark shares the change till's slot-14 closing handlers.
    ui_->DBEdit65->installEventFilter(this);
    connect(ui_->DBEdit65, &QLineEdit::textEdited, this, [this](const QString& text) {
        ui::runGuarded([&] {
            // Without a till day there is no row to hold the remark, so the text is dropped before
            // anything is put into edit mode.
            if (loading_ || !locateDay()) return;
            db::ActionGuard guard(dm_.connection());
            db::Dataset& astat = dm_.dataset(QStringLiteral("Astat"));
            astat.edit();
            astat.setField(QStringLiteral("MEGJEGY"), text);
            astat.post();
            showAmount(14, TillCount::ChangeClosing);
            UpdateClosingTotals();
            guard.commit();
        });
    });

    connect(ui_->RadioButton1, &QRadioButton::toggled, this, ui::guarded([this] { LoadTillDay(); }));
    for (QRadioButton* r : {ui_->mainNyito, ui_->mainZaro})
        connect(r, &QRadioButton::toggled, this, ui::guarded([this] { LoadTillDay(); }));
    for (QRadioButton* r : {ui_->changeNyito, ui_->changeZaro})
        connect(r, &QRadioButton::toggled, this, ui::guarded([this] { LoadTillDay(); }));
    connect(ui_->DateTimePicker1, &QDateEdit::dateChanged, this, [this] {
        // prepare sets the dates before it has opened the lists. This test keeps that change from
        // loading a day too early.
        if (!loading_) ui::runGuarded([this] { LoadTillDay(); });
    });
    connect(ui_->BitBtn2, &QPushButton::clicked, this, ui::guarded([this] { BitBtn2Click(); }));
    connect(ui_->BitBtn4, &QPushButton::clicked, this, ui::guarded([this] { BitBtn4Click(); }));
    connect(ui_->BitBtn11, &QPushButton::clicked, this, ui::guarded([this] { BitBtn11Click(); }));
    connect(ui_->BitBtn12, &QPushButton::clicked, this, ui::guarded([this] { BitBtn12Click(); }));
    connect(ui_->BitBtn13, &QPushButton::clicked, this, ui::guarded([this] { BitBtn13Click(); }));
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    // Takes the TillLifecycle method as a member pointer, so the three buttons share one path:
    // report that the function is not available when lifecycle_ is unset, otherwise run it for the
    // chosen till and reload. The reload is needed because the action may change the flags that
    // showTill turns into button states and read-only fields.
    auto lifecycleAction = [this](void (TillLifecycle::*action)(bool)) {
        ui::runGuarded([this, action] {
            if (!lifecycle_) {
                NotYetAvailable();
                return;
            }
            (lifecycle_->*action)(changeTillChosen());
            LoadTillDay();
        });
    };
    // The helper is captured by value. It is a local of the constructor, and a reference to it
    // would dangle by the time the button is clicked.
    connect(ui_->BitBtn5, &QPushButton::clicked, this,
            [lifecycleAction] { lifecycleAction(&TillLifecycle::openTill); });
    connect(ui_->BitBtn6, &QPushButton::clicked, this,
            [lifecycleAction] { lifecycleAction(&TillLifecycle::closeTill); });
    connect(ui_->BitBtn7, &QPushButton::clicked, this,
            [lifecycleAction] { lifecycleAction(&TillLifecycle::reopenTill); });

    db::Dataset& ibini = dm_.dataset(QStringLiteral("Ibini"));
    const char* const flags[14][2] = {{"MyDBCheckBox1", "KASSZABEVETEL"},   {"MyDBCheckBox2", "KASSZAKIADAS"},
                                      {"MyDBCheckBox3", "KASSZABERLET"},    {"MyDBCheckBox4", "KASSZANAPIJEGY"},
                                      {"MyDBCheckBox5", "KASSZAKAJA"},      {"MyDBCheckBox6", "KASSZAOKTATOK"},
                                      {"MyDBCheckBox7", "KASSZATANFOLYAM"}, {"MyDBCheckBox8", "KASSZAEGYEB"},
                                      {"MyDBCheckBox9", "KASSZAMIND"},      {"MyDBCheckBox10", "KASSZAKASSZA"},
                                      {"MyDBCheckBox11", "KASSZADOLGOZO"},  {"MyDBCheckBox12", "KASSZAVALTOKASSZA"},
                                      {"MyDBCheckBox13", "KASSZAOSSZESEN"}, {"MyDBCheckBox14", "ZSETON"}};
    // Each box edits one switch column of the Ibini row. clicked is raised by the operator and not
    // by setChecked, so refreshing a box from the row does not cause a commit.
    for (const auto& f : flags) {
        auto* box = findChild<ui::TMyDBCheckBox*>(QString::fromLatin1(f[0]));
        box->bind(&ibini, QString::fromLatin1(f[1]));
        // A tick is posted by the box; it is made durable here.
        connect(box, &QCheckBox::clicked, this, ui::guarded([this] { dm_.commitRetaining(); }));
    }
    connect(ui_->MyDBCheckBox9, &QCheckBox::clicked, this, [this] { MyDBCheckBox9Click(); });
    ui_->DBLookupComboBox2->bind(&ibini, QStringLiteral("KASSZAFIZMOD"), &dm_.dataset(QStringLiteral("Fizmod")),
                                 QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    connect(ui_->DBLookupComboBox2, &QComboBox::activated, this, ui::guarded([this] {
                db::Dataset& ibiniRow = dm_.dataset(QStringLiteral("Ibini"));
                // The choice can leave the Ibini row in edit state, and it has to be posted before
                // the commit to be part of it. When the row is not being edited there is nothing
                // to post.
                if (ibiniRow.state() == db::Dataset::State::Edit) ibiniRow.post();
                dm_.commitRetaining();
            }));
    ui_->DBLookupComboBox1->bindList(&dm_.dataset(QStringLiteral("Alk")), QStringLiteral("AZON"),
                                     QStringLiteral("NEV"));
    connect(ui_->DBLookupComboBox1, &QComboBox::activated, this, ui::guarded([this] { LoadTillDay(); }));

    ui_->DBGrid1->setDataset(&report_);
    // The column order matters beyond the headings: both report buttons set widths by index, 325
    // for MEGNEV, 50 for MENNYISEG and 60 for OSSZEG. Reordering the columns here means changing
    // those pairs as well.
    ui_->DBGrid1->datasetModel()->setColumns({"MEGNEV", "MENNYISEG", "OSSZEG", "VASARLASIMOD"},
                                             {"MEGNEVEZÉS", "FOGYÁS", "ÖSSZEG", "MEGJEGYZÉS"});
    ui_->Edit4->hide();
}

// Defined here, where ui_KasszaUnit.h makes Ui::Kassza a complete type, as deleting it through the
// unique_ptr requires.
TKassza::~TKassza() = default;

bool TKassza::changeTillChosen() const { return ui_->RadioButton2->isChecked(); }

// The operator comes from the current Alk row, not from the combo box, so whatever moves that
// shared cursor changes the day this window looks for. With the list closed or standing on no row
// the result is 0.
int TKassza::viewedOperator() const {
    const db::Dataset& alk = dm_.dataset(QStringLiteral("Alk"));
    return alk.isOpen() && alk.currentIndex() >= 0 ? alk.field(QStringLiteral("AZON")).toInt() : 0;
}

TillPeriod TKassza::period() const {
    TillPeriod p;
    p.from = ui_->DateTimePicker1->date();
    p.to = ui_->DateTimePicker2->date();
    const db::Dataset& ibini = dm_.dataset(QStringLiteral("Ibini"));
    // The workstation key falls back to 0 when Ibini is closed or has no current row, so the
    // report still receives a complete period.
    p.workstation = ibini.isOpen() && ibini.currentIndex() >= 0 ? ibini.field(QStringLiteral("AZON")).toInt() : 0;
    p.operatorKey = viewedOperator();
    return p;
}

// Puts Astat on the row of the viewed operator and first date. When the cursor already stands
// there the search is skipped, which matters because this runs on each keystroke. On false, the
// callers must not read or write Astat as if it held the day.
bool TKassza::locateDay() {
    db::Dataset& astat = dm_.dataset(QStringLiteral("Astat"));
    if (!astat.isOpen()) astat.open();
    const QVariantList key{viewedOperator(), ui_->DateTimePicker1->date()};
    if (astat.currentIndex() >= 0 && astat.field(QStringLiteral("ALKAZON")).toInt() == key[0].toInt() &&
        astat.field(QStringLiteral("BELEPDATUM")).toDate() == key[1].toDate())
        return true;
    return astat.locate({QStringLiteral("ALKAZON"), QStringLiteral("BELEPDATUM")}, key);
}

// Sets the window up for today. The lists come first: LoadLastClosingAmounts needs the Egyseg row,
// ShowDenominations needs Ibini and Valuta, and the day search needs Alk. MyDBCheckBox9Click comes
// last because it checks whether LoadTillDay has hidden the till choice.
void TKassza::prepare() {
    loading_ = true;
    const QDate today = clock_->now().date();
    ui_->DateTimePicker1->setDate(today);
    ui_->DateTimePicker2->setDate(today);
    loading_ = false;
    for (const char* name : {"Alk", "Ibini", "Egyseg", "Valuta"}) {
        db::Dataset& d = dm_.dataset(QString::fromLatin1(name));
        if (!d.isOpen()) d.open();
    }
    // The log-in wrote today's row since the list was last read.
    db::Dataset& astat = dm_.dataset(QStringLiteral("Astat"));
    astat.close();
    astat.open();
    ui_->DBLookupComboBox1->reload();
    LoadLastClosingAmounts();
    LoadTillDay();
    MyDBCheckBox9Click();
}

void TKassza::showTill() {
    db::Dataset& alk = dm_.dataset(QStringLiteral("Alk"));
    // The operator row and the Fizmod query are remembered before prepare runs, since prepare
    // replaces that query and the window can move the Alk cursor. Taken any later, the filtered
    // query would be saved and put back as the usual one.
    const QVariant op = alk.isOpen() && alk.currentIndex() >= 0 ? alk.field(QStringLiteral("AZON")) : QVariant();
    const QString usualModes = dm_.dataset(QStringLiteral("Fizmod")).sql();
    ui::runGuarded([this] { prepare(); });
    exec();
    // The shared lists go back to what the other windows expect.
    ui::runGuarded([&] {
        db::Dataset& fizmod = dm_.dataset(QStringLiteral("Fizmod"));
        fizmod.close();
        fizmod.setSql(usualModes);
        fizmod.open();
        if (op.isValid() && !op.isNull()) alk.locate(QStringLiteral("AZON"), op);
    });
}

void TKassza::LoadTillDay() {
    if (loading_) return;
    loading_ = true;
    // Clears the flag on every way out, including the early return below and an exception. If it
    // stayed set, later loads and edits would be ignored without a word.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{loading_};
    if (!locateDay()) {
        ui_->GroupBox1->hide();
        ui_->GroupBox2->hide();
        ui_->RadioButton1->hide();
        ui_->RadioButton2->hide();
        ui_->BitBtn4->setEnabled(false);
        ui_->BitBtn5->setEnabled(false);
        ui_->BitBtn6->setEnabled(false);
        ui_->Label30->hide();
        ui_->DBEdit65->hide();
        ui_->mainTakings->setText(QStringLiteral("0"));
        ui_->changeTakings->setText(QStringLiteral("0"));
        return;
    }
    ui_->RadioButton1->show();
    ui_->RadioButton2->show();
    const bool change = changeTillChosen();
    // The main till's box also gives way when MyDBCheckBox9 is ticked, while the change till's box
    // depends on the till choice alone. MyDBCheckBox9Click applies the same condition and has to
    // be kept in step.
    ui_->GroupBox1->setVisible(!change && !ui_->MyDBCheckBox9->isChecked());
    ui_->GroupBox2->setVisible(change);
    ui_->Label30->show();
    ui_->DBEdit65->show();
    ui_->BitBtn2->setEnabled(right(QStringLiteral("BitBtn2")));
    db::Dataset& astat = dm_.dataset(QStringLiteral("Astat"));
    const bool past = ui_->DateTimePicker1->date() < clock_->now().date();
    if (past) {
        ui_->BitBtn4->setEnabled(false);
        ui_->BitBtn5->setEnabled(false);
        ui_->BitBtn6->setEnabled(false);
    } else {
        ui_->BitBtn5->setEnabled(true);
        ui_->BitBtn6->setEnabled(true);
        ui_->BitBtn4->setEnabled(right(QStringLiteral("BitBtn4")));
    }
    const auto stored = [&](const char* column) {
        return PlainAmount(decimalField(astat, QString::fromLatin1(column)));
    };
    // A day before today shows the discrepancy stored in its row; today and later dates show the
    // label that BitBtn4Click computes. Exactly one of the two is visible for each till.
    ui_->mainDiscrepancy->setVisible(!past);
    ui_->changeDiscrepancy->setVisible(!past);
    ui_->mainStoredDiscrepancy->setVisible(past);
    ui_->changeStoredDiscrepancy->setVisible(past);
    // The stored figure depends on whether the opening or the closing column is chosen, which is
    // one reason why switching the column reloads the day.
    ui_->mainStoredDiscrepancy->setText(stored(ui_->mainNyito->isChecked() ? "KASSZAHIANY" : "KASSZARHIANY"));
    ui_->changeStoredDiscrepancy->setText(stored(ui_->changeNyito->isChecked() ? "KASSZAVNHIANY" : "KASSZAVZHIANY"));
    // Has to come before the totals and amounts below, because it loads table_, which
    // StoreTillTotals and SlotAmount work with.
    ShowDenominations();
    if (change)
        ShowChangeTill();
    else
        ShowMainTill();
    // Showing a day is therefore not read-only: both sides pass through StoreTillTotals under
    // their own guards. The takings and totals are read afterwards so that they reflect what was
    // stored.
    UpdateClosingTotals();
    UpdateOpeningTotals();
    // Takings are closing minus opening: a till opened with 20000 and closed with 45000 shows
    // 25000.
    ui_->mainTakings->setText(PlainAmount(decimalField(astat, QStringLiteral("KASSZAZARO")) -
                                          decimalField(astat, QStringLiteral("KASSZANYITO"))));
    ui_->changeTakings->setText(PlainAmount(decimalField(astat, QStringLiteral("KASSZAVZARO")) -
                                            decimalField(astat, QStringLiteral("KASSZAVNYITO"))));
    ui_->DBEdit65->setText(astat.field(QStringLiteral("MEGJEGY")).toString());
    for (int c = 0; c < 4; ++c)
        for (int s = 1; s <= kTillSlots; ++s) {
            // A null count leaves the field empty while a counted zero shows "0", so a slot nobody
            // has counted can be told from one found empty.
            const QVariant v = astat.field(TillCountColumn(s, kCounts[c]));
            fields_[c][s - 1]->setText(v.isNull() ? QString() : QString::number(v.toLongLong()));
            showAmount(s, kCounts[c]);
        }
    showTotals();
}

void TKassza::ShowDenominations() {
    // All slots start blank and disabled, and only those present in the currency are filled in
    // again. Labels from a currency with more denominations would otherwise stay behind.
    for (auto& labels : slotLabels_)
        for (QLabel* l : labels) l->clear();
    for (auto& column : fields_)
        for (QLineEdit* f : column) f->setEnabled(false);
    const db::Dataset& astat = dm_.dataset(QStringLiteral("Astat"));
    QVariant currency = astat.field(QStringLiteral("VALUTAAZON"));
    // A day without a currency of its own uses the one in the workstation's Ibini row.
    if (currency.isNull()) currency = dm_.dataset(QStringLiteral("Ibini")).field(QStringLiteral("VALUTAAZON"));
    db::Dataset& valuta = dm_.dataset(QStringLiteral("Valuta"));
    if (!valuta.locate(QStringLiteral("AZON"), currency)) return;
    db::Dataset& rows = dm_.dataset(QStringLiteral("ValutaBJ"));
    // The detail follows the located currency; read afresh, the denominations may have changed.
    rows.close();
    rows.open();
    table_.load(rows);
    ui_->Label42->setText(valuta.field(QStringLiteral("ROVIDMEGNEV")).toString());
    for (int s = 1; s <= kTillSlots; ++s) {
        const Denomination& d = table_.slot(s);
        if (!d.present) continue;
        for (auto& labels : slotLabels_) {
            labels[s - 1]->setText(d.name);
            // An inactive denomination keeps its name in grey but its fields stay disabled, so an
            // old count can still be seen without being changed.
            labels[s - 1]->setStyleSheet(d.active ? QStringLiteral("color: black") : QStringLiteral("color: silver"));
        }
        for (auto& column : fields_) column[s - 1]->setEnabled(d.active);
    }
}

void TKassza::showTill(bool changeTill) {
    const db::Dataset& astat = dm_.dataset(QStringLiteral("Astat"));
    // The two flags are tested for opposite letters: "T" marks the till as closed, but "F" in the
    // opening column marks it as opened. Anything else, null included, means not closed or not
    // opened.
    const bool closed =
        astat.field(changeTill ? QStringLiteral("KASSZAVZARVA") : QStringLiteral("KASSZAZARVA")).toString() ==
        QLatin1String("T");
    const bool opened =
        astat.field(changeTill ? QStringLiteral("KASSZAVNYITVA") : QStringLiteral("KASSZANYITVA")).toString() ==
        QLatin1String("F");
    ui_->BitBtn6->setEnabled(!closed);
    ui_->BitBtn5->setEnabled(!opened);
    // Index of the till's opening column in fields_ and amounts_, with its closing column right
    // after it: 0 and 1 for the main till, 2 and 3 for the change till.
    const int opening = changeTill ? 2 : 0;
    const bool showOpening = changeTill ? ui_->changeNyito->isChecked() : ui_->mainNyito->isChecked();
    for (int s = 0; s < kTillSlots; ++s) {
        for (int c : {opening, opening + 1}) {
            // Opening counts lock once the till is opened and closing counts once it is closed.
            // They become read-only rather than disabled, because the enabled state already tells
            // whether the denomination is active.
            const bool writable = c == opening ? !opened : !closed;
            fields_[c][s]->setReadOnly(!writable);
            fields_[c][s]->setStyleSheet(writable ? QStringLiteral("background: white")
                                                  : QStringLiteral("background: silver"));
            const bool visible = (c == opening) == showOpening;
            fields_[c][s]->setVisible(visible);
            amounts_[c][s]->setVisible(visible);
        }
    }
    const QString group = changeTill ? QStringLiteral("change") : QStringLiteral("main");
    findChild<QWidget*>(group + QStringLiteral("OpenTotalLabel"))->setVisible(showOpening);
    findChild<QWidget*>(group + QStringLiteral("OpenTotal"))->setVisible(showOpening);
    findChild<QWidget*>(group + QStringLiteral("CloseTotalLabel"))->setVisible(!showOpening);
    findChild<QWidget*>(group + QStringLiteral("CloseTotal"))->setVisible(!showOpening);
}

void TKassza::ShowMainTill() { showTill(false); }
void TKassza::ShowChangeTill() { showTill(true); }

// Astat must stand on the day and table_ must be loaded before this is called. The commit is
// reached only if storing the totals did not throw.
void TKassza::UpdateOpeningTotals() {
    db::ActionGuard guard(dm_.connection());
    StoreTillTotals(dm_.dataset(QStringLiteral("Astat")), true, table_);
    guard.commit();
}

void TKassza::UpdateClosingTotals() {
    db::ActionGuard guard(dm_.connection());
    StoreTillTotals(dm_.dataset(QStringLiteral("Astat")), false, table_);
    guard.commit();
}

// Works from the posted count in Astat, not from the text in the field, so a new count must be
// posted before its amount is refreshed.
void TKassza::showAmount(int slot, TillCount count) {
    const db::Dataset& astat = dm_.dataset(QStringLiteral("Astat"));
    amounts_[int(count)][slot - 1]->setText(
        PlainAmount(SlotAmount(astat.field(TillCountColumn(slot, count)), table_.slot(slot))));
}

void TKassza::showTotals() {
    const db::Dataset& astat = dm_.dataset(QStringLiteral("Astat"));
    auto total = [&](TillCount c) { return PlainAmount(decimalField(astat, TillTotalColumn(c))); };
    ui_->mainOpenTotal->setText(total(TillCount::MainOpening));
    ui_->mainCloseTotal->setText(total(TillCount::MainClosing));
    ui_->changeOpenTotal->setText(total(TillCount::ChangeOpening));
    ui_->changeCloseTotal->setText(total(TillCount::ChangeClosing));
}

// Stores each edit as it happens: typing 12 posts 1 and then 12. The count and the totals derived
// from it share one guard, so they are committed together, and the labels are refreshed only after
// the commit.
void TKassza::countEdited(int slot, TillCount count, const QString& text) {
    if (loading_ || !locateDay()) return;
    db::ActionGuard guard(dm_.connection());
    db::Dataset& astat = dm_.dataset(QStringLiteral("Astat"));
    astat.edit();
    // An emptied field is stored as null and not as 0, matching the way LoadTillDay shows the two.
    astat.setField(TillCountColumn(slot, count), text.trimmed().isEmpty() ? QVariant() : QVariant(text.toInt()));
    astat.post();
    if (isOpening(count))
        StoreTillTotals(astat, true, table_);
    else
        StoreTillTotals(astat, false, table_);
    guard.commit();
    showAmount(slot, count);
    showTotals();
}

void TKassza::moveOnEnter(int slot, TillCount count) {
    QLineEdit* next = countField(NextSlotOnEnter(slot), count);
    // If the next field cannot take the focus, the cursor stays where it is; no further slot is
    // tried. Read-only fields still accept it, so Enter also walks through a locked till.
    if (next->isEnabled() && next->isVisible() && next->focusPolicy() != Qt::NoFocus) next->setFocus();
}

bool TKassza::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter is consumed here because a QDialog would otherwise pass it to its default button.
        // In the remark field it moves on as if pressed in slot 14 of the change closing.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == ui_->DBEdit65) {
                moveOnEnter(14, TillCount::ChangeClosing);
                return true;
            }
            for (int c = 0; c < 4; ++c)
                for (int s = 1; s <= kTillSlots; ++s)
                    if (watched == fields_[c][s - 1]) {
                        moveOnEnter(s, kCounts[c]);
                        return true;
                    }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Besides fetching the previous closings, this narrows the shared Fizmod list to active rows other
// than azon 5. That query stays in place while the window is open, and showTill puts the earlier
// one back.
void TKassza::LoadLastClosingAmounts() {
    ui_->Edit2->setText(QStringLiteral("0"));
    ui_->Edit4->setText(QStringLiteral("0"));
    db::Dataset& fizmod = dm_.dataset(QStringLiteral("Fizmod"));
    fizmod.close();
    fizmod.setSql(QStringLiteral("select *\nfrom FIZMOD\nwhere azon<>5\nand aktiv='T'"));
    fizmod.open();
    fizmod.fetchAll();
    ui_->DBLookupComboBox2->reload();
    const db::Dataset& unit = dm_.dataset(QStringLiteral("Egyseg"));
    // With no current Egyseg row the previous closings are asked for with unit 0.
    const int unitKey = unit.isOpen() && unit.currentIndex() >= 0 ? unit.field(QStringLiteral("AZON")).toInt() : 0;
    ui_->mainPrevious->setText(PreviousClosingAmount(dm_.connection(), unitKey, false));
    ui_->changePrevious->setText(PreviousClosingAmount(dm_.connection(), unitKey, true));
}

void TKassza::BitBtn2Click() {
    ui_->BitBtn2->setEnabled(false);
    ui::BusyCursor busy;
    // Restores the button even when the report throws, and only as far as the operator's right
    // allows.
    struct Enable {
        TKassza* w;
        ~Enable() { w->ui_->BitBtn2->setEnabled(w->right(QStringLiteral("BitBtn2"))); }
    } enable{this};
    const TillReportTotals t = RunTillReport(report_, period());
    // A sum the report did not deliver leaves its box empty, so it is not mistaken for a real 0.
    ui_->Edit2->setText(t.amount ? PlainAmount(*t.amount) : QString());
    ui_->Edit4->setText(t.quantity ? PlainAmount(*t.quantity) : QString());
    for (auto [column, width] : {std::pair{0, 325}, {1, 50}, {2, 60}}) ui_->DBGrid1->setColumnWidth(column, width);
}

void TKassza::BitBtn4Click() {
    ui_->BitBtn4->setEnabled(false);
    ui::BusyCursor busy;
    struct Enable {
        TKassza* w;
        ~Enable() { w->ui_->BitBtn4->setEnabled(w->right(QStringLiteral("BitBtn4"))); }
    } enable{this};
    if (!locateDay()) return;
    const bool change = changeTillChosen();
    // Runs into the same report_ that the grid shows, so the lines of an earlier query are
    // replaced by those behind the discrepancy.
    const TillReportTotals t = RunDiscrepancyReport(dm_.connection(), report_, period(), change);
    for (auto [column, width] : {std::pair{0, 325}, {1, 50}, {2, 60}}) ui_->DBGrid1->setColumnWidth(column, width);
    const db::Dataset& astat = dm_.dataset(QStringLiteral("Astat"));
    // Sets the chosen till's stored opening and closing totals against the report's sums. Both
    // come from the Astat row found above, so the counts already posted are what is compared.
    const TillDiscrepancy d = ComputeDiscrepancy(
        decimalField(astat, TillTotalColumn(change ? TillCount::ChangeOpening : TillCount::MainOpening)),
        decimalField(astat, TillTotalColumn(change ? TillCount::ChangeClosing : TillCount::MainClosing)), t);
    ui_->Edit2->setText(PlainAmount(d.machineRevenue));
    ui_->Edit4->setText(PlainAmount(d.machineQuantity));
    (change ? ui_->changeDiscrepancy : ui_->mainDiscrepancy)->setText(PlainAmount(d.discrepancy));
    (change ? ui_->changeTakings : ui_->mainTakings)->setText(PlainAmount(d.takings));
    const db::Dataset& ibini = dm_.dataset(QStringLiteral("Ibini"));
    // The emptying check uses the main till's takings even when the change till is chosen. With a
    // closing of 150000 and an opening of 20000, 130000 is handed over together with the limit
    // from KASSZAUZENETOSSZEG.
    const db::Decimal mainTakings =
        decimalField(astat, QStringLiteral("KASSZAZARO")) - decimalField(astat, QStringLiteral("KASSZANYITO"));
    if (const auto warning =
            TillEmptyingWarning(ibini.field(QStringLiteral("KASSZAUZENET")).toString() == QLatin1String("T"),
                                decimalField(ibini, QStringLiteral("KASSZAUZENETOSSZEG")), mainTakings))
        ui::Messages::warning(*warning);
}

void TKassza::BitBtn11Click() {
    ui::ButtonDisabler off(ui_->BitBtn11);
    side_->openMainTillCash(QStringLiteral("+"));
}

void TKassza::BitBtn12Click() {
    ui::ButtonDisabler off(ui_->BitBtn12);
    side_->openMainTillCash(QStringLiteral("-"));
}

void TKassza::BitBtn13Click() {
    ui::ButtonDisabler off(ui_->BitBtn13);
    side_->openTillProducts();
    // The side window works while this one is open, so both shared lists are fetched in full again
    // before the combo boxes are rebuilt from them.
    dm_.dataset(QStringLiteral("Alk")).fetchAll();
    dm_.dataset(QStringLiteral("Fizmod")).fetchAll();
    ui_->DBLookupComboBox1->reload();
    ui_->DBLookupComboBox2->reload();
}

void TKassza::MyDBCheckBox9Click() {
    const bool all = ui_->MyDBCheckBox9->isChecked();
    ui_->DBLookupComboBox1->setEnabled(!all);
    // isHidden reports the explicit hide made by LoadTillDay when no day was found. isVisible
    // would not do, since it is false for every child until the dialog is shown, and prepare calls
    // this before exec.
    ui_->GroupBox1->setVisible(!all && !changeTillChosen() && !ui_->RadioButton1->isHidden());
}

}  // namespace kelvora
