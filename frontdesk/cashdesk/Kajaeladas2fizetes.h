#pragma once
// TKajaeladas2fizetes: the payment of the point-of-sale screen's open counter lines, table
// or pre-order ("Termék eladás és rendelés fizetés"): payment mode, discount, deposit, VAT
// and the payable rounded to 5 forints unless the bank card pays; "OK" records the sale and
// prints its receipt.
#include "core/CashReceipt.h"
#include "core/CashdeskRoles.h"
#include "core/ProductRoles.h"
#include "core/Session.h"
#include "frontdesk/cashdesk/SalePaymentData.h"
#include "frontdesk/cashdesk/SalePaymentRules.h"
#include "shared/Clock.h"
#include "shared/Wired.h"

#include <QDialog>
#include <memory>

namespace ui {
class DBLookupComboBox;
}  // namespace ui

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class Kajaeladas2fizetes;
}
namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

class DiscountEngine;
class MemberLookup;
class SplitPayment;

class TKajaeladas2fizetes : public QDialog, public SalePaymentDialog {
    Q_OBJECT
public:
    // The sale is the session's operator's, in its unit, at its workstation.
    TKajaeladas2fizetes(db::DataModule& dm, Session& session, ReceiptOutput output = printerOutput(),
                        const Clock& clock = Clock::system(), QWidget* parent = nullptr);
    ~TKajaeladas2fizetes() override;

    void setSplitPayment(SplitPayment* split) { split_ = split; }
    // Whom an employee sale is for, as the dialog lists them.
    db::Dataset& employees() { return data_.staff(); }
    void setPointOfSale(PointOfSaleServices* screen) { screen_ = screen; }

    void SetPaymentKind(int kind, int table, int counter, const QString& total) override;
    bool showPayment() override;

    void FormShow();
    void RecalcPayable();
    void SelectMemberByCode();
    void onOkClicked();  // "OK"
    // The mode radios (F1 cash, F2 bank card, F3 transfer, F4 employee, F8 mixed).
    void ChoosePayMode(PaymentMode mode);
    // The discount radios (F6 member, "0%", "100%").
    void ChooseDiscount(SaleDiscount discount);
    // FormKeyDown: the window sees every key first; true when it took the key.
    bool FormKeyDown(int key);

    PaymentMode payMode() const;
    SaleDiscount discountChoice() const;
    const PayableResult& shown() const { return result_; }
    int lastReceipt() const { return lastReceipt_; }
    int memberId() const { return member_; }

    QLineEdit* Edit(int number) const;  // Edit1 … Edit6
    QLabel* Panel(int number) const;    // Panel1 payable, Panel2 … Panel5 VAT
    QRadioButton* RadioButton(int number) const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMember();
    void setMember(int id, const QString& name, const QString& code);
    void focusAfterDiscount();
    void printReceipt(int receipt);

    db::DataModule& dm_;
    SalePaymentData data_;
    Session& session_;
    ReceiptOutput output_;
    const Clock& clock_;
    std::unique_ptr<Ui::Kajaeladas2fizetes> ui_;
    QRadioButton* cashChoice_;
    QRadioButton* transferChoice_;
    QRadioButton* employeeChoice_;
    QRadioButton* bankCardChoice_;
    QRadioButton* memberDiscountChoice_;
    QRadioButton* noDiscountChoice_;
    QRadioButton* fullDiscountChoice_;
    QRadioButton* mixedChoice_;
    QCheckBox* printReceiptBox_;
    QCheckBox* tillBox_;
    ui::DBLookupComboBox* memberList_;
    ui::DBLookupComboBox* employeeList_;
    QLineEdit* totalField_;
    QLineEdit* discountField_;
    QLineEdit* depositField_;
    QLineEdit* changeField_;
    QLineEdit* memberCodeField_;
    QLineEdit* paidField_;
    QLabel* discountNameLabel_;
    QLabel* payablePanel_;
    QLabel* vatFirst_;
    QLabel* vatSecond_;
    QLabel* vatThird_;
    QLabel* vatFourth_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    std::unique_ptr<DiscountEngine> engine_;
    std::unique_ptr<MemberLookup> members_;
    ui::Wired<SplitPayment> split_{"Kajaeladas2fizetes.split_"};
    PointOfSaleServices* screen_ = nullptr;
    SalePaymentKind kind_ = SalePaymentKind::Counter;
    int table_ = 0;
    int counter_ = 0;
    QString total_;
    QStringList vatNames_{QString(), QString(), QString(), QString()};
    PayableResult result_;
    int member_ = 0;
    int memberRate_ = kNoDiscountRate;
    QString memberRateName_;
    QString memberName_, memberCode_;
    int lastReceipt_ = 0;
    bool recorded_ = false;
};

}  // namespace kelvora
