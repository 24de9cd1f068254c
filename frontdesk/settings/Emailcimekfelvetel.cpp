/*
 * Takes a name, an address and a remark, stores them as one row and closes. FormShow empties the
 * fields on each show; onOkClicked checks the required ones, adds the row in the name of the
 * logged-in operator and reopens the address list.
 */
#include "frontdesk/settings/Emailcimekfelvetel.h"

#include "ui_Emailcimekfelvetel.h"

#include "database/DataModule.h"
#include "frontdesk/settings/SettingsContext.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QLineEdit>

namespace kelvora {

TEmailcimekfelvetel::TEmailcimekfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : FieldsDialog(parent), dm_(dm), windows_(windows), ui_(std::make_unique<Ui::Emailcimekfelvetel>()) {
    ui_->setupUi(this);
    // Looks the buttons and fields up by name, so it can run only after setupUi has made them.
    useForm();
    // The fields take at most the 100 characters their columns hold.
    name_ = designed<QLineEdit>(this, "Edit1");
    email_ = designed<QLineEdit>(this, "Edit2");
    remark_ = designed<QLineEdit>(this, "Edit3");
}

TEmailcimekfelvetel::~TEmailcimekfelvetel() = default;

void TEmailcimekfelvetel::FormShow() {
    name_->clear();
    email_->clear();
    remark_->clear();
    ui::CheckRequiredEdits(this, true);
    name_->setFocus();
}

void TEmailcimekfelvetel::onOkClicked() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    {
        ui::BusyCursor busy;
        data_.addEmailAddress(name_->text(), email_->text().trimmed(), remark_->text(),
                              LoggedInOperator(dm_, windows_));
        db::Dataset& list = data_.emailAddresses();
        // An open dataset does not show the added row until it is read again.
        list.close();
        list.open();
    }
    accept();
}

}  // namespace kelvora
