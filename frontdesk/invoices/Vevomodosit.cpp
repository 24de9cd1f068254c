/*
 * Edits the customers on a dataset the editor owns, listing either the active or the inactive ones
 * as two radio buttons choose. The base class drives the showing, the required-column check and
 * the storing; this class supplies the list, binds the fields and switches the query. A switch
 * first stores the pending edit, because reading the other list closes the dataset.
 */
#include "frontdesk/invoices/Vevomodosit.h"

#include "ui_Vevomodosit.h"

#include "database/DataModule.h"
#include "database/Dataset.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"

#include <QPushButton>
#include <QRadioButton>

namespace kelvora {
namespace {

// The customer's columns in the order of the fields DBEdit1 … DBEdit9.
const char* const kColumns[] = {"NEV",       "CIM",      "ADOSZAM",  "TEL", "EMAIL", "BANKSZAMLASZAM",
                                "BANKSWIFT", "BANKIBAN", "EUADOSZAM"};

}  // namespace

TVevomodosit::TVevomodosit(db::DataModule& dm, QWidget* parent) : InvoiceMasterEditor(dm, parent) {
    // list() dereferences this pointer, so it is filled before anything can ask for the list.
    ownList_ = data_.customerList();
    Ui::Vevomodosit form;
    form.setupUi(this);
    setObjectName(QStringLiteral("Vevomodosit"));
    customerList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    // Widget names count from 1 and fields_ from 0: DBEdit1 becomes fields_[0], bound later to
    // kColumns[0], "NEV".
    for (int i = 1; i <= 9; ++i) {
        const QByteArray name = "DBEdit" + QByteArray::number(i);
        fields_ << designed<ui::DBEdit>(this, name.constData());
    }
    activeBox_ = designed<ui::TMyDBCheckBox>(this, "MyDBCheckBox1");
    activeOnes_ = designed<QRadioButton>(this, "RadioButton1");
    inactiveOnes_ = designed<QRadioButton>(this, "RadioButton2");
    connectCommon(customerList_, designed<QPushButton>(this, "BitBtn1"), designed<QPushButton>(this, "BitBtn2"),
                  {{QStringLiteral("NEV"), fields_[0]}, {QStringLiteral("CIM"), fields_[1]}});
    ui::on(activeOnes_, &QRadioButton::clicked, this, &TVevomodosit::onListChoiceClicked);
    ui::on(inactiveOnes_, &QRadioButton::clicked, this, &TVevomodosit::onListChoiceClicked);
}

TVevomodosit::~TVevomodosit() = default;

void TVevomodosit::setAddDialog(QDialog* dialog, std::function<int()> addedCustomer) {
    // The key is asked for when the base class calls this wrapper, after the dialog was accepted,
    // not when the dialog is set.
    InvoiceMasterEditor::setAddDialog(dialog, [added = std::move(addedCustomer)] { return QVariant(added()); });
}

db::Dataset& TVevomodosit::list() const { return *ownList_; }

void TVevomodosit::prepareShowing() {
    // With the query the radios last chose, as stored now: the invoice dialog edits and adds
    // customers too.
    db::Dataset& customers = list();
    // A closed list is opened and one in Browse state is reread on its row. With an edit pending
    // neither happens, so the typed input is kept.
    if (!customers.isOpen())
        customers.open();
    else if (customers.state() == db::Dataset::State::Browse)
        customers.reopenKeepPosition();
    customers.fetchAll();
    if (fields_[0]->link()->dataset() != &customers) {
        customerList_->bindList(&customers, QStringLiteral("AZON"), QStringLiteral("NEV"));
        // The index pairs fields with kColumns, so the array needs an entry for every field, in
        // the same order.
        for (int i = 0; i < fields_.size(); ++i) fields_[i]->bind(&customers, QString::fromLatin1(kColumns[i]));
        activeBox_->bind(&customers, QStringLiteral("AKTIV"));
    }
}

// By the time of the click the radio has already moved, while listsActive_ still tells which list
// is loaded. If active customers are shown and a switch to inactive is refused, it is still true
// and activeOnes_ is checked again.
void TVevomodosit::onListChoiceClicked() {
    // What was typed is stored before the other list is read; a refused row keeps this list.
    if (!storePending()) {
        (listsActive_ ? activeOnes_ : inactiveOnes_)->setChecked(true);
        return;
    }
    ReloadCustomers();
}

void TVevomodosit::ReloadCustomers() {
    // Updated here, after the pending edit was stored, so that it keeps matching the query being
    // loaded.
    listsActive_ = activeOnes_->isChecked();
    data_.ReloadCustomers(list(), listsActive_);
    showCurrentRow();
}

}  // namespace kelvora
