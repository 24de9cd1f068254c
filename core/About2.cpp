#include "core/About2.h"

#include "core/About.h"
#include "core/MainFrame.h"
#include "core/Session.h"
#include "core/SessionLists.h"
#include "core/StartupSteps.h"
#include "core/StoredPasswords.h"
#include "database/DataModule.h"
#include "database/DbError.h"
#include "database/EarlyAttach.h"
#include "shared/Connect.h"
#include "shared/FileVersion.h"
#include "shared/Messages.h"
#include "shared/SchemaStart.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace kelvora {
namespace {

const QString kOwnName = QStringLiteral("Kelvora.exe");

// The attach the arguments ask for, with the loading's statements prepared and read ahead.
std::unique_ptr<db::EarlyAttach> StartAttach(db::DataModule& dm, const ReceivedArguments& received) {
    // A start that ends at its arguments connects to nothing.
    if (!received.ok()) return nullptr;
    return std::make_unique<db::EarlyAttach>(dm.connection(), received.values.connectionParams(),
                                             startup::LoadingStatements(dm), startup::ReadAheadStatements(dm));
}

ReceivedArguments OwnArguments() { return ReceiveLauncherArguments(QCoreApplication::arguments().mid(1)); }

}  // namespace

ConnectionAhead ConnectAhead(db::DataModule& dm) {
    ConnectionAhead ahead{OwnArguments(), nullptr};
    if (!dm.connection().isAttached()) ahead.attach = StartAttach(dm, ahead.received);
    return ahead;
}

TAboutBox2::TAboutBox2(db::DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dm_(dm) {
    setObjectName(QStringLiteral("AboutBox2"));
    const LoadingFace face = BuildLoadingFace(*this, QStringLiteral("2"));
    progress_ = face.progress;
    progress_->setRange(0, startup::kLoadingSteps);
    progress_->setValue(0);
    step_ = face.step;
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(100);
    timer_->setSingleShot(true);
    ui::on(timer_, &QTimer::timeout, this, [this] {
        timer_->stop();
        LoadProgram();
    });
}

TAboutBox2::~TAboutBox2() = default;

void TAboutBox2::setArguments(const QStringList& arguments, const QProcessEnvironment& environment) {
    // A connection begun for other arguments is dropped, as if the window had not waited.
    if (earlyAttach_) {
        earlyAttach_.reset();
        dm_.connection().detach();
    }
    arguments_ = arguments;
    environment_ = environment;
    received_.reset();
}

const ReceivedArguments& TAboutBox2::receivedArguments() {
    if (!received_) received_ = arguments_ ? ParseLauncherArguments(*arguments_, environment_) : OwnArguments();
    return *received_;
}

void TAboutBox2::takeConnectionAhead(ConnectionAhead ahead) {
    arguments_.reset();
    received_ = std::move(ahead.received);
    earlyAttach_ = std::move(ahead.attach);
}

void TAboutBox2::attachAhead() {
    if (earlyAttach_ || dm_.connection().isAttached()) return;
    earlyAttach_ = StartAttach(dm_, receivedArguments());
}

void TAboutBox2::attachDatabase(const db::ConnectionParams& params) {
    // Made from the same arguments: setArguments drops a connection begun for others.
    if (const std::unique_ptr<db::EarlyAttach> early = std::move(earlyAttach_)) {
        // The loading waits only for the statement under way: what the worker has not
        // reached, it does itself.
        early->stop();
        early->finish();
        early->rethrowAttachError();
        return;
    }
    dm_.connection().attach(params);
}

void TAboutBox2::setProgramFile(const QString& path) { programFile_ = path; }

QString TAboutBox2::programFolder() const {
    return QFileInfo(programFile_.isEmpty() ? QCoreApplication::applicationFilePath() : programFile_).absolutePath();
}

void TAboutBox2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (loaded_) return;
    timer_->start();
    attachAhead();
}

void TAboutBox2::setStep(int step) {
    currentStep_ = step;
    // The bar takes every step but is drawn at most once a screen frame: drawn at each step
    // it took longer than most steps themselves.
    progress_->setUpdatesEnabled(false);
    progress_->setValue(step);
    progress_->setUpdatesEnabled(true);
    if (!barDrawn_.isValid() || barDrawn_.elapsed() >= kBarFrameMs) {
        progress_->repaint();
        barDrawn_.start();
    }
    step_->setText(QString::number(step));
}

void TAboutBox2::LoadProgram() {
    if (loaded_) return;
    loaded_ = true;
    // The main window's minute timer waits for a database it can use: a start that
    // fails must not be followed by the timer's own error a minute later.
    const bool ticking = mainWindow_ && mainWindow_->stopMinuteTimer();
    if (!PrepareWorkstation()) {
        endProgram();
        return;
    }
    if (ticking) mainWindow_->startMinuteTimer();
    RunMainWindow();
}

bool TAboutBox2::PrepareWorkstation() {
    db::Connection& conn = dm_.connection();
    // 1: a connection left from before is dropped with its transaction; the one made while
    // the window waited is kept.
    if (!earlyAttach_ && conn.isAttached()) conn.detach();

    // 2-4: the argument string.
    const ReceivedArguments received = receivedArguments();
    if (received.withoutArguments) {
        StartLauncherFor(programFile_.isEmpty() ? QCoreApplication::applicationFilePath() : programFile_, kOwnName);
        return false;
    }
    const LauncherArguments& a = received.values;
    values_ = a;
    if (!received.ok()) {
        for (const QString& message : received.messages()) ui::Messages::error(message);
        return false;
    }
    workstation_ = received.workstation.value_or(0);
    operatorKey_ = received.operatorKey.value_or(0);

    try {
        // Connect and start the one transaction.
        attachDatabase(values_.connectionParams());
        conn.startTransaction();
        if (!conn.isAttached() || !conn.inTransaction()) return false;
        // Before the first write: a database without the program's scripts is named and left.
        if (!ui::CheckSchemaAtStart(conn, values_.database, ui::OnNewerDatabase::Refuse)) return false;
        // Passwords of this workstation's settings stored before they were sealed are sealed now.
        SealStoredPasswords(conn, workstation_);

        MainFrame* mainFrame = mainWindow_;
        if (!mainFrame) throw db::ProgrammerError(QStringLiteral("the main window Form1 is missing"), objectName());

        // Operator, unit, caption, settings row, gate, seller, outside programs, card reader.
        setStep(0);
        startup::LoadOperatorAndUnit(dm_, operatorKey_);
        mainFrame->addInformationLine(startup::UnitInformationLine(dm_));
        mainFrame->setCaption(startup::MainWindowCaption(dm_, GetFileVersion()));
        startup::OpenGroupsStockAndCurrencies(dm_);
        startup::LocateSettingsRow(dm_, workstation_, values_.workstation);
        startup::SelectGate(dm_);
        startup::SelectSeller(dm_);
        const QString programFile = programFile_.isEmpty() ? QCoreApplication::applicationFilePath() : programFile_;
        startup::StartSmsProgram(dm_, QFileInfo(programFile).absolutePath());
        if (camera_) camera_->SetCameraEnabled(startup::PlacedSettings(dm_).cameraEnabled());
        startup::RunServerArchiving(dm_, operatorKey_, clock_->now().date());
        if (startup::PrepareCardReader(dm_, mainFrame->cardReaderPort()) == startup::CardReader::NotFound)
            ui::Messages::error(QStringLiteral("Soros kártyaolvasó nem található!"));
        startup::DeactivateIdleProducts(dm_, clock_->now());
        startup::SelectCurrency(dm_);

        // The datasets that stay open for the whole run, one loading-bar step each.
        for (int step = 1; step <= startup::kLoadingSteps; ++step) {
            setStep(step);
            startup::RunLoadingStep(dm_, step, operatorKey_);
        }
    } catch (const startup::OperatorRefused& e) {
        ui::Messages::error(e.message());
        return false;
    } catch (const db::ProgrammerError& e) {
        ui::Messages::error(QStringLiteral("Váratlan hiba történt."), db::errorDetail(e));
        return false;
    } catch (const std::exception& e) {
        ui::Messages::error(startup::ServerNotFoundMessage(currentStep_), db::errorDetail(e));
        return false;
    }
    return true;
}

void TAboutBox2::RunMainWindow() {
    MainFrame* mainFrame = mainWindow_;
    hide();
    // For whoever watches the program's start from outside (the desktop's log, tests).
    qInfo("Kelvora: main window open, workstation %d, operator %d", workstation_, operatorKey_);
    if (mainFrame) mainFrame->runModal();
    endProgram();
}

void TAboutBox2::endProgram() {
    if (ended_) return;
    ended_ = true;
    close();
    emit programEnded();
}

QString TAboutBox2::BuildProgramArguments() const { return ProgramArguments().toString(); }

LauncherArguments TAboutBox2::ProgramArguments() const {
    LauncherArguments a = values_;
    // The operator on duty now, who may have taken over since the start.
    a.operatorKey = QString::number(session_ && session_->hasOperator() ? session_->operatorKey() : operatorKey_);
    return a;
}

}  // namespace kelvora
