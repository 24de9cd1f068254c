/*
 * Edits pass types in a modal window where the controls are bound straight to the current row of
 * one shared dataset. Choosing a type goes through TypeChosen, which stores pending edits and sets
 * the expiry radios, and then ShowPassType, which derives the enabled fields, the warning blink
 * and the window colour from that row. Most actions store pending edits first and stop if that
 * fails. Lists numbered 1 to 5 share one add and one remove handler, and every way out of the
 * window passes through onExitClicked.
 */
#include "frontdesk/passes/Berletekmodosit.h"

#include "shared/FlagColumn.h"
#include "ui_Berletekmodosit.h"

#include "core/DialogParts.h"
#include "core/MainWindowServices.h"
#include "core/PassRoles.h"
#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>

namespace kelvora {

namespace {

// The position is the contract: entry i belongs to the widget DBEdit(i+1). ALKALOM at index 5 is
// therefore DBEdit6, and the constructor picks named edits such as occasionsEdit_ by the same
// indexes. Inserting a column in the middle shifts every later edit.
const char* const kEditColumns[] = {"AZON",     "MEGNEV", "MEGJEGY",    "VTSZ", "AR",  "ALKALOM", "PERC",
                                    "LEJARNAP", "ERVNAP", "MAXELETKOR", "EAN",  "AR1", "AR2",     "AR3",
                                    "AR4",      "AR5",    "AR6",        "AR7",  "AR8", "AR9",     "AR10"};
// Works out to 21, and both the widget lookup and bindType loop up to it, so the form needs
// DBEdit1 to DBEdit21.
constexpr int kEditCount = int(sizeof(kEditColumns) / sizeof(kEditColumns[0]));
// Must keep the order of the flags array in bindType, which pairs the two by index.
const char* const kCheckColumns[] = {"DIAK",          "CSAKUJTAGNAK", "CSAK1X1NAP", "AKTIV",
                                     "CSAKEGYSEGNEK", "EGYENISZIN",   "NYOMTAT"};

// The same orange as rgb(255,128,0) in paintBlink, so the button text and the grid blink in one
// colour.
const QColor kBlinkOrange(0xFF, 0x80, 0x00);

}  // namespace

TBerletekmodosit::TBerletekmodosit(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), data_(std::make_unique<PassTypeEditorData>(dm)),
      ui_(std::make_unique<Ui::Berletekmodosit>()) {
    ui_->setupUi(this);
    passTypeCombo_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    addTypeButton_ = designed<QPushButton>(this, "BitBtn1");
    removeTypeButton_ = designed<QPushButton>(this, "BitBtn2");
    activeOnlyRadio_ = designed<QRadioButton>(this, "RadioButton1");
    inactiveOnlyRadio_ = designed<QRadioButton>(this, "RadioButton2");
    // The type's column edits are numbered in the order of their columns.
    for (int i = 1; i <= kEditCount; ++i)
        columnEdits_.push_back(designed<ui::DBEdit>(this, qPrintable(QStringLiteral("DBEdit%1").arg(i))));
    // The named edits are aliases into columnEdits_, not further widgets; bindType binds them
    // through the vector.
    idEdit_ = columnEdits_[0];
    vatCombo_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox2");
    occasionsEdit_ = columnEdits_[5];
    daysRadio_ = designed<QRadioButton>(this, "RadioButton3");
    fixedDateRadio_ = designed<QRadioButton>(this, "RadioButton4");
    expiryDaysEdit_ = columnEdits_[7];
    validDaysEdit_ = columnEdits_[8];
    expiryDateEdit_ = designed<ui::TDBDateEdit>(this, "DBDateEdit1");
    maxAgeEdit_ = columnEdits_[9];
    studentCardCheck_ = designed<ui::TMyDBCheckBox>(this, "MyDBCheckBox1");
    newMembersOnlyCheck_ = designed<ui::TMyDBCheckBox>(this, "MyDBCheckBox2");
    oncePerDayCheck_ = designed<ui::TMyDBCheckBox>(this, "MyDBCheckBox3");
    activeCheck_ = designed<ui::TMyDBCheckBox>(this, "MyDBCheckBox4");
    unitCombo_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox3");
    unitOnlyCheck_ = designed<ui::TMyDBCheckBox>(this, "MyDBCheckBox5");
    passKindCombo_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox4");
    colourPicker_ = designed<ui::TDBColor>(this, "DBColor1");
    colourCheck_ = designed<ui::TMyDBCheckBox>(this, "MyDBCheckBox6");
    dayTicketBox_ = designed<QGroupBox>(this, "GroupBox1");
    barcodeEdit_ = columnEdits_[10];
    printCheck_ = designed<ui::TMyDBCheckBox>(this, "MyDBCheckBox7");
    groupsGrid_ = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid1");
    foodGrid_ = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid2");
    dependentPassesGrid_ = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid3");
    surchargesGrid_ = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid4");
    entryTimesGrid_ = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid5");
    addGroupButton_ = designed<QPushButton>(this, "BitBtn3");
    removeGroupButton_ = designed<QPushButton>(this, "BitBtn4");
    addFoodButton_ = designed<QPushButton>(this, "BitBtn5");
    removeFoodButton_ = designed<QPushButton>(this, "BitBtn6");
    addDependentPassButton_ = designed<QPushButton>(this, "BitBtn7");
    removeDependentPassButton_ = designed<QPushButton>(this, "BitBtn8");
    addSurchargeButton_ = designed<QPushButton>(this, "BitBtn9");
    removeSurchargeButton_ = designed<QPushButton>(this, "BitBtn10");
    addEntryTimeButton_ = designed<QPushButton>(this, "BitBtn11");
    removeEntryTimeButton_ = designed<QPushButton>(this, "BitBtn12");
    exitButton_ = designed<QPushButton>(this, "BitBtn13");
    setObjectName(QStringLiteral("Berletekmodosit"));
    setAutoFillBackground(true);
    passTypeCombo_->setMinimumWidth(260);
    // The kind and the expiry mode are two choices: each pair is exclusive on its own.
    for (auto [a, b] : {std::pair{activeOnlyRadio_, inactiveOnlyRadio_}, std::pair{daysRadio_, fixedDateRadio_}}) {
        // Radio buttons under one parent exclude each other by default, so without separate groups
        // a click on an expiry mode could clear the active or inactive choice. The dialog owns the
        // groups as their parent.
        auto* pair = new QButtonGroup(this);
        pair->addButton(a);
        pair->addButton(b);
    }
    activeOnlyRadio_->setChecked(true);
    daysRadio_->setChecked(true);
    for (ui::TAutosizeDBGrid* grid : {groupsGrid_, foodGrid_, dependentPassesGrid_, surchargesGrid_, entryTimesGrid_}) {
        // The grids are for display only: rows come and go through the buttons beside them.
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setMinimumSize(260, 120);
    }
    // The timer is only configured here; ShowPassType starts it when a type has no main group. At
    // 500 ms a tick, a full orange and plain cycle takes one second.
    blink_.setInterval(500);
    ui::on(&blink_, &QTimer::timeout, this, [this] { blinkTick(); });

    ui::on(passTypeCombo_, qOverload<int>(&QComboBox::activated), this, [this] { TypeChosen(); });
    for (QRadioButton* r : {activeOnlyRadio_, inactiveOnlyRadio_})
        ui::on(r, &QRadioButton::clicked, this, [this] {
            // Pending edits must be stored before the list is rebuilt; when they cannot be, the
            // rows stay as they are.
            if (!storeEdits()) return;
            ListTypes();
            TypeChosen();
        });
    for (QRadioButton* r : {daysRadio_, fixedDateRadio_})
        ui::on(r, &QRadioButton::clicked, this, [this] { ExpiryModeClicked(); });
    for (ui::TMyDBCheckBox* box : {studentCardCheck_, newMembersOnlyCheck_, oncePerDayCheck_, activeCheck_,
                                   unitOnlyCheck_, colourCheck_, printCheck_})
        ui::on(box, &QCheckBox::clicked, this, [this] {
            // The box posted its tick: committed now; its own colour follows at once.
            storeEdits();
            ShowPassType();
        });
    ui::on(colourPicker_, &ui::TDBColor::changed, this, [this] { ShowPassType(); });
    // The filter lets eventFilter see these two edits lose focus.
    occasionsEdit_->installEventFilter(this);
    maxAgeEdit_->installEventFilter(this);

    // The numbers 1 to 5 mean groups, products, dependent passes, surcharges and entry windows.
    // AddRowClick and RemoveRowClick both rely on this numbering.
    const std::pair<QPushButton*, std::function<void()>> buttons[] = {{addTypeButton_, [this] { onAddTypeClicked(); }},
                                                                      {removeTypeButton_, [this] { onRemoveTypeClicked(); }},
                                                                      {addGroupButton_, [this] { AddRowClick(1); }},
                                                                      {removeGroupButton_, [this] { RemoveRowClick(1); }},
                                                                      {addFoodButton_, [this] { AddRowClick(2); }},
                                                                      {removeFoodButton_, [this] { RemoveRowClick(2); }},
                                                                      {addDependentPassButton_, [this] { AddRowClick(3); }},
                                                                      {removeDependentPassButton_, [this] { RemoveRowClick(3); }},
                                                                      {addSurchargeButton_, [this] { AddRowClick(4); }},
                                                                      {removeSurchargeButton_, [this] { RemoveRowClick(4); }},
                                                                      {addEntryTimeButton_, [this] { AddRowClick(5); }},
                                                                      {removeEntryTimeButton_, [this] { RemoveRowClick(5); }}};
    // A button is off while its dialog is shown.
    for (const auto& [b, handler] : buttons)
        ui::on(b, &QPushButton::clicked, this, [b = b, handler = handler] {
            ui::ButtonDisabler disabled(b);
            handler();
        });
    ui::on(exitButton_, &QPushButton::clicked, this, [this] { onExitClicked(); });
    CentreOnScreen(this);
}

TBerletekmodosit::~TBerletekmodosit() = default;

QColor TBerletekmodosit::background() const { return background_; }

db::Dataset& TBerletekmodosit::types() { return data_->passTypes(); }

bool TBerletekmodosit::hasType() { return data_->hasPassType(); }

void TBerletekmodosit::showPassTypeEditor() { exec(); }

void TBerletekmodosit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

// Ties every control to the types dataset, so moving its current row changes what all of them show
// and edit. The datasets have to be open first, which FormShow sees to.
void TBerletekmodosit::bindType() {
    db::Dataset* t = &types();
    for (int i = 0; i < kEditCount; ++i) columnEdits_[i]->bind(t, QString::fromLatin1(kEditColumns[i]));
    // The key and the barcode can be read here but not typed over.
    idEdit_->setDisplayOnly(true);
    barcodeEdit_->setDisplayOnly(true);
    expiryDateEdit_->bind(t, QStringLiteral("LEJARDATUM"));
    ui::TMyDBCheckBox* const flags[] = {studentCardCheck_, newMembersOnlyCheck_, oncePerDayCheck_, activeCheck_,
                                        unitOnlyCheck_,    colourCheck_,         printCheck_};
    for (int i = 0; i < 7; ++i) flags[i]->bind(t, QString::fromLatin1(kCheckColumns[i]));
    colourPicker_->bind(t, QStringLiteral("SZIN"));
    // This combo only lists the types; the three below also store their choice in a column of the
    // type, with the list coming from a second dataset.
    passTypeCombo_->bindList(t, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    vatCombo_->bind(t, QStringLiteral("AFAKULCSAZON"), &data_->vatRates(), QStringLiteral("AZON"),
                    QStringLiteral("MEGNEV"));
    unitCombo_->bind(t, QStringLiteral("EGYSEGAZON"), &data_->units(), QStringLiteral("AZON"),
                     QStringLiteral("MEGNEV"));
    passKindCombo_->bind(t, QStringLiteral("BERLETFOCSOPAZON"), &data_->passKinds(), QStringLiteral("AZON"),
                         QStringLiteral("MEGNEV"));
}

// The order matters: datasets are opened, then controls and grids bound, and only then does
// TypeChosen read the current row. It runs at each showing, so the window starts again on the
// active types.
void TBerletekmodosit::FormShow() {
    data_->openForEditing();
    bindType();
    groupsGrid_->setDataset(&data_->rows(PassTypeList::Groups));
    groupsGrid_->datasetModel()->setColumns({QStringLiteral("CSOPORT")}, {QStringLiteral("BÉRLETCSOPORT")});
    foodGrid_->setDataset(&data_->rows(PassTypeList::Products));
    foodGrid_->datasetModel()->setColumns(
        {QStringLiteral("MEGNEV"), QStringLiteral("MENNYISEG"), QStringLiteral("AR")},
        {QStringLiteral("MEGNEVEZÉS"), QStringLiteral("MENNYISÉG"), QStringLiteral("ÁR")});
    dependentPassesGrid_->setDataset(&data_->rows(PassTypeList::DependentPasses));
    dependentPassesGrid_->datasetModel()->setColumns({QStringLiteral("FUGGOBERLETMEGNEV")},
                                                     {QStringLiteral("MEGNEVEZÉS")});
    surchargesGrid_->setDataset(&data_->rows(PassTypeList::Surcharges));
    surchargesGrid_->datasetModel()->setColumns(
        {QStringLiteral("MEGNEV"), QStringLiteral("OSSZEG"), QStringLiteral("FIZMODNEV")},
        {QStringLiteral("MEGNEVEZÉS"), QStringLiteral("ÖSSZEG"), QStringLiteral("FIZMÓD")});
    entryTimesGrid_->setDataset(&data_->rows(PassTypeList::EntryWindows));
    entryTimesGrid_->datasetModel()->setColumns(
        {QStringLiteral("MEGNEV"), QStringLiteral("TOLSZOVEG"), QStringLiteral("IGSZOVEG")},
        {QStringLiteral("NAP"), QStringLiteral("TÓL"), QStringLiteral("IG")});
    {
        // The reset stays silent, as TypeChosen below refreshes the window anyway.
        const QSignalBlocker block(activeOnlyRadio_);
        activeOnlyRadio_->setChecked(true);
    }
    TypeChosen();
    passTypeCombo_->setFocus();
}

// Reloading can change the combo's index, and the blocker keeps that from being heard as a choice,
// since ShowPassType itself calls this.
void TBerletekmodosit::selectTypeInLookup() {
    const QSignalBlocker block(passTypeCombo_);
    passTypeCombo_->reload();
}

// Rebuilds the list for the chosen radio but does not refresh the rest of the window, so callers
// follow it with TypeChosen.
void TBerletekmodosit::ListTypes() {
    data_->listPassTypes(inactiveOnlyRadio_->isChecked());
    selectTypeInLookup();
}

// The radios must take the new type's FIXDATUM before ShowPassType runs, because ShowPassType
// writes the radios back to the row. Going from a type with T to one with F, a skipped step would
// leave the fixed date radio checked and store T in the second type.
void TBerletekmodosit::TypeChosen() {
    // What the move to this type posted is committed with it.
    storeEdits();
    const bool fixed = hasType() && types().field(QStringLiteral("FIXDATUM")).toString() == QLatin1String("T");
    {
        const QSignalBlocker a(daysRadio_), b(fixedDateRadio_);
        (fixed ? fixedDateRadio_ : daysRadio_)->setChecked(true);
    }
    ShowPassType();
}

// The radio has already changed when this runs, so ShowPassType finds the difference from FIXDATUM
// and stores it.
void TBerletekmodosit::ExpiryModeClicked() { ShowPassType(); }

// Brings everything that depends on the current type up to date, and can also write: a radio pair
// that differs from the row is stored. Call it only when the radios belong to the current type.
// With no type it stops the blink, hides the day ticket box and leaves the colour and the grids
// alone.
void TBerletekmodosit::ShowPassType() {
    const bool any = hasType();
    const QVariant type = data_->currentPassType();
    const int mainGroups = any ? data_->mainGroupsOfType(type) : 0;
    // A type in no main group is found by no tab's entry: the group "+" blinks until it is.
    if (!any || mainGroups != 0) {
        // Stopping may catch the blink in its orange half, so the plain look is painted
        // explicitly.
        blink_.stop();
        paintBlink(false);
    } else if (!blink_.isActive()) {
        // Started only when idle, because restarting a running timer would begin its 500 ms anew
        // at every refresh.
        blink_.start();
    }
    selectTypeInLookup();
    const bool dayTicket = any && types().field(QStringLiteral("NAPIJEGY")).toString() == QLatin1String("T");
    dayTicketBox_->setVisible(dayTicket);
    for (QWidget* w : {static_cast<QWidget*>(expiryDaysEdit_), static_cast<QWidget*>(validDaysEdit_),
                       static_cast<QWidget*>(occasionsEdit_), static_cast<QWidget*>(daysRadio_),
                       static_cast<QWidget*>(fixedDateRadio_)})
        w->setEnabled(!dayTicket);
    if (!dayTicket) {
        const bool fixed = fixedDateRadio_->isChecked();
        // The day counts and the date exclude each other: with a fixed date only the date can be
        // edited, otherwise only the two counts.
        expiryDaysEdit_->setEnabled(!fixed);
        validDaysEdit_->setEnabled(!fixed);
        expiryDateEdit_->setEnabled(fixed);
        // The radio pair is the type's expiry mode: stored at once.
        const QString mode = flagText(fixed);
        // The comparison keeps a mere refresh from editing the row; only a real change of mode is
        // posted and stored.
        if (any && types().field(QStringLiteral("FIXDATUM")).toString() != mode) {
            types().edit();
            types().setField(QStringLiteral("FIXDATUM"), mode);
            types().post();
            storeEdits();
        }
    } else {
        expiryDateEdit_->setEnabled(false);
    }
    if (!any) return;
    // The group list and the membership dialog start at the type's current membership.
    data_->followMembership();
    // The type's own colour counts only while EGYENISZIN is T; otherwise the colour comes from its
    // pass groups. The value 0 stands for no colour in both cases.
    const int colour = types().field(QStringLiteral("EGYENISZIN")).toString() == QLatin1String("T")
                           ? types().field(QStringLiteral("SZIN")).toInt()
                           : GetPassGroupColour(dm_, type.toInt());
    // No colour at all (only own groups, none of its own) leaves the window as the style draws it.
    background_ = colour != 0 ? ui::storedToColor(colour) : QColor();
    QPalette p = palette();
    // The fallback is taken from the application's palette, since the dialog's own may still hold
    // the previous type's colour.
    p.setColor(QPalette::Window, background_.isValid() ? background_ : QApplication::palette().color(QPalette::Window));
    setPalette(p);
    fitLists();
}

// Column widths follow the rows, so this is called again after a change of type and after a row is
// added or removed.
void TBerletekmodosit::fitLists() {
    for (ui::TAutosizeDBGrid* grid : {groupsGrid_, foodGrid_, dependentPassesGrid_, surchargesGrid_, entryTimesGrid_})
        grid->AutoSizeColumns();
}

void TBerletekmodosit::blinkTick() {
    orange_ = !orange_;
    paintBlink(orange_);
}

// Records the phase as well as painting it, so after paintBlink(false) the next tick starts with
// orange. An empty style sheet gives the button its normal look back.
void TBerletekmodosit::paintBlink(bool orange) {
    orange_ = orange;
    addGroupButton_->setStyleSheet(orange ? QStringLiteral("color: rgb(255,128,0);") : QString());
    QPalette p = groupsGrid_->palette();
    p.setColor(QPalette::Base, orange ? kBlinkOrange : QColor(Qt::white));
    groupsGrid_->setPalette(p);
}

// The event is only observed: it is always passed on to QDialog, so the edits still handle their
// loss of focus.
bool TBerletekmodosit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && (watched == occasionsEdit_ || watched == maxAgeEdit_))
        ui::runGuarded([this] { OccasionsLeft(); });
    return QDialog::eventFilter(watched, event);
}

// Raises an empty or zero ALKALOM to 1, while a value such as 10 is left alone. The field is only
// set here; nothing is posted.
void TBerletekmodosit::OccasionsLeft() {
    if (!hasType()) return;
    const QVariant occasions = types().field(QStringLiteral("ALKALOM"));
    // A pass without occasions could never admit.
    if (occasions.isNull() || occasions.toInt() == 0) {
        types().edit();
        types().setField(QStringLiteral("ALKALOM"), 1);
    }
}

bool TBerletekmodosit::storeEdits() { return data_->storeEdits(); }

// The list is rebuilt whatever the dialog's outcome, as its result is not looked at.
void TBerletekmodosit::onAddTypeClicked() {
    if (!storeEdits()) return;
    dialogs_.newType->showAddRow();
    ListTypes();
    TypeChosen();
}

// After a removal the current row is another one or none, so the whole window is refreshed through
// TypeChosen.
void TBerletekmodosit::onRemoveTypeClicked() {
    if (!hasType()) return;
    // A refused removal (the type was sold or entered with) is said by the database; the list stays.
    if (!data_->removeCurrentType()) return;
    ListTypes();
    TypeChosen();
}

// Pending edits of the type are stored before a dialog opens, and a failed store keeps it from
// opening. List 1 has its own branch because a new membership can also change the blink and the
// window colour.
void TBerletekmodosit::AddRowClick(int list) {
    if (!hasType() || !storeEdits()) return;
    if (list == 1) {
        // The membership dialog keeps its last mode, so the mode is set before each use.
        dialogs_.membership->SetMode(PassGroupMembershipDialog::TypeIntoGroup);
        dialogs_.membership->showMembership();
        ShowPassType();
        return;
    }
    const ui::Wired<PassTypeAddDialog>* const dialogs[] = {&dialogs_.product, &dialogs_.dependency, &dialogs_.surcharge,
                                                           &dialogs_.entryWindow};
    (*dialogs[list - 2])->showAddRow();
    fitLists();
}

// The number is cast straight to PassTypeList, so the button numbers have to agree with the
// enumerator values.
void TBerletekmodosit::RemoveRowClick(int list) {
    if (!data_->removeRow(PassTypeList(list))) return;
    fitLists();
    // The main-group warning follows a removed membership at once.
    if (list == 1) ShowPassType();
}

void TBerletekmodosit::onExitClicked() {
    ui::BusyCursor busy;
    // Edits that cannot be stored keep the editor open with them, the reason shown.
    if (!storeEdits()) return;
    // Stopped only after the edits are stored, so a window that has to stay open keeps its
    // warning.
    blink_.stop();
    ui::runGuarded([this] {
        data_->passListChanged();
        if (dialogs_.passListReloaded) dialogs_.passListReloaded();
        // The radio may have left the inactive types listed, so the shared dataset is put back for
        // its other users.
        data_->restoreActivePassTypes();
    });
    // Calls the base class directly and ends the dialog as accepted, even when it was closed with
    // Escape.
    QDialog::accept();
}

// QDialog sends Escape and the window's close button here, so those ways out store the edits too.
// For this reason onExitClicked must not call reject, or the two would call each other without
// end.
void TBerletekmodosit::reject() { onExitClicked(); }

}  // namespace kelvora
