/*
 * Counts down to a forced exit of the program. CheckForcedExit rereads the dataset and runs the
 * dialog modally if the flag is set; showing the dialog reads flag and length and starts a
 * one-second timer, whose last tick calls exitProgram. The dataset is held by reference and must
 * outlive the dialog.
 */
#include "shared/ExitCountdownDialog.h"

#include "database/Dataset.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "ui_ExitCountdownDialog.h"

#include <QScreen>
#include <QTimer>

namespace ui {

namespace {

bool exitRequested(db::Dataset& rendszer) {
    return rendszer.isOpen() && rendszer.recNo() > 0 &&
           rendszer.field(QStringLiteral("KILEPES")).toString() == QLatin1String("T");
}

}  // namespace

ExitCountdownDialog::ExitCountdownDialog(db::Dataset& rendszer, std::function<void()> exitProgram, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ui_(std::make_unique<Ui::Kilepes>()),
      rendszer_(rendszer), exitProgram_(std::move(exitProgram)) {
    ui_->setupUi(this);
    countLabel_ = kelvora::designed<QLabel>(this, "Panel1");
    cancelButton_ = kelvora::designed<QPushButton>(this, "BitBtn1");
    countLabel_->clear();
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    ui::on(timer_, &QTimer::timeout, this, [this] { countOneSecond(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, [this] { onCancelClicked(); });
    // At its form's size: shrunk to its layout's hint it cut its text.
    if (QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

ExitCountdownDialog::~ExitCountdownDialog() = default;

void ExitCountdownDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { startCount(); });
}

void ExitCountdownDialog::hideEvent(QHideEvent* event) {
    // Stopped here too, so that a dialog hidden by another path leaves no tick to run the exit
    // later.
    timer_->stop();
    QDialog::hideEvent(event);
}

// Each showing counts from the stored length, not from where a cancelled count stopped.
void ExitCountdownDialog::startCount() {
    timer_->stop();
    if (!exitRequested(rendszer_)) {
        countLabel_->hide();
        return;
    }
    // A null length counts as 0: the first tick ends the program.
    remaining_ = rendszer_.field(QStringLiteral("KILEPESIIDO")).toInt();
    countLabel_->setText(QString::number(remaining_));
    countLabel_->show();
    timer_->start(1000);
}

void ExitCountdownDialog::countOneSecond() {
    --remaining_;
    // A length of 3 shows 3, 2, 1 and exits on the third tick; a negative length exits on the
    // first.
    if (remaining_ > 0) {
        countLabel_->setText(QString::number(remaining_));
        return;
    }
    // Stopped before the callback: if the exit runs an event loop of its own, no further tick
    // calls it again.
    timer_->stop();
    if (exitProgram_) exitProgram_();
    // An exit that could not end the program leaves the window to the operator.
    if (isVisible()) done(QDialog::Accepted);
}

void ExitCountdownDialog::onCancelClicked() {
    timer_->stop();
    done(QDialog::Rejected);
}

// Cancelling ends in done(), not reject(), which would recurse.
void ExitCountdownDialog::reject() { onCancelClicked(); }

bool CheckForcedExit(db::Dataset& rendszer, ExitCountdownDialog& dialog) {
    // Another minute while the count runs: it goes on undisturbed.
    if (dialog.isVisible()) return true;
    rendszer.close();
    rendszer.open();
    rendszer.first();
    if (!exitRequested(rendszer)) return false;
    // Blocks until the dialog closes; a cancelled count still returns true.
    dialog.exec();
    return true;
}

}  // namespace ui
