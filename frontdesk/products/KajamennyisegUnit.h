#pragma once
// TKajamennyiseg: the quantity of a sale line ("Termék mennyiség"): records a new line of
// the product on the current stock row, or changes the quantity of the current line, with
// the options chosen for it. The options of a new line stay temporary, the operator's at
// this workstation, until "OK" gives them to the line; "Kilépés" drops them.
#include "core/ProductRoles.h"

#include <QDialog>
#include <memory>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace Ui {
class Kajamennyiseg;
}
namespace db {
class DataModule;
}
namespace ui {
class TAutosizeDBGrid;
class WindowRegistry;
}  // namespace ui

namespace kelvora {

struct OptionOwner;

class TKajamennyiseg : public QDialog, public SaleItemDialog {
    Q_OBJECT
public:
    TKajamennyiseg(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TKajamennyiseg() override;

    void setOptionPicker(OptionPicker* picker) { picker_ = picker; }

    void SetItemMode(int view, int mode, int table, bool orderFlag, bool orderedLine, int unit, int counter) override;
    bool showItemQuantity() override;

    void FormShow();
    // Escape and "&Kilépés": the temporary options go.
    void reject() override;
    void BitBtn1Click();  // "&OK"
    void BitBtn2Click();  // "&Kilépés"
    void BitBtn3Click();  // "+": an option
    void BitBtn4Click();  // "-": the selected option goes

    // 1 a new line, 2 a change of the current line.
    int itemKind() const { return itemKind_; }
    // The key of the line the last "OK" recorded or changed.
    int lastLine() const { return lastLine_; }
    QGroupBox* GroupBox1() const;
    QGroupBox* GroupBox2() const;
    QLineEdit* Edit1() const;
    QLineEdit* Edit2() const;
    QPushButton* button(int number) const;  // BitBtn1 … BitBtn4
    ui::TAutosizeDBGrid* DBGrid1() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    OptionOwner owner() const;
    QLineEdit* shownField() const;
    void refuseEmpty(QLineEdit* field);

    db::DataModule& dm_;
    const ui::WindowRegistry& windows_;
    std::unique_ptr<Ui::Kajamennyiseg> ui_;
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
