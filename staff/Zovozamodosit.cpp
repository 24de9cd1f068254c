#include "staff/Zovozamodosit.h"

#include "database/DataModule.h"
#include "database/DbError.h"
#include "shared/Connect.h"
#include "shared/ExitCountdownDialog.h"
#include "shared/FileVersion.h"
#include "shared/LauncherArguments.h"
#include "shared/Messages.h"
#include "shared/Rights.h"
#include "staff/BerTab.h"
#include "staff/DolgozoTab.h"
#include "staff/MunkaidoTab.h"
#include "staff/StaffRoles.h"
#include "staff/StaffStartup.h"
#include "staff/WageRows.h"
#include "ui_BerTab.h"
#include "ui_DolgozoTab.h"
#include "ui_Zovozamodosit.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace zovoza {

namespace {

const char* const kSettingsButtons[] = {"BitBtn11", "BitBtn12", "BitBtn13", "BitBtn14", "BitBtn15",
                                        "BitBtn16", "BitBtn17", "BitBtn23", "BitBtn6"};

}  // namespace

TZovozamodosit::TZovozamodosit(db::DataModule& dm, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::Zovozamodosit>()), dm_(dm) {
    ui_->setupUi(this);
    // The database, the operator and "Kilépés" beside the page tabs: the pages get the height.
    auto* corner = new QWidget(ui_->PageControl1);
    corner->setObjectName(QStringLiteral("Panel150"));
    auto* cornerLayout = new QHBoxLayout(corner);
    cornerLayout->setContentsMargins(0, 0, 0, 2);
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui_->Label151, ui_->Panel151, ui_->Label153, ui_->Panel153, ui_->BitBtn1})
        cornerLayout->addWidget(w);
    ui_->PageControl1->setCornerWidget(corner, Qt::TopRightCorner);
    dolgozo_ = new TDolgozoTab(dm_, session_, ui_->TabSheet1);
    ui_->TabSheet1->layout()->addWidget(dolgozo_);
    ber_ = new TBerTab(dm_, session_, *dolgozo_, ui_->TabSheet3);
    ui_->TabSheet3->layout()->addWidget(ber_);
    munkaido_ = new TMunkaidoTab(dm_, session_, ui_->TabSheet2);
    static_cast<QVBoxLayout*>(ui_->TabSheet2->layout())->addWidget(munkaido_, 1);
    ui_->PageControl1->setCurrentWidget(ui_->TabSheet1);
    ui::on(ui_->PageControl1, &QTabWidget::currentChanged, this, [this](int index) { pageChanged(index); });
    ui::on(dolgozo_, &TDolgozoTab::operatorChosen, ber_, &TBerTab::operatorChanged);
    ui::on(this, &TZovozamodosit::yearChosen, dolgozo_, &TDolgozoTab::yearChosen);
    ui::on(this, &TZovozamodosit::yearChosen, ber_, &TBerTab::yearChosen);
    ui::on(this, &TZovozamodosit::monthChosen, ber_, &TBerTab::monthChosen);
    ui::on(this, &TZovozamodosit::groupChosen, ber_, &TBerTab::groupChosen);
    // The schedule page follows the shared choices while it is shown; showing it reads them.
    auto whileScheduleShown = [this](void (TMunkaidoTab::*step)()) {
        return [this, step] {
            if (ui_->PageControl1->currentWidget() == ui_->TabSheet2)
                ui::runGuarded([this, step] { (munkaido_->*step)(); });
        };
    };
    ui::on(this, &TZovozamodosit::yearChosen, munkaido_, whileScheduleShown(&TMunkaidoTab::yearChosen));
    ui::on(this, &TZovozamodosit::monthChosen, munkaido_, whileScheduleShown(&TMunkaidoTab::monthChosen));
    ui::on(this, &TZovozamodosit::groupChosen, munkaido_, whileScheduleShown(&TMunkaidoTab::groupChosen));
    timer3_ = new QTimer(this);
    timer3_->setObjectName(QStringLiteral("Timer3"));
    timer3_->setInterval(60000);
    ui::on(timer3_, &QTimer::timeout, this, [this] { Timer3Timer(); });

    ui::on(ui_->BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    ui::on(ui_->BitBtn29, &QPushButton::clicked, this, [this] { BitBtn29Click(); });
    for (const char* name : kSettingsButtons) {
        auto* button = findChild<QPushButton*>(QString::fromLatin1(name));
        ui::on(button, &QPushButton::clicked, this, [this, button] { openSettingsDialog(button); });
    }

    addSelector(SelectorKind::Year, ui_->DBLookupComboBox6);
    addSelector(SelectorKind::Year, dolgozo_->form().DBLookupComboBox7);
    addSelector(SelectorKind::Year, ber_->yearList());
    addSelector(SelectorKind::Month, ui_->DBLookupComboBox9);
    addSelector(SelectorKind::Month, ber_->monthList());
    addSelector(SelectorKind::Group, ui_->DBLookupComboBox8);
    addSelector(SelectorKind::Group, ber_->groupList());
}

TZovozamodosit::~TZovozamodosit() = default;

void TZovozamodosit::setSettingsDialog(const QString& button, StaffDialog* dialog) {
    settingsDialogs_.insert(button, dialog);
}

void TZovozamodosit::addSelector(SelectorKind kind, ui::DBLookupComboBox* combo) {
    static const QHash<SelectorKind, QPair<QString, QString>> lists = {
        {SelectorKind::Year, {QStringLiteral("Evek"), QStringLiteral("MEGNEV")}},
        {SelectorKind::Month, {QStringLiteral("Honapok"), QStringLiteral("MEGNEV")}},
        {SelectorKind::Group, {QStringLiteral("Alkcsop"), QStringLiteral("MEGNEV")}}};
    combo->bindList(&dm_.dataset(lists[kind].first), QStringLiteral("AZON"), lists[kind].second);
    selectors_[kind] << combo;
    ui::on(combo, qOverload<int>(&QComboBox::activated), this, [this, kind, combo] {
        for (ui::DBLookupComboBox* other : selectors_.value(kind))
            if (other != combo) other->reload();
        switch (kind) {
        case SelectorKind::Year: emit yearChosen(); break;
        case SelectorKind::Month: emit monthChosen(); break;
        case SelectorKind::Group: emit groupChosen(); break;
        }
    });
}

void TZovozamodosit::yearsChanged() {
    reloadSelectors();
    emit yearChosen();
}

void TZovozamodosit::reloadSelectors() {
    for (const auto& combos : std::as_const(selectors_))
        for (ui::DBLookupComboBox* combo : combos) combo->reload();
}

bool TZovozamodosit::ConnectFromCommandLine(const ReceivedArguments& received, const QString& programFile) {
    db::Connection& conn = dm_.connection();
    if (conn.isAttached()) conn.detach();
    session_.workstation = 1;
    if (received.withoutArguments) {
        StartLauncherFor(programFile, QStringLiteral("Zovoza.exe"));
        return false;
    }
    if (!received.ok()) {
        for (const QString& message : received.messages()) ui::Messages::error(message);
        return false;
    }
    if (!received.operatorKey) {
        ui::Messages::error(QStringLiteral("Kezelő nincs megadva!"));
        return false;
    }
    session_.workstation = received.workstation.value_or(1);
    session_.loggedInOperator = *received.operatorKey;
    ui_->Panel151->setText(startup::DatabaseDisplayName(received.values.database));

    const QDate today = session_.today();
    try {
        conn.attach(received.values.connectionParams());
        conn.startTransaction();
        startup::LoadWorkstationAndOperator(dm_, session_.workstation, session_.loggedInOperator);
        ui_->Panel153->setText(dm_.dataset(QStringLiteral("Alk")).field(QStringLiteral("NEV")).toString());
        startup::OpenStaffLists(dm_);
        setWindowTitle(startup::MainWindowCaption(dm_, GetFileVersion()));
        for (const char* name : {"Alkkibelepes", "Alkber", "Alkkibefiz", "Alkmunkaido", "Alkmegjelenit", "Egyseg"}) {
            db::Dataset& ds = dm_.dataset(QString::fromLatin1(name));
            if (!ds.isOpen()) ds.open();
        }
        session_.yearMissing = !startup::SelectYearOf(dm_, today);
        if (session_.yearMissing) ui::Messages::info(startup::YearMissingMessage(today));
        startup::SelectMonthOf(dm_, today);
        startup::OpenPayrollEmployees(dm_);
        startup::LoadRightsLists(dm_);
        for (const char* name :
             {"Alkmnyp", "Alkgyermek", "Alkvegzettseg", "Honapok", "Evek", "Alkcsop", "Egyseg", "Rendszer", "Alk"})
            dm_.dataset(QString::fromLatin1(name)).fetchAll();
        if (!session_.yearMissing) LoadWageRows(dm_);
        reloadSelectors();
    } catch (const startup::StaffOperatorRefused& e) {
        ui::Messages::error(e.message());
        if (conn.isAttached()) conn.detach();
        return false;
    } catch (const std::exception& e) {
        ui::Messages::error(startup::ServerNotFoundMessage(), db::errorDetail(e));
        if (conn.isAttached()) conn.detach();
        return false;
    }
    timer3_->start();
    return true;
}

void TZovozamodosit::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) ui::runGuarded([this] { FormShow(); });
}

void TZovozamodosit::FormShow() {
    if (!dm_.connection().isAttached()) return;
    dm_.commitRetaining();
    // The rights are those of the operator who started the program, never of whichever
    // row the list stands on.
    db::Dataset& alk = dm_.dataset(QStringLiteral("Alk"));
    if (rights_ && alk.locate(QStringLiteral("AZON"), session_.loggedInOperator)) rights_->ApplyRights();
    dolgozo_->showPage();
    if (!session_.yearMissing) LoadWageRows(dm_);
}

void TZovozamodosit::pageChanged(int index) {
    // What the "Dolgozó" page holds is stored when it is left.
    if (page_ == 0 && index != 0) ui::runGuarded([this] { dolgozo_->leavePage(); });
    if (ui_->PageControl1->widget(page_) == ui_->TabSheet2 && page_ != index)
        ui::runGuarded([this] { munkaido_->leavePage(); });
    page_ = index;
    if (ui_->PageControl1->widget(index) == ui_->TabSheet2) {
        reloadSelectors();
        ui::runGuarded([this] { munkaido_->showPage(); });
    }
    if (ui_->PageControl1->widget(index) == ui_->TabSheet3) ber_->showPage();
}

void TZovozamodosit::openSettingsDialog(QWidget* button) {
    if (!ui::buttonAllowed(qobject_cast<QAbstractButton*>(button))) return;
    ui::ButtonDisabler disabled(button);
    StaffDialog* dialog = settingsDialogs_.value(button->objectName(), &NotYetAvailable::instance());
    ui::runGuarded([dialog] { dialog->openDialog(); });
}

void TZovozamodosit::BitBtn29Click() {
    if (!ui::buttonAllowed(ui_->BitBtn29)) return;
    if (!ui::Messages::question(QStringLiteral("Valóban elindítja a jog feltöltést?"))) return;
    if (!rights_) return;
    ui::ButtonDisabler disabled(ui_->BitBtn29);
    ui::BusyCursor busy;
    // The catalogue records the window under its plain caption.
    const QString caption = windowTitle();
    setWindowTitle(QStringLiteral("Kezelőt módosít"));
    const bool ok = ui::runGuarded([this] { rights_->RebuildRightsCatalogue(); });
    setWindowTitle(caption);
    Q_UNUSED(ok);
}

void TZovozamodosit::Timer3Timer() {
    if (!forcedExit_ || exited_ || !dm_.connection().isAttached()) return;
    ui::CheckForcedExit(dm_.dataset(QStringLiteral("Rendszer")), *forcedExit_);
}

bool TZovozamodosit::BitBtn1Click() {
    if (exited_) return true;
    db::Connection& conn = dm_.connection();
    bool stored = false;
    {
        ui::BusyCursor busy;
        stored = ui::runGuarded([&] {
            if (!conn.isAttached()) return;
            dolgozo_->leavePage();
            munkaido_->leavePage();
            conn.commitRetaining();
            conn.commit();
            for (const QString& name : dm_.datasetNames()) dm_.dataset(name).close();
            conn.detach();
        });
    }
    // What could not be stored stays on the screen for the operator.
    if (!stored) return false;
    exited_ = true;
    dolgozo_->Timer1()->stop();
    timer3_->stop();
    hide();
    emit exitCompleted();
    return true;
}

void TZovozamodosit::closeEvent(QCloseEvent* event) {
    if (exited_ || BitBtn1Click())
        event->accept();
    else
        event->ignore();
}

}  // namespace zovoza
