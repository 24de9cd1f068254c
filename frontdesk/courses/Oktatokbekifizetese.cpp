/*
 * Records one payment to or from a staff member. openStaffPay fixes the direction and kind of
 * person before the modal showing, showEvent then refreshes both person lists and sets the
 * defaults, and onOkClicked checks the amount, then the person, before passing a StaffPayEntry to
 * InstructorData. The kind decides which of the two choosers is visible and which list the person
 * is read from, so kind_ and the visible chooser have to change together.
 */
#include "frontdesk/courses/Oktatokbekifizetese.h"

#include "core/PaymentMode.h"
#include "ui_Oktatokbekifizetese.h"

#include "database/Dataset.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kelvora {

TOktatokbekifizetese::TOktatokbekifizetese(db::DataModule& dm, const Session& session, const Clock& clock,
                                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), data_(dm, session, clock),
      clock_(clock), ui_(std::make_unique<Ui::Oktatokbekifizetese>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Oktatokbekifizetese"));
    amount_ = designed<QLineEdit>(this, "Edit1");
    instructor_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    employee_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox2");
    note_ = designed<QLineEdit>(this, "Edit2");
    from_ = designed<QDateEdit>(this, "DateTimePicker1");
    to_ = designed<QDateEdit>(this, "DateTimePicker2");
    cash_ = designed<QRadioButton>(this, "RadioButton1");
    transfer_ = designed<QRadioButton>(this, "RadioButton2");
    ok_ = designed<QPushButton>(this, "BitBtn1");
    amount_->setText(QStringLiteral("0"));
    ui::MarkRequiredEdit(amount_);
    // The required colour follows each change of the text, including those made by setText.
    ui::on(amount_, &QLineEdit::textChanged, this, [this] { ui::RecolourRequiredEdit(amount_); });
    ui::on(ok_, &QPushButton::clicked, this, &TOktatokbekifizetese::onOkClicked);
    ui::on(designed<QPushButton>(this, "BitBtn2"), &QPushButton::clicked, this, &QDialog::reject);
    // Gives kind, direction and caption a consistent start. It writes to the amount, the cash
    // button and both choosers, so it has to follow their lookup.
    SetKindAndDirection(QStringLiteral("+"), QStringLiteral("Oktató"));
}

TOktatokbekifizetese::~TOktatokbekifizetese() = default;

// The amount is reset here and not in showEvent, so each new entry has to pass through this
// method.
void TOktatokbekifizetese::SetKindAndDirection(const QString& sign, const QString& kind) {
    amount_->setText(QStringLiteral("0"));
    // Each opening starts in cash, whatever the last entry was paid by.
    cash_->setChecked(true);
    in_ = sign == QLatin1String("+");
    // An unrecognised kind text keeps the kind set before.
    kind_ = StaffPayKindFromText(kind).value_or(kind_);
    instructor_->setVisible(kind_ == StaffPayKind::Instructor);
    employee_->setVisible(kind_ == StaffPayKind::Employee);
    setWindowTitle(StaffPayCaption(kind_, in_));
}

void TOktatokbekifizetese::openStaffPay(const QString& sign, const QString& kind) {
    SetKindAndDirection(sign, kind);
    exec();
}

void TOktatokbekifizetese::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] {
        db::Dataset& instructors = data_.instructors();
        if (!instructors.isOpen()) instructors.open();
        instructors.fetchAll();
        db::Dataset& employees = data_.employees();
        // Closing first forces the employees to be read anew at each showing; the instructors are
        // opened only when closed.
        employees.close();
        employees.open();
        employees.fetchAll();
        // A chooser without entries is taken as not yet bound, so binding normally happens at the
        // first showing and is tried again while the list is empty.
        if (!instructor_->count()) instructor_->bindList(&instructors, QStringLiteral("AZON"), QStringLiteral("NEV"));
        if (!employee_->count()) employee_->bindList(&employees, QStringLiteral("AZON"), QStringLiteral("NEV"));
        instructor_->reload();
        employee_->reload();
        // No instructor is offered until one is chosen; the employee list starts on the operator.
        instructor_->setCurrentIndex(-1);
        // locate moves the employee list to the operator's row and reload lets the chooser follow.
        // When the operator is not in the list, nobody is preselected.
        if (employees.locate(QStringLiteral("AZON"), data_.operatorKey()))
            employee_->reload();
        else
            employee_->setCurrentIndex(-1);
    });
    // One clock reading serves both dates, so they cannot differ when midnight passes between the
    // two calls.
    const QDate today = clock_.now().date();
    from_->setDate(today);
    to_->setDate(today);
    note_->clear();
    ui::CheckRequiredEdits(this, true);
    amount_->setFocus();
    amount_->selectAll();
}

void TOktatokbekifizetese::onOkClicked() {
    ui::ButtonDisabler off(ok_);
    QString why;
    // The amount is parsed only once the required fields are filled. A missing field therefore
    // leaves why empty, and the general message is shown; a rejected amount brings its own reason.
    const std::optional<db::Decimal> amount =
        ui::CheckRequiredEdits(this, true) ? StaffPayAmount(amount_->text(), in_, &why) : std::nullopt;
    if (!amount) {
        ui::Messages::warning(why.isEmpty() ? ui::kRequiredMissingMessage : why);
        amount_->setFocus();
        amount_->selectAll();
        return;
    }
    StaffPayEntry entry;
    entry.kind = kind_;
    entry.signedAmount = *amount;
    // Chooser and list are picked by the same test, so the row checked below belongs to the
    // visible chooser.
    ui::DBLookupComboBox* person = kind_ == StaffPayKind::Instructor ? instructor_ : employee_;
    db::Dataset& list = kind_ == StaffPayKind::Instructor ? data_.instructors() : data_.employees();
    // The list's row counts only when the operator sees it chosen.
    if (person->currentIndex() < 0 || !list.isOpen() || list.currentIndex() < 0) {
        ui::Messages::warning(kind_ == StaffPayKind::Instructor ? kNoInstructorChosenMessage
                                                                : kNoEmployeeChosenMessage);
        person->setFocus();
        return;
    }
    // The key is stored for an instructor only; an employee entry carries a null key and is
    // identified by personName.
    entry.instructor = kind_ == StaffPayKind::Instructor ? list.field(QStringLiteral("AZON")) : QVariant();
    entry.personName = list.field(QStringLiteral("NEV")).toString();
    entry.note = note_->text();
    entry.paymentMode = paymentKey(transfer_->isChecked() ? PaymentMode::Transfer : PaymentMode::Cash);
    entry.from = from_->date();
    entry.to = to_->date();
    ui::BusyCursor busy;
    // The dialog is accepted only after the call has returned, so an exception from it does not
    // close the window as a success.
    data_.recordStaffPay(entry);
    accept();
}

}  // namespace kelvora
