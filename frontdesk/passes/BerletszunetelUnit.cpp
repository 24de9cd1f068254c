/*
 * Dialog that suspends a sold pass for a range of days, working directly on the generated form's
 * widgets. After changeSelectedPass() has taken a pass, opened() fills the form and sets the range
 * from today. The first picker's handler drives the second picker, and both handlers end in
 * rewriting the note. completeAction() reads the same two pickers, so the note and the stored
 * range agree. The default length comes from the current row of the Alk dataset.
 */
#include "frontdesk/passes/BerletszunetelUnit.h"

#include "core/AmountDisplay.h"
#include "core/SaleChecks.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "shared/Messages.h"
#include "ui_BerletszunetelUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QSignalBlocker>

namespace kelvora {

// Counts both ends: 3 to 5 May is a difference of 2 and a result of 3. If the last day is the
// earlier one, the result is no longer positive.
int SuspendedDays(const QDate& first, const QDate& last) { return static_cast<int>(first.daysTo(last)) + 1; }

QString SuspensionNote(const QDate& first, const QDate& last) {
    const QString format = QStringLiteral("yyyy.MM.dd.");
    return first.toString(format) + QStringLiteral(" -> ") + last.toString(format);
}

TBerletszunetel::TBerletszunetel(db::DataModule& dm, std::unique_ptr<PassChangeHost> host, const Clock& clock,
                                 QWidget* parent)
    : PassChangeDialog(dm, std::move(host), clock, parent), ui_(std::make_unique<Ui::Berletszunetel>()) {
    ui_->setupUi(this);
    bindControls({nullptr, ui_->CheckBox2, ui_->Panel14, ui_->DBEdit5, nullptr, nullptr, nullptr, nullptr, ui_->Edit4,
                  ui_->BitBtn1, ui_->BitBtn2});
    // The signal also follows dates set from code, so code that sets a picker blocks it first.
    connect(ui_->DateTimePicker1, &QDateEdit::userDateChanged, this, ui::guarded([this] { DateTimePicker1Change(); }));
    connect(ui_->DateTimePicker2, &QDateEdit::userDateChanged, this, ui::guarded([this] { DateTimePicker2Change(); }));
    // The mode list follows the payment box as the fee does.
    connect(ui_->CheckBox2, &QCheckBox::toggled, ui_->DBLookupComboBox2, &QWidget::setEnabled);
}

TBerletszunetel::~TBerletszunetel() = default;

QWidget* TBerletszunetel::firstField() const { return ui_->DateTimePicker1; }

QDateEdit* TBerletszunetel::DateTimePicker1() const { return ui_->DateTimePicker1; }
QDateEdit* TBerletszunetel::DateTimePicker2() const { return ui_->DateTimePicker2; }

// The dialog runs only once a pass has been taken; the text argument has no effect.
void TBerletszunetel::changeSelectedPass(const QString&) {
    if (!takeSelectedPass()) return;
    exec();
}

int TBerletszunetel::paymentMode() const {
    // The list is only open with the payment box ticked; an unpaid suspension has no mode.
    if (!ui_->CheckBox2->isChecked()) return PayCash;
    // Invalid data means no entry is selected, and cash is used.
    const QVariant mode = ui_->DBLookupComboBox2->currentData();
    return mode.isValid() ? mode.toInt() : PayCash;
}

// Returns 0 when the dataset is absent, closed or without a current row; the range then starts as
// a single day.
int TBerletszunetel::defaultLength() const {
    db::Dataset* operators = dm().findDataset(QStringLiteral("Alk"));
    if (!operators || !operators->isOpen() || operators->currentIndex() < 0) return 0;
    return operators->field(QStringLiteral("BERLETSZUNNAP")).toInt();
}

void TBerletszunetel::opened() {
    const ChangedPass& p = pass();
    ui_->DBEdit1->setText(p.memberName);
    ui_->DBEdit3->setText(p.typeName);
    ui_->DBEdit2->setText(p.code);
    const QDate today = clock().now().date();
    {
        // Both pickers stay silent while limits and dates are set, since the first one's handler
        // would otherwise move the second midway. DateTimePicker2Change() at the end writes the
        // note for the finished range.
        QSignalBlocker quiet1(ui_->DateTimePicker1);
        QSignalBlocker quiet2(ui_->DateTimePicker2);
        ui_->DateTimePicker1->setMinimumDate(today);
        // An expired pass leaves no day before its expiry: the first day is only held to today.
        ui_->DateTimePicker1->setMaximumDate(p.expiry >= today ? p.expiry : QDate(9999, 12, 31));
        ui_->DateTimePicker2->setMinimumDate(today);
        ui_->DateTimePicker1->setDate(today);
        ui_->DateTimePicker2->setDate(today.addDays(defaultLength()));
    }
    const QVariant fee = PassTypeOf(dm(), p.typeId).suspensionFee;
    ui_->DBEdit5->setText(AmountText(QVariant::fromValue(AmountOf(fee))));
    FillPaymentModes(dm(), ui_->DBLookupComboBox2);
    // The connection to the box reacts to changes only, so its present state is applied here.
    ui_->DBLookupComboBox2->setEnabled(ui_->CheckBox2->isChecked());
    DateTimePicker2Change();
}

void TBerletszunetel::DateTimePicker1Change() {
    {
        // The second picker is moved silently and the note is then rewritten once, by the direct
        // call. Any last day chosen before is replaced.
        QSignalBlocker quiet(ui_->DateTimePicker2);
        ui_->DateTimePicker2->setDate(ui_->DateTimePicker1->date().addDays(defaultLength()));
    }
    DateTimePicker2Change();
}

void TBerletszunetel::DateTimePicker2Change() {
    ui_->Edit4->setText(SuspensionNote(ui_->DateTimePicker1->date(), ui_->DateTimePicker2->date()));
}

std::optional<QString> TBerletszunetel::ownRefusal(int) const {
    // Equal dates are accepted as a one-day suspension.
    if (ui_->DateTimePicker2->date() < ui_->DateTimePicker1->date()) return kSuspensionEndsBeforeItBegins;
    return std::nullopt;
}

void TBerletszunetel::completeAction(PassChangeAction& action, int) {
    const QDate first = ui_->DateTimePicker1->date();
    const QDate last = ui_->DateTimePicker2->date();
    // One computed count serves both the stored change and the log value, so they cannot differ.
    const int days = SuspendedDays(first, last);
    const int key = pass().key;
    // The captures are copies; the closure reads nothing from the form when it runs.
    action.change = [key, days, first, last](db::Connection& c) { SetSuspension(c, key, days, first, last); };
    action.component = QStringLiteral("BitBtn125");
    action.logValue = days;
    if (action.payment) action.payment->tag = QStringLiteral("BÉRLET SZÜNETELTETÉS!");
}

}  // namespace kelvora
