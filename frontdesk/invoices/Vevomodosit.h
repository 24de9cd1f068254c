#pragma once
// TVevomodosit ("Vevő módosít"): the invoice customers edited in place, the active or the
// inactive ones, in a list of its own; new customers come from the new-customer dialog.
#include "frontdesk/invoices/InvoiceMasterEditor.h"

#include <QList>
#include <functional>
#include <memory>

class QRadioButton;

namespace ui {
class DBEdit;
class TMyDBCheckBox;
}  // namespace ui

namespace kelvora {

class TVevomodosit : public InvoiceMasterEditor {
    Q_OBJECT
public:
    explicit TVevomodosit(db::DataModule& dm, QWidget* parent = nullptr);
    ~TVevomodosit() override;

    // "+" opens `dialog` (TVevofelvetel); `addedCustomer` is the customer its last "Ok" stored,
    // which the editor's list is read again on.
    void setAddDialog(QDialog* dialog, std::function<int()> addedCustomer);
    // The editor's own customers; the invoice dialog's list (Vevo) is not moved by it.
    db::Dataset& customers() const { return *ownList_; }

    // "Aktív" / "Inaktív": the list of those customers, on its first one.
    void ReloadCustomers();

protected:
    db::Dataset& list() const override;
    RequiredColumnsGuard::Rule requiredRule() const override { return missingCustomerColumn; }
    void prepareShowing() override;

private:
    void onListChoiceClicked();

    ui::DBLookupComboBox* customerList_;
    QList<ui::DBEdit*> fields_;
    ui::TMyDBCheckBox* activeBox_;
    QRadioButton* activeOnes_;
    QRadioButton* inactiveOnes_;
    bool listsActive_ = true;  // the radio the list was last read by
};

}  // namespace kelvora
