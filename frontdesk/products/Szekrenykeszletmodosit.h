#pragma once
// TSzekrenykeszletmodosit: "Raktárkészlet módosít", sets the quantity and the sale price of the
// stock browser's current row in the current warehouse, recorded as one movement.
#include "frontdesk/products/ProductTables.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class Szekrenykeszletmodosit;
}
namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class WindowRegistry;
}

namespace kelvora {

class TSzekrenykeszletmodosit : public QDialog {
    Q_OBJECT
public:
    TSzekrenykeszletmodosit(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TSzekrenykeszletmodosit() override;

    // Shown modally; true when the row was set.
    bool showStockChange() { return exec() == QDialog::Accepted; }

    void FormShow();
    void onOkClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::Szekrenykeszletmodosit> ui_;
    db::DataModule& dm_;
    ProductTables tables_{dm_};
    const ui::WindowRegistry& windows_;
    QLabel* productLabel_ = nullptr;
    QLineEdit* quantityEdit_ = nullptr;
    QLineEdit* priceEdit_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

}  // namespace kelvora
