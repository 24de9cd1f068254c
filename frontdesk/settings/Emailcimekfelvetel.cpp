#include "frontdesk/settings/Emailcimekfelvetel.h"

#include "database/DataModule.h"
#include "frontdesk/settings/SettingsContext.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QLineEdit>

namespace kelvora {

TEmailcimekfelvetel::TEmailcimekfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : FieldsDialog(QStringLiteral("Emailcimekfelvetel"), QStringLiteral("Email címek felvétel"), parent), dm_(dm),
      windows_(windows) {
    // The columns hold 100 characters.
    name_ = addField("Edit1", QStringLiteral("Név :"), 100);
    email_ = addField("Edit2", QStringLiteral("E-mail :"), 100);
    remark_ = addField("Edit3", QStringLiteral("Megjegyzés :"), 100);
    setMinimumWidth(420);
}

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
        list.close();
        list.open();
    }
    accept();
}

}  // namespace kelvora
