#pragma once
// TKajamennyisegopcio: the options offered for the product of a sale line ("Termék opció
// mennyiség"); the chosen one, with its quantity, becomes an option line: a temporary one of
// the new line being recorded, or at once an option of the line being changed.
#include "core/ProductRoles.h"
#include "frontdesk/products/ProductTables.h"

#include <QDialog>

class QPushButton;

namespace db {
class DataModule;
}
namespace ui {
class GridTypeAhead;
class TAutosizeDBGrid;
}  // namespace ui

namespace kelvora {

class Session;

class TKajamennyisegopcio : public QDialog, public OptionPicker {
    Q_OBJECT
public:
    TKajamennyisegopcio(db::DataModule& dm, const Session& session, QWidget* parent = nullptr);
    ~TKajamennyisegopcio() override;

    void setQuantityDialog(OptionQuantityDialog* dialog) { quantity_ = dialog; }

    void SetOptionContext(const OptionContext& context) override { context_ = context; }
    bool showOptionPicker() override;
    const OptionContext& context() const { return context_; }

    void FormShow();
    // "OK", Enter, F12 and a double click: the option under the cursor is recorded.
    void onOkClicked();
    ui::GridTypeAhead* typeAhead() const { return typeAhead_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::DataModule& dm_;
    ProductTables tables_{dm_};
    const Session& session_;
    ui::TAutosizeDBGrid* optionsGrid_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    OptionQuantityDialog* quantity_ = nullptr;
    ui::GridTypeAhead* typeAhead_ = nullptr;
    OptionContext context_;
    bool recorded_ = false;
};

}  // namespace kelvora
