/*
 * Prints work sheets of what is due within a span of time, for one post or for each listed post in
 * turn. Showing the dialog resets the span to today from 00:00 to 23:59 and selects all posts. On
 * print the two edges are parsed from the fields, then PrintWorkSheet fetches the rows per post,
 * prepares the report and hands it to the print output. The heading is taken from the widgets, so
 * they must not change between parsing and printing.
 */
#include "frontdesk/preorders/Kajarendelesmunkalap.h"

#include "ui_Kajarendelesmunkalap.h"

#include "core/Session.h"
#include "frontdesk/preorders/OrderListColours.h"
#include "frontdesk/preorders/OrderPrints.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kelvora {

TKajarendelesmunkalap::TKajarendelesmunkalap(db::DataModule& dm, const Session& session, const Clock& clock,
                                             QWidget* parent)
    : QDialog(parent), dm_(dm), session_(session), clock_(clock), data_(dm), print_(PreviewReports()) {
    Ui::Kajarendelesmunkalap form;
    form.setupUi(this);
    setObjectName(QStringLiteral("Kajarendelesmunkalap"));
    allPostsRadio_ = designed<QRadioButton>(this, "RadioButton1");
    onePostRadio_ = designed<QRadioButton>(this, "RadioButton2");
    postChoice_ = designed<QComboBox>(this, "DBLookupComboBox1");
    firstDate_ = designed<QDateEdit>(this, "DateTimePicker1");
    lastDate_ = designed<QDateEdit>(this, "DateTimePicker2");
    firstTime_ = designed<QLineEdit>(this, "MaskEdit1");
    lastTime_ = designed<QLineEdit>(this, "MaskEdit2");
    firstWeekday_ = designed<QLabel>(this, "Label3");
    lastWeekday_ = designed<QLabel>(this, "Label4");
    printButton_ = designed<QPushButton>(this, "BitBtn2");
    exitButton_ = designed<QPushButton>(this, "BitBtn1");
    ui::on(printButton_, &QPushButton::clicked, this, &TKajarendelesmunkalap::onPrintClicked);
    ui::on(exitButton_, &QPushButton::clicked, this, [this] { reject(); });
    ui::on(firstDate_, &QDateEdit::dateChanged, this, &TKajarendelesmunkalap::onFirstDateChanged);
    ui::on(lastDate_, &QDateEdit::dateChanged, this, &TKajarendelesmunkalap::showWeekdays);
    // Choosing a post chooses the post radio.
    ui::on(postChoice_, &QComboBox::activated, this, [this] { onePostRadio_->setChecked(true); });
}

void TKajarendelesmunkalap::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { prepareOnShow(); });
}

void TKajarendelesmunkalap::prepareOnShow() {
    // The post's key is kept across the refill, not its index. If key 7 was chosen and is gone,
    // the first post is taken; an empty list leaves index -1.
    const QVariant kept = postChoice_->currentData();
    postChoice_->clear();
    for (const ReceiptPost& post : data_.posts()) postChoice_->addItem(post.name, post.key);
    const int index = kept.isValid() ? postChoice_->findData(kept) : -1;
    postChoice_->setCurrentIndex(index >= 0 ? index : (postChoice_->count() > 0 ? 0 : -1));
    allPostsRadio_->setChecked(true);
    const QDate today = clock_.now().date();
    {
        // Blocked so that onFirstDateChanged does not run in the middle of the reset; both jobs it
        // would do follow below.
        const QSignalBlocker quiet(firstDate_);
        firstDate_->setDate(today);
    }
    lastDate_->setDate(today);
    firstTime_->setText(QStringLiteral("00:00"));
    lastTime_->setText(QStringLiteral("23:59"));
    // Called outright because dateChanged stays silent when lastDate_ already held today, for
    // example on a second show the same day.
    showWeekdays();
    printButton_->setFocus();
}

void TKajarendelesmunkalap::onFirstDateChanged() {
    // Moving the first date drags the last one along, so a window of several days is set by
    // choosing the last date afterwards.
    lastDate_->setDate(firstDate_->date());
    showWeekdays();
}

void TKajarendelesmunkalap::showWeekdays() {
    const QDate today = clock_.now().date();
    firstWeekday_->setText(DeadlineWeekday(firstDate_->date(), today).name);
    lastWeekday_->setText(DeadlineWeekday(lastDate_->date(), today).name);
}

std::optional<QDateTime> TKajarendelesmunkalap::windowEdge(QDateEdit* date, QLineEdit* time, const QString& label) {
    // A text such as "25:00" gives an invalid time and stops the print. A valid "23:59" means
    // 23:59:00, as the seconds are zero.
    const QTime t = QTime::fromString(time->text().trimmed(), QStringLiteral("hh:mm"));
    if (!t.isValid()) {
        ui::Messages::warning(QStringLiteral("A \"%1\" ideje nem érvényes (óó:pp)!").arg(label));
        time->setFocus();
        return std::nullopt;
    }
    return QDateTime(date->date(), t);
}

void TKajarendelesmunkalap::onPrintClicked() {
    ui::ButtonDisabler disabled(printButton_);
    const std::optional<QDateTime> from = windowEdge(firstDate_, firstTime_, QStringLiteral("Határidőtől:"));
    if (!from) return;
    const std::optional<QDateTime> to = windowEdge(lastDate_, lastTime_, QStringLiteral("Határidőig:"));
    if (!to) return;
    if (!allPostsRadio_->isChecked()) {
        // An empty post list has index -1 and prints nothing.
        if (postChoice_->currentIndex() >= 0) PrintWorkSheet(postChoice_->currentData().toInt(), *from, *to);
        return;
    }
    ui::BusyCursor busy;
    // The lookup ends on the last post, as the walk leaves it.
    for (int index = 0; index < postChoice_->count(); ++index) {
        // setCurrentIndex does not emit activated, so the walk leaves the choice of all posts
        // standing.
        postChoice_->setCurrentIndex(index);
        PrintWorkSheet(postChoice_->currentData().toInt(), *from, *to);
    }
}

void TKajarendelesmunkalap::PrintWorkSheet(int post, const QDateTime& from, const QDateTime& to) {
    const int workstation = session_.workstation();
    // The workstation decides which units' figures are fetched here and which A4 printer gets the
    // sheet below.
    const QList<QVariantMap> rows = data_.rows(post, data_.units(workstation), from, to);
    if (rows.isEmpty()) return;
    WorkSheetHeading heading;
    heading.window = DeadlineWindowText(firstDate_->date(), firstTime_->text(), lastDate_->date(), lastTime_->text());
    heading.firstWeekday = firstWeekday_->text();
    heading.lastWeekday = lastWeekday_->text();
    heading.operatorName = session_.operatorName();
    const report::PreparedReport prepared = PrepareWorkSheet(rows, heading, clock_.now());
    if (print_) print_(prepared, data_.a4Printer(workstation));
}

}  // namespace kelvora
