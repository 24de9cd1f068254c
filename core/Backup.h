#pragma once
// TBackup: the backup window. Backs the database up on demand, shows the steps in its
// log, and on its second tab edits the workstation's backup settings.
#include "core/BackupRunner.h"

#include <QDialog>
#include <memory>

namespace Ui {
class Backup;
}

class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTextEdit;

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

class BackupSettingsData;
class Session;

class TBackup : public QDialog {
    Q_OBJECT
public:
    TBackup(db::DataModule& dm, Session& session, QWidget* parent = nullptr);
    ~TBackup() override;
    void setClock(const Clock& clock) { clock_ = &clock; }

    // 1 shows the settings tab, 2 hides it, anything else leaves it.
    void SetShowSettings(int mode);
    // Runs the backup as the settings say, writing the log; true when every step succeeded.
    bool RunBackup();
    const BackupResult& lastResult() const { return last_; }

    // The settings of the workstation row as they stand (edits not yet posted included).
    BackupSettings settings() const;
    // The gbak program to run; by default from the settings' folder or the PATH.
    void setGbakProgram(const QString& program) { gbak_ = program; }
    // Address asked before an upload; empty: not asked.
    void setInternetCheckUrl(const QString& url) { internetCheckUrl_ = url; }
    void setTimeoutSeconds(int seconds) { timeoutSeconds_ = seconds; }

    void BackupClick();   // "Backup"
    void KilepesClick();  // "Kilépés"
    void FtpClick();      // "FTP"
    // "..." beside a folder: BACKUPDIR, BACKUPGBAKDIR or BACKUPZIPDIR.
    void ChooseFolder(const QString& field);

    QTextEdit* logView() const { return memo_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void logLine(const QString& text, const QColor& colour);

    db::DataModule& dm_;
    std::unique_ptr<BackupSettingsData> settingsRow_;
    const Clock* clock_ = &Clock::system();
    QString gbak_;
    QString internetCheckUrl_;
    int timeoutSeconds_ = 20;
    BackupResult last_;
    std::unique_ptr<Ui::Backup> ui_;
    QTabWidget* pages_;
    QWidget* settingsTab_;
    QPushButton* backupButton_;
    QPushButton* exitButton_;
    QPushButton* ftpButton_;
    QTextEdit* memo_;
    QLabel* panel_;
    QProgressBar* progress_;
};

// The address asked before an upload: CLUB_INTERNET_CHECK_URL when set (empty: not asked).
QString DefaultInternetCheckUrl();

}  // namespace kelvora
