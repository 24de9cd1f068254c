#pragma once
// TKajafelvetel: the new-product dialog ("Termék típus felvétel"). It keeps what was typed
// from one showing to the next; "OK" writes the product, warns but does not refuse a name
// or barcode already in use, and leaves the shared product list on the new product.
#include "core/ProductRoles.h"
#include "frontdesk/products/NewProduct.h"

#include <QDialog>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace Ui {
class Kajafelvetel;
}
namespace db {
class DataModule;
}
namespace ui {
class DBLookupComboBox;
class WindowRegistry;
}  // namespace ui

namespace kelvora {

class TKajafelvetel : public QDialog, public NewProductDialog {
    Q_OBJECT
public:
    TKajafelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TKajafelvetel() override;

    void setAddDialogs(CatalogueAddDialogs* dialogs) { addDialogs_ = dialogs; }

    int showNewProduct() override;
    // The product written by the last "OK" of this showing; 0 when none.
    int createdProduct() const { return created_; }

    // The product of the dialog's fields under `key` (empty: the database gives one) and
    // `name`: the required fields are checked loudly first; no commit. Nothing when a field
    // is missing or a number field holds no number (the operator was told).
    std::optional<int> InsertProduct(const QString& key, const QString& name);
    // The barcode field's text in its normalised form ('Ö' and 'ö' become '0').
    void ProcessCodeField();

    void FormShow();
    void Edit1Exit();     // name left: warns of a name in use
    void Edit2Exit();     // barcode left: normalises, warns of a barcode in use
    void BitBtn1Click();  // "OK"
    void BitBtn2Click();  // "Mégse"
    void BitBtn3Click();  // "+" beside "Termék csop. :"
    void BitBtn4Click();  // "+" beside "Gyártó :"

    QLineEdit* Edit1() const;                         // "Megnev. :"
    QLineEdit* Edit2() const;                         // "Vonalkód :"
    QLineEdit* Edit3() const;                         // "Maghőm . :"
    QLineEdit* Edit4() const;                         // "Szavatosság :"
    QLineEdit* Edit5() const;                         // "Eladási me. :"
    QLineEdit* Edit6() const;                         // "Dobozban :"
    QLineEdit* Edit7() const;                         // "Súly :"
    QLineEdit* Edit8() const;                         // "B.eladási ár:"
    QLineEdit* Edit9() const;                         // "B.beszer.ar :"
    QLineEdit* Edit10() const;                        // "Megjegyzés :"
    QComboBox* ComboBox1() const;                     // the box unit beside "Dobozban :"
    ui::DBLookupComboBox* DBLookupComboBox1() const;  // "Áfa :"
    ui::DBLookupComboBox* DBLookupComboBox2() const;  // "Termék csop. :"
    ui::DBLookupComboBox* DBLookupComboBox3() const;  // the sale unit
    ui::DBLookupComboBox* DBLookupComboBox4() const;  // "Gyártó :"
    ui::DBLookupComboBox* DBLookupComboBox5() const;  // "Gyártáscsop :"
    ui::DBLookupComboBox* DBLookupComboBox6() const;  // "Gyártásposzt :"
    QCheckBox* CheckBox(int number) const;            // 1 … 10 as the flags are listed in NewProductValues
    QPushButton* BitBtn1() const;
    QPushButton* BitBtn2() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<NewProductValues> readFields();
    void fillBoxUnits();
    void followNewProduct(int key);

    db::DataModule& dm_;
    const ui::WindowRegistry& windows_;
    std::unique_ptr<Ui::Kajafelvetel> ui_;
    CatalogueAddDialogs* addDialogs_ = nullptr;
    QVariant boxUnit_;  // the unit chosen beside "Dobozban :", kept between showings
    int created_ = 0;
};

}  // namespace kelvora
