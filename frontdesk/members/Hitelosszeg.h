#pragma once
// THitelosszeg ("Hitel összeg"): a member with open credit, found by his code or by typing his
// name, and his open items in two lists, "Tartozás" and "Rendezés alatt"; items move between
// them, and the marked ones are settled against a payment with a receipt.
#include "frontdesk/members/MemberAmountDialog.h"

#include <memory>

class QLabel;
class QRadioButton;

namespace Ui {
class Hitelosszeg;
}
namespace ui {
class DBEdit;
class DBLookupComboBox;
class TAutosizeDBGrid;
class TMyDBCheckBox;
}  // namespace ui

namespace kelvora {

class THitelosszeg : public MemberAmountDialog {
    Q_OBJECT
public:
    // The code field joins `registry`, so the card reader reaches it too.
    THitelosszeg(db::DataModule& dm, Session& session, CodeFieldRegistry& registry = CodeFieldRegistry::shared(),
                 ReceiptOutput output = printerOutput(), QWidget* parent = nullptr);
    ~THitelosszeg() override;

    // Modally.
    void showOpenCredit();

    void FormShow() override;
    void ProcessCodeField() override;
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

private:
    // Marks the rows of `items` (the current one, or it and every row after it).
    void move(db::Dataset& items, bool toSettling, bool toEnd);
    // The lists on the Hitel member `memberId`, or on none when he has no open item.
    void chooseMember(int memberId);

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
    ui::DBLookupComboBox* members_ = nullptr;
    ui::DBEdit* code_ = nullptr;
    ui::TAutosizeDBGrid* left_ = nullptr;
    ui::TAutosizeDBGrid* right_ = nullptr;
    ui::TMyDBCheckBox* print_ = nullptr;
    int member_ = 0;
};

}  // namespace kelvora
