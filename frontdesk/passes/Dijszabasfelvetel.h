#pragma once
// TDijszabasfelvetel: records one discount rule of the group chosen in the rules window
// ("Dijszabás felvétel"): it asks what the group needs, names the rule from the chosen items
// and stores it through PROC_DIJSZABAS_BESZURAS.
#include "frontdesk/passes/Dijszabas.h"
#include "shared/Clock.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;

class QLabel;
namespace ui {
class DBLookupComboBox;
}  // namespace ui

namespace Ui {
class Dijszabasfelvetel;
}
namespace kelvora {

class DiscountRuleData;
class Session;

class TDijszabasfelvetel : public QDialog, public RuleEntryDialog {
    Q_OBJECT
public:
    TDijszabasfelvetel(db::DataModule& dm, Session& session, QWidget* parent = nullptr);
    ~TDijszabasfelvetel() override;

    void setClock(const Clock& clock) { clock_ = &clock; }

    // RuleEntryDialog
    void showRuleEntry() override;

    void FormShow();
    void ShowRuleKind();
    void ItemPicked();        // a pass type, member or product chosen: the name again
    void ProcessCodeField();  // the member code field: F10, F11 or Enter
    void onOnlyOnOccasionClicked();
    void onOkClicked();

    int group();
    // A section by its designer name; none when the form has no such section.
    QGroupBox* box(const char* name) const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* discountKindCombo(int number) const;  // the percentages: 1 pass, 2 day ticket, 3 product
    QLineEdit* discountEdit(int number) const;

    db::DataModule& dm_;
    Session& session_;
    std::unique_ptr<DiscountRuleData> data_;
    const Clock* clock_ = &Clock::system();
    std::unique_ptr<Ui::Dijszabasfelvetel> ui_;
    ui::DBLookupComboBox* groupCombo_ = nullptr;
    QGroupBox* startSection_ = nullptr;
    QRadioButton* fromSaleRadio_ = nullptr;
    QRadioButton* fromValidityRadio_ = nullptr;
    QGroupBox* membersSection_ = nullptr;
    QLineEdit* memberCodeEdit_ = nullptr;
    ui::DBLookupComboBox* memberCombo_ = nullptr;
    QGroupBox* passSection_ = nullptr;
    ui::DBLookupComboBox* passTypeCombo_ = nullptr;
    QGroupBox* daysSection_ = nullptr;
    ui::DBLookupComboBox* dayCombo_ = nullptr;
    QTimeEdit* fromTimeEdit_ = nullptr;
    QTimeEdit* toTimeEdit_ = nullptr;
    QLabel* grossPriceLabel_ = nullptr;
    QLineEdit* grossPriceEdit_ = nullptr;
    QGroupBox* productSection_ = nullptr;
    ui::DBLookupComboBox* productCombo_ = nullptr;
    QGroupBox* validitySection_ = nullptr;
    QLineEdit* validDaysEdit_ = nullptr;
    QGroupBox* amountSection_ = nullptr;
    QLineEdit* amountFromEdit_ = nullptr;
    QLineEdit* amountToEdit_ = nullptr;
    QGroupBox* couponSection_ = nullptr;
    QLineEdit* couponCountEdit_ = nullptr;
    QCheckBox* onlyOnOccasionCheck_ = nullptr;
    QLineEdit* occasionEdit_ = nullptr;
    QComboBox* passDiscountKindCombo_ = nullptr;
    QLineEdit* passDiscountEdit_ = nullptr;
    QGroupBox* dayTicketDiscountSection_ = nullptr;
    QComboBox* dayTicketDiscountKindCombo_ = nullptr;
    QLineEdit* dayTicketDiscountEdit_ = nullptr;
    QGroupBox* productDiscountSection_ = nullptr;
    QComboBox* productDiscountKindCombo_ = nullptr;
    QLineEdit* productDiscountEdit_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    QLineEdit* noteEdit_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace kelvora
