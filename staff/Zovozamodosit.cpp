/*
 * Joins the employee, schedule and wage pages into one window that runs their session from
 * connection to exit. ConnectFromCommandLine must succeed first: it attaches the database, loads
 * the operator and fills the lists, and showing the window then fills the pages. Year, month and
 * group selectors on different pages share one data set per kind, so a choice in one reloads its
 * fellows and is announced by a signal the pages follow. Leaving the employee or schedule page
 * calls its leavePage, and exit calls both before it ends the work and detaches.
 */
#include "staff/Zovozamodosit.h"

#include "database/DataModule.h"
#include "database/DbError.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/ExitCountdownDialog.h"
#include "shared/FileVersion.h"
#include "shared/LauncherArguments.h"
#include "shared/Messages.h"
#include "shared/Rights.h"
#include "shared/SchemaStart.h"
#include "staff/BerTab.h"
#include "staff/DolgozoTab.h"
#include "staff/MunkaidoTab.h"
#include "staff/StaffLists.h"
#include "staff/StaffRoles.h"
#include "staff/StaffStartup.h"
#include "staff/WageRows.h"
#include "ui_BerTab.h"
#include "ui_DolgozoTab.h"
#include "ui_Zovozamodosit.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zovoza {

using kelvora::designed;

namespace {

// Position i here fills settingsButtons_[i], so the list must be at least as long as that array.
// The same names are the keys by which openSettingsDialog finds each button's dialog.
const char* const kSettingsButtons[] = {"BitBtn11", "BitBtn12", "BitBtn13", "BitBtn14", "BitBtn15",
                                        "BitBtn16", "BitBtn17", "BitBtn23", "BitBtn6"};

}  // namespace

TZovozamodosit::TZovozamodosit(db::DataModule& dm, StaffLists& lists, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::Zovozamodosit>()), dm_(dm), data_(dm), lists_(lists) {
    ui_->setupUi(this);
    pages_ = designed<QTabWidget>(this, "PageControl1");
    employeePage_ = designed<QWidget>(this, "TabSheet1");
    schedulePage_ = designed<QWidget>(this, "TabSheet2");
    wagePage_ = designed<QWidget>(this, "TabSheet3");
    databaseCaption_ = designed<QLabel>(this, "Label151");
    databasePanel_ = designed<QLabel>(this, "Panel151");
    operatorCaption_ = designed<QLabel>(this, "Label153");
    operatorPanel_ = designed<QLabel>(this, "Panel153");
    exitButton_ = designed<QPushButton>(this, "BitBtn1");
    rightsButton_ = designed<QPushButton>(this, "BitBtn29");
    for (std::size_t i = 0; i < settingsButtons_.size(); ++i)
        settingsButtons_[i] = designed<QPushButton>(this, kSettingsButtons[i]);
    scheduleYearList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox6");
    scheduleMonthList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox9");
    scheduleGroupList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox8");
    // The database, the operator and "Kilépés" sit beside the page tabs so the pages get the height;
    // a form cannot name a tab bar's corner, so the drawn panel is put there.
    pages_->setCornerWidget(designed<QWidget>(this, "Panel150"), Qt::TopRightCorner);
    // The pages' contents are windows of their own, made with the data module and the session.
    dolgozo_ = new TDolgozoTab(dm_, session_, lists_, employeePage_);
    employeePage_->layout()->addWidget(dolgozo_);
    // Made after the employee page's contents, which it takes by reference.
    ber_ = new TBerTab(dm_, session_, lists_, *dolgozo_, wagePage_);
    wagePage_->layout()->addWidget(ber_);
    munkaido_ = new TMunkaidoTab(dm_, session_, schedulePage_);
    // The stretch of 1 gives the spare height to the schedule contents; the page's layout must be
    // a vertical box for the cast to hold.
    static_cast<QVBoxLayout*>(schedulePage_->layout())->addWidget(munkaido_, 1);
    // Chosen before currentChanged is connected, so pageChanged does not run while the window is
    // still being built.
    pages_->setCurrentWidget(employeePage_);
    ui::on(pages_, &QTabWidget::currentChanged, this, [this](int index) { pageChanged(index); });
    ui::on(dolgozo_, &TDolgozoTab::operatorChosen, ber_, &TBerTab::operatorChanged);
    ui::on(this, &TZovozamodosit::yearChosen, dolgozo_, &TDolgozoTab::yearChosen);
    ui::on(this, &TZovozamodosit::yearChosen, ber_, &TBerTab::yearChosen);
    ui::on(this, &TZovozamodosit::monthChosen, ber_, &TBerTab::monthChosen);
    ui::on(this, &TZovozamodosit::groupChosen, ber_, &TBerTab::groupChosen);
    // The schedule page follows the shared choices while it is shown; showing it reads them.
    auto whileScheduleShown = [this](void (TMunkaidoTab::*step)()) {
        // The page test sits in the returned function, so it is made each time a signal arrives,
        // not once when connecting; step keeps which member to call.
        return [this, step] {
            if (pages_->currentWidget() == schedulePage_) ui::runGuarded([this, step] { (munkaido_->*step)(); });
        };
    };
    ui::on(this, &TZovozamodosit::yearChosen, munkaido_, whileScheduleShown(&TMunkaidoTab::yearChosen));
    ui::on(this, &TZovozamodosit::monthChosen, munkaido_, whileScheduleShown(&TMunkaidoTab::monthChosen));
    ui::on(this, &TZovozamodosit::groupChosen, munkaido_, whileScheduleShown(&TMunkaidoTab::groupChosen));
    forcedExitTimer_ = new QTimer(this);
    forcedExitTimer_->setObjectName(QStringLiteral("Timer3"));
    forcedExitTimer_->setInterval(60000);
    ui::on(forcedExitTimer_, &QTimer::timeout, this, [this] { onForcedExitTimer(); });

    ui::on(exitButton_, &QPushButton::clicked, this, [this] { onExitClicked(); });
    ui::on(rightsButton_, &QPushButton::clicked, this, [this] { onRightsClicked(); });
    for (QPushButton* button : settingsButtons_) {
        ui::on(button, &QPushButton::clicked, this, [this, button] { openSettingsDialog(button); });
    }

    // Each page's own year, month and group selectors join the window's.
    const struct {
        SelectorKind kind;
        ui::DBLookupComboBox* combo;
    } selectors[] = {{SelectorKind::Year, scheduleYearList_},  {SelectorKind::Year, dolgozo_->yearList()},
                     {SelectorKind::Year, ber_->yearList()},   {SelectorKind::Month, scheduleMonthList_},
                     {SelectorKind::Month, ber_->monthList()}, {SelectorKind::Group, scheduleGroupList_},
                     {SelectorKind::Group, ber_->groupList()}};
    for (const auto& selector : selectors) addSelector(selector.kind, selector.combo);
}

TZovozamodosit::~TZovozamodosit() = default;

QString TZovozamodosit::databaseName() const { return databasePanel_->text(); }

void TZovozamodosit::setSettingsDialog(const QString& button, StaffDialog* dialog) {
    settingsDialogs_.insert(button, dialog);
}

void TZovozamodosit::addSelector(SelectorKind kind, ui::DBLookupComboBox* combo) {
    db::Dataset& list = kind == SelectorKind::Year    ? data_.years()
                        : kind == SelectorKind::Month ? data_.months()
                                                      : data_.groups();
    // One data set per kind serves its selectors, so a choice made in one moves the row for the
    // others too.
    combo->bindList(&list, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    selectors_[kind] << combo;
    ui::on(combo, qOverload<int>(&QComboBox::activated), this, [this, kind, combo] {
        // Looked up when a choice is made, so selectors added later are included. The others are
        // reloaded before the signal, and since activated answers only the user, these reloads do
        // not set it off again.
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

// Returns true only with the database attached, the lists loaded and the forced-exit timer
// running; the paths that return false leave the connection detached. No arguments starts the
// launcher, bad ones are reported, a missing operator is refused, and only then is the server
// contacted.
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
    // A missing workstation number becomes 1, while a given 4 stays 4.
    session_.workstation = received.workstation.value_or(1);
    session_.loggedInOperator = *received.operatorKey;
    if (rights_) rights_->setOperator(session_.loggedInOperator);
    databasePanel_->setText(startup::DatabaseDisplayName(received.values.database));

    // Taken once, so the year and the month are chosen for the same day even when the start runs
    // past midnight.
    const QDate today = session_.today();
    try {
        conn.attach(received.values.connectionParams());
        conn.startTransaction();
        // Before anything is read or written: a database without the program's scripts is named and left.
        if (!ui::CheckSchemaAtStart(conn, received.values.database, ui::OnNewerDatabase::Refuse)) {
            conn.detach();
            return false;
        }
        session_.loggedInName =
            startup::LoadWorkstationAndOperator(dm_, lists_, session_.workstation, session_.loggedInOperator);
        operatorPanel_->setText(session_.loggedInName);
        startup::OpenStaffLists(dm_);
        setWindowTitle(startup::MainWindowCaption(dm_, GetFileVersion()));
        for (db::Dataset* list : {&data_.employmentPeriods(), &data_.wages(), &data_.wageItems(), &data_.workingTimes(),
                                  &data_.groupLayout()})
            OpenedList(*list);
        OpenedList(lists_.units());
        // A year missing from the list does not stop the start: the operator is told, and the wage
        // rows are left unloaded here and in FormShow.
        session_.yearMissing = !startup::SelectYearOf(dm_, today);
        if (session_.yearMissing) ui::Messages::info(startup::YearMissingMessage(today));
        startup::SelectMonthOf(dm_, today);
        startup::OpenPayrollEmployees(dm_);
        startup::LoadRightsLists(dm_, session_.loggedInOperator);
        for (db::Dataset* list : {&data_.maritalStates(), &data_.childCounts(), &data_.educations(), &data_.months(),
                                  &data_.years(), &data_.groups()})
            list->fetchAll();
        lists_.units().fetchAll();
        data_.system().fetchAll();
        lists_.operators().fetchAll();
        if (!session_.yearMissing) LoadWageRows(dm_);
        // Comes after the fetches, so that the selectors are filled from complete lists.
        reloadSelectors();
    } catch (const startup::StaffOperatorRefused& e) {
        // A refused operator has a handler of its own, so the message is the refusal's and not the
        // one about the server.
        ui::Messages::error(e.message());
        if (conn.isAttached()) conn.detach();
        return false;
    } catch (const std::exception& e) {
        ui::Messages::error(startup::ServerNotFoundMessage(), db::errorDetail(e));
        // The attach itself may be what failed, so there may be nothing to detach.
        if (conn.isAttached()) conn.detach();
        return false;
    }
    forcedExitTimer_->start();
    return true;
}

void TZovozamodosit::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) ui::runGuarded([this] { FormShow(); });
}

void TZovozamodosit::FormShow() {
    if (!dm_.connection().isAttached()) return;
    data_.keepStart();
    // The list starts on the operator who started the program; the rights are theirs.
    if (rights_ && lists_.operators().locate(QStringLiteral("AZON"), session_.loggedInOperator)) rights_->ApplyRights();
    dolgozo_->showPage();
    if (!session_.yearMissing) LoadWageRows(dm_);
}

// page_ still holds the page being left, because the signal carries only the new index. Going from
// 0 to 2 leaves the employee page and then sets page_ to 2; the tab has already changed, so a
// failed store does not bring it back.
void TZovozamodosit::pageChanged(int index) {
    // What the "Dolgozó" page holds is stored when it is left.
    if (page_ == 0 && index != 0) ui::runGuarded([this] { dolgozo_->leavePage(); });
    if (pages_->widget(page_) == schedulePage_ && page_ != index) ui::runGuarded([this] { munkaido_->leavePage(); });
    page_ = index;
    if (pages_->widget(index) == schedulePage_) {
        reloadSelectors();
        ui::runGuarded([this] { munkaido_->showPage(); });
    }
    if (pages_->widget(index) == wagePage_) ber_->showPage();
}

void TZovozamodosit::openSettingsDialog(QWidget* button) {
    if (!ui::buttonAllowed(qobject_cast<QAbstractButton*>(button))) return;
    ui::ButtonDisabler disabled(button);
    ui::runGuarded([&] { WiredDialog(settingsDialogs_, button->objectName()).openDialog(); });
}

void TZovozamodosit::onRightsClicked() {
    if (!ui::buttonAllowed(rightsButton_)) return;
    if (!ui::Messages::question(QStringLiteral("Valóban elindítja a jog feltöltést?"))) return;
    if (!rights_) return;
    ui::ButtonDisabler disabled(rightsButton_);
    ui::BusyCursor busy;
    // The catalogue records the window under its plain caption.
    const QString caption = windowTitle();
    setWindowTitle(QStringLiteral("Kezelőt módosít"));
    const bool ok = ui::runGuarded([this] { rights_->RebuildRightsCatalogue(); });
    // Reached on failure too, because runGuarded reports it as a result instead of throwing.
    setWindowTitle(caption);
    Q_UNUSED(ok);
}

void TZovozamodosit::onForcedExitTimer() {
    // Ticks are ignored once the exit is done, without a connection or while no forced-exit dialog
    // is set.
    if (!forcedExit_ || exited_ || !dm_.connection().isAttached()) return;
    ui::CheckForcedExit(data_.system(), *forcedExit_);
}

// The order matters: both pages are left while the connection is open, then the work is ended, and
// only then is the database detached. A failure returns false with the timer still running, and
// the exit can be tried again. Without a connection there is nothing to store, and the exit goes
// through.
bool TZovozamodosit::onExitClicked() {
    if (exited_) return true;
    db::Connection& conn = dm_.connection();
    bool stored = false;
    {
        ui::BusyCursor busy;
        stored = ui::runGuarded([&] {
            if (!conn.isAttached()) return;
            dolgozo_->leavePage();
            munkaido_->leavePage();
            data_.endWork();
            conn.detach();
        });
    }
    // What could not be stored stays on the screen for the operator.
    if (!stored) return false;
    // Set before hide() and the signal, so that a close arriving from either is accepted without a
    // second pass.
    exited_ = true;
    dolgozo_->stopBlinking();
    forcedExitTimer_->stop();
    hide();
    emit exitCompleted();
    return true;
}

void TZovozamodosit::closeEvent(QCloseEvent* event) {
    // Closing by the title bar takes the same path as the exit button, and a failed exit refuses
    // the close.
    if (exited_ || onExitClicked())
        event->accept();
    else
        event->ignore();
}

}  // namespace zovoza
