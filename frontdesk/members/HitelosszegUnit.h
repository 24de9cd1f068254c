#pragma once
// THitelosszeg ("Hitel összeg"): the members with open credit and, for the one chosen, his
// open items in two lists, "Tartozás" and "Rendezés alatt"; items move between them, and
// the marked ones are settled against a payment with a receipt.
#include "core/CashReceipt.h"
#include "database/Decimal.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace Ui {
class Hitelosszeg;
}
namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class DBEdit;
class DBLookupComboBox;
class TAutosizeDBGrid;
class TMyDBCheckBox;
}  // namespace ui

namespace kelvora {

class CodeFieldRegistry;
class MemberLookup;

class THitelosszeg : public QDialog {
    Q_OBJECT
public:
    explicit THitelosszeg(db::DataModule& dm, ReceiptOutput output = printerOutput(), QWidget* parent = nullptr);
    THitelosszeg(db::DataModule& dm, CodeFieldRegistry& registry, ReceiptOutput output, QWidget* parent = nullptr);
    ~THitelosszeg() override;

    // Modally.
    void showOpenCredit();

    void FormShow();
    void ProcessCodeField();
    // Both totals again; with 1 both item lists are read again first.
    void ShowOpenCredit(int reopen);
    void MemberChosen();
    void BitBtn3Click();  // one item right
    void BitBtn4Click();  // one item left
    void BitBtn5Click();  // all right
    void BitBtn6Click();  // all left
    void BitBtn1Click();  // "Rendezés"
    void BitBtn2Click();  // "Kilépés"

    // The member the lists are of (0: none chosen).
    int member() const { return member_; }
    QLineEdit* Edit2() const;  // the code field
    QRadioButton* RadioButton(int n) const;
    QLabel* leftTotal() const;
    QLabel* rightTotal() const;
    ui::DBLookupComboBox* members() const { return members_; }
    ui::TAutosizeDBGrid* DBGrid1() const { return left_; }
    ui::TAutosizeDBGrid* DBGrid2() const { return right_; }
    ui::TMyDBCheckBox* CheckBox1() const { return print_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    db::Dataset& list(const QString& name);
    // Marks the rows of `from` (the current one, or it and every row after it).
    void move(const QString& from, bool toSettling, bool toEnd);
    // The lists on the Hitel member `memberId`, or on none when he has no open item.
    void chooseMember(int memberId);

    db::DataModule& dm_;
    ReceiptOutput output_;
    std::unique_ptr<Ui::Hitelosszeg> ui_;
    std::unique_ptr<MemberLookup> lookup_;
    ui::DBLookupComboBox* members_ = nullptr;
    bool membersBound_ = false;
    ui::DBEdit* code_ = nullptr;
    ui::TAutosizeDBGrid* left_ = nullptr;
    ui::TAutosizeDBGrid* right_ = nullptr;
    ui::TMyDBCheckBox* print_ = nullptr;
    int member_ = 0;
};

}  // namespace kelvora
