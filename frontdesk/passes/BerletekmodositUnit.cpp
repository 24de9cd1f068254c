/*
 * Edits one pass type in place: the controls are bound straight to the columns of the shared
 * Berletek dataset, so its current row decides what the window shows. Showing the window runs
 * FormShow, which opens the datasets, binds the controls and ends in TypeChosen. That and most
 * later actions lead to ShowPassType, which works out the blink, the enabled fields and the colour
 * from the current row. Since re-reading the list closes the dataset, pending edits are stored
 * through storeEdits before a filter change, before an adding dialog and before leaving, and a
 * refusal there stops the action.
 */
#include "frontdesk/passes/BerletekmodositUnit.h"

#include "ui_BerletekmodositUnit.h"

#include "core/DialogParts.h"
#include "core/ListEditing.h"
#include "core/MainWindowServices.h"
#include "core/PassRoles.h"
#include "core/ProgramRows.h"
#include "core/StandIn.h"
#include "database/DataModule.h"
#include "database/Query.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Messages.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>

namespace kelvora {

namespace {

// Position is the binding: entry i goes to DBEdit i+1. ALKALOM at index 5 is therefore DBEdit6,
// LEJARNAP and ERVNAP are DBEdit8 and DBEdit9, MAXELETKOR is DBEdit10. Other methods rely on these
// numbers, so a column put in the middle shifts them.
const char* const kEditColumns[] = {"AZON",     "MEGNEV", "MEGJEGY",    "VTSZ", "AR",  "ALKALOM", "PERC",
                                    "LEJARNAP", "ERVNAP", "MAXELETKOR", "EAN",  "AR1", "AR2",     "AR3",
                                    "AR4",      "AR5",    "AR6",        "AR7",  "AR8", "AR9",     "AR10"};
// Three rows of seven names give 21, so the form must have DBEdit1 to DBEdit21.
constexpr int kEditCount = int(sizeof(kEditColumns) / sizeof(kEditColumns[0]));
// Same rule as the edits: entry i belongs to MyDBCheckBox i+1, so EGYENISZIN at index 5 is
// MyDBCheckBox6. bindType walks exactly seven entries.
const char* const kCheckColumns[] = {"DIAK",          "CSAKUJTAGNAK", "CSAK1X1NAP", "AKTIV",
                                     "CSAKEGYSEGNEK", "EGYENISZIN",   "NYOMTAT"};

// The five lists below the fields: their dataset and their removal procedure.
struct RowList {
    const char* dataset;
    const char* removal;
};
// The order is the list number minus one: list 1 is Berletcsoptagsag, list 5 Berletbelephet.
// RemoveRowClick indexes it that way, and the grids in FormShow and the dialogs in AddRowClick
// follow the same order.
const RowList kRowLists[] = {{"Berletcsoptagsag", "Proc_Berletcsoptagsag_Torles"},
                             {"Berlethezkaja", "Proc_Berlethezkaja_Torles"},
                             {"Fuggoberlet", "Proc_Fuggoberlet_Torles"},
                             {"Berletrerafizet", "Proc_Berletrerafizet_Torles"},
                             {"Berletbelephet", "Proc_Berletbelephet_Torles"}};

const QColor kBlinkOrange(0xFF, 0x80, 0x00);

// The inserted text is one of two fixed letters, never operator input, so it can be put into the
// SQL directly.
QString typesSql(bool inactive) {
    return QStringLiteral("select * from BERLETEK where aktiv='%1' order by megnev")
        .arg(inactive ? QLatin1Char('F') : QLatin1Char('T'));
}

}  // namespace

TBerletekmodosit::TBerletekmodosit(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), ui_(std::make_unique<Ui::Berletekmodosit>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Berletekmodosit"));
    setAutoFillBackground(true);
    ui_->DBLookupComboBox1->setMinimumWidth(260);
    // The kind and the expiry mode are two choices: each pair is exclusive on its own.
    for (auto [a, b] :
         {std::pair{ui_->RadioButton1, ui_->RadioButton2}, std::pair{ui_->RadioButton3, ui_->RadioButton4}}) {
        // Qt makes radio buttons under one parent exclusive together, so without a group for each
        // pair, choosing an expiry mode could clear the active or inactive choice.
        auto* pair = new QButtonGroup(this);
        pair->addButton(a);
        pair->addButton(b);
    }
    ui_->RadioButton1->setChecked(true);
    ui_->RadioButton3->setChecked(true);
    for (ui::TAutosizeDBGrid* grid : {ui_->AutosizeDBGrid1, ui_->AutosizeDBGrid2, ui_->AutosizeDBGrid3,
                                      ui_->AutosizeDBGrid4, ui_->AutosizeDBGrid5}) {
        // Rows change through the "+" dialogs and the "-" procedures, not by typing in a cell.
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setMinimumSize(260, 120);
    }
    // The colour flips at each tick, so a full cycle of orange and plain takes one second.
    blink_.setInterval(500);
    connect(&blink_, &QTimer::timeout, this, [this] { blinkTick(); });

    // QComboBox::activated fires for the operator's choice and not for an index set by code, so
    // refilling the combo in ShowPassType does not come back here.
    connect(ui_->DBLookupComboBox1, qOverload<int>(&QComboBox::activated), this, ui::guarded([this] { TypeChosen(); }));
    for (QRadioButton* r : {ui_->RadioButton1, ui_->RadioButton2})
        connect(r, &QRadioButton::clicked, this, ui::guarded([this] {
                    // ListTypes closes the dataset, so the edits have to be stored before it; when
                    // they are refused the list is not read again.
                    if (!storeEdits()) return;
                    ListTypes();
                    TypeChosen();
                }));
    for (QRadioButton* r : {ui_->RadioButton3, ui_->RadioButton4})
        connect(r, &QRadioButton::clicked, this, ui::guarded([this] { ExpiryModeClicked(); }));
    for (ui::TMyDBCheckBox* box : {ui_->MyDBCheckBox1, ui_->MyDBCheckBox2, ui_->MyDBCheckBox3, ui_->MyDBCheckBox4,
                                   ui_->MyDBCheckBox5, ui_->MyDBCheckBox6, ui_->MyDBCheckBox7})
        connect(box, &QCheckBox::clicked, this, ui::guarded([this] {
                    // The box posted its tick: committed now; its own colour follows at once.
                    storeEdits();
                    ShowPassType();
                }));
    connect(ui_->DBColor1, &ui::TDBColor::changed, this, ui::guarded([this] { ShowPassType(); }));
    // These two are ALKALOM and MAXELETKOR; eventFilter waits for them to lose the focus and then
    // calls OccasionsLeft.
    ui_->DBEdit6->installEventFilter(this);
    ui_->DBEdit10->installEventFilter(this);

    // From BitBtn3 on, odd buttons add and even ones remove: list n has BitBtn 2n+1 and 2n+2, so
    // list 3 has BitBtn7 and BitBtn8.
    const std::pair<QPushButton*, std::function<void()>> buttons[] = {
        {ui_->BitBtn1, [this] { BitBtn1Click(); }},  {ui_->BitBtn2, [this] { BitBtn2Click(); }},
        {ui_->BitBtn3, [this] { AddRowClick(1); }},  {ui_->BitBtn4, [this] { RemoveRowClick(1); }},
        {ui_->BitBtn5, [this] { AddRowClick(2); }},  {ui_->BitBtn6, [this] { RemoveRowClick(2); }},
        {ui_->BitBtn7, [this] { AddRowClick(3); }},  {ui_->BitBtn8, [this] { RemoveRowClick(3); }},
        {ui_->BitBtn9, [this] { AddRowClick(4); }},  {ui_->BitBtn10, [this] { RemoveRowClick(4); }},
        {ui_->BitBtn11, [this] { AddRowClick(5); }}, {ui_->BitBtn12, [this] { RemoveRowClick(5); }}};
    // A button is off while its dialog is shown.
    for (const auto& [b, handler] : buttons)
        connect(b, &QPushButton::clicked, this, [b = b, handler = handler] {
            // The slot holds its own copies of the button and the handler, because the table above
            // is a local array that is gone once the constructor ends.
            ui::ButtonDisabler disabled(b);
            ui::runGuarded(handler);
        });
    connect(ui_->BitBtn13, &QPushButton::clicked, this, [this] { BitBtn13Click(); });
    CentreOnScreen(this);
}

TBerletekmodosit::~TBerletekmodosit() = default;

// The numbered accessors search by object name and give nullptr for a number the form does not
// have. bindType and fitLists use the result unchecked, so the names in the form must stay in step
// with the loops.
ui::DBLookupComboBox* TBerletekmodosit::DBLookupComboBox(int number) const {
    return findChild<ui::DBLookupComboBox*>(QStringLiteral("DBLookupComboBox%1").arg(number));
}
ui::DBEdit* TBerletekmodosit::DBEdit(int number) const {
    return findChild<ui::DBEdit*>(QStringLiteral("DBEdit%1").arg(number));
}
ui::TDBDateEdit* TBerletekmodosit::DBDateEdit1() const { return ui_->DBDateEdit1; }
ui::TMyDBCheckBox* TBerletekmodosit::MyDBCheckBox(int number) const {
    return findChild<ui::TMyDBCheckBox*>(QStringLiteral("MyDBCheckBox%1").arg(number));
}
ui::TDBColor* TBerletekmodosit::DBColor1() const { return ui_->DBColor1; }
ui::TAutosizeDBGrid* TBerletekmodosit::AutosizeDBGrid(int number) const {
    return findChild<ui::TAutosizeDBGrid*>(QStringLiteral("AutosizeDBGrid%1").arg(number));
}
QRadioButton* TBerletekmodosit::RadioButton(int number) const {
    return findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(number));
}
QPushButton* TBerletekmodosit::BitBtn(int number) const {
    return findChild<QPushButton*>(QStringLiteral("BitBtn%1").arg(number));
}
QWidget* TBerletekmodosit::GroupBox1() const { return ui_->GroupBox1; }
QColor TBerletekmodosit::background() const { return background_; }

db::Dataset& TBerletekmodosit::ds(const char* name) { return dm_.dataset(QString::fromLatin1(name)); }
db::Dataset& TBerletekmodosit::types() { return ds("Berletek"); }

// An open but empty list has no current row, which shows as a negative index; the code that reads
// or writes a column of the type asks this first.
bool TBerletekmodosit::hasType() { return types().isOpen() && types().currentIndex() >= 0; }

void TBerletekmodosit::showPassTypeEditor() { exec(); }

void TBerletekmodosit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

// Needs the lookup datasets open and the types query set, so FormShow calls it after both.
// DBLookupComboBox1 gets only a list and no target column: it moves the current row, while combos
// 2 to 4 write the chosen AZON into a column of the type.
void TBerletekmodosit::bindType() {
    db::Dataset* t = &types();
    for (int i = 0; i < kEditCount; ++i) DBEdit(i + 1)->bind(t, QString::fromLatin1(kEditColumns[i]));
    // The key and the EAN are shown but cannot be typed over here.
    ui_->DBEdit1->setDisplayOnly(true);
    ui_->DBEdit11->setDisplayOnly(true);
    ui_->DBDateEdit1->bind(t, QStringLiteral("LEJARDATUM"));
    for (int i = 0; i < 7; ++i) MyDBCheckBox(i + 1)->bind(t, QString::fromLatin1(kCheckColumns[i]));
    ui_->DBColor1->bind(t, QStringLiteral("SZIN"));
    ui_->DBLookupComboBox1->bindList(t, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    ui_->DBLookupComboBox2->bind(t, QStringLiteral("AFAKULCSAZON"), &ds("Afakulcs"), QStringLiteral("AZON"),
                                 QStringLiteral("MEGNEV"));
    ui_->DBLookupComboBox3->bind(t, QStringLiteral("EGYSEGAZON"), &ds("EgysegQuery1"), QStringLiteral("AZON"),
                                 QStringLiteral("MEGNEV"));
    ui_->DBLookupComboBox4->bind(t, QStringLiteral("BERLETFOCSOPAZON"), &ds("Berletfocsop"), QStringLiteral("AZON"),
                                 QStringLiteral("MEGNEV"));
}

// Runs at each showing, so the steps must bear repetition: the lookup field is added once,
// datasets already open are left as they are, and the types are read anew.
void TBerletekmodosit::FormShow() {
    db::Dataset& memberships = ds("Berletcsoptagsag");
    // The memberships show their group's name.
    if (!memberships.isLookupField(QStringLiteral("CSOPORT"))) {
        // The dataset is closed before its field list changes; the loop over kRowLists further
        // down opens it again.
        memberships.close();
        memberships.addLookupField(QStringLiteral("CSOPORT"), QStringLiteral("BERLETCSOPAZON"), &ds("Berletcsop"),
                                   QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    }
    for (const char* name : {"Alk", "Napok", "Afakulcs", "EgysegQuery1", "Berletfocsop", "Berletcsop"})
        if (!ds(name).isOpen()) ds(name).open();
    db::Dataset& t = types();
    // Closed and set back to the active types each time, because the dataset is shared and another
    // query may have been left in it.
    t.close();
    t.setSql(kActivePassTypesSql);
    t.open();
    for (const RowList& list : kRowLists)
        if (!ds(list.dataset).isOpen()) ds(list.dataset).open();
    bindType();
    ui_->AutosizeDBGrid1->setDataset(&memberships);
    ui_->AutosizeDBGrid1->datasetModel()->setColumns({QStringLiteral("CSOPORT")}, {QStringLiteral("BÉRLETCSOPORT")});
    ui_->AutosizeDBGrid2->setDataset(&ds("Berlethezkaja"));
    ui_->AutosizeDBGrid2->datasetModel()->setColumns(
        {QStringLiteral("MEGNEV"), QStringLiteral("MENNYISEG"), QStringLiteral("AR")},
        {QStringLiteral("MEGNEVEZÉS"), QStringLiteral("MENNYISÉG"), QStringLiteral("ÁR")});
    ui_->AutosizeDBGrid3->setDataset(&ds("Fuggoberlet"));
    ui_->AutosizeDBGrid3->datasetModel()->setColumns({QStringLiteral("FUGGOBERLETMEGNEV")},
                                                     {QStringLiteral("MEGNEVEZÉS")});
    ui_->AutosizeDBGrid4->setDataset(&ds("Berletrerafizet"));
    ui_->AutosizeDBGrid4->datasetModel()->setColumns(
        {QStringLiteral("MEGNEV"), QStringLiteral("OSSZEG"), QStringLiteral("FIZMODNEV")},
        {QStringLiteral("MEGNEVEZÉS"), QStringLiteral("ÖSSZEG"), QStringLiteral("FIZMÓD")});
    ui_->AutosizeDBGrid5->setDataset(&ds("Berletbelephet"));
    ui_->AutosizeDBGrid5->datasetModel()->setColumns(
        {QStringLiteral("MEGNEV"), QStringLiteral("TOLSZOVEG"), QStringLiteral("IGSZOVEG")},
        {QStringLiteral("NAP"), QStringLiteral("TÓL"), QStringLiteral("IG")});
    {
        // The query just opened lists active types, so the radio is made to agree; ListTypes later
        // builds its query from this pair.
        const QSignalBlocker block(ui_->RadioButton1);
        ui_->RadioButton1->setChecked(true);
    }
    TypeChosen();
    ui_->DBLookupComboBox1->setFocus();
}

// Blocked signals keep the refill from looking like a change of choice to anything connected to
// the combo.
void TBerletekmodosit::selectTypeInLookup() {
    const QSignalBlocker block(ui_->DBLookupComboBox1);
    ui_->DBLookupComboBox1->reload();
}

// Edits have to be stored before this is called, since closing the dataset gives up the row being
// edited.
void TBerletekmodosit::ListTypes() {
    db::Dataset& t = types();
    // Taken before the close, which drops the current row. The key may be absent from the new
    // list: an active type is not among the inactive ones.
    const QVariant kept = CurrentKey(dm_, QStringLiteral("Berletek"));
    t.close();
    t.setSql(typesSql(ui_->RadioButton2->isChecked()));
    t.open();
    if (!kept.isNull()) t.locate(QStringLiteral("AZON"), kept);
    selectTypeInLookup();
}

void TBerletekmodosit::TypeChosen() {
    // What the move to this type posted is committed with it.
    storeEdits();
    // Only 'T' means a fixed date; 'F', null and an empty list select the mode counted in days.
    const bool fixed = hasType() && types().field(QStringLiteral("FIXDATUM")).toString() == QLatin1String("T");
    {
        // The radios must show this type's own mode before ShowPassType runs, because that method
        // writes the radio state back to FIXDATUM. With the previous type's radio still set, its
        // mode would be stored on this one.
        const QSignalBlocker a(ui_->RadioButton3), b(ui_->RadioButton4);
        (fixed ? ui_->RadioButton4 : ui_->RadioButton3)->setChecked(true);
    }
    ShowPassType();
}

// Qt has already moved the check mark when the click arrives, so ShowPassType finds the new mode
// and stores it.
void TBerletekmodosit::ExpiryModeClicked() { ShowPassType(); }

// Works without a type as well: the blink stops, the day-ticket box is hidden and the method
// returns before the colour is touched.
void TBerletekmodosit::ShowPassType() {
    const bool any = hasType();
    const QVariant type = CurrentKey(dm_, QStringLiteral("Berletek"));
    int mainGroups = 0;
    if (any) {
        // Query1 is fetched by name from the data module, so it is closed before its text is set
        // and again as soon as the count is read.
        db::Query& q = dm_.query(QStringLiteral("Query1"));
        q.close();
        // Counts the memberships whose group has a main group number. A type in two groups, one of
        // them with focsoportszam null, gives 1 and does not blink; a type only in groups without
        // a number gives 0 and does.
        q.setSql(QStringLiteral(
            "select count(*)\nfrom berletcsoptagsag bcst, berletcsop bcs\nwhere bcst.berletcsopazon=bcs.azon\n"
            "and bcst.berletekazon=:Berletekazon\nand bcs.focsoportszam is not null"));
        q.setParam(QStringLiteral("Berletekazon"), type);
        q.open();
        mainGroups = q.field(0).toInt();
        q.close();
    }
    // A type in no main group is found by no tab's entry: the group "+" blinks until it is.
    if (!any || mainGroups != 0) {
        // The timer may stop on an orange half, so the plain look is painted explicitly.
        blink_.stop();
        paintBlink(false);
    } else if (!blink_.isActive()) {
        // Starting a running QTimer restarts its interval, so it is left alone when active;
        // otherwise frequent calls would keep putting off the next tick.
        blink_.start();
    }
    selectTypeInLookup();
    // For a day ticket the box with its own fields appears and the occasions, both day counts and
    // the expiry radios are switched off; FIXDATUM is then left as stored.
    const bool dayTicket = any && types().field(QStringLiteral("NAPIJEGY")).toString() == QLatin1String("T");
    ui_->GroupBox1->setVisible(dayTicket);
    for (QWidget* w :
         {static_cast<QWidget*>(ui_->DBEdit8), static_cast<QWidget*>(ui_->DBEdit9), static_cast<QWidget*>(ui_->DBEdit6),
          static_cast<QWidget*>(ui_->RadioButton3), static_cast<QWidget*>(ui_->RadioButton4)})
        w->setEnabled(!dayTicket);
    if (!dayTicket) {
        const bool fixed = ui_->RadioButton4->isChecked();
        ui_->DBEdit8->setEnabled(!fixed);
        ui_->DBEdit9->setEnabled(!fixed);
        ui_->DBDateEdit1->setEnabled(fixed);
        // The radio pair is the type's expiry mode: stored at once.
        const QString mode = fixed ? QStringLiteral("T") : QStringLiteral("F");
        // Written only when it differs, so merely looking at a type normally stores nothing. A
        // null FIXDATUM reads as an empty text, differs from "F", and is stored as "F" the first
        // time the type is shown.
        if (any && types().field(QStringLiteral("FIXDATUM")).toString() != mode) {
            types().edit();
            types().setField(QStringLiteral("FIXDATUM"), mode);
            types().post();
            storeEdits();
        }
    } else {
        ui_->DBDateEdit1->setEnabled(false);
    }
    if (!any) return;
    // The group list and the membership dialog start at the type's current membership.
    db::Dataset& memberships = ds("Berletcsoptagsag");
    if (memberships.isOpen() && memberships.currentIndex() >= 0)
        ds("Berletcsop").locate(QStringLiteral("AZON"), memberships.field(QStringLiteral("BERLETCSOPAZON")));
    // With EGYENISZIN 'T' the type's own SZIN counts, otherwise the colour of its pass group. A
    // value of 0 is taken as no colour, so it shows the style's background and not black.
    const int colour = types().field(QStringLiteral("EGYENISZIN")).toString() == QLatin1String("T")
                           ? types().field(QStringLiteral("SZIN")).toInt()
                           : GetPassGroupColour(dm_, type.toInt());
    // No colour at all (only own groups, none of its own) leaves the window as the style draws it.
    background_ = colour != 0 ? ui::storedToColor(colour) : QColor();
    QPalette p = palette();
    // An invalid background_ falls back to the application's window colour, otherwise the colour
    // of the type shown before would remain.
    p.setColor(QPalette::Window, background_.isValid() ? background_ : QApplication::palette().color(QPalette::Window));
    setPalette(p);
    fitLists();
}

void TBerletekmodosit::fitLists() {
    for (int i = 1; i <= 5; ++i) AutosizeDBGrid(i)->AutoSizeColumns();
}

void TBerletekmodosit::blinkTick() {
    orange_ = !orange_;
    paintBlink(orange_);
}

// Keeps orange_ in step with what is painted, so after a stop the next blink begins with orange at
// its first tick. Plain means no style sheet on the button, but a fixed white base for the grid.
void TBerletekmodosit::paintBlink(bool orange) {
    orange_ = orange;
    ui_->BitBtn3->setStyleSheet(orange ? QStringLiteral("color: rgb(255,128,0);") : QString());
    QPalette p = ui_->AutosizeDBGrid1->palette();
    p.setColor(QPalette::Base, orange ? kBlinkOrange : QColor(Qt::white));
    ui_->AutosizeDBGrid1->setPalette(p);
}

// The event is passed on whatever happens here, so the edit still handles its loss of focus
// itself.
bool TBerletekmodosit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && (watched == ui_->DBEdit6 || watched == ui_->DBEdit10))
        ui::runGuarded([this] { OccasionsLeft(); });
    return QDialog::eventFilter(watched, event);
}

// Null and 0 both become 1, while 5 stays 5. The row is left in edit state without a post; the
// value goes to the database with the next storeEdits.
void TBerletekmodosit::OccasionsLeft() {
    if (!hasType()) return;
    const QVariant occasions = types().field(QStringLiteral("ALKALOM"));
    // A pass without occasions could never admit.
    if (occasions.isNull() || occasions.toInt() == 0) {
        types().edit();
        types().setField(QStringLiteral("ALKALOM"), 1);
    }
}

bool TBerletekmodosit::storeEdits() { return StorePendingEdits(dm_, {QStringLiteral("Berletek")}); }

// Stores first because the list is read again after the dialog, whether or not a type was added
// there.
void TBerletekmodosit::BitBtn1Click() {
    if (!storeEdits()) return;
    if (!dialogs_.newType) return NotYetAvailable();
    dialogs_.newType->showAddRow();
    ListTypes();
    TypeChosen();
}

void TBerletekmodosit::BitBtn2Click() {
    if (!hasType()) return;
    // A refused removal (the type was sold or entered with) is said by the database; the list stays.
    if (!DeleteListRow(dm_, QStringLiteral("Proc_Berletek_Torles"), CurrentKey(dm_, QStringLiteral("Berletek"))))
        return;
    ListTypes();
    TypeChosen();
}

// Takes 1 to 5 without checking. A row needs a type to hang on, and that type's edits must be
// stored before a dialog works with it.
void TBerletekmodosit::AddRowClick(int list) {
    if (!hasType() || !storeEdits()) return;
    if (list == 1) {
        if (!dialogs_.membership) return NotYetAvailable();
        dialogs_.membership->SetMode(PassGroupMembershipDialog::TypeIntoGroup);
        dialogs_.membership->showMembership();
        // A new membership can end the blink and change the group colour, so the whole state is
        // worked out again; the other lists only need their columns fitted.
        ShowPassType();
        return;
    }
    PassTypeAddDialog* const dialogs[] = {dialogs_.product, dialogs_.dependency, dialogs_.surcharge,
                                          dialogs_.entryWindow};
    // List 1 has returned above, so list 2 is entry 0 and list 5 is entry 3.
    PassTypeAddDialog* dialog = dialogs[list - 2];
    if (!dialog) return NotYetAvailable();
    dialog->showAddRow();
    fitLists();
}

// The list number is used as an index minus one, so it must be 1 to 5.
void TBerletekmodosit::RemoveRowClick(int list) {
    db::Dataset& rows = ds(kRowLists[list - 1].dataset);
    const QVariant key = CurrentKey(dm_, rows.name());
    if (!DeleteListRow(dm_, QString::fromLatin1(kRowLists[list - 1].removal), key)) return;
    // The row was deleted by a database procedure behind the dataset's back, so only reading it
    // again makes the row disappear from the grid.
    rows.close();
    rows.open();
    fitLists();
    // The main-group warning follows a removed membership at once.
    if (list == 1) ShowPassType();
}

// The edits are stored before anything is stopped or re-read, so after a refusal the blink goes on
// and the list keeps its position.
void TBerletekmodosit::BitBtn13Click() {
    ui::BusyCursor busy;
    // Edits that cannot be stored keep the editor open with them, the reason shown.
    if (!storeEdits()) return;
    blink_.stop();
    ui::runGuarded([this] {
        // The pass list is read again only if it is already open, and keeps its place.
        db::Dataset& passes = ds("BTorzsQuery1");
        if (passes.isOpen()) passes.reopenKeepPosition();
        if (dialogs_.passListReloaded) dialogs_.passListReloaded();
        // Puts the shared dataset back on the active types, since the inactive list may have been
        // showing.
        db::Dataset& t = types();
        t.close();
        t.setSql(kActivePassTypesSql);
        t.open();
    });
    QDialog::accept();
}

// QDialog sends Escape and the window's close button here, so both store the edits as the exit
// button does and can be refused in the same way.
void TBerletekmodosit::reject() { BitBtn13Click(); }

}  // namespace kelvora
