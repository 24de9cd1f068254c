#pragma once
// The frame the member amount dialogs share (credit purchase, card balance, credit settling):
// modal over the data module, a code field the card reader reaches too, the member lookup,
// the operator and unit of the desk's session, and a receipt to the workstation's receipt printer.
#include "core/CashReceipt.h"
#include "core/CodeFieldRegistry.h"
#include "core/MemberLists.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

class QLineEdit;
class QPushButton;

namespace kelvora {

class MemberLookup;
class Session;

class MemberAmountDialog : public QDialog {
    Q_OBJECT
public:
    ~MemberAmountDialog() override;

    // What the dialog reads on every showing.
    virtual void FormShow() = 0;
    // The code typed or scanned into the code field.
    virtual void ProcessCodeField() = 0;

protected:
    MemberAmountDialog(db::DataModule& dm, Session& session, ReceiptOutput output, QWidget* parent);

    // After the form is set up: the code field's keys and the card reader run ProcessCodeField,
    // Enter clicks `ok`, Esc runs `escape`; the dialog centred.
    void useKeys(CodeFieldRegistry& registry, QLineEdit* codeEdit, QPushButton* ok, std::function<void()> escape);
    void showEvent(QShowEvent* event) override;

    // The list, opened when it is not.
    static db::Dataset& opened(db::Dataset& list);
    // Tagok's current member, or 0 and the operator told none is chosen.
    int chosenMember();
    // Tagok read again on `memberId`, and the list `shown` (showing his items) where there is
    // one and it is open.
    void showMemberAgain(int memberId, db::Dataset* shown);
    QVariant unitKey();
    QVariant operatorKey();
    QString operatorName();
    // The workstation prints these receipts: its settings' flag `field` is "T".
    bool printsReceipts(const QString& field);
    void printReceipt(const report::PreparedReport& receipt);

    db::DataModule& dm_;
    MemberLists lists_{dm_};
    Session& session_;
    ReceiptOutput output_;
    std::unique_ptr<MemberLookup> lookup_;
};

}  // namespace kelvora
