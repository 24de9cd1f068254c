#pragma once
// TSzamlacikkmodosit ("Számlacikk módosít"): the invoice articles edited in place with their
// VAT rate and unit of measure; new articles come from the new-article dialog.
#include "frontdesk/invoices/InvoiceMasterEditor.h"

namespace ui {
class DBEdit;
}  // namespace ui

namespace kelvora {

class TSzamlacikkmodosit : public InvoiceMasterEditor {
    Q_OBJECT
public:
    explicit TSzamlacikkmodosit(db::DataModule& dm, QWidget* parent = nullptr);
    ~TSzamlacikkmodosit() override;

protected:
    db::Dataset& list() const override;
    RequiredColumnsGuard::Rule requiredRule() const override { return missingArticleColumn; }
    void prepareShowing() override;
    void showCurrentRow() override;

private:
    ui::DBLookupComboBox* articleList_;
    ui::DBEdit* nameField_;
    ui::DBEdit* remarkField_;
    ui::DBEdit* tariffField_;
    ui::DBLookupComboBox* vatList_;
    ui::DBLookupComboBox* unitList_;
};

}  // namespace kelvora
