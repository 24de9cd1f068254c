/*
 * Takes a day and a name and stores them as a holiday. OK first tests the date with HolidayName,
 * then calls AddHoliday and reopens the holidays dataset under runGuarded, and the dialog is
 * accepted only when that reports success.
 */
#include "staff/StaffNapokfelvetel.h"

#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "staff/FinancialYear.h"
#include "staff/StaffLists.h"
#include "ui_StaffNapokfelvetel.h"

namespace zovoza {

using kelvora::designed;

TStaffNapokfelvetel::TStaffNapokfelvetel(db::DataModule& dm, StaffLists& lists, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::Napokfelvetel>()), dm_(dm), data_(dm), lists_(lists) {
    ui_->setupUi(this);
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    nameEdit_ = designed<QLineEdit>(this, "Edit1");
    dateEdit_ = designed<QLineEdit>(this, "MaskEdit1");
    // Every digit optional, the points kept, a blank where none was typed.
    dateEdit_->setInputMask(QStringLiteral("00.00.; "));
    ui::on(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

TStaffNapokfelvetel::~TStaffNapokfelvetel() = default;

void TStaffNapokfelvetel::openDialog() {
    dateEdit_->setFocus();
    exec();
}

// displayText keeps the mask's blanks, which text() would strip: a lone 1 in the month stays "1 ."
// and each digit keeps its place.
QString TStaffNapokfelvetel::typedDate() const { return dateEdit_->displayText(); }

void TStaffNapokfelvetel::onOkClicked() {
    if (!HolidayName(typedDate())) {
        ui::Messages::warning(HolidayRefusal(typedDate()));
        dateEdit_->setFocus();
        return;
    }
    // This is 0 when no operator is chosen, and AddHoliday gets it as it is.
    const int op = lists_.chosenOperator();
    const bool done = ui::runGuarded([&] {
        AddHoliday(dm_, typedDate(), nameEdit_->text(), op);
        db::Dataset& napok = data_.holidays();
        // Reopening reads the rows again, so the new day is among them.
        napok.close();
        napok.open();
    });
    if (done) accept();
}

}  // namespace zovoza
