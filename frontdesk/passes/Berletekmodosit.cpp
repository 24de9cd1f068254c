#include "frontdesk/passes/Berletekmodosit.h"

#include "ui_Berletekmodosit.h"

#include "core/DialogParts.h"
#include "core/ListEditing.h"
#include "core/MainWindowServices.h"
#include "core/PassRoles.h"
#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "database/Query.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Messages.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>

namespace kelvora {

namespace {

const char* const kEditColumns[] = {"AZON",     "MEGNEV", "MEGJEGY",    "VTSZ", "AR",  "ALKALOM", "PERC",
                                    "LEJARNAP", "ERVNAP", "MAXELETKOR", "EAN",  "AR1", "AR2",     "AR3",
                                    "AR4",      "AR5",    "AR6",        "AR7",  "AR8", "AR9",     "AR10"};
constexpr int kEditCount = int(sizeof(kEditColumns) / sizeof(kEditColumns[0]));
const char* const kCheckColumns[] = {"DIAK",          "CSAKUJTAGNAK", "CSAK1X1NAP", "AKTIV",
                                     "CSAKEGYSEGNEK", "EGYENISZIN",   "NYOMTAT"};

// The five lists below the fields: their dataset and their removal procedure.
struct RowList {
    const char* dataset;
    const char* removal;
};
const RowList kRowLists[] = {{"Berletcsoptagsag", "Proc_Berletcsoptagsag_Torles"},
                             {"Berlethezkaja", "Proc_Berlethezkaja_Torles"},
                             {"Fuggoberlet", "Proc_Fuggoberlet_Torles"},
                             {"Berletrerafizet", "Proc_Berletrerafizet_Torles"},
                             {"Berletbelephet", "Proc_Berletbelephet_Torles"}};

const QColor kBlinkOrange(0xFF, 0x80, 0x00);

QString typesSql(bool inactive) {
    return QStringLiteral("select * from BERLETEK where aktiv='%1' order by megnev")
        .arg(inactive ? QLatin1Char('F') : QLatin1Char('T'));
}

}  // namespace

TBerletekmodosit::TBerletekmodosit(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), ui_(std::make_unique<Ui::Berletekmodosit>()) {
    ui_->setupUi(this);
    passTypeCombo_ = findChild<ui::DBLookupComboBox*>(QStringLiteral("DBLookupComboBox1"));
    addTypeButton_ = findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    removeTypeButton_ = findChild<QPushButton*>(QStringLiteral("BitBtn2"));
    activeOnlyRadio_ = findChild<QRadioButton*>(QStringLiteral("RadioButton1"));
    inactiveOnlyRadio_ = findChild<QRadioButton*>(QStringLiteral("RadioButton2"));
    idEdit_ = findChild<ui::DBEdit*>(QStringLiteral("DBEdit1"));
    vatCombo_ = findChild<ui::DBLookupComboBox*>(QStringLiteral("DBLookupComboBox2"));
    occasionsEdit_ = findChild<ui::DBEdit*>(QStringLiteral("DBEdit6"));
    daysRadio_ = findChild<QRadioButton*>(QStringLiteral("RadioButton3"));
    fixedDateRadio_ = findChild<QRadioButton*>(QStringLiteral("RadioButton4"));
    expiryDaysEdit_ = findChild<ui::DBEdit*>(QStringLiteral("DBEdit8"));
    validDaysEdit_ = findChild<ui::DBEdit*>(QStringLiteral("DBEdit9"));
    expiryDateEdit_ = findChild<ui::TDBDateEdit*>(QStringLiteral("DBDateEdit1"));
    maxAgeEdit_ = findChild<ui::DBEdit*>(QStringLiteral("DBEdit10"));
    studentCardCheck_ = findChild<ui::TMyDBCheckBox*>(QStringLiteral("MyDBCheckBox1"));
    newMembersOnlyCheck_ = findChild<ui::TMyDBCheckBox*>(QStringLiteral("MyDBCheckBox2"));
    oncePerDayCheck_ = findChild<ui::TMyDBCheckBox*>(QStringLiteral("MyDBCheckBox3"));
    activeCheck_ = findChild<ui::TMyDBCheckBox*>(QStringLiteral("MyDBCheckBox4"));
    unitCombo_ = findChild<ui::DBLookupComboBox*>(QStringLiteral("DBLookupComboBox3"));
    unitOnlyCheck_ = findChild<ui::TMyDBCheckBox*>(QStringLiteral("MyDBCheckBox5"));
    passKindCombo_ = findChild<ui::DBLookupComboBox*>(QStringLiteral("DBLookupComboBox4"));
    colourPicker_ = findChild<ui::TDBColor*>(QStringLiteral("DBColor1"));
    colourCheck_ = findChild<ui::TMyDBCheckBox*>(QStringLiteral("MyDBCheckBox6"));
    dayTicketBox_ = findChild<QGroupBox*>(QStringLiteral("GroupBox1"));
    barcodeEdit_ = findChild<ui::DBEdit*>(QStringLiteral("DBEdit11"));
    printCheck_ = findChild<ui::TMyDBCheckBox*>(QStringLiteral("MyDBCheckBox7"));
    groupsGrid_ = findChild<ui::TAutosizeDBGrid*>(QStringLiteral("AutosizeDBGrid1"));
    foodGrid_ = findChild<ui::TAutosizeDBGrid*>(QStringLiteral("AutosizeDBGrid2"));
    dependentPassesGrid_ = findChild<ui::TAutosizeDBGrid*>(QStringLiteral("AutosizeDBGrid3"));
    surchargesGrid_ = findChild<ui::TAutosizeDBGrid*>(QStringLiteral("AutosizeDBGrid4"));
    entryTimesGrid_ = findChild<ui::TAutosizeDBGrid*>(QStringLiteral("AutosizeDBGrid5"));
    addGroupButton_ = findChild<QPushButton*>(QStringLiteral("BitBtn3"));
    removeGroupButton_ = findChild<QPushButton*>(QStringLiteral("BitBtn4"));
    addFoodButton_ = findChild<QPushButton*>(QStringLiteral("BitBtn5"));
    removeFoodButton_ = findChild<QPushButton*>(QStringLiteral("BitBtn6"));
    addDependentPassButton_ = findChild<QPushButton*>(QStringLiteral("BitBtn7"));
    removeDependentPassButton_ = findChild<QPushButton*>(QStringLiteral("BitBtn8"));
    addSurchargeButton_ = findChild<QPushButton*>(QStringLiteral("BitBtn9"));
    removeSurchargeButton_ = findChild<QPushButton*>(QStringLiteral("BitBtn10"));
    addEntryTimeButton_ = findChild<QPushButton*>(QStringLiteral("BitBtn11"));
    removeEntryTimeButton_ = findChild<QPushButton*>(QStringLiteral("BitBtn12"));
    exitButton_ = findChild<QPushButton*>(QStringLiteral("BitBtn13"));
    setObjectName(QStringLiteral("Berletekmodosit"));
    setAutoFillBackground(true);
    passTypeCombo_->setMinimumWidth(260);
    // The kind and the expiry mode are two choices: each pair is exclusive on its own.
    for (auto [a, b] : {std::pair{activeOnlyRadio_, inactiveOnlyRadio_}, std::pair{daysRadio_, fixedDateRadio_}}) {
        auto* pair = new QButtonGroup(this);
        pair->addButton(a);
        pair->addButton(b);
    }
    activeOnlyRadio_->setChecked(true);
    daysRadio_->setChecked(true);
    for (ui::TAutosizeDBGrid* grid : {groupsGrid_, foodGrid_, dependentPassesGrid_, surchargesGrid_, entryTimesGrid_}) {
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setMinimumSize(260, 120);
    }
    blink_.setInterval(500);
    ui::on(&blink_, &QTimer::timeout, this, [this] { blinkTick(); });

    ui::on(passTypeCombo_, qOverload<int>(&QComboBox::activated), this, [this] { TypeChosen(); });
    for (QRadioButton* r : {activeOnlyRadio_, inactiveOnlyRadio_})
        ui::on(r, &QRadioButton::clicked, this, [this] {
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
    occasionsEdit_->installEventFilter(this);
    maxAgeEdit_->installEventFilter(this);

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

ui::DBEdit* TBerletekmodosit::fieldEdit(int number) const {
    return findChild<ui::DBEdit*>(QStringLiteral("DBEdit%1").arg(number));
}
ui::TMyDBCheckBox* TBerletekmodosit::flagBox(int number) const {
    return findChild<ui::TMyDBCheckBox*>(QStringLiteral("MyDBCheckBox%1").arg(number));
}
ui::TAutosizeDBGrid* TBerletekmodosit::grid(int number) const {
    return findChild<ui::TAutosizeDBGrid*>(QStringLiteral("AutosizeDBGrid%1").arg(number));
}
QColor TBerletekmodosit::background() const { return background_; }

db::Dataset& TBerletekmodosit::ds(const char* name) { return dm_.dataset(QString::fromLatin1(name)); }
db::Dataset& TBerletekmodosit::types() { return ds("Berletek"); }

bool TBerletekmodosit::hasType() { return types().isOpen() && types().currentIndex() >= 0; }

void TBerletekmodosit::showPassTypeEditor() { exec(); }

void TBerletekmodosit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TBerletekmodosit::bindType() {
    db::Dataset* t = &types();
    for (int i = 0; i < kEditCount; ++i) fieldEdit(i + 1)->bind(t, QString::fromLatin1(kEditColumns[i]));
    idEdit_->setDisplayOnly(true);
    barcodeEdit_->setDisplayOnly(true);
    expiryDateEdit_->bind(t, QStringLiteral("LEJARDATUM"));
    for (int i = 0; i < 7; ++i) flagBox(i + 1)->bind(t, QString::fromLatin1(kCheckColumns[i]));
    colourPicker_->bind(t, QStringLiteral("SZIN"));
    passTypeCombo_->bindList(t, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    vatCombo_->bind(t, QStringLiteral("AFAKULCSAZON"), &ds("Afakulcs"), QStringLiteral("AZON"),
                    QStringLiteral("MEGNEV"));
    unitCombo_->bind(t, QStringLiteral("EGYSEGAZON"), &ds("EgysegQuery1"), QStringLiteral("AZON"),
                     QStringLiteral("MEGNEV"));
    passKindCombo_->bind(t, QStringLiteral("BERLETFOCSOPAZON"), &ds("Berletfocsop"), QStringLiteral("AZON"),
                         QStringLiteral("MEGNEV"));
}

void TBerletekmodosit::FormShow() {
    db::Dataset& memberships = ds("Berletcsoptagsag");
    // The memberships show their group's name.
    if (!memberships.isLookupField(QStringLiteral("CSOPORT"))) {
        memberships.close();
        memberships.addLookupField(QStringLiteral("CSOPORT"), QStringLiteral("BERLETCSOPAZON"), &ds("Berletcsop"),
                                   QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    }
    for (const char* name : {"Alk", "Napok", "Afakulcs", "EgysegQuery1", "Berletfocsop", "Berletcsop"})
        if (!ds(name).isOpen()) ds(name).open();
    db::Dataset& t = types();
    t.close();
    t.setSql(kActivePassTypesSql);
    t.open();
    for (const RowList& list : kRowLists)
        if (!ds(list.dataset).isOpen()) ds(list.dataset).open();
    bindType();
    groupsGrid_->setDataset(&memberships);
    groupsGrid_->datasetModel()->setColumns({QStringLiteral("CSOPORT")}, {QStringLiteral("BÉRLETCSOPORT")});
    foodGrid_->setDataset(&ds("Berlethezkaja"));
    foodGrid_->datasetModel()->setColumns(
        {QStringLiteral("MEGNEV"), QStringLiteral("MENNYISEG"), QStringLiteral("AR")},
        {QStringLiteral("MEGNEVEZÉS"), QStringLiteral("MENNYISÉG"), QStringLiteral("ÁR")});
    dependentPassesGrid_->setDataset(&ds("Fuggoberlet"));
    dependentPassesGrid_->datasetModel()->setColumns({QStringLiteral("FUGGOBERLETMEGNEV")},
                                                     {QStringLiteral("MEGNEVEZÉS")});
    surchargesGrid_->setDataset(&ds("Berletrerafizet"));
    surchargesGrid_->datasetModel()->setColumns(
        {QStringLiteral("MEGNEV"), QStringLiteral("OSSZEG"), QStringLiteral("FIZMODNEV")},
        {QStringLiteral("MEGNEVEZÉS"), QStringLiteral("ÖSSZEG"), QStringLiteral("FIZMÓD")});
    entryTimesGrid_->setDataset(&ds("Berletbelephet"));
    entryTimesGrid_->datasetModel()->setColumns(
        {QStringLiteral("MEGNEV"), QStringLiteral("TOLSZOVEG"), QStringLiteral("IGSZOVEG")},
        {QStringLiteral("NAP"), QStringLiteral("TÓL"), QStringLiteral("IG")});
    {
        const QSignalBlocker block(activeOnlyRadio_);
        activeOnlyRadio_->setChecked(true);
    }
    TypeChosen();
    passTypeCombo_->setFocus();
}

void TBerletekmodosit::selectTypeInLookup() {
    const QSignalBlocker block(passTypeCombo_);
    passTypeCombo_->reload();
}

void TBerletekmodosit::ListTypes() {
    db::Dataset& t = types();
    const QVariant kept = CurrentKey(dm_, QStringLiteral("Berletek"));
    t.close();
    t.setSql(typesSql(inactiveOnlyRadio_->isChecked()));
    t.open();
    if (!kept.isNull()) t.locate(QStringLiteral("AZON"), kept);
    selectTypeInLookup();
}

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

void TBerletekmodosit::ExpiryModeClicked() { ShowPassType(); }

void TBerletekmodosit::ShowPassType() {
    const bool any = hasType();
    const QVariant type = CurrentKey(dm_, QStringLiteral("Berletek"));
    int mainGroups = 0;
    if (any) {
        db::Query& q = dm_.query(QStringLiteral("Query1"));
        q.close();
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
        blink_.stop();
        paintBlink(false);
    } else if (!blink_.isActive()) {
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
        expiryDaysEdit_->setEnabled(!fixed);
        validDaysEdit_->setEnabled(!fixed);
        expiryDateEdit_->setEnabled(fixed);
        // The radio pair is the type's expiry mode: stored at once.
        const QString mode = fixed ? QStringLiteral("T") : QStringLiteral("F");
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
    db::Dataset& memberships = ds("Berletcsoptagsag");
    if (memberships.isOpen() && memberships.currentIndex() >= 0)
        ds("Berletcsop").locate(QStringLiteral("AZON"), memberships.field(QStringLiteral("BERLETCSOPAZON")));
    const int colour = types().field(QStringLiteral("EGYENISZIN")).toString() == QLatin1String("T")
                           ? types().field(QStringLiteral("SZIN")).toInt()
                           : GetPassGroupColour(dm_, type.toInt());
    // No colour at all (only own groups, none of its own) leaves the window as the style draws it.
    background_ = colour != 0 ? ui::storedToColor(colour) : QColor();
    QPalette p = palette();
    p.setColor(QPalette::Window, background_.isValid() ? background_ : QApplication::palette().color(QPalette::Window));
    setPalette(p);
    fitLists();
}

void TBerletekmodosit::fitLists() {
    for (int i = 1; i <= 5; ++i) grid(i)->AutoSizeColumns();
}

void TBerletekmodosit::blinkTick() {
    orange_ = !orange_;
    paintBlink(orange_);
}

void TBerletekmodosit::paintBlink(bool orange) {
    orange_ = orange;
    addGroupButton_->setStyleSheet(orange ? QStringLiteral("color: rgb(255,128,0);") : QString());
    QPalette p = groupsGrid_->palette();
    p.setColor(QPalette::Base, orange ? kBlinkOrange : QColor(Qt::white));
    groupsGrid_->setPalette(p);
}

bool TBerletekmodosit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && (watched == occasionsEdit_ || watched == maxAgeEdit_))
        ui::runGuarded([this] { OccasionsLeft(); });
    return QDialog::eventFilter(watched, event);
}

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

void TBerletekmodosit::onAddTypeClicked() {
    if (!storeEdits()) return;
    dialogs_.newType->showAddRow();
    ListTypes();
    TypeChosen();
}

void TBerletekmodosit::onRemoveTypeClicked() {
    if (!hasType()) return;
    // A refused removal (the type was sold or entered with) is said by the database; the list stays.
    if (!DeleteListRow(dm_, QStringLiteral("Proc_Berletek_Torles"), CurrentKey(dm_, QStringLiteral("Berletek"))))
        return;
    ListTypes();
    TypeChosen();
}

void TBerletekmodosit::AddRowClick(int list) {
    if (!hasType() || !storeEdits()) return;
    if (list == 1) {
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

void TBerletekmodosit::RemoveRowClick(int list) {
    db::Dataset& rows = ds(kRowLists[list - 1].dataset);
    const QVariant key = CurrentKey(dm_, rows.name());
    if (!DeleteListRow(dm_, QString::fromLatin1(kRowLists[list - 1].removal), key)) return;
    rows.close();
    rows.open();
    fitLists();
    // The main-group warning follows a removed membership at once.
    if (list == 1) ShowPassType();
}

void TBerletekmodosit::onExitClicked() {
    ui::BusyCursor busy;
    // Edits that cannot be stored keep the editor open with them, the reason shown.
    if (!storeEdits()) return;
    blink_.stop();
    ui::runGuarded([this] {
        db::Dataset& passes = ds("BTorzsQuery1");
        if (passes.isOpen()) passes.reopenKeepPosition();
        if (dialogs_.passListReloaded) dialogs_.passListReloaded();
        db::Dataset& t = types();
        t.close();
        t.setSql(kActivePassTypesSql);
        t.open();
    });
    QDialog::accept();
}

void TBerletekmodosit::reject() { onExitClicked(); }

}  // namespace kelvora
