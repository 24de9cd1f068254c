/*
 * Runs one modal round of entering a unit: a show opens and binds the three warehouse lists, OK
 * checks the required text and stores the record, and closing puts the warehouse back. The
 * warehouse choice is held as the current row of each dataset, so OK takes the keys from there and
 * not from the combo boxes. FormShow has to come before done, because done restores the key that
 * FormShow kept.
 */
#include "frontdesk/cashdesk/Egysegfelvetel.h"

#include "core/SessionLists.h"
#include "ui_Egysegfelvetel.h"

#include "core/DialogParts.h"
#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "frontdesk/cashdesk/UnitBookData.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QEvent>

namespace kelvora {
TEgysegfelvetel::TEgysegfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), ui_(std::make_unique<Ui::Egysegfelvetel>()) {
    ui_->setupUi(this);
    // The child widgets exist only once setupUi has run, so these pointers are filled here and not
    // in the initialiser list. Names and types must match the form.
    nameField_ = designed<QLineEdit>(this, "Edit1");
    remarkField_ = designed<QLineEdit>(this, "Edit2");
    shortNameField_ = designed<QLineEdit>(this, "Edit3");
    businessBox_ = designed<QCheckBox>(this, "CheckBox1");
    shopStoreList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    customerStoreList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox2");
    returnStoreList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox3");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    setObjectName(QStringLiteral("Egysegfelvetel"));
    // A unit without a name could not be told apart in any list.
    ui::MarkRequiredEdit(nameField_);
    for (QLineEdit* edit : {nameField_, remarkField_, shortNameField_}) edit->installEventFilter(this);
    ui::on(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, [this] { onCancelClicked(); });
    setMinimumWidth(380);
    CentreOnScreen(this);
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
TEgysegfelvetel::~TEgysegfelvetel() = default;

bool TEgysegfelvetel::showAddUnit() { return exec() == QDialog::Accepted; }

void TEgysegfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TEgysegfelvetel::FormShow() {
    UnitBookData data(dm_);
    for (db::Dataset* list : {&data.shopStores(), &data.customerStores(), &data.returnStores()})
        if (!list->isOpen()) list->open();
    // Taken before the lists are bound, so that it is the warehouse from before any choice made
    // here.
    keptWarehouse_ = ProgramWarehouse(windows_);
    shopStoreList_->bindList(&data.shopStores(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    customerStoreList_->bindList(&data.customerStores(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    returnStoreList_->bindList(&data.returnStores(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    // The result is ignored while the form is just opening; onOkClicked makes the same check with
    // false and stops on failure.
    ui::CheckRequiredEdits(this, true);
    nameField_->setFocus();
}

bool TEgysegfelvetel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut)
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) ui::RecolourRequiredEdit(edit);
    // The event is passed on, so the edit still does its own focus handling.
    return QDialog::eventFilter(watched, event);
}

void TEgysegfelvetel::onOkClicked() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    ui::ButtonDisabler disabled(okButton_);
    {
        ui::BusyCursor busy;
        // The values go by position: Edit1, then Edit3 for the short name, then Edit2 for the
        // remark. An exception here skips accept(), so the dialog stays open with what was typed.
        UnitBookData(dm_).addUnit({nameField_->text(), shortNameField_->text(), remarkField_->text(),
                                   businessBox_->isChecked(), ProgramWorkstation(windows_),
                                   CurrentKey(FindWarehouses(dm_)), CurrentKey(dm_, QStringLiteral("Raktar2")),
                                   CurrentKey(dm_, QStringLiteral("Raktar3")), ProgramOperator(windows_)});
    }
    accept();
}

void TEgysegfelvetel::onCancelClicked() { reject(); }

// QDialog sends accept, reject, Escape and the window's close button through here, which makes it
// the one place for the restore.
void TEgysegfelvetel::done(int result) {
    // Confirmed or cancelled, the program's warehouse is what it was.
    ui::runGuarded([this] { RestoreWarehouse(dm_, keptWarehouse_); });
    QDialog::done(result);
}

}  // namespace kelvora
