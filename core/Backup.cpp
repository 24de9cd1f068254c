#include "core/Backup.h"

#include "core/BackupSettingsData.h"
#include "core/SessionLists.h"
#include "database/ActionGuard.h"
#include "database/Connection.h"
#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Messages.h"
#include "shared/StoredSecret.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <stdexcept>

namespace kelvora {

namespace {

QString text(const db::Dataset& ds, const char* field) {
    return ds.isOpen() ? ds.field(QString::fromLatin1(field)).toString().trimmed() : QString();
}
bool flag(const db::Dataset& ds, const char* field) { return text(ds, field) == QLatin1String("T"); }

}  // namespace

QString DefaultInternetCheckUrl() {
    const QByteArray set = qgetenv("CLUB_INTERNET_CHECK_URL");
    if (qEnvironmentVariableIsSet("CLUB_INTERNET_CHECK_URL")) return QString::fromUtf8(set);
    return BackupSettings().internetCheckUrl;
}

TBackup::TBackup(db::DataModule& dm, Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dm_(dm),
      settingsRow_(std::make_unique<BackupSettingsData>(dm, session)), internetCheckUrl_(DefaultInternetCheckUrl()) {
    setObjectName(QStringLiteral("Backup"));
    setWindowTitle(QStringLiteral("Backup"));
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));

    auto* backupTab = new QWidget;
    backupTab->setObjectName(QStringLiteral("TabSheet1"));
    backupButton_ = new QPushButton(QStringLiteral("Backup"));
    backupButton_->setObjectName(QStringLiteral("BitBtn1"));
    exitButton_ = new QPushButton(QStringLiteral("Kilépés"));
    exitButton_->setObjectName(QStringLiteral("BitBtn2"));
    ftpButton_ = new QPushButton(QStringLiteral("FTP"));
    ftpButton_->setObjectName(QStringLiteral("BitBtn3"));
    ftpButton_->hide();  // the rights may show it
    memo_ = new QTextEdit;
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setReadOnly(true);
    memo_->setStyleSheet(QStringLiteral("background: black;"));
    panel_ = new QLabel;
    panel_->setObjectName(QStringLiteral("Panel1"));
    panel_->setFrameShape(QFrame::Panel);
    panel_->setFrameShadow(QFrame::Sunken);
    progress_ = new QProgressBar;
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->setValue(0);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(backupButton_);
    buttons->addWidget(ftpButton_);
    buttons->addStretch();
    buttons->addWidget(exitButton_);
    auto* backupLayout = new QVBoxLayout(backupTab);
    backupLayout->addLayout(buttons);
    backupLayout->addWidget(memo_, 1);
    backupLayout->addWidget(panel_);
    backupLayout->addWidget(progress_);
    pages_->addTab(backupTab, QStringLiteral("Backup"));

    settingsTab_ = new QWidget;
    settingsTab_->setObjectName(QStringLiteral("TabSheet2"));
    // Read now when the database is attached, else when shown (the start-up makes the window
    // before it attaches).
    db::Dataset* ib = dm.connection().isAttached() ? &settingsRow_->row() : &settingsRow_->dataset();
    auto* form = new QGridLayout(settingsTab_);
    int row = 0;
    auto addCheck = [&](const char* name, const QString& caption, const char* field) {
        auto* box = new ui::TMyDBCheckBox;
        box->setObjectName(QString::fromLatin1(name));
        box->setText(caption);
        box->bind(ib, QString::fromLatin1(field));
        form->addWidget(box, row++, 0, 1, 3);
    };
    auto addEdit = [&](const char* name, const QString& caption, const char* field) {
        auto* edit = new ui::DBEdit;
        edit->setObjectName(QString::fromLatin1(name));
        edit->bind(ib, QString::fromLatin1(field));
        form->addWidget(new QLabel(caption), row, 0);
        form->addWidget(edit, row, 1);
        return edit;
    };
    auto addFolder = [&](const char* name, const QString& caption, const char* field, const char* button) {
        addEdit(name, caption, field);
        auto* pick = new QPushButton(QStringLiteral("..."));
        pick->setObjectName(QString::fromLatin1(button));
        pick->setFixedWidth(32);
        const QString f = QString::fromLatin1(field);
        ui::on(pick, &QPushButton::clicked, this, [this, f] { ChooseFolder(f); });
        form->addWidget(pick, row++, 2);
    };
    addFolder("DBEdit1", QStringLiteral("Mentési könyvtár :"), "BACKUPDIR", "SpeedButton1");
    addCheck("MyDBCheckBox1", QStringLiteral("Biztonsági mentés készítése programból való kilépéskor"), "BACKUP");
    addFolder("DBEdit2", QStringLiteral("Gbak könyvtár :"), "BACKUPGBAKDIR", "SpeedButton2");
    addFolder("DBEdit3", QStringLiteral("Rar könyvtár :"), "BACKUPZIPDIR", "SpeedButton3");
    addCheck("MyDBCheckBox2", QStringLiteral("Biztonsági mentés tömörítése"), "BACKUPZIP");
    addCheck("MyDBCheckBox3", QStringLiteral("Biztonsági mentés feltöltése"), "BACKUPFELTOLT");
    addEdit("DBEdit4", QStringLiteral("FTP szerver IP :"), "BACKUPSERVER");
    auto* port = new ui::DBEdit;
    port->setObjectName(QStringLiteral("DBEdit5"));
    port->bind(ib, QStringLiteral("BACKUPPORT"));
    port->setFixedWidth(70);
    form->addWidget(port, row++, 2);
    addEdit("DBEdit6", QStringLiteral("FTP szerver user :"), "BACKUPUSER");
    ++row;
    addEdit("DBEdit7", QStringLiteral("FTP szerver jelszó:"), "BACKUPPASSWORD")->setEchoMode(QLineEdit::Password);
    ++row;
    addEdit("DBEdit8", QStringLiteral("FTP szerver dir :"), "BACKUPFTPDIR");
    ++row;
    form->setRowStretch(row, 1);
    form->setColumnStretch(1, 1);
    pages_->addTab(settingsTab_, QStringLiteral("Beállítások"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    resize(640, 480);

    ui::on(backupButton_, &QPushButton::clicked, this, [this] { BackupClick(); });
    ui::on(exitButton_, &QPushButton::clicked, this, [this] { KilepesClick(); });
    ui::on(ftpButton_, &QPushButton::clicked, this, [this] { FtpClick(); });
}

TBackup::~TBackup() = default;

void TBackup::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { settingsRow_->row(); });
}

void TBackup::SetShowSettings(int mode) {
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
    s.ftpPort = portOk && port > 0 ? port : 21;
    s.ftpUser = text(ib, "BACKUPUSER");
    s.ftpPassword = ib.isOpen() ? openSecret(ib.field(QStringLiteral("BACKUPPASSWORD")).toString()) : QString();
    s.ftpDir = text(ib, "BACKUPFTPDIR");
    s.internetCheckUrl = internetCheckUrl_;
    s.timeoutSeconds = timeoutSeconds_;
    return s;
}

void TBackup::logLine(const QString& line, const QColor& colour) {
    memo_->setTextColor(colour);
    memo_->append(line);
    QCoreApplication::processEvents();
}

bool TBackup::RunBackup() {
    const QString version = DatabaseVersion(dm_);
    BackupRunner runner(settings(), dm_.connection().params(), version);
    if (!gbak_.isEmpty()) runner.setGbakProgram(gbak_);
    runner.setClock(*clock_);
    runner.setLog([this](const QString& line, const QColor& colour) { logLine(line, colour); });
    runner.setProgress([this](qint64 sent, qint64 total) {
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
        ui::ButtonDisabler disable(backupButton_);
        ui::BusyCursor busy;
        memo_->clear();
        ok = RunBackup();
        log = memo_->toPlainText();
    }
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
    if (chosen.isEmpty()) return;
    settingsRow_->storeColumn(field, WithFinalSeparator(chosen));
}

}  // namespace kelvora
