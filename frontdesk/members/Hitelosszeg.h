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

class QPushButton;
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
    void onMoveOneClicked();
    void onReturnOneClicked();
    void onMoveAllClicked();
    void onReturnAllClicked();
    void onSettleClicked();
    void onExitClicked();

    // The member the lists are of (0: none chosen).
    int member() const { return member_; }
    QRadioButton* RadioButton(int n) const;
    ui::DBLookupComboBox* members() const { return members_; }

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
    QPushButton* settleButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QPushButton* moveOneButton_ = nullptr;
    QPushButton* returnOneButton_ = nullptr;
    QPushButton* moveAllButton_ = nullptr;
    QPushButton* returnAllButton_ = nullptr;
    QLineEdit* codeEdit_ = nullptr;
    QLabel* leftTotalLabel_ = nullptr;
    QLabel* rightTotalLabel_ = nullptr;
    QRadioButton* cashButton_ = nullptr;
    QRadioButton* transferButton_ = nullptr;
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
