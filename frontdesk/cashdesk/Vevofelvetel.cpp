/*
 * Takes in a new customer's details and stores them through InvoiceDeskData, keeping the new key
 * for the caller. Each showing empties the fields and puts the focus on the name; leaving the
 * postcode may then fill in the town. OK reads the fields, joins the address into one line,
 * inserts the customer and passes its key to ShowAddedRow before the dialog closes as accepted.
 */
#include "frontdesk/cashdesk/Vevofelvetel.h"

#include "core/DialogParts.h"
#include "database/DataModule.h"
#include "frontdesk/cashdesk/DeskWrites.h"
#include "frontdesk/cashdesk/InvoiceDeskData.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"
#include "ui_Vevofelvetel.h"

namespace kelvora {

// A blank postcode drops the city as well, even when one was typed. With 1234, Town and Main 5 the
// result is "1234 Town Main 5". Nothing is trimmed here; onOkClicked does that beforehand.
QString customerAddress(const QString& postcode, const QString& city, const QString& street) {
    if (postcode.trimmed().isEmpty()) return street;
    return postcode + QLatin1Char(' ') + city + QLatin1Char(' ') + street;
}

TVevofelvetel::TVevofelvetel(db::DataModule& dm, const Session& session, QWidget* parent)
    : QDialog(parent), dm_(dm), session_(session), ui_(std::make_unique<Ui::TVevofelvetel>()) {
    ui_->setupUi(this);
    // The widgets are looked up by object name, so setupUi must have created them first.
    nameField_ = designed<QLineEdit>(this, "Edit1");
    streetField_ = designed<QLineEdit>(this, "Edit2");
    postcodeField_ = designed<QLineEdit>(this, "Edit3");
    townField_ = designed<QLineEdit>(this, "Edit4");
    taxNumberField_ = designed<QLineEdit>(this, "Edit5");
    phoneField_ = designed<QLineEdit>(this, "Edit6");
    emailField_ = designed<QLineEdit>(this, "Edit7");
    bankAccountField_ = designed<QLineEdit>(this, "Edit8");
    ibanField_ = designed<QLineEdit>(this, "Edit9");
    swiftField_ = designed<QLineEdit>(this, "Edit10");
    euTaxNumberField_ = designed<QLineEdit>(this, "Edit11");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    ui::on(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, [this] { onCancelClicked(); });
    UseEnterAndEscape(this, okButton_, [this] { reject(); });
    for (QLineEdit* e : findChildren<QLineEdit*>())
        ui::on(e, &QLineEdit::editingFinished, this, [e] { ui::RecolourRequiredEdit(e); });
    ui::on(postcodeField_, &QLineEdit::editingFinished, this, [this] { onPostcodeEditingFinished(); });
}

TVevofelvetel::~TVevofelvetel() = default;

void TVevofelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TVevofelvetel::FormShow() {
    db::Dataset& postcodes = InvoiceDeskData(dm_).postcodes();
    if (!postcodes.isOpen()) postcodes.open();
    // clear() does not emit editingFinished, so emptying the fields starts no postcode lookup.
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->clear();
    nameField_->setFocus();
}

void TVevofelvetel::onPostcodeEditingFinished() {
    const QString code = postcodeField_->text().trimmed();
    if (code.isEmpty()) return;
    // An unknown postcode leaves the city as typed.
    if (const auto town = InvoiceDeskData(dm_).townOf(code)) townField_->setText(*town);
}

void TVevofelvetel::onOkClicked() {
    const QString name = nameField_->text().trimmed();
    const QString street = streetField_->text().trimmed();
    if (name.isEmpty() || street.isEmpty()) {
        ui::Messages::warning(QStringLiteral("Név, cím és irányítószám megadása kötelező !"));
        return;
    }
    // The values go by position and nearly all are strings, so a swapped pair would still compile.
    // Phone and e-mail come before the two tax numbers here, unlike the fields' numbering.
    const int made = InvoiceDeskData(dm_).addCustomer(
        {name, customerAddress(postcodeField_->text().trimmed(), townField_->text().trimmed(), street),
         phoneField_->text(), emailField_->text(), taxNumberField_->text(), euTaxNumberField_->text(),
         bankAccountField_->text(), ibanField_->text(), swiftField_->text(), session_.operatorKey()});
    // Set before accept(), so the caller can read the key once the dialog closes. A later cancel
    // leaves the older key in place.
    lastCustomer_ = made;
    ShowAddedRow(dm_, QStringLiteral("Vevo"), made);
    accept();
}

void TVevofelvetel::onCancelClicked() { reject(); }

}  // namespace kelvora
