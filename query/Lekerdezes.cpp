/*
 * Lets the operator pick a saved query, fill in the parameters it asks for, run it into a grid,
 * and print or export the result. ConnectFromCommandLine comes first: it attaches, opens the lists
 * through QueryData, binds them and sets connected_, without which the parameter display and the
 * timer check return at once. Each change of query leads to ShowQueryParameters, which shows the
 * matching controls; RunStoredQuery then fills result_ through the runner's own reader connection.
 * Printing and export both work from result_. onExitClicked undoes the start in order and emits
 * exitDone, and closing the window takes the same path.
 */
#include "query/Lekerdezes.h"

#include "database/DataModule.h"
#include "database/DbError.h"
#include "query/ForcedExit.h"
#include "query/QueryData.h"
#include "query/QueryExport.h"
#include "query/QueryParameters.h"
#include "query/QueryRun.h"
#include "report/Nyomtatas.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/DatasetModel.h"
#include "shared/Designed.h"
#include "shared/FileVersion.h"
#include "shared/FlagColumn.h"
#include "shared/LauncherArguments.h"
#include "shared/Messages.h"
#include "shared/Rights.h"
#include "shared/SchemaStart.h"
#include "shared/WorkbookExport.h"
#include "ui_Lekerdezes.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QHeaderView>
#include <QScreen>
#include <QTimer>
#include <QUrl>

namespace vaduv {

using kelvora::designed;

namespace {

const QString kOwnName = QStringLiteral("Vaduv.exe");
const QString kServerNotFound = QStringLiteral("Adatbázis szervert nem találom!");
const QString kQueryFailed = QStringLiteral("A lekérdezés nem futtatható!");
const QString kQueryCancelled = QStringLiteral("A lekérdezést leállította, nincs eredmény.");

// Gives an empty string when the list is closed or has no current row, so callers can use it
// before a query is chosen.
QString queryName(db::Dataset& queries) {
    return queries.isOpen() && queries.currentIndex() >= 0 ? queries.field(QStringLiteral("MEGNEV")).toString()
                                                           : QString();
}

}  // namespace

TLekerdezes::TLekerdezes(db::DataModule& dm, const kelvora::Clock& clock, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      data_(std::make_unique<QueryData>(dm)), clock_(clock), conn_(dm.connection()),
      ui_(std::make_unique<Ui::Lekerdezes>()) {
    ui_->setupUi(this);
    runButton_ = designed<QPushButton>(this, "BitBtn1");
    exitButton_ = designed<QPushButton>(this, "BitBtn2");
    excelButton_ = designed<QPushButton>(this, "BitBtn3");
    printButton_ = designed<QPushButton>(this, "BitBtn4");
    rightsButton_ = designed<QPushButton>(this, "BitBtn5");
    queryActiveBox_ = designed<ui::TMyDBCheckBox>(this, "DBCheckBox1");
    groupActiveBox_ = designed<ui::TMyDBCheckBox>(this, "DBCheckBox2");
    queryCodeEdit_ = designed<QLineEdit>(this, "DBEdit1");
    groupIdEdit_ = designed<QLineEdit>(this, "DBEdit2");
    memberBarcodeEdit_ = designed<QLineEdit>(this, "DBEdit3");
    grid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    groupList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    queryList_ = designed<QListView>(this, "DBLookupListBox1");
    dateFromPicker_ = designed<QDateTimeEdit>(this, "DateTimePicker1");
    dateToPicker_ = designed<QDateTimeEdit>(this, "DateTimePicker2");
    activeQueriesOnly_ = designed<QRadioButton>(this, "RadioButton1");
    inactiveQueriesOnly_ = designed<QRadioButton>(this, "RadioButton2");
    inactiveGroupsOnly_ = designed<QRadioButton>(this, "RadioButton3");
    activeGroupsOnly_ = designed<QRadioButton>(this, "RadioButton4");
    setObjectName(QStringLiteral("Lekerdezes"));
    db::DatasetOptions options;
    options.readOnly = true;
    options.readOnlyTransaction = true;
    // The runner must exist before result_, which is built on its reader connection. The members
    // are declared in the same order, so on destruction result_ goes before the runner.
    runner_ = std::make_unique<kelvora::QuickQueryRunner>(conn_);
    // Saved queries run in the reader's attachment, which may not change anything.
    result_ = std::make_unique<db::Dataset>(runner_->readerConnection(), QStringLiteral("LekerdezQuery1"), QString(),
                                            options);
    grid_->setDataset(result_.get());
    QFont bold = grid_->horizontalHeader()->font();
    bold.setBold(true);
    grid_->horizontalHeader()->setFont(bold);
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(60000);
    // Every parameter is hidden until a query asks for it.
    for (const ParameterControl& c : ParameterControls()) {
        // An entry is added even for a parameter without a control, so that index i here and in
        // ParameterControls() always mean the same parameter.
        ParameterWidgets& w = parameterWidgets_.emplace_back();
        if (c.control.isEmpty()) continue;
        w.label = designed<QWidget>(this, qPrintable(c.label));
        w.control = designed<QWidget>(this, qPrintable(c.control));
        w.label->hide();
        w.control->hide();
    }
    // The barcode field accompanies the member parameter but is not in the table of controls, so
    // it is hidden here and shown separately in ShowQueryParameters.
    memberBarcodeEdit_->hide();
    connectControls();
    resize(1200, 700);
    // Centres the window on the usable part of the screen: with 1920x1040 available from 0,0 the
    // centres are 959,519 and 599,349, so the window moves to 360,170.
    if (QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

// Qt deletes child widgets only in the QWidget destructor, after the members are gone. Left to
// that, the grid would outlive result_, so it is deleted by hand; a deleted child also leaves its
// parent's list, so it is not deleted twice.
TLekerdezes::~TLekerdezes() {
    // The grid goes before the result it shows: it may still ask for its titles while closing.
    delete grid_;
}

ui::TAutosizeDBGrid* TLekerdezes::grid() const { return grid_; }

QDate TLekerdezes::dateFrom() const { return dateFromPicker_->date(); }
QDate TLekerdezes::dateTo() const { return dateToPicker_->date(); }

void TLekerdezes::connectControls() {
    ui::on(runButton_, &QPushButton::clicked, this, &TLekerdezes::onRunClicked);
    ui::on(exitButton_, &QPushButton::clicked, this, &TLekerdezes::onExitClicked);
    ui::on(excelButton_, &QPushButton::clicked, this, &TLekerdezes::onExcelClicked);
    ui::on(printButton_, &QPushButton::clicked, this, &TLekerdezes::onPrintClicked);
    ui::on(rightsButton_, &QPushButton::clicked, this, &TLekerdezes::onRightsClicked);
    ui::on(timer_, &QTimer::timeout, this, &TLekerdezes::onExitCheckTimer);
    ui::on(dateFromPicker_, &QDateTimeEdit::dateTimeChanged, this, &TLekerdezes::onDateFromChanged);
    // The signal activated comes only from the user's choice, not from a row set by code. The
    // queries follow the group, so the parameters have to be worked out again.
    ui::on(groupList_, qOverload<int>(&QComboBox::activated), this, &TLekerdezes::ShowQueryParameters);
    ui::on(queryList_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        ui::runGuarded([&] {
            data_->queries().setCurrentIndex(index.row());
            ShowQueryParameters();
        });
    });
    for (QRadioButton* r : {activeQueriesOnly_, inactiveQueriesOnly_})
        ui::on(r, &QRadioButton::toggled, this, [this](bool on) {
            // Switching a pair toggles both buttons, one off and one on; reacting only to the one
            // turned on reads the list once per switch.
            if (on) ui::runGuarded([this] { ReloadQueryList(); });
        });
    for (QRadioButton* r : {inactiveGroupsOnly_, activeGroupsOnly_})
        ui::on(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                ui::runGuarded([this] {
                    // Unlike ReloadQueryList, reloading the groups does not refresh the parameters
                    // itself, so that call follows here.
                    ReloadQueryGroups();
                    ShowQueryParameters();
                });
        });
}

// ---- start-up ----

bool TLekerdezes::ConnectFromCommandLine(const QStringList& arguments) {
    ui::BusyCursor busy;
    // An attachment left from before is dropped first, so the attach below starts from a detached
    // connection.
    if (conn_.isAttached()) conn_.detach();
    const ReceivedArguments received = ReceiveLauncherArguments(arguments);
    if (received.withoutArguments) {
        StartLauncherFor(programFile_.isEmpty() ? QCoreApplication::applicationFilePath() : programFile_, kOwnName);
        return false;
    }
    if (!received.ok()) {
        for (const QString& message : received.messages()) ui::Messages::error(message);
        return false;
    }
    // A missing key becomes 0 and has to pass the same lookup in openFor as any other key. The
    // rights get the operator before anything is opened.
    operatorKey_ = received.operatorKey.value_or(0);
    if (rights_) rights_->setOperator(operatorKey_);
    try {
        conn_.attach(received.values.connectionParams());
        conn_.startTransaction();
        // Before anything is read: a database without the program's scripts is named and left.
        if (!ui::CheckSchemaAtStart(conn_, received.values.database, ui::OnNewerDatabase::Refuse)) {
            conn_.detach();
            return false;
        }
        // Rights are applied for this operator: a key that names nobody must not start.
        if (!data_->openFor(operatorKey_)) {
            conn_.detach();
            ui::Messages::error(QStringLiteral("A megadott kezelő nem található!"));
            return false;
        }
        setWindowTitle(QStringLiteral("Lekérdező (") + data_->databaseVersion() + QStringLiteral(").") +
                       GetFileVersion() + QStringLiteral(" v."));
        // The lists are bound only once openFor has succeeded. The flag has to be set before
        // ShowQueryParameters, which does nothing while it is false.
        bindLists();
        connected_ = true;
        ShowQueryParameters();
    } catch (const std::exception& e) {
        // The attach itself may be what failed, so there is not always something to detach. A
        // second exception is caught here so that it cannot replace the first or leave this
        // method.
        if (conn_.isAttached()) {
            try {
                conn_.detach();
            } catch (const std::exception& detachError) {
                // The first failure is the one shown; this one only goes to the log.
                qWarning("Vaduv: detach after a failed start: %s", detachError.what());
            }
        }
        ui::Messages::error(kServerNotFound, db::errorDetail(e));
        return false;
    }
    // The timer starts only after a successful start, so the first look at the exit flag comes one
    // interval, 60 seconds, later.
    timer_->start();
    return true;
}

void TLekerdezes::bindLists() {
    db::Dataset& groups = data_->groups();
    db::Dataset& queries = data_->queries();
    groupList_->bindList(&groups, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    groupActiveBox_->bind(&groups, QStringLiteral("AKTIV"));
    queryActiveBox_->bind(&queries, QStringLiteral("AKTIV"));
    auto* model = new ui::DatasetModel(&queries, queryList_);
    model->setColumns({QStringLiteral("MEGNEV")});
    queryList_->setModel(model);
    // setModel gives the view a new selection model, so this connection must come after it. It
    // covers moves without a click, such as the arrow keys; the row comparison skips the work when
    // the dataset already stands on that row.
    ui::on(queryList_->selectionModel(), &QItemSelectionModel::currentChanged, this,
           [this, &queries](const QModelIndex& index) {
               if (index.isValid() && index.row() != queries.currentIndex())
                   ui::runGuarded([&] {
                       queries.setCurrentIndex(index.row());
                       ShowQueryParameters();
                   });
           });
    for (db::Dataset* d : {&groups, &queries}) {
        ui::on(d, &db::Dataset::currentChanged, this, [this] { showCurrentKeys(); });
        ui::on(d, &db::Dataset::rowsReset, this, [this] { showCurrentKeys(); });
    }
    // After a reload the rows are new, so the view's highlighted row is set again from the
    // dataset's current one.
    ui::on(&queries, &db::Dataset::rowsReset, this, [this] { selectCurrentQuery(); });
    for (std::size_t i = 0; i < ParameterControls().size(); ++i) {
        const ParameterControl& c = ParameterControls()[i];
        auto* combo = qobject_cast<ui::DBLookupComboBox*>(parameterWidgets_[i].control);
        // The cast gives null both for a parameter without a control and for a control that is not
        // a lookup list, such as a date picker; neither has a list to bind.
        if (!combo) continue;
        db::Dataset& list = data_->parameterList(c.dataset);
        combo->bindList(&list, QStringLiteral("AZON"), c.listField);
        // Choosing shows the chosen row again (the member's code too).
        ui::on(combo, qOverload<int>(&QComboBox::activated), this, [this] { showCurrentKeys(); });
    }
    selectCurrentQuery();
    showCurrentKeys();
}

// Carries the dataset's current row over to the view, the reverse of the handlers that carry the
// view's choice to the dataset.
void TLekerdezes::selectCurrentQuery() {
    db::Dataset& queries = data_->queries();
    auto* view = queryList_;
    // The view has no model until bindLists has set one, and then there is no selection to change.
    if (!view->model()) return;
    // While the row is set from code, the selection model's signals are held back, so the
    // currentChanged handler from bindLists does not answer it.
    const QSignalBlocker block(view->selectionModel());
    if (queries.currentIndex() >= 0)
        view->setCurrentIndex(view->model()->index(queries.currentIndex(), 0));
    else
        view->clearSelection();
}

void TLekerdezes::showCurrentKeys() {
    db::Dataset& groups = data_->groups();
    db::Dataset& queries = data_->queries();
    // A closed list or one without a current row gives empty text. This matters for the member
    // list, which stays closed until a query asks for it.
    const auto text = [](db::Dataset& d, const char* field) {
        return d.isOpen() && d.currentIndex() >= 0 ? d.field(QString::fromLatin1(field)).toString() : QString();
    };
    groupIdEdit_->setText(text(groups, "AZON"));
    queryCodeEdit_->setText(text(queries, "EGYEDIKOD"));
    memberBarcodeEdit_->setText(text(data_->members(), "EAN"));
}

void TLekerdezes::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show runs the set-up; showing the window again after hiding it must not reset
    // the dates the operator has chosen.
    if (!shownOnce_) {
        shownOnce_ = true;
        ui::runGuarded([this] { FormShow(); });
    }
}

void TLekerdezes::FormShow() {
    // The clock is read once so both pickers get the same moment. The dates are set even without a
    // connection; the steps after the check need open lists.
    const QDateTime now = clock_.now();
    dateFromPicker_->setDateTime(now);
    dateToPicker_->setDateTime(now);
    if (!connected_) return;
    // The operator's group is made current before the rights are applied, as they are worked out
    // for that group.
    data_->placeOperatorGroup();
    if (rights_) rights_->ApplyRights();
    queryList_->setFocus();
}

// ---- the lists and the parameters ----

void TLekerdezes::ShowQueryParameters() {
    if (!connected_) return;
    db::Dataset& queries = data_->queries();
    kelvora::QuickQueryRecord record;
    // Without a current query the record stays empty and hasQuery is false, so the loop below
    // hides every parameter control.
    const bool hasQuery = queries.isOpen() && queries.currentIndex() >= 0;
    if (hasQuery) record = kelvora::QuickQueryRecordOf(queries);
    selectCurrentQuery();
    for (std::size_t i = 0; i < ParameterControls().size(); ++i) {
        const ParameterControl& c = ParameterControls()[i];
        const bool shown = hasQuery && IsFlagged(record, c.flag);
        // A list is read when a query first asks for it, so the start does not wait for it.
        if (shown && !c.dataset.isEmpty()) openParameterList(c.dataset);
        // This test stands after the opening of the list on purpose: a parameter without a control
        // may still name a dataset, and its key is read from that dataset's current row.
        if (c.control.isEmpty()) continue;
        parameterWidgets_[i].label->setVisible(shown);
        parameterWidgets_[i].control->setVisible(shown);
        if (c.flag == QLatin1String("TAG")) memberBarcodeEdit_->setVisible(shown);
    }
    showCurrentKeys();
}

void TLekerdezes::openParameterList(const QString& dataset) {
    db::Dataset& list = data_->parameterList(dataset);
    // Besides saving a second read, returning here keeps the connection below from being made
    // again while the list stays open.
    if (list.isOpen()) return;
    list.open();
    // The member list moves by the combo: its code is shown beside it.
    if (dataset == QLatin1String("Tagok"))
        ui::on(&list, &db::Dataset::currentChanged, this, [this] { showCurrentKeys(); });
}

void TLekerdezes::ReloadQueryList() {
    data_->reloadQueries(activeQueriesOnly_->isChecked());
    ShowQueryParameters();
}

void TLekerdezes::ReloadQueryGroups() {
    // The query list follows the group as its detail.
    data_->reloadGroups(activeGroupsOnly_->isChecked());
}

// Keeps the range from running backwards when the start moves: with an end of 10 May, choosing 20
// May as the start moves the end to 20 May too. An end that is already later stays as it is.
void TLekerdezes::onDateFromChanged() {
    if (dateFromPicker_->dateTime() > dateToPicker_->dateTime())
        dateToPicker_->setDateTime(dateFromPicker_->dateTime());
}

kelvora::QuickQueryValues TLekerdezes::parameterValues() {
    // The keys come from the current rows of the lists and the dates from the pickers, read at the
    // moment of the run.
    kelvora::QuickQueryValues v = data_->chosenKeys();
    v.day = dateFrom();
    v.dayTo = dateTo();
    return v;
}

// ---- running a query ----

bool TLekerdezes::RunStoredQuery() {
    db::Dataset& queries = data_->queries();
    ui::DatasetModel* model = grid_->datasetModel();
    if (!queries.isOpen() || queries.currentIndex() < 0) {
        ui::Messages::warning(QStringLiteral("Nincs kiválasztott lekérdezés!"));
        return false;
    }
    const kelvora::QuickQueryRecord record = kelvora::QuickQueryRecordOf(queries);
    // The previous result and its column looks go before any check, so a run that is refused or
    // fails does not leave old rows under the new query's name.
    result_->close();
    model->clearColumnLooks();
    // The run stops before reaching the server when the query has parameters set that its text
    // does not use; the message lists them, separated by commas.
    const QStringList missing = MissingParameters(record);
    if (!missing.isEmpty()) {
        ui::Messages::error(kQueryFailed, QStringLiteral("A lekérdezés nem használja ezeket a paramétereit: ") +
                                              missing.join(QStringLiteral(", ")));
        return false;
    }
    // Until a query has run, the grid shows no titles (nor the last query's).
    grid_->horizontalHeader()->hide();
    try {
        if (!runner_->prepare(record, parameterValues(), *result_)) return false;
        // Stopping the query is the operator's own choice, so it is reported as information and
        // not as an error. The titles stay hidden, as after a failure.
        if (OpenCancellable(*result_, this) == QueryRunOutcome::Cancelled) {
            ui::Messages::info(kQueryCancelled);
            return false;
        }
    } catch (const std::exception& e) {
        // The server's own words go behind the message; the window stays usable.
        result_->close();
        ui::Messages::error(kQueryFailed, db::errorDetail(e));
        return false;
    }
    // Titles and column looks come only after a successful open, taken from the same record that
    // was run. An empty result has no rows to size the columns by.
    grid_->horizontalHeader()->show();
    kelvora::ShowQuickQueryColumns(*grid_->datasetModel(), record);
    if (!result_->isEmpty()) grid_->AutoSizeColumns();
    return true;
}

void TLekerdezes::onRunClicked() {
    ui::BusyCursor busy;
    ui::ButtonDisabler disabled(runButton_);
    RunStoredQuery();
}

// ---- printing and the workbook ----

QString TLekerdezes::PrintHeading() const {
    // Joins the name and the period with a space and ends with one: a query named Napi gives "Napi
    // <from>-tól --> <to>-ig. ".
    return queryName(data_->queries()) + u' ' + DateRangeText(dateFrom(), dateTo()) + u' ';
}

void TLekerdezes::PreparePrint() {
    // The printout walks the whole result: the grid reads the rest first.
    if (result_->isOpen()) result_->fetchAll();
    printer_->Grid = grid_;
    printer_->Title = QStringLiteral("Lekérdezés");
    printer_->Heading = PrintHeading();
}

void TLekerdezes::onPrintClicked() {
    ui::ButtonDisabler disabled(printButton_);
    PreparePrint();
    printer_->exec();
}

void TLekerdezes::onExcelClicked() {
    ui::BusyCursor busy;
    ui::ButtonDisabler disabled(excelButton_);
    const QString name = queryName(data_->queries());
    // The fallback serves only as the name offered for the workbook; the first cell still gets the
    // query's own name, even if empty. The lambda captures by reference, so it may run only during
    // this call.
    ui::ExportWorkbook(name.isEmpty() ? QStringLiteral("Lekerdezes") : name, [&](const QString& path, QString* error) {
        return ExportQueryResult(path, name, dateFrom(), dateTo(), *result_, clock_.now(), error);
    });
}

// ---- rights, remote exit, exit ----

void TLekerdezes::onRightsClicked() {
    if (!ui::Messages::question(QStringLiteral("Valóban elindítja a jog feltöltést?"))) return;
    ui::BusyCursor busy;
    ui::ButtonDisabler disabled(rightsButton_);
    const QString caption = windowTitle();
    // The catalogue knows the window by its plain caption, not the one with the versions.
    setWindowTitle(QStringLiteral("Lekérdező"));
    // The destructor puts the full caption back on every way out of this method, including an
    // exception from the rebuild.
    struct RestoreCaption {
        QWidget* w;
        QString caption;
        ~RestoreCaption() { w->setWindowTitle(caption); }
    } restore{this, caption};
    if (rights_) rights_->RebuildRightsCatalogue();
}

void TLekerdezes::onExitCheckTimer() {
    // No check while the window is unconnected, already leaving, or has no countdown set.
    if (!connected_ || exiting_ || !countdown_) return;
    countdown_->CheckForcedExit();
}

void TLekerdezes::onExitClicked() {
    // The exit runs once. The flag is raised before any work, so a second click or a close event
    // arriving meanwhile returns here, and the timer is stopped so that no countdown opens during
    // it.
    if (exiting_) return;
    exiting_ = true;
    ui::BusyCursor busy;
    exitButton_->setEnabled(false);
    timer_->stop();
    if (connected_) {
        ui::runGuarded([this] {
            // Edited rows are posted first, because closing a list ends its edit, and the commit
            // comes last so that it includes them.
            data_->postEditedRows();
            result_->close();
            // Closed first: a commit would otherwise have every open list read its rest.
            data_->closeAll();
            data_->endWork();
        });
        // The reader's attachment is released before the main one, each in a block separate from
        // the saving above.
        ui::runGuarded([this] { runner_->detach(); });
        ui::runGuarded([this] { conn_.detach(); });
        connected_ = false;
    }
    // Set before hide and the signal, so a receiver of exitDone already sees exitCompleted() as
    // true and a later close does not start the exit again.
    exited_ = true;
    hide();
    emit exitDone();
}

void TLekerdezes::closeEvent(QCloseEvent* event) {
    // Closing the main window is its exit.
    if (!exited_) ui::runGuarded([this] { onExitClicked(); });
    event->accept();
}

}  // namespace vaduv
