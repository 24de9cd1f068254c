/*
 * Binds the settings row to the form's fields, turns that row into a BackupSettings snapshot, and
 * runs a BackupRunner on it in the window's own thread. The runner reports back through two
 * callbacks, one adding coloured lines to the memo and one moving the bar, and its result is kept
 * in last_ so that BackupClick can choose the closing message. The settings row is the one source
 * for both the edit controls and the runs, so settings() sees what the fields have put into it.
 */
#include "core/Backup.h"

#include "ui_Backup.h"

#include "core/BackupSettingsData.h"
#include "core/SessionLists.h"
#include "database/ActionGuard.h"
#include "database/Connection.h"
#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/StoredSecret.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <algorithm>
#include <climits>
#include <stdexcept>

namespace kelvora {

namespace {

// A closed dataset gives empty text, so settings() falls back to blanks and the default port
// instead of reading a field.
QString text(const db::Dataset& ds, const char* field) {
    return ds.isOpen() ? ds.field(QString::fromLatin1(field)).toString().trimmed() : QString();
}
// Only a capital T counts as set; empty text is false, so a closed dataset switches packing and
// upload off.
bool flag(const db::Dataset& ds, const char* field) { return text(ds, field) == QLatin1String("T"); }

}  // namespace

QString DefaultInternetCheckUrl() {
    const QByteArray set = qgetenv("CLUB_INTERNET_CHECK_URL");
    // Tested for presence and not for content, so that a variable set to nothing can switch the
    // check off.
    if (qEnvironmentVariableIsSet("CLUB_INTERNET_CHECK_URL")) return QString::fromUtf8(set);
    return BackupSettings().internetCheckUrl;
}

TBackup::TBackup(db::DataModule& dm, Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dm_(dm),
      settingsRow_(std::make_unique<BackupSettingsData>(dm, session)), internetCheckUrl_(DefaultInternetCheckUrl()),
      ui_(std::make_unique<Ui::Backup>()) {
    ui_->setupUi(this);
    pages_ = designed<QTabWidget>(this, "PageControl1");
    backupButton_ = designed<QPushButton>(this, "BitBtn1");
    exitButton_ = designed<QPushButton>(this, "BitBtn2");
    ftpButton_ = designed<QPushButton>(this, "BitBtn3");  // hidden: the rights may show it
    memo_ = designed<QTextEdit>(this, "Memo1");
    panel_ = designed<QLabel>(this, "Panel1");
    progress_ = designed<QProgressBar>(this, "ProgressBar1");
    settingsTab_ = designed<QWidget>(this, "TabSheet2");

    // Read now when the database is attached, else when shown (the start-up makes the window
    // before it attaches).
    db::Dataset* ib = dm.connection().isAttached() ? &settingsRow_->row() : &settingsRow_->dataset();
    const std::pair<const char*, const char*> checks[] = {
        {"MyDBCheckBox1", "BACKUP"}, {"MyDBCheckBox2", "BACKUPZIP"}, {"MyDBCheckBox3", "BACKUPFELTOLT"}};
    for (const auto& [name, field] : checks)
        designed<ui::TMyDBCheckBox>(this, name)->bind(ib, QString::fromLatin1(field));
    const std::pair<const char*, const char*> edits[] = {{"DBEdit1", "BACKUPDIR"},      {"DBEdit2", "BACKUPGBAKDIR"},
                                                         {"DBEdit3", "BACKUPZIPDIR"},   {"DBEdit4", "BACKUPSERVER"},
                                                         {"DBEdit5", "BACKUPPORT"},     {"DBEdit6", "BACKUPUSER"},
                                                         {"DBEdit7", "BACKUPPASSWORD"}, {"DBEdit8", "BACKUPFTPDIR"}};
    for (const auto& [name, field] : edits) designed<ui::DBEdit>(this, name)->bind(ib, QString::fromLatin1(field));
    // "...": a folder picked into the field beside it.
    const std::pair<const char*, const char*> folders[] = {
        {"SpeedButton1", "BACKUPDIR"}, {"SpeedButton2", "BACKUPGBAKDIR"}, {"SpeedButton3", "BACKUPZIPDIR"}};
    for (const auto& [name, field] : folders) {
        const QString f = QString::fromLatin1(field);
        // The lambda copies the column name, because it runs long after the loop's variables are
        // gone.
        ui::on(designed<QPushButton>(this, name), &QPushButton::clicked, this, [this, f] { ChooseFolder(f); });
    }

    ui::on(backupButton_, &QPushButton::clicked, this, [this] { BackupClick(); });
    ui::on(exitButton_, &QPushButton::clicked, this, [this] { KilepesClick(); });
    ui::on(ftpButton_, &QPushButton::clicked, this, [this] { FtpClick(); });
}

// Defined here because the unique_ptr members need the full types, which the header only declares.
TBackup::~TBackup() = default;

void TBackup::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { settingsRow_->row(); });
}

void TBackup::SetShowSettings(int mode) {
    // Looked up by widget, so the tab's place in the form may change; mode 2 however falls back to
    // page 0, which must stay another page.
    const int index = pages_->indexOf(settingsTab_);
    if (mode == 1) {
        pages_->setTabVisible(index, true);
        pages_->setCurrentIndex(index);
    } else if (mode == 2) {
        pages_->setTabVisible(index, false);
        pages_->setCurrentIndex(0);
    }
}

BackupSettings TBackup::settings() const {
    const db::Dataset& ib = settingsRow_->row();
    BackupSettings s;
    s.backupDir = text(ib, "BACKUPDIR");
    s.gbakDir = text(ib, "BACKUPGBAKDIR");
    s.pack = flag(ib, "BACKUPZIP");
    s.upload = flag(ib, "BACKUPFELTOLT");
    s.ftpServer = text(ib, "BACKUPSERVER");
    bool portOk = false;
    const int port = text(ib, "BACKUPPORT").toInt(&portOk);
    // "2121" gives 2121; an empty, non-numeric, zero or negative port gives 21.
    s.ftpPort = portOk && port > 0 ? port : 21;
    s.ftpUser = text(ib, "BACKUPUSER");
    // Read without text(), whose trimming would change the stored value before it is opened.
    s.ftpPassword = ib.isOpen() ? openSecret(ib.field(QStringLiteral("BACKUPPASSWORD")).toString()) : QString();
    s.ftpDir = text(ib, "BACKUPFTPDIR");
    s.internetCheckUrl = internetCheckUrl_;
    s.timeoutSeconds = timeoutSeconds_;
    return s;
}

void TBackup::logLine(const QString& line, const QColor& colour) {
    memo_->setTextColor(colour);
    memo_->append(line);
    // The backup runs in the window's own thread; without this the new line might not be drawn
    // until the run gives control back. It also lets clicks through while a backup is under way.
    QCoreApplication::processEvents();
}

bool TBackup::RunBackup() {
    const QString version = DatabaseVersion(dm_);
    BackupRunner runner(settings(), dm_.connection().params(), version);
    if (!gbak_.isEmpty()) runner.setGbakProgram(gbak_);
    runner.setClock(*clock_);
    runner.setLog([this](const QString& line, const QColor& colour) { logLine(line, colour); });
    runner.setProgress([this](qint64 sent, qint64 total) {
        // The bar counts in int while sizes are 64-bit, so both the maximum and the value are
        // capped. A call with (0, 0), which ends an upload, leaves the maximum alone and puts the
        // bar and the panel back to 0.
        if (total > 0 && progress_->maximum() != total)
            progress_->setMaximum(static_cast<int>(std::min<qint64>(total, INT_MAX)));
        progress_->setValue(static_cast<int>(std::min<qint64>(sent, progress_->maximum())));
        panel_->setText(QString::number(sent));
    });
    panel_->setText(MakeBackupFileNames(dm_.connection().params().database, version, clock_->now()).backup);
    last_ = runner.run();
    return last_.ok;
}

void TBackup::BackupClick() {
    if (!ui::buttonAllowed(backupButton_)) return;
    bool ok = false;
    QString log;
    {
        // logLine handles pending events during the run, so the button is held off against a
        // second start. The inner block ends both guards before a message opens.
        ui::ButtonDisabler disable(backupButton_);
        ui::BusyCursor busy;
        memo_->clear();
        ok = RunBackup();
        log = memo_->toPlainText();
    }
    // A failed upload gets its own message because the backup file itself exists by then; the test
    // relies on the exact step name that BackupRunner::run sets.
    if (ok)
        ui::Messages::info(QStringLiteral("Kész!"));
    else if (last_.failedStep == QLatin1String("FTP"))
        ui::Messages::error(QStringLiteral("A mentés elkészült, de a feltöltése nem sikerült!"), log);
    else
        ui::Messages::error(QStringLiteral("A biztonsági mentés nem sikerült!"), log);
    memo_->clear();
}

void TBackup::KilepesClick() {
    // A failed post keeps the window open with the edits, so nothing typed is lost.
    settingsRow_->store();
    close();
}

void TBackup::FtpClick() {
    const BackupSettings s = settings();
    if (!s.upload) return;
    if (!s.internetCheckUrl.trimmed().isEmpty() && !IsUrlReachable(s.internetCheckUrl, s.timeoutSeconds)) {
        logLine(QStringLiteral("Internet nem elérhető!"), Qt::red);
        return;
    }
    logLine(QStringLiteral("Internet elérhető!"), QColor(0, 255, 0));
    logLine(QStringLiteral("FTP START!"), Qt::yellow);
    QString error;
    // A filled error text marks a failed query; a missing entry leaves it empty and is logged as
    // not found.
    const bool found = FtpEntryExists({s.ftpServer, s.ftpPort, s.ftpUser, s.ftpPassword, s.ftpDir, s.timeoutSeconds},
                                      QStringLiteral("backup"), &error);
    if (!error.isEmpty())
        logLine(error, Qt::red);
    else
        logLine(found ? QStringLiteral("Directory found") : QStringLiteral("Directory was not found"), Qt::white);
    logLine(QStringLiteral("FTP STOP!"), QColor(0, 255, 0));
}

void TBackup::ChooseFolder(const QString& field) {
    const QString chosen =
        ui::FileDialogs::directory(QStringLiteral("Könyvtár választása"), QCoreApplication::applicationDirPath());
    // A cancelled dialog returns an empty path; the stored folder then stays as it is.
    if (chosen.isEmpty()) return;
    settingsRow_->storeColumn(field, WithFinalSeparator(chosen));
}

}  // namespace kelvora
