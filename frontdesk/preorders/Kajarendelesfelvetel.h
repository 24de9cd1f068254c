#pragma once
// TKajarendelesfelvetel: takes a new pre-order or changes an active one: customer, deadline,
// texts, lines, discount and deposit; a business order ("Üzlet") starts from every orderable
// product of the store at quantity 0. A new order's lines wait on the pattern row under the
// operator and the desk's unit until the order is saved.
#include "core/ProductRoles.h"
#include "frontdesk/preorders/DeadlineFields.h"
#include "frontdesk/preorders/OrderEntryData.h"
#include "frontdesk/preorders/OrderEntryRules.h"
#include "frontdesk/preorders/OrderWriter.h"
#include "frontdesk/preorders/PreOrderEntry.h"
#include "frontdesk/preorders/PreOrderWindow.h"
#include "shared/Wired.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kelvora {

class CodeFieldRegistry;
class DiscountEngine;
class MemberLookup;

class TKajarendelesfelvetel : public PreOrderWindow, public PreOrderEntry {
    Q_OBJECT
public:
    enum Mode { NewOrder = 1, ChangeOrder = 2 };
    enum Discount { MemberRate, NoDiscount, Staff };

    // The session also takes the print switches when they are changed here.
    TKajarendelesfelvetel(db::DataModule& dm, Session& session, const Clock& clock = Clock::system(),
                          QWidget* parent = nullptr);
    ~TKajarendelesfelvetel() override;

    void setItemPicker(PreOrderItemPicker* picker) { itemPicker_ = picker; }
    void setItemDialog(SaleItemDialog* dialog) { itemDialog_ = dialog; }
    // The card reader's codes reach the member-card field through the program's code fields.
    void registerCodeField(CodeFieldRegistry& registry);
    // The order list that reloads and prints after a save or a deposit change.
    void setOrderList(PreOrderListServices* list) { list_ = list; }
    // "&E": the deposit dialog of a changed customer order.
    void setDepositDialog(DepositDialog* dialog) { deposit_ = dialog; }
    // "SM": the template save dialog.
    void setTemplateSaveDialog(TemplateSaveDialog* dialog) { templateSave_ = dialog; }

    // PreOrderEntry
    void SetOpenMode(int mode) override;
    void showEntry(const QString& caption) override;
    int savedOrder() const override { return saved_; }

    // Total, payable and the discount fields, after every change of lines, deposit or discount.
    void RecalcOrderTotals();
    // A member card typed or scanned into the card field.
    void ProcessCodeField();
    // The business order's lines, by production post when the post box is ticked.
    void ReloadBusinessLines();

protected:
    void prepareOnShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    EntryLines whoseLines() const;
    int store() const;
    int chosenUnit() const;
    void fillUnits();
    void fillPosts();
    void clearCustomerFields();
    void loadOrder();
    void applyLayout(bool business);
    void reloadLines(const QVariant& stayOn = {});
    bool hasLines();
    bool handleKey(QObject* watched, int key);
    void chooseDiscount(Discount choice);
    Discount discount() const;
    void showDiscount(const db::Decimal& total, const db::Decimal& payable);
    db::Decimal memberPrice(const db::Decimal& amount);
    void chooseMember(int member, const QString& name);

    DeadlineText deadline() const;
    void setDeadline(const DeadlineText& fields);
    void onDeadlineLeft(DeadlineField field);
    DeadlineFields deadline_;
    void stepDeadline(DeadlineField field, bool up);
    void showWeekday();
    void renameBusinessOrder();

    void onOkClicked();
    // The head as the fields give it; none (the operator told why) while a field refuses.
    std::optional<OrderHead> headFromFields();
    OrderDiscount discountValues();
    OrderWriter writer() const;
    void onDepositClicked();
    void fillTemplates(int stayOn = 0);
    void onUnitChosen();
    void onLoadTemplateClicked();
    void loadTemplate(bool ask);
    void onSaveTemplateClicked();
    void onDeleteTemplateClicked();
    void onCloseClicked();
    void onAddLinesClicked();
    void onDeleteLineClicked();
    void onChangeLineClicked();
    void onSwitchClicked();
    void onDepositEdited();
    void onDepositLeft();
    void onPostcodeLeft();
    void onPaperTakerLeft();
    void onDiscountClicked();
    void onPrintSwitchToggled(QCheckBox* box, const char* column);

    OrderEntryData data_;
    Session& printSwitches_;
    std::unique_ptr<MemberLookup> members_;
    std::unique_ptr<DiscountEngine> discounts_;
    struct Controls {
        QLineEdit* cardField = nullptr;
        QCheckBox* printOrderBox = nullptr;
        QCheckBox* printDepositBox = nullptr;
        QLineEdit* nameField = nullptr;
        QPushButton* kindSwitch = nullptr;
        QLineEdit* postcodeField = nullptr;
        QLineEdit* townField = nullptr;
        QLineEdit* streetField = nullptr;
        QLineEdit* deliveryTimeField = nullptr;
        QLineEdit* phoneField = nullptr;
        QLineEdit* webOrderField = nullptr;
        QLineEdit* yearField = nullptr;
        QLineEdit* monthField = nullptr;
        QLineEdit* dayField = nullptr;
        QLineEdit* timeField = nullptr;
        QLineEdit* weekdayField = nullptr;
        QLineEdit* paperTakerField = nullptr;
        QPushButton* changeLineButton = nullptr;
        QPushButton* addLinesButton = nullptr;
        QPushButton* deleteLineButton = nullptr;
        ui::TAutosizeDBGrid* lineGrid = nullptr;
        QLabel* totalPanel = nullptr;
        QRadioButton* memberRateButton = nullptr;
        QLineEdit* memberField = nullptr;
        QRadioButton* noDiscountButton = nullptr;
        QRadioButton* staffButton = nullptr;
        QLineEdit* discountField = nullptr;
        QLabel* rateName = nullptr;
        QLabel* rateText = nullptr;
        QLineEdit* depositField = nullptr;
        QPushButton* depositButton = nullptr;
        QLineEdit* discountedField = nullptr;
        QRadioButton* cashButton = nullptr;
        QRadioButton* cardButton = nullptr;
        QRadioButton* transferButton = nullptr;
        QLabel* payablePanel = nullptr;
        QLineEdit* remarkField = nullptr;
        QLineEdit* waferField = nullptr;
        QLineEdit* waferField2 = nullptr;
        QLineEdit* inscriptionField = nullptr;
        QComboBox* unitChoice = nullptr;
        QComboBox* templateChoice = nullptr;
        QComboBox* postChoice = nullptr;
        QCheckBox* postFilterBox = nullptr;
        QPushButton* loadTemplateButton = nullptr;
        QPushButton* saveTemplateButton = nullptr;
        QPushButton* deleteTemplateButton = nullptr;
        QPushButton* okButton = nullptr;
        QPushButton* closeButton = nullptr;
        QList<QWidget*> customerOnly;  // hidden in the business layout
        QList<QWidget*> businessOnly;  // shown in the business layout
        QList<QWidget*> templateControls;
        QWidget* phoneLabel = nullptr;
    } c_;
    ui::Wired<PreOrderItemPicker> itemPicker_{"Kajarendelesfelvetel.itemPicker_"};
    ui::Wired<SaleItemDialog> itemDialog_{"Kajarendelesfelvetel.itemDialog_"};
    PreOrderListServices* list_ = nullptr;
    ui::Wired<DepositDialog> deposit_{"Kajarendelesfelvetel.deposit_"};
    ui::Wired<TemplateSaveDialog> templateSave_{"Kajarendelesfelvetel.templateSave_"};
    ui::GridTypeAhead* lineSearch_ = nullptr;
    bool changing_ = false;
    int order_ = 0;          // the order being changed
    int orderUnit_ = 0;      // its unit
    int member_ = 0;         // TAGOK.AZON of the member lookup
    int memberRate_ = 0;     // the KAMAT row of the member's discount
    int saved_ = 0;          // the order the last showing saved
    bool business_ = false;  // the switch reads "Üzlet"
};

}  // namespace kelvora
