#pragma once
// TBackupuzenet: the question at the program's exit, "Készítsek mentést az adatokról?".
// "Igen" runs the backup window's backup while this window blinks; "Nem" goes on.
#include "core/MainWindowRoles.h"

#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;
class QTimer;

namespace Ui {
class Backupuzenet;
}

namespace kelvora {

class TBackup;

class TBackupuzenet : public QDialog, public BackupQuestion {
    Q_OBJECT
public:
    explicit TBackupuzenet(TBackup& backup, QWidget* parent = nullptr);
    ~TBackupuzenet() override;

    // Asked by the exit: shown modally; the exit goes on whatever the answer.
    void askBackup() override { exec(); }

    void onYesClicked();
    void onNoClicked();
    void onBlinkTick();

    // The backup ran and every step succeeded.
    bool backupSucceeded() const { return succeeded_; }

private:
    TBackup& backup_;
    std::unique_ptr<Ui::Backupuzenet> ui_;
    QLabel* label_;
    QPushButton* yes_;
    QPushButton* no_;
    QTimer* timer_;
    bool gray_ = false;
    bool succeeded_ = false;
};

}  // namespace kelvora
