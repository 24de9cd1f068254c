#pragma once
// TKajadobozbont: "Dobozt bont", opens whole boxes of a product in the current warehouse into
// loose, opened stock for the mix composer; never more boxes than are on stock.
#include "frontdesk/products/ProductTables.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;

namespace Ui {
class Kajadobozbont;
}
namespace db {
class DataModule;
}
namespace ui {
class DBLookupComboBox;
class WindowRegistry;
}  // namespace ui

namespace kelvora {

class TKajadobozbont : public QDialog {
    Q_OBJECT
public:
    TKajadobozbont(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TKajadobozbont() override;

    // Shown modally on the product; true when boxes were opened.
    bool showBoxOpening(int product);
    int product() const { return product_; }

    void FormShow();
    void ProcessCodeField();
    void onOpenClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showProduct();

    std::unique_ptr<Ui::Kajadobozbont> ui_;
    db::DataModule& dm_;
    ProductTables tables_{dm_};
    const ui::WindowRegistry& windows_;
    QLineEdit* barcodeEdit_ = nullptr;
    ui::DBLookupComboBox* productList_ = nullptr;
    QLineEdit* unitsEdit_ = nullptr;
    QLineEdit* boxesEdit_ = nullptr;
    QPushButton* openButton_ = nullptr;
    int product_ = 0;
    bool opened_ = false;
};

}  // namespace kelvora
