#include "staff/BerTab.h"

#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Messages.h"
#include "staff/DolgozoTab.h"
#include "staff/StaffForms.h"
#include "staff/StaffGrid.h"
#include "staff/StaffNumbers.h"
#include "staff/StaffRoles.h"
#include "staff/StaffSession.h"
#include "staff/WageRows.h"
#include "ui_BerTab.h"

namespace zovoza {

WageFigures ChosenWageFigures(db::DataModule& dm) {
    WageFigures w;
    db::Dataset& ber = dm.dataset(QStringLiteral("Alkber"));
    db::Dataset& honapok = dm.dataset(QStringLiteral("Honapok"));
    if (!ber.isOpen() || ber.recNo() == 0) return w;
    // A month without a wage row counts nothing, whichever row the list stands on.
    if (honapok.isOpen() && honapok.recNo() > 0 &&
        ber.field(QStringLiteral("HONAPOKAZON")).toInt() != honapok.field(QStringLiteral("AZON")).toInt())
        return w;
    return WageFiguresOf([&](const QString& column) { return ber.field(column); });
}

TBerTab::TBerTab(db::DataModule& dm, StaffSession& session, TDolgozoTab& employees, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::BerTab>()), dm_(dm), session_(session), employees_(employees) {
    ui_->setupUi(this);
    db::Dataset* ber = &dm_.dataset(QStringLiteral("Alkber"));
    ui_->DBLookupComboBox21->bindList(&dm_.dataset(QStringLiteral("AlkbeoA9")), QStringLiteral("AZON"),
                                      QStringLiteral("NEV"));
    ui_->DBLookupComboBox22->bindList(&dm_.dataset(QStringLiteral("Alk")), QStringLiteral("AZON"),
                                      QStringLiteral("NEV"));
    ui_->DBLookupComboBox22->hide();
    ui::on(ui_->DBLookupComboBox21, qOverload<int>(&QComboBox::activated), this,
           [this](int index) { employeeChosen(ui_->DBLookupComboBox21->itemData(index).toInt()); });
    ui::on(ui_->DBLookupComboBox22, qOverload<int>(&QComboBox::activated), this,
           [this](int index) { employeeChosen(ui_->DBLookupComboBox22->itemData(index).toInt()); });
    ui::on(ui_->CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });

    ui_->MyDBCheckBox2->bind(ber, QStringLiteral("KIFIZETVE"));
    ui::on(ui_->MyDBCheckBox2, &QCheckBox::clicked, this, [this] {
        ui::runGuarded([this] { dm_.commitRetaining(); });
        applyPaidOutLock();
    });
    const struct {
        TStaffNumberEdit* edit;
        const char* field;
    } numbers[] = {{ui_->DBEdit20, "ORASZAM"},
                   {ui_->DBEdit21, "NETTOORABER"},
                   {ui_->DBEdit22, "NETTOHAVIBER"},
                   {ui_->DBEdit23, "TULORASZAM"},
                   {ui_->DBEdit24, "NETTOTULORABER"}};
    for (const auto& n : numbers) {
        n.edit->bind(ber, QString::fromLatin1(n.field));
        // Each typed figure is stored and counted at once.
        ui::on(n.edit, &TStaffNumberEdit::valueWritten, this, [this] {
            ui::runGuarded([this] {
                PostIfEditing(dm_.dataset(QStringLiteral("Alkber")));
                dm_.commitRetaining();
            });
            SumPayrollItems();
        });
    }
    ui::on(ber, &db::Dataset::currentChanged, this, [this] {
        SumPayrollItems();
        applyPaidOutLock();
    });
    ui::on(ber, &db::Dataset::rowsReset, this, [this] {
        SumPayrollItems();
        applyPaidOutLock();
    });
    ui_->DBGrid6->setDataset(&dm_.dataset(QStringLiteral("Alkkibefiz")));
    ui_->DBGrid6->datasetModel()->setColumns(
        {QStringLiteral("OSSZEG"), QStringLiteral("MEGJEGY"), QStringLiteral("MEGJEGY2"), QStringLiteral("BUNTETES"),
         QStringLiteral("DATUM")},
        {QStringLiteral("ÖSSZEG"), QStringLiteral("MEGNEVEZÉS"), QStringLiteral("MEGJEGYZÉS"),
         QStringLiteral("BÜNTETÉS"), QStringLiteral("DÁTUM")});
    ui_->DBGrid6->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui_->DBGrid6->setItemDelegate(new StaffGridDelegate(ui_->DBGrid6));
    ui::on(ui_->BitBtn20, &QPushButton::clicked, this, [this] {
        ui::ButtonDisabler disabled(ui_->BitBtn20);
        StaffDialog* dialog = print_ ? print_ : &NotYetAvailable::instance();
        ui::runGuarded([dialog] { dialog->openDialog(); });
    });
    // The schedule's figures come from the monthly schedule page.
    ui_->Panel4->clear();
    ui_->Panel5->clear();
}

TBerTab::~TBerTab() = default;

void TBerTab::reloadSelectors() {
    for (ui::DBLookupComboBox* c : {ui_->DBLookupComboBox18, ui_->DBLookupComboBox19, ui_->DBLookupComboBox20,
                                    ui_->DBLookupComboBox21, ui_->DBLookupComboBox22})
        c->reload();
}

void TBerTab::showPage() {
    ui::runGuarded([this] {
        employees_.ensureActiveList();
        // The group of the employment period chosen on the "Dolgozó" page (the latest).
        db::Dataset& periods = dm_.dataset(QStringLiteral("Alkkibelepes"));
        if (periods.isOpen() && periods.recNo() > 0)
            dm_.dataset(QStringLiteral("Alkcsop"))
                .locate(QStringLiteral("AZON"), periods.field(QStringLiteral("ALKCSOPAZON")));
        if (!session_.yearMissing) {
            ReloadPayrollEmployees(dm_);
            LoadWageRows(dm_);
        }
        CheckBox1Click();
        reloadSelectors();
    });
    SumPayrollItems();
    applyPaidOutLock();
}

void TBerTab::groupChosen() {
    ui::runGuarded([this] {
        PostIfEditing(dm_.dataset(QStringLiteral("Alkber")));
        ReloadPayrollEmployees(dm_);
        db::Dataset& list = dm_.dataset(QStringLiteral("AlkbeoA9"));
        if (list.recNo() > 0) {
            following_ = true;
            employees_.chooseOperator(list.field(QStringLiteral("AZON")).toInt());
            following_ = false;
        }
        if (!session_.yearMissing) LoadWageRows(dm_);
        reloadSelectors();
    });
    SumPayrollItems();
    applyPaidOutLock();
}

void TBerTab::monthChosen() {
    ui::runGuarded([this] {
        ReloadPayrollEmployees(dm_);
        if (!session_.yearMissing) LoadWageRows(dm_);
        reloadSelectors();
    });
    SumPayrollItems();
    applyPaidOutLock();
}

void TBerTab::yearChosen() { monthChosen(); }

void TBerTab::operatorChanged() {
    if (following_) return;
    ui::runGuarded([this] {
        db::Dataset& alk = dm_.dataset(QStringLiteral("Alk"));
        db::Dataset& list = dm_.dataset(QStringLiteral("AlkbeoA9"));
        if (alk.recNo() > 0 && list.isOpen()) list.locate(QStringLiteral("AZON"), alk.field(QStringLiteral("AZON")));
        reloadSelectors();
    });
}

void TBerTab::employeeChosen(int key) {
    ui::runGuarded([&] {
        PostIfEditing(dm_.dataset(QStringLiteral("Alkber")));
        following_ = true;
        employees_.chooseOperator(key);
        following_ = false;
        dm_.dataset(QStringLiteral("AlkbeoA9")).locate(QStringLiteral("AZON"), key);
        reloadSelectors();
    });
    SumPayrollItems();
    applyPaidOutLock();
}

void TBerTab::CheckBox1Click() {
    const bool all = ui_->CheckBox1->isChecked();
    ui_->DBLookupComboBox18->setVisible(!all);
    ui_->DBLookupComboBox21->setVisible(!all);
    ui_->Label71->setVisible(!all);  // "Dolgozó :"
    ui_->Label70->setVisible(!all);  // "Csoport :"
    ui_->DBLookupComboBox22->setVisible(all);
    reloadSelectors();
}

void TBerTab::SumPayrollItems() {
    if (session_.yearMissing) return;
    const WageFigures row = ChosenWageFigures(dm_);
    const PayrollSum sum = zovoza::SumPayrollItems(row);
    ui_->Edit20->setText(PlainFigure(sum.hourlyProduct));
    ui_->Edit21->setText(PlainFigure(sum.overtimeProduct));
    ui_->Edit22->setText(PlainFigure(row.supplement));
    ui_->Edit23->setText(PlainFigure(row.weekend));
    ui_->Edit24->setText(PlainFigure(row.fines));
    ui_->Edit25->setText(PlainFigure(row.deductions));
    ui_->Edit26->setText(PlainFigure(row.allowances));
    ui_->Edit27->setText(PlainFigure(sum.total));
    // The part of the pay that does not count is greyed.
    ui_->Edit20->setStyleSheet(row.monthly ? QStringLiteral("background-color: #C0C0C0;")
                                           : QStringLiteral("background-color: white;"));
    ui_->DBEdit22->setStyleSheet(row.monthly ? QStringLiteral("background-color: white;")
                                             : QStringLiteral("background-color: #C0C0C0;"));
}

void TBerTab::applyPaidOutLock() {
    db::Dataset& ber = dm_.dataset(QStringLiteral("Alkber"));
    const bool paid =
        ber.isOpen() && ber.recNo() > 0 && ber.field(QStringLiteral("KIFIZETVE")).toString() == QLatin1String("T");
    ui_->GroupBox13->setEnabled(!paid);
}

}  // namespace zovoza
