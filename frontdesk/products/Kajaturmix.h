#pragma once
// TKajaturmix: "Termék turmix", composes a mix (a shake) from the opened stock of the current
// warehouse: opened products of one maker go into the operator's mix list, the mix total shows,
// and the mix is sold as one item at that total through the single product sale.
#include "database/Decimal.h"
#include "frontdesk/products/ProductTables.h"
#include "shared/Wired.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class Kajaturmix;
}
namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class DBLookupComboBox;
class TAutosizeDBGrid;
class WindowRegistry;
}  // namespace ui

namespace kelvora {

class TKajamixtemp;

// What the mix composer opens: the single product sale that sells the mix, the box opening
// and the product editor.
class MixComposerWindows {
public:
    virtual ~MixComposerWindows() = default;
    // The mix sold as one item of `product` at the mix total; true when it was sold.
    virtual bool sellMix(int product, const db::Decimal& total) = 0;
    // Shown modally on `product`.
    virtual void openBoxes(int product) = 0;
    virtual void editProducts() = 0;
};

class TKajaturmix : public QDialog {
    Q_OBJECT
public:
    TKajaturmix(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TKajaturmix() override;

    void setLinks(MixComposerWindows* links) { links_ = links; }
    void setMixItemDialog(TKajamixtemp* dialog) { mixItem_ = dialog; }
    void showMixComposer() { exec(); }

    void FormShow();
    void ProcessCodeField();
    void ReloadOpenedStock();
    void RecalcMixTotal();
    void onAddClicked();
    void onRemoveClicked();
    void onSellClicked();
    void onOpenBoxesClicked();
    void onProductsClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QVariant warehouse();
    QVariant operatorKey();

    std::unique_ptr<Ui::Kajaturmix> ui_;
    db::DataModule& dm_;
    ProductTables tables_{dm_};
    const ui::WindowRegistry& windows_;
    ui::Wired<MixComposerWindows> links_{"Kajaturmix.links_"};
    ui::Wired<TKajamixtemp> mixItem_{"Kajaturmix.mixItem_"};
    ui::DBLookupComboBox* makerList_ = nullptr;
    QLineEdit* barcodeEdit_ = nullptr;
    ui::TAutosizeDBGrid* openedGrid_ = nullptr;
    ui::TAutosizeDBGrid* mixGrid_ = nullptr;
    QLabel* totalPanel_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* removeButton_ = nullptr;
    QPushButton* sellButton_ = nullptr;
    QPushButton* boxesButton_ = nullptr;
    QPushButton* productsButton_ = nullptr;
};

}  // namespace kelvora
