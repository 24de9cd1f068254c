/*
 * Ends the program after a countdown when the database asks for it. CheckForcedExit reads the
 * request afresh and runs the dialog; showing the dialog starts a one-second timer, and when the
 * count runs out exitProgram_ is called. The button, or closing by reject(), stops the count and
 * keeps the program running.
 */
#include "staff/KilepesUnit.h"

#include "database/Dataset.h"
#include "shared/Messages.h"
#include "ui_KilepesUnit.h"

#include <QScreen>
#include <QTimer>

namespace zovoza {

namespace {

bool exitRequested(db::Dataset& rendszer) {
    return rendszer.isOpen() && rendszer.recNo() > 0 &&
           rendszer.field(QStringLiteral("KILEPES")).toString() == QLatin1String("T");
}

}  // namespace

TKilepes::TKilepes(db::Dataset& rendszer, std::function<void()> exitProgram, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ui_(std::make_unique<Ui::Kilepes>()),
      rendszer_(rendszer), exitProgram_(std::move(exitProgram)) {
    ui_->setupUi(this);
    ui_->Panel1->clear();
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    connect(timer_, &QTimer::timeout, this, ui::guarded([this] { Timer1Timer(); }));
    connect(ui_->BitBtn1, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    adjustSize();
    if (QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

TKilepes::~TKilepes() = default;

QLabel* TKilepes::Panel1() const { return ui_->Panel1; }
QPushButton* TKilepes::BitBtn1() const { return ui_->BitBtn1; }

void TKilepes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TKilepes::hideEvent(QHideEvent* event) {
    // A hidden window must not go on counting and end the program.
    timer_->stop();
    QDialog::hideEvent(event);
}

void TKilepes::FormShow() {
    timer_->stop();
    if (!exitRequested(rendszer_)) {
        ui_->Panel1->hide();
        return;
    }
    // A null length counts as 0: the first tick ends the program.
    remaining_ = rendszer_.field(QStringLiteral("KILEPESIIDO")).toInt();
    // With a length of 10 the window shows 10, the next nine ticks show 9 down to 1, and the tenth
    // ends the program.
    ui_->Panel1->setText(QString::number(remaining_));
    ui_->Panel1->show();
    timer_->start(1000);
}

void TKilepes::Timer1Timer() {
    --remaining_;
    if (remaining_ > 0) {
        ui_->Panel1->setText(QString::number(remaining_));
        return;
    }
    // Stopped before the exit call, so no further tick can start a second exit while it runs.
    timer_->stop();
    if (exitProgram_) exitProgram_();
    // An exit that could not end the program leaves the window to the operator.
    if (isVisible()) done(QDialog::Accepted);
}

void TKilepes::BitBtn1Click() {
    timer_->stop();
    done(QDialog::Rejected);
}

// Escape arrives here too, so it also stops the timer. BitBtn1Click ends with done(), not
// reject(), so the two do not call each other in a circle.
void TKilepes::reject() { BitBtn1Click(); }

bool CheckForcedExit(db::Dataset& rendszer, TKilepes& dialog) {
    // Another minute while the count runs: it goes on undisturbed.
    if (dialog.isVisible()) return true;
    rendszer.close();
    rendszer.open();
    rendszer.first();
    if (!exitRequested(rendszer)) return false;
    // Blocks until the dialog closes; true is returned even when the operator cancelled the count.
    dialog.exec();
    return true;
}

}  // namespace zovoza
