#pragma once
// TBeszallitouj ("Új beszállító felvétel"): a new supplier; its boxes keep what was typed
// from one showing to the next.
#include "frontdesk/products/ProductTables.h"
#include "frontdesk/products/SupplierData.h"

#include <QDialog>
#include <vector>

class QLineEdit;
class QPushButton;

namespace db {
class DataModule;
}
namespace ui {
class WindowRegistry;
}

namespace kelvora {

// The supplier editor's "+".
class NewSupplierDialog {
public:
    virtual ~NewSupplierDialog() = default;
    // Shown modally; the new supplier's key, 0 when none was added.
    virtual int addSupplier() = 0;
};

class TBeszallitouj : public QDialog, public NewSupplierDialog {
    Q_OBJECT
public:
    TBeszallitouj(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TBeszallitouj() override;

    int addSupplier() override;
    void onOkClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::DataModule& dm_;
    ProductTables tables_{dm_};
    const ui::WindowRegistry& windows_;
    SupplierData data_;
    std::vector<QLineEdit*> fields_;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    int added_ = 0;
};

}  // namespace kelvora
