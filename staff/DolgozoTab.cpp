/*
 * Shows and edits one operator's record together with the group memberships, programs, employment
 * periods and wage rows that belong to it. The operator row lives in the dataset shared through
 * StaffLists, and the fields are bound straight to it. Choosing by the selector, by key or by
 * reloading the list ends in showChosen(), which refreshes what depends on the operator and then
 * emits operatorChosen. Pending edits are posted before the list is reloaded, a dialog is opened
 * or an operator is removed, so that those steps work on stored data. Two timers serve the
 * blinking warning for an operator without a group and the delayed move to a newly created one.
 */
#include "staff/DolgozoTab.h"

#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/ListActions.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/StoredTick.h"
#include "staff/OperatorRecord.h"
#include "staff/StaffForms.h"
#include "staff/StaffGrid.h"
#include "staff/StaffLists.h"
#include "staff/StaffNumbers.h"
#include "staff/StaffRoles.h"
#include "staff/StaffSession.h"
#include "staff/Vacation.h"
#include "staff/WageRows.h"
#include "ui_DolgozoTab.h"

#include <QTimer>

namespace zovoza {

namespace {

const QString kBlinkColour = QStringLiteral("#FF8000");

void showColumns(ui::TAutosizeDBGrid* grid, db::Dataset& dataset, const QStringList& fields,
                 const QStringList& titles) {
    grid->setDataset(&dataset);
    grid->datasetModel()->setColumns(fields, titles);
    // The grid is the delegate's parent and deletes it in the end. setItemDelegate() does not take
    // ownership, so a grid that is given another delegate later keeps this one as an unused child
    // until it is destroyed.
    grid->setItemDelegate(new StaffGridDelegate(grid));
    // Rows are changed through the page's buttons and dialogs.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

}  // namespace

TDolgozoTab::TDolgozoTab(db::DataModule& dm, StaffSession& session, StaffLists& lists, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::DolgozoTab>()), dm_(dm), data_(dm), session_(session), lists_(lists) {
    ui_->setupUi(this);
    using kelvora::designed;
    operatorSelector_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox2");
    yearList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox7");
    activeOnly_ = designed<QRadioButton>(this, "RadioButton2");
    inactiveOnly_ = designed<QRadioButton>(this, "RadioButton1");
    newCodeField_ = designed<QLineEdit>(this, "Edit1");
    addOperatorButton_ = designed<QPushButton>(this, "BitBtn2");
    removeOperatorButton_ = designed<QPushButton>(this, "BitBtn3");
    changeCodeButton_ = designed<QPushButton>(this, "BitBtn30");
    // Widget names count from 1 and the array from 0, so element 0 is "DBEdit1" and element 12 is
    // "DBEdit13". The same index picks the column in personalFields below, which ties "DBEdit1" to
    // NEV and "DBEdit13" to MEGJEGY.
    for (std::size_t i = 0; i < personalEdits_.size(); ++i)
        personalEdits_[i] = designed<ui::DBEdit>(this, qPrintable(QStringLiteral("DBEdit%1").arg(i + 1)));
    birthDate_ = designed<ui::TDBDateTimePicker>(this, "DBDateTimePicker1");
    pensionFundDate_ = designed<ui::TDBDateTimePicker>(this, "DBDateTimePicker2");
    pensionFundNumber_ = designed<ui::DBEdit>(this, "DBEdit14");
    startingWage_ = designed<TStaffNumberEdit>(this, "DBEdit15");
    pensionFundList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox3");
    childrenList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox4");
    educationList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox5");
    unitList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox10");
    warehouseList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    warehouseCaption_ = designed<QLabel>(this, "Label22");
    activeCheck_ = designed<ui::TMyDBCheckBox>(this, "MyDBCheckBox1");
    programUserCheck_ = designed<ui::TMyDBCheckBox>(this, "MyDBCheckBox12");
    familyAllowanceCheck_ = designed<ui::TMyDBCheckBox>(this, "DBCheckBox2");
    productionCheck_ = designed<ui::TMyDBCheckBox>(this, "DBCheckBox1");
    receivingCheck_ = designed<ui::TMyDBCheckBox>(this, "DBCheckBox3");
    streetSaleCheck_ = designed<ui::TMyDBCheckBox>(this, "DBCheckBox4");
    groupRightsCheck_ = designed<ui::TMyDBCheckBox>(this, "DBCheckBox5");
    lunchBreakList_ = designed<QComboBox>(this, "DBComboBox1");
    vacationDue_ = designed<QLabel>(this, "Panel1");
    vacationTaken_ = designed<QLabel>(this, "Panel2");
    vacationLeft_ = designed<QLabel>(this, "Panel3");
    addMembershipButton_ = designed<QPushButton>(this, "BitBtn4");
    addProgramButton_ = designed<QPushButton>(this, "BitBtn8");
    addPeriodButton_ = designed<QPushButton>(this, "BitBtn10");
    editWageButton_ = designed<QPushButton>(this, "BitBtn19");
    addPaymentButton_ = designed<QPushButton>(this, "BitBtn21");
    basicDataButton_ = designed<QPushButton>(this, "BitBtn25");
    vacationSheetButton_ = designed<QPushButton>(this, "BitBtn28");
    removeMembershipButton_ = designed<QPushButton>(this, "BitBtn5");
    removeProgramButton_ = designed<QPushButton>(this, "BitBtn9");
    removePeriodButton_ = designed<QPushButton>(this, "BitBtn18");
    removePaymentButton_ = designed<QPushButton>(this, "BitBtn22");
    membershipGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    programGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid2");
    periodGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid3");
    wageGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid4");
    wageItemGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid5");

    ui_->personalForm->setVerticalSpacing(3);
    ui_->payrollForm->setVerticalSpacing(3);
    ui_->switches->setSpacing(1);
    blinkTimer_ = new QTimer(this);
    blinkTimer_->setObjectName(QStringLiteral("Timer1"));
    blinkTimer_->setInterval(500);
    ui::on(blinkTimer_, &QTimer::timeout, this, [this] { onBlinkTimer(); });
    newOperatorTimer_ = new QTimer(this);
    newOperatorTimer_->setObjectName(QStringLiteral("Timer2"));
    newOperatorTimer_->setInterval(500);
    // A single shot, because each new operator needs one delayed move; the timer is started in
    // onAddOperatorClicked().
    newOperatorTimer_->setSingleShot(true);
    ui::on(newOperatorTimer_, &QTimer::timeout, this, [this] { onNewOperatorTimer(); });

    db::Dataset* alk = &lists_.operators();
    operatorSelector_->bindList(alk, QStringLiteral("AZON"), QStringLiteral("NEV"));
    // QComboBox emits activated for a choice by the user and not for changes made in code, so the
    // reload() in showChosen() does not come back here.
    ui::on(operatorSelector_, qOverload<int>(&QComboBox::activated), this, [this] { chosenInSelector(); });

    // The order is that of the numbered edit fields; swapping two names would bind two fields to
    // each other's columns.
    const char* const personalFields[] = {"NEV",      "ROVIDNEV",   "CIM",       "TEL",          "EMAIL",
                                          "SZULHELY", "SZEMIGSZAM", "ANYJANEVE", "LEANYKORINEV", "ADOAZONOSITO",
                                          "ADOSZAM",  "TAJ",        "MEGJEGY"};
    // A column added without its edit field, or the reverse, stops the build instead of leaving a
    // field unbound.
    static_assert(std::size(personalFields) == std::tuple_size_v<decltype(personalEdits_)>);
    for (std::size_t i = 0; i < personalEdits_.size(); ++i)
        personalEdits_[i]->bind(alk, QString::fromLatin1(personalFields[i]));
    pensionFundNumber_->bind(alk, QStringLiteral("MNYPSZAM"));
    birthDate_->bind(alk, QStringLiteral("SZULDATUM"));
    pensionFundDate_->bind(alk, QStringLiteral("MNYPDATUM"));
    startingWage_->bind(alk, QStringLiteral("KEZDOBRUTTOBER"));
    startingWage_->setCaption(QStringLiteral("Kezdő B. bér"));
    startingWage_->setMost(kMostMonthlyWage);
    // One row for each lookup: the operator column that takes the key, the dataset that supplies
    // the choices and the column shown. pensionFundList_ offers the rows of maritalStates() and
    // stores their key in ALKMNYPAZON, the column that applyPensionFundRule() tests.
    const struct {
        ui::DBLookupComboBox* combo;
        const char* field;
        db::Dataset* list;
        const char* shown;
    } lookups[] = {{pensionFundList_, "ALKMNYPAZON", &data_.maritalStates(), "MEGNEV"},
                   {childrenList_, "ALKGYERMEKAZON", &data_.childCounts(), "SZAMA"},
                   {educationList_, "ALKVEGZETTSEGAZON", &data_.educations(), "MEGNEV"},
                   {unitList_, "EGYSEGAZON", &lists_.units(), "MEGNEV"},
                   {warehouseList_, "RAKTARAZON", &data_.warehouses(), "MEGNEV"}};
    for (const auto& l : lookups) {
        ui::DBLookupComboBox* combo = l.combo;
        combo->bind(alk, QString::fromLatin1(l.field), l.list, QStringLiteral("AZON"), QString::fromLatin1(l.shown));
        ui::on(combo, qOverload<int>(&QComboBox::activated), this, [this] { stored(); });
    }
    // Connected after the stored() handler of the loop above. Qt calls slots in the order of
    // connection, so the new key is stored before the rule reads it from the dataset.
    ui::on(pensionFundList_, qOverload<int>(&QComboBox::activated), this, [this] { applyPensionFundRule(true); });
    // The number of children enters the vacation days, so the box is worked out again once the
    // choice is stored.
    ui::on(childrenList_, qOverload<int>(&QComboBox::activated), this, [this] { fillVacationBox(); });
    // "Raktár :" is not shown on this page.
    warehouseList_->hide();
    warehouseCaption_->hide();
    ui::on(lunchBreakList_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        ui::runGuarded([&] {
            db::Dataset& a = lists_.operators();
            if (a.recNo() == 0) return;
            a.edit();
            // The position in the list is itself the stored value, 0 or 1 for the first two
            // entries; loadLunchBreak() turns it back into a position.
            a.setField(QStringLiteral("EBEDIDO"), QVariant::fromValue(db::Decimal::fromInt(index)));
            stored();
        });
    });
    // The lunch break box is not bound to the dataset like the other fields, so it has to be
    // reloaded by hand when the current operator changes.
    ui::on(alk, &db::Dataset::currentChanged, this, [this] { loadLunchBreak(); });

    const struct {
        ui::TMyDBCheckBox* box;
        const char* field;
    } switches[] = {
        {activeCheck_, "AKTIV"},          {programUserCheck_, "BELEPHET"}, {familyAllowanceCheck_, "CSALADIPOTLEK"},
        {productionCheck_, "GYARTASNAL"}, {receivingCheck_, "ATVETELNEL"}, {streetSaleCheck_, "UTCAINAL"}};
    for (const auto& s : switches) {
        ui::TMyDBCheckBox* box = s.box;
        box->bind(alk, QString::fromLatin1(s.field));
        // Connected before the handlers below, so the tick is stored by the time the operator list
        // or the vacation box is read again.
        ui::on(box, &QCheckBox::clicked, this, [this] { stored(); });
    }
    // A withdrawn operator leaves the active list (and comes back to it).
    ui::on(activeCheck_, &QCheckBox::clicked, this, [this] { reloadOperatorList(); });
    // The family allowance changes the days due.
    ui::on(familyAllowanceCheck_, &QCheckBox::clicked, this, [this] { fillVacationBox(); });

    db::Dataset& memberships = data_.groupMemberships();
    showColumns(membershipGrid_, memberships, {QStringLiteral("ALKCSOPSZ"), QStringLiteral("JOG")},
                {QStringLiteral("CSOPORT"), QStringLiteral("JOG")});
    // A membership whose group rights apply is written in red.
    membershipGrid_->setItemDelegate(
        new StaffGridDelegate(membershipGrid_, [list = &memberships](const QModelIndex& index) {
            const QVariant jog = list->value(index.row(), list->fieldIndex(QStringLiteral("JOG")));
            // Any value other than "F" gives red, and so does an empty one.
            return jog.toString() != QLatin1String("F") ? QColor(Qt::red) : QColor();
        }));
    // This tick belongs to the current membership row and not to the operator, so stored(), which
    // stores the operator dataset, would not save it.
    groupRightsCheck_->bind(&memberships, QStringLiteral("JOG"));
    ui::CommitEachTick(groupRightsCheck_);
    showColumns(programGrid_, data_.programs(), {QStringLiteral("MEGNEV")}, {QStringLiteral("PROGRAM")});
    showColumns(periodGrid_, data_.employmentPeriods(),
                {QStringLiteral("BELEPESDATUM"), QStringLiteral("KILEPESDATUM"), QStringLiteral("CSOPORT")},
                {QStringLiteral("BELÉPÉS"), QStringLiteral("KILÉPÉS"), QStringLiteral("CSOPORT")});
    showColumns(wageGrid_, data_.wages(),
                {QStringLiteral("HONAPOKAZON"), QStringLiteral("NETTOORABER"), QStringLiteral("NETTOHAVIBER"),
                 QStringLiteral("NETTOTULORABER"), QStringLiteral("POTLEK"), QStringLiteral("HETVEGI"),
                 QStringLiteral("HAVIBERESE"), QStringLiteral("KIFIZETVE"), QStringLiteral("MEGNEV")},
                {QStringLiteral("H"), QStringLiteral("N.ÓRABÉR"), QStringLiteral("N.HAVIBÉR"),
                 QStringLiteral("N.TÚLÓRABÉR"), QStringLiteral("PÓTLÉK"), QStringLiteral("HÉTVÉGI"),
                 QStringLiteral("HAVIBÉRES"), QStringLiteral("KIADVA"), QStringLiteral("MUNKAIDŐ")});
    showColumns(wageItemGrid_, data_.wageItems(),
                {QStringLiteral("OSSZEG"), QStringLiteral("MEGJEGY"), QStringLiteral("MEGJEGY2"),
                 QStringLiteral("BUNTETES"), QStringLiteral("DATUM")},
                {QStringLiteral("ÖSSZEG"), QStringLiteral("MEGNEVEZÉS"), QStringLiteral("MEGJEGY."),
                 QStringLiteral("BÜNTETÉS"), QStringLiteral("DÁTUM")});

    // Each handler runs inside runGuarded(), so the methods named here may let errors pass up and
    // need no guard of their own.
    const struct {
        QPushButton* button;
        void (TDolgozoTab::*handler)();
    } handlers[] = {{addOperatorButton_, &TDolgozoTab::onAddOperatorClicked},
                    {removeOperatorButton_, &TDolgozoTab::onRemoveOperatorClicked},
                    {changeCodeButton_, &TDolgozoTab::onChangeCodeClicked},
                    {removeMembershipButton_, &TDolgozoTab::onRemoveMembershipClicked},
                    {removeProgramButton_, &TDolgozoTab::onRemoveProgramClicked},
                    {removePeriodButton_, &TDolgozoTab::onRemovePeriodClicked},
                    {removePaymentButton_, &TDolgozoTab::onRemovePaymentClicked}};
    for (const auto& h : handlers)
        ui::on(h.button, &QPushButton::clicked, this,
               [this, h] { ui::runGuarded([this, h] { (this->*h.handler)(); }); });
    // The buttons that open a dialog (set by the program's wiring).
    for (QPushButton* button : {addMembershipButton_, addProgramButton_, addPeriodButton_, editWageButton_,
                                addPaymentButton_, basicDataButton_, vacationSheetButton_}) {
        // The dialog is looked up by the button's object name at the click, so setDialog() may be
        // called after the page is built.
        ui::on(button, &QPushButton::clicked, this, [this, button] { openDialog(button); });
    }
    for (QRadioButton* radio : {inactiveOnly_, activeOnly_})
        ui::on(radio, &QRadioButton::toggled, this, [this](bool on) {
            // Switching the pair makes both buttons emit toggled, one with false and one with
            // true; reacting to true alone reloads the list once.
            if (on) ui::runGuarded([this] { reloadOperatorList(); });
        });
    // The code is typed for a change only: Enter in the field is "M".
    ui::on(newCodeField_, &QLineEdit::returnPressed, changeCodeButton_, &QPushButton::click);
}

TDolgozoTab::~TDolgozoTab() = default;

void TDolgozoTab::stopBlinking() { blinkTimer_->stop(); }

// The key is the object name of the button, for instance "BitBtn4" for the dialog that adds a
// membership.
void TDolgozoTab::setDialog(const QString& button, StaffDialog* dialog) { dialogs_.insert(button, dialog); }

int TDolgozoTab::chosenOperator() const { return lists_.chosenOperator(); }

// Posts the operator row in an action of its own, and does nothing unless the row is being edited
// or inserted. It is therefore cheap to call before any step that reloads the list or relies on
// stored data.
void TDolgozoTab::postOperator() {
    db::Dataset& alk = lists_.operators();
    if (alk.state() == db::Dataset::State::Edit || alk.state() == db::Dataset::State::Insert) {
        db::ActionGuard action(dm_.connection());
        alk.post();
        action.commit();
    }
}

void TDolgozoTab::stored() { db::StoreEdits(lists_.operators()); }

// Posts what is still being edited in the operator, wage, wage item and employment period lists.
// The commit follows the last post, so an error on the way leaves this action uncommitted.
void TDolgozoTab::leavePage() {
    db::ActionGuard action(dm_.connection());
    PostIfEditing(lists_.operators());
    for (db::Dataset* list : {&data_.wages(), &data_.wageItems(), &data_.employmentPeriods()}) PostIfEditing(*list);
    action.commit();
}

void TDolgozoTab::showPage() {
    {
        // The signal is held back because the list is reloaded explicitly below; otherwise
        // switching from the inactive operators would load it twice.
        const QSignalBlocker block(activeOnly_);
        activeOnly_->setChecked(true);
    }
    reloadOperatorList();
    for (db::Dataset* ds : {&data_.childCounts(), &data_.educations(), &data_.maritalStates(), &data_.warehouses()}) {
        // A list is opened on the first visit and stays open, but its rows are fetched on each
        // show.
        if (!ds->isOpen()) ds->open();
        ds->fetchAll();
    }
}

void TDolgozoTab::ensureActiveList() {
    // Checking the button emits toggled, and its handler reloads the list with the active
    // operators. When they are already listed, nothing happens.
    if (inactiveOnly_->isChecked()) activeOnly_->setChecked(true);
}

void TDolgozoTab::reloadOperatorList() {
    // Posted first, because listing the operators anew replaces the rows on which an edit may be
    // pending.
    postOperator();
    lists_.listOperators(!inactiveOnly_->isChecked());
    showChosen();
}

// Returns false when the shared list does not take the key; the page then goes on showing the
// previous operator and operatorChosen is not emitted.
bool TDolgozoTab::chooseOperator(int key) {
    postOperator();
    if (!lists_.chooseOperator(key)) return false;
    showChosen();
    return true;
}

void TDolgozoTab::chosenInSelector() {
    // The combo has already moved the list.
    postOperator();
    showChosen();
}

// The common end of each way to choose an operator. It refreshes the selector, the lunch break,
// the rights list, the group, the wage month, the warning, the field locks and the vacation box.
// The signal comes last, so listeners find the page's lists already in place.
void TDolgozoTab::showChosen() {
    operatorSelector_->reload();
    // A code is never shown: the field is for a new one.
    newCodeField_->clear();
    loadLunchBreak();
    const int key = chosenOperator();
    // The group rights list and the chosen group follow the operator.
    db::Dataset& ownRights = data_.ownRights();
    // A parameter takes effect when the query is opened, hence the closing and reopening around
    // it. With no operator chosen, or the list not open, it is left as it is.
    if (ownRights.isOpen() && key) {
        ownRights.close();
        ownRights.setParam(QStringLiteral("zovoza"), key);
        ownRights.open();
    }
    db::Dataset& memberships = data_.groupMemberships();
    if (memberships.isOpen() && memberships.recNo() > 0)
        data_.groups().locate(QStringLiteral("AZON"), memberships.field(QStringLiteral("ALKCSOPAZON")));
    if (!session_.yearMissing) {
        db::Dataset& ber = data_.wages();
        // Puts the wage list on its month for the new operator; without a year this is skipped.
        if (ber.isOpen()) LocateWageMonth(dm_);
    }
    WarnIfNoGroup();
    // False here, because merely looking at an operator must not empty any fields.
    applyPensionFundRule(false);
    fillVacationBox();
    emit operatorChosen();
}

void TDolgozoTab::loadLunchBreak() {
    db::Dataset& alk = lists_.operators();
    const QSignalBlocker block(lunchBreakList_);
    if (!alk.isOpen() || alk.recNo() == 0) {
        // Without an operator row the box shows no choice at all, which differs from entry 0.
        lunchBreakList_->setCurrentIndex(-1);
        return;
    }
    const QVariant v = alk.field(QStringLiteral("EBEDIDO"));
    // A stored 1 selects entry 1; an empty value and any other number select entry 0.
    const bool one = !v.isNull() && v.value<db::Decimal>() == db::Decimal::fromInt(1);
    lunchBreakList_->setCurrentIndex(one ? 1 : 0);
}

// Reads the inputs for the chosen operator and the current year row and hands them to
// CalcVacationEntitlement() with the session's clock. Without a year, an operator or a row in the
// year list it returns a default entitlement, which fillVacationBox() displays like any other.
VacationEntitlement TDolgozoTab::vacation() const {
    const int key = chosenOperator();
    db::Dataset& evek = data_.years();
    if (session_.yearMissing || !key || !evek.isOpen() || evek.recNo() == 0) return {};
    const VacationInputs in = ReadVacationInputs(dm_, key, evek.field(QStringLiteral("AZON")).toInt(),
                                                 evek.field(QStringLiteral("MEGNEV")).toString());
    return CalcVacationEntitlement(in, session_.now());
}

// Has to be called after each change that affects the days: another operator or year, the number
// of children, or the family allowance tick.
void TDolgozoTab::fillVacationBox() {
    ui::runGuarded([this] {
        const VacationEntitlement v = vacation();
        vacationDue_->setText(QString::number(v.due));
        vacationTaken_->setText(QString::number(v.taken));
        vacationLeft_->setText(QString::number(v.left));
    });
}

void TDolgozoTab::WarnIfNoGroup() {
    const int key = chosenOperator();
    // Starts at 1 so that having no operator chosen counts as nothing to warn about and takes the
    // path that stops the blinking.
    int count = 1;
    if (key) {
        count = data_.membershipCount(key);
    }
    if (count == 0) {
        // Starting a running QTimer begins its interval again, so repeated calls would keep
        // putting off the next blink.
        if (!blinkTimer_->isActive()) blinkTimer_->start();
        return;
    }
    blinkTimer_->stop();
    // Resetting the flag and both style sheets clears a colour left by the last tick, and the next
    // warning again begins with the coloured phase.
    blinkOn_ = false;
    addMembershipButton_->setStyleSheet({});
    membershipGrid_->setStyleSheet({});
}

void TDolgozoTab::onBlinkTimer() {
    // With the 500 ms interval the colour comes on at the first tick and goes off at the second,
    // so a full cycle takes one second.
    blinkOn_ = !blinkOn_;
    addMembershipButton_->setStyleSheet(blinkOn_ ? QStringLiteral("color: %1;").arg(kBlinkColour) : QString());
    membershipGrid_->setStyleSheet(blinkOn_ ? QStringLiteral("background-color: %1;").arg(kBlinkColour) : QString());
}

// Locks the date and number fields while ALKMNYPAZON is 1, and unlocks them for any other key or
// without an operator row. With chosenNow set, the key has just been picked by the user and the
// two values are emptied as well.
void TDolgozoTab::applyPensionFundRule(bool chosenNow) {
    db::Dataset& alk = lists_.operators();
    const bool none = alk.isOpen() && alk.recNo() > 0 && alk.field(QStringLiteral("ALKMNYPAZON")).toInt() == 1;
    if (none && chosenNow) {
        // Both columns are emptied in one action, so the row cannot be left with a number but no
        // date.
        db::ActionGuard action(dm_.connection());
        alk.edit();
        alk.setField(QStringLiteral("MNYPDATUM"), QVariant());
        alk.setField(QStringLiteral("MNYPSZAM"), QVariant());
        alk.post();
        action.commit();
        data_.maritalStates().fetchAll();
    }
    SetLocked(pensionFundDate_, none);
    SetLocked(pensionFundNumber_, none);
}

void TDolgozoTab::yearChosen() {
    if (session_.yearMissing) return;
    // The operator edit is stored before the wage rows are loaded for the new year; the vacation
    // box then reads the year from the current row of the year list.
    postOperator();
    LoadWageRows(dm_);
    fillVacationBox();
}

void TDolgozoTab::openDialog(QWidget* button) {
    if (!ui::buttonAllowed(qobject_cast<QAbstractButton*>(button))) return;
    ui::ButtonDisabler disabled(button);
    // The dialog works on the chosen operator, so the operator's pending edits are posted before
    // it opens.
    ui::runGuarded([&] { postOperator(); });
    ui::runGuarded([&] { WiredDialog(dialogs_, button->objectName()).openDialog(); });
    // This dialog can give the operator a first group, after which the blinking has to stop.
    if (button == addMembershipButton_) ui::runGuarded([this] { WarnIfNoGroup(); });
}

void TDolgozoTab::onAddOperatorClicked() {
    if (!ui::buttonAllowed(addOperatorButton_)) return;
    ui::ButtonDisabler disabled(addOperatorButton_);
    postOperator();
    // Remembered because the reload below may leave the list on another operator.
    const int before = chosenOperator();
    const std::optional<int> created = newOperator_->enterNewOperator();
    // No key means that no operator was created, so the list needs no reload.
    if (!created) return;
    // The list comes back on the operator chosen before; the new one follows shortly.
    reloadOperatorList();
    // The key is 0 when the list was empty before, and then there is nothing to return to.
    if (before) chooseOperator(before);
    // Kept for onNewOperatorTimer(), which moves to the new operator half a second later.
    newKey_ = *created;
    newOperatorTimer_->start();
}

void TDolgozoTab::onNewOperatorTimer() {
    newOperatorTimer_->stop();
    // If the new operator is not in the current list, chooseOperator() returns false and the
    // earlier one stays chosen.
    if (newKey_) chooseOperator(newKey_);
}

void TDolgozoTab::onRemoveOperatorClicked() {
    if (!ui::buttonAllowed(removeOperatorButton_)) return;
    const int key = chosenOperator();
    if (!key) return;
    ui::ButtonDisabler disabled(removeOperatorButton_);
    if (!ui::Messages::confirmDelete()) return;
    // Runs after the confirmation, so a cancelled removal leaves a pending edit as it was.
    postOperator();
    QString refusal;
    bool removed = false;
    {
        // The inner block ends the busy cursor before the refusal is shown, so the message does
        // not appear under a waiting cursor.
        ui::BusyCursor busy;
        removed = RemoveOperator(dm_, key, &refusal);
    }
    if (!removed) {
        ui::Messages::warning(refusal);
        return;
    }
    reloadOperatorList();
}

void TDolgozoTab::onChangeCodeClicked() {
    if (!ui::buttonAllowed(changeCodeButton_)) return;
    const int key = chosenOperator();
    if (!key) return;
    ui::ButtonDisabler disabled(changeCodeButton_);
    // A code that cannot be stored is refused before the change is asked for; the typed code
    // stays for a correction.
    auto refuse = [this](CodeChangeResult result) {
        // Shared by both refusals, the check beforehand and the change itself. The focus returns
        // to the field with the typed code still in it.
        ui::Messages::warning(CodeChangeMessage(result));
        newCodeField_->setFocus();
    };
    if (const CodeChangeResult check = CheckNewOperatorCode(dm_, key, newCodeField_->text());
        check != CodeChangeResult::Changed)
        return refuse(check);
    if (!ui::Messages::question(kCodeChangeQuestion)) return;
    postOperator();
    CodeChangeResult result;
    {
        ui::BusyCursor busy;
        // The change returns a result of its own, which has to be tested again: passing the
        // earlier check does not replace it.
        result = ChangeOperatorCode(dm_, key, newCodeField_->text());
    }
    if (result != CodeChangeResult::Changed) return refuse(result);
    newCodeField_->clear();
    // Keeps the same operator current, so the rest of the page stays valid without a call to
    // showChosen().
    lists_.operators().reopenKeepPosition();
    operatorSelector_->reload();
}

// Removes the current row of a list by handing its AZON to the named stored procedure, and then
// reads the list again. A closed or empty list ends the call before the question is asked.
void TDolgozoTab::removeRow(QPushButton* button, db::Dataset& rows, const char* procedure) {
    if (!ui::buttonAllowed(button)) return;
    if (!rows.isOpen() || rows.recNo() == 0) return;
    ui::ButtonDisabler disabled(button);
    if (!ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    {
        db::ActionGuard action(dm_.connection());
        data_.removeCardRow(QString::fromLatin1(procedure), rows.field(QStringLiteral("AZON")));
        // Committed before the list is opened again, so the reading below starts from the finished
        // removal.
        action.commit();
    }
    // The list is opened afresh and does not try to return to its position, since that belonged to
    // the row just removed.
    rows.close();
    rows.open();
    rows.fetchAll();
}

void TDolgozoTab::onRemoveMembershipClicked() {
    removeRow(removeMembershipButton_, data_.groupMemberships(), "Proc_Alkcsoptagsag_Torles");
    // Removing the last membership brings the count from 1 to 0 and starts the blinking; after a
    // cancelled removal the count is merely read again.
    WarnIfNoGroup();
}

void TDolgozoTab::onRemoveProgramClicked() { removeRow(removeProgramButton_, data_.programs(), "Proc_Alkprg_Torles"); }

void TDolgozoTab::onRemovePeriodClicked() {
    removeRow(removePeriodButton_, data_.employmentPeriods(), "Proc_Alkkibelepes_Torles");
}

void TDolgozoTab::onRemovePaymentClicked() {
    removeRow(removePaymentButton_, data_.wageItems(), "Proc_Alkkibefiz_Torles");
    // The wage row's booked sums follow its items.
    db::Dataset& ber = data_.wages();
    // Keeping the position leaves the same wage row current while its sums are read again.
    if (ber.isOpen()) ber.reopenKeepPosition();
}

}  // namespace zovoza
