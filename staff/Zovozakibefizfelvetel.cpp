/*
 * Books one signed item on the wage row that is current in the wages data set. OK runs its checks
 * from the row to the figure: the row must exist and be unpaid, the amount must parse, fit its
 * column and keep the month's pay storable. Only then is the item written in one guarded action,
 * after which the wage rows and an open item list are reread and the dialog closes.
 */
#include "staff/Zovozakibefizfelvetel.h"

#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "staff/Payroll.h"
#include "staff/StaffNumbers.h"
#include "ui_Zovozakibefizfelvetel.h"

namespace zovoza {

using kelvora::designed;

TZovozakibefizfelvetel::TZovozakibefizfelvetel(db::DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::Zovozakibefizfelvetel>()), dm_(dm), data_(dm) {
    ui_->setupUi(this);
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    descriptionEdit_ = designed<QLineEdit>(this, "Edit1");
    amountEdit_ = designed<QLineEdit>(this, "Edit2");
    secondNoteEdit_ = designed<QLineEdit>(this, "Edit3");
    allowanceRadio_ = designed<QRadioButton>(this, "RadioButton1");
    deductionRadio_ = designed<QRadioButton>(this, "RadioButton2");
    penaltyRadio_ = designed<QRadioButton>(this, "RadioButton3");
    ui::on(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, [this] { onCancelClicked(); });
}

TZovozakibefizfelvetel::~TZovozakibefizfelvetel() = default;

void TZovozakibefizfelvetel::openDialog() { exec(); }

void TZovozakibefizfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TZovozakibefizfelvetel::FormShow() {
    descriptionEdit_->clear();
    amountEdit_->setText(QStringLiteral("0"));
    deductionRadio_->setChecked(true);
    okButton_->setEnabled(true);
    descriptionEdit_->setFocus();
}

void TZovozakibefizfelvetel::onOkClicked() {
    db::Dataset& ber = data_.wages();
    // Record number 0 means there is no current row, so an open but empty month is refused as
    // well.
    if (!ber.isOpen() || ber.recNo() == 0) {
        ui::Messages::warning(QStringLiteral("Ehhez a hónaphoz nincs bérsor!"));
        return;
    }
    if (ber.field(QStringLiteral("KIFIZETVE")).toString() == QLatin1String("T")) {
        ui::Messages::warning(QStringLiteral("Ennek a hónapnak a bére már ki van adva, nem könyvelhető rá tétel!"));
        return;
    }
    const auto amount = ParseStaffNumber(amountEdit_->text());
    if (!amount) {
        // Twenty digits are a number too large; anything else no number.
        const QString why = StaffTextRefusal(QStringLiteral("Összeg"), amountEdit_->text(), StaffNumberColumn{});
        // StaffTextRefusal's general not-a-number text is recognised by building the same message
        // again; it gives way to this dialog's wording, while other refusals are shown as they
        // come.
        refuseAmount(why == NotANumberMessage(QStringLiteral("Összeg")) ? QStringLiteral("Az összeg nem szám!") : why);
        return;
    }
    // Deduction is the fallback, taken when neither of the other two buttons is checked.
    const PayrollItemKind kind = allowanceRadio_->isChecked() ? PayrollItemKind::Allowance
                                 : penaltyRadio_->isChecked() ? PayrollItemKind::Fine
                                                              : PayrollItemKind::Deduction;
    // The sign comes from the kind; the figure must fit the column and the month's pay.
    const QString why =
        StaffNumberRefusal(QStringLiteral("Összeg"), *amount < db::Decimal() ? -*amount : *amount, StaffNumberColumn{});
    // The size was measured without its sign: -500 was tested as 500, so a typed minus makes no
    // difference here.
    if (!why.isEmpty()) {
        refuseAmount(why);
        return;
    }
    // The figures are read from the row as it stands, before the new item is part of them.
    WageFigures figures = WageFiguresOf([&](const QString& column) { return ber.field(column); });
    const db::Decimal signedAmount = SignedItemAmount(kind, *amount);
    if (!BookedItemFits(figures, kind, signedAmount)) {
        refuseAmount(QStringLiteral("Összeg: ezzel a havi bér túl nagy lenne, nem tárolható!"));
        return;
    }
    // Stays off until the method returns, so a second click cannot book the item twice.
    ui::ButtonDisabler disabled(okButton_);
    db::Connection& conn = dm_.connection();
    bool done = false;
    {
        ui::BusyCursor busy;
        done = ui::runGuarded([&] {
            // Commit is the last step: if booking throws, it is not reached and the action ends
            // uncommitted.
            db::ActionGuard action(conn);
            data_.bookWageItem({signedAmount, descriptionEdit_->text(), secondNoteEdit_->text(),
                                kind == PayrollItemKind::Fine, ber.field(QStringLiteral("HONAPOKAZON")),
                                ber.field(QStringLiteral("EVEKAZON")), ber.field(QStringLiteral("AZON")),
                                ber.field(QStringLiteral("ALKAZON"))});
            action.commit();
        });
        if (done) {
            // The row's booked sums follow its items.
            ber.reopenKeepPosition();
            db::Dataset& items = data_.wageItems();
            if (items.isOpen()) items.reopenKeepPosition();
        }
    }
    if (done) accept();
}

void TZovozakibefizfelvetel::refuseAmount(const QString& message) {
    ui::Messages::warning(message);
    amountEdit_->setFocus();
    // Selecting the whole text lets the next keystroke replace the refused amount.
    amountEdit_->selectAll();
}

void TZovozakibefizfelvetel::onCancelClicked() { reject(); }

}  // namespace zovoza
