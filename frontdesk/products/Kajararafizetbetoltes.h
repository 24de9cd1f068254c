#pragma once
// TKajararafizetbetoltes: loads the options (mode 1) or the recipe (mode 2) of the product
// chosen in the shared product list onto the target product, replacing or keeping the target's
// own. A recipe that would close a circle is refused and the dialog stays open.
#include "frontdesk/products/ProductTables.h"
#include "frontdesk/products/RecipeData.h"

#include <QDialog>

class QPushButton;
class QRadioButton;

namespace db {
class DataModule;
}
namespace ui {
class DBLookupComboBox;
}

namespace kelvora {

class TKajararafizetbetoltes : public QDialog {
    Q_OBJECT
public:
    enum Mode { Options = 1, Recipe = 2 };

    explicit TKajararafizetbetoltes(db::DataModule& dm, QWidget* parent = nullptr);

    // 1: options; any other value: the recipe. The texts follow the mode.
    void SetLoadMode(int mode, const QVariant& target);
    // Shown modally; true when something was loaded. The shared product list stays on the
    // chosen source.
    bool loadFromProduct(const QVariant& operatorKey);

    void onOkClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    db::DataModule& dm_;
    ProductTables tables_{dm_};
    RecipeData data_;
    ui::DBLookupComboBox* sourceChooser_ = nullptr;
    QRadioButton* replaceRadio_ = nullptr;
    QRadioButton* keepRadio_ = nullptr;
    QPushButton* okButton_ = nullptr;
    Mode mode_ = Options;
    QVariant target_;
    QVariant operator_;
    bool loaded_ = false;
    bool bound_ = false;
};

}  // namespace kelvora
