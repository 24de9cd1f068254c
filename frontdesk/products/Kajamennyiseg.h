#pragma once
// TKajamennyiseg: the quantity of a sale line ("Termék mennyiség"): records a new line of
// the product on the current stock row, or changes the quantity of the current line, with
// the options chosen for it. The options of a new line stay temporary, the operator's at
// this workstation, until "OK" gives them to the line; "Kilépés" drops them.
#include "core/ProductRoles.h"
#include "frontdesk/products/ProductTables.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class DataModule;
}
namespace ui {
class TAutosizeDBGrid;
}

namespace kelvora {

class Session;

struct OptionOwner;

class TKajamennyiseg : public QDialog, public SaleItemDialog {
    Q_OBJECT
public:
    TKajamennyiseg(db::DataModule& dm, const Session& session, QWidget* parent = nullptr);
    ~TKajamennyiseg() override;

    void setOptionPicker(OptionPicker* picker) { picker_ = picker; }

    void SetItemMode(int view, int mode, int table, bool orderFlag, bool orderedLine, int unit, int counter) override;
    bool showItemQuantity() override;

    void FormShow();
    // Escape and "&Kilépés": the temporary options go.
    void reject() override;
    void onOkClicked();
    // "&Kilépés": the options of a new line not recorded yet go.
    void dropTemporaryOptions();
    // "+" and Insert: an option for the line.
    void onAddOptionClicked();
    // "-" and Delete: the selected option goes.
    void onDeleteOptionClicked();

    // 1 a new line, 2 a change of the current line.
    int itemKind() const { return itemKind_; }
    // The key of the line the last "OK" recorded or changed.
    int lastLine() const { return lastLine_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    OptionOwner owner() const;
    QLineEdit* shownField() const;
    void refuseEmpty(QLineEdit* field);

    db::DataModule& dm_;

    ProductTables tables_{dm_};
    const Session& session_;
    ui::TAutosizeDBGrid* optionsGrid_ = nullptr;
    QGroupBox* newLineBox_ = nullptr;
    QGroupBox* changeLineBox_ = nullptr;
    QLabel* newProductLabel_ = nullptr;
    QLabel* changedProductLabel_ = nullptr;
    QLineEdit* newQuantityEdit_ = nullptr;
    QLineEdit* changedQuantityEdit_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QPushButton* addOptionButton_ = nullptr;
    QPushButton* deleteOptionButton_ = nullptr;
    OptionPicker* picker_ = nullptr;
    int view_ = CounterView;
    int itemKind_ = 1;
    int table_ = 0;
    bool orderFlag_ = false;
    bool orderedLine_ = false;
    int unit_ = 0;
    int counter_ = 0;
    int product_ = 0;  // of the new line, or of the line changed
    int lastLine_ = 0;
    bool recorded_ = false;
};

}  // namespace kelvora
