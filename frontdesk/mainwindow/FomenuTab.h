#pragma once
// TabSheet1, the main window's "Főmenü" tab: the receptionist's home screen. The code
// field and the check-out box, the sold passes and day tickets, today's product lines of
// the business unit, the members with open credit, two quick-query switches that show a
// saved query in place of a list, the amount display with its cash totals, and the
// buttons that open the front desk's windows.
#include "core/AmountDisplay.h"
#include "core/FrontDeskTabs.h"
#include "core/MainWindowRoles.h"
#include "core/MemberRoles.h"
#include "core/PassRoles.h"
#include "core/ProductRoles.h"
#include "core/RoutingTargets.h"
#include "core/StandIn.h"
#include "frontdesk/mainwindow/MainTabData.h"
#include "shared/Clock.h"
#include "shared/QuickQuery.h"
#include "shared/Wired.h"

#include <QHash>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;

namespace db {
class DataModule;
class Dataset;
struct FieldInfo;
}  // namespace db
namespace ui {
class GridTypeAhead;
class TAutosizeDBGrid;
}  // namespace ui
namespace Ui {
class Fomenu;
}  // namespace Ui

namespace kelvora {

class CheckOutService;
class CodeRouter;
class Session;

// What a cell of the tab's lists shows: numbers without trailing decimal zeros.
QString FomenuCellText(const QModelIndex& index);

// The fields of the product quick-query grid's five columns (name, quantity, amount,
// payment mode, barcode) in a saved product query's result.
QStringList ProductQuickQueryFields(const std::vector<db::FieldInfo>& fields);

// The windows of the selected pass that the tab's pass buttons open; each the stand-in
// until the program connects the real one.
struct PassWindows {
    SoldPassChange* expiry = &standIn<SoldPassChange>();       // "Lej+", "Lej-"
    SoldPassChange* validity = &standIn<SoldPassChange>();     // "Érv+", "Érv-"
    SoldPassChange* occasions = &standIn<SoldPassChange>();    // "Alk+", "Alk-"
    SoldPassChange* instalments = &standIn<SoldPassChange>();  // "Rész+", "Rész-"
    SoldPassChange* suspension = &standIn<SoldPassChange>();   // "Sz+"
    SoldPassChange* lockerKey = &standIn<SoldPassChange>();    // "BK"
    PassHistory* history = &standIn<PassHistory>();            // "I"
    PassReprint* reprint = &standIn<PassReprint>();            // "P"
    PassDeletion* deletion = &standIn<PassDeletion>();         // "-"
};

class TFomenuTab : public QWidget, public TabContent, public AmountDisplay, public MainTab, public SalesLists {
    Q_OBJECT
public:
    // `session`: who is on duty and which unit holds, whatever a dialog did to the lists.
    TFomenuTab(db::DataModule& dm, const Session& session, QWidget* parent = nullptr);
    ~TFomenuTab() override;

    void setClock(const Clock& clock) { clock_ = &clock; }
    // The code handling of the main window: the pass list's double click goes through it.
    void setCodeHandling(CodeRouter* router, CheckOutService* checkOut) {
        router_ = router;
        checkOut_ = checkOut;
    }
    // The product list's "+" (the single product sale) and "P" (the line's receipt); the
    // scanned-code routing sells through the "+" and its rights.
    void setProductSale(ProductSaleWindow& sale) { productSale_ = &sale; }
    void setProductLineReceipt(ProductLineReceipt& receipt) { lineReceipt_ = &receipt; }
    ProductSaleWindow& productSaleButton();
    // "+" and "T": the pass sale and the new-member wizard (the stand-in until connected).
    void setPassSale(PassSale& sale) { passSale_ = &sale; }
    void setNewMemberWizard(NewMemberWizard& wizard) { newMember_ = &wizard; }
    void setPassWindows(const PassWindows& windows) { passWindows_ = windows; }
    PassSale& passSale() const { return *passSale_; }
    NewMemberWizard& newMemberWizard() const { return *newMember_; }
    // The "Edző" boxes of the entry dialogs are enabled whenever the tab is shown.
    void setTrainerBoxes(std::function<void()> allowTrainer) { allowTrainer_ = std::move(allowTrainer); }
    // The handler of a button whose window belongs to another area; until one is set the
    // button says "Ez a funkció még nem érhető el.".
    void setButtonAction(const QString& buttonName, std::function<void()> action);
    // The handler set for a button of another area (or the stand-in's message).
    void runButtonAction(const QString& buttonName);
    // Buttons that run a handler the program sets and have none: the wiring left them out.
    QStringList buttonsWithoutAction() const;

    // TabContent
    void mainWindowShown() override;
    QLineEdit* tabCodeField() const override { return codeField_; }

    // MainTab
    void sellPass() override { onSellPassClicked(); }
    void addNewMember() override { onNewMemberClicked(); }
    void clearAmountDisplay() override { onClearDisplayClicked(); }
    void setCheckOut(bool on) override;

    // SalesLists: the open lists of today's sales read again, each on the row it stood on;
    // the open-credit list only when a credit line changed since it was last read so.
    void salesChanged() override;

    // AmountDisplay
    void SetAmountDisplay(const QString& upperLabel, const QString& lowerLabel, const QString& upperValue,
                          const QString& lowerValue) override;
    void AddSoldAmount(const db::Decimal& amount, bool resetLabels) override;
    void ShowProductSale(const db::Decimal& unitPrice, const db::Decimal& lineTotal) override;

    void onTabShown();
    void onPassListDoubleClicked();
    void onCreditListDoubleClicked();
    void onCheckOutClicked();
    void onPassQueryToggled();
    void onProductQueryToggled();
    void RunQuickQuery();
    void RunProductQuickQuery();
    void onClearDisplayClicked();        // "Töröl"
    void onPassTotalsClicked();          // "B"
    void onDayTicketTotalsClicked();     // "N"
    void onProductTotalsClicked();       // "E"
    void onCreditListClicked();          // "F": the credit list again
    void onSellPassClicked();            // "+": pass sale
    void onNewMemberClicked();           // "T": new-member wizard
    void onDeletePassClicked();          // "-": the selected pass deleted
    void onOccasionsDownClicked();       // "Alk-"
    void onOccasionsUpClicked();         // "Alk+"
    void onReprintPassClicked();         // "P": reprint
    void onExpiryUpClicked();            // "Lej+"
    void onExpiryDownClicked();          // "Lej-"
    void onPassHistoryClicked();         // "I": history
    void onInstalmentsUpClicked();       // "Rész+"
    void onInstalmentsDownClicked();     // "Rész-"
    void onValidityDownClicked();        // "Érv-"
    void onValidityUpClicked();          // "Érv+"
    void onSuspensionUpClicked();        // "Sz+"
    void onSuspensionDownClicked();      // "Sz-"
    void onValidFromTodayClicked();      // "A": valid from today
    void onLockerKeyClicked();           // "BK"
    void onSellProductClicked();         // "+": single product sale of the current product
    void onDeleteProductLineClicked();   // "-": the selected product line deleted
    void onProductLineCreditClicked();   // "I": who the line was sold to on credit
    void onProductLineReceiptClicked();  // "P": the selected line's receipt

    QLineEdit* codeField() const { return codeField_; }
    QLineEdit* creditCodeField() const { return creditCodeField_; }
    QCheckBox* checkOutBox() const { return checkOutBox_; }
    QCheckBox* passQueryBox() const { return passQueryBox_; }
    ui::TAutosizeDBGrid* passList() const { return passList_; }
    ui::TAutosizeDBGrid* productList() const { return productList_; }
    ui::TAutosizeDBGrid* creditList() const { return creditList_; }
    ui::GridTypeAhead* typeAhead(ui::TAutosizeDBGrid* grid) const { return typeAheads_.value(grid); }
    // A button of the tab by its designer name, as the rights and the tests name it.
    QPushButton* button(const char* name) const;
    QPushButton* sellProductButton() const { return sellProductButton_; }
    // How a column of one of the tab's grids aligns its text (left unless set).
    db::Dataset& BTorzsQuery2() const { return *passQuery_; }
    // How quick queries bind their flagged parameters on `day`.
    QuickQueryValues quickQueryValues(const QDate& day) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildLayout();
    void showQuickQueryTotals(const QuickQueryRecord& record, const QuickQueryValues& values);
    void fillQueryChoice(QComboBox* combo, db::Dataset& queries);
    void pickQuery(QComboBox* combo, db::Dataset& queries);
    void cashTotal(char button, QPushButton* sender);
    void setPassButtonsEnabled(bool on);
    void setProductButtonsEnabled(bool on);
    void resetAmountDisplay();
    void sizeIfRows(ui::TAutosizeDBGrid* grid);
    void focusCodeField();
    // The selected pass's field; invalid when the list has no current row.
    QVariant passField(const char* name) const;
    bool passSelected() const;
    // A change dialog of the selected pass, unless there is none or the button refuses it.
    void openChecked(SoldPassChange& dialog, const QString& sign,
                     const std::function<std::optional<QString>()>& refusal);
    // The operator on duty.
    int operatorOnDuty() const;

    db::DataModule& dm_;
    MainTabData data_{dm_};
    const Clock* clock_ = &Clock::system();
    const Session& session_;
    ui::Wired<CodeRouter> router_{"FomenuTab.router_"};
    ui::Wired<CheckOutService> checkOut_{"FomenuTab.checkOut_"};
    PassSale* passSale_ = &standIn<PassSale>();
    NewMemberWizard* newMember_ = &standIn<NewMemberWizard>();
    PassWindows passWindows_;
    ui::Wired<ProductSaleWindow> productSale_{"FomenuTab.productSale_"};
    ui::Wired<ProductLineReceipt> lineReceipt_{"FomenuTab.lineReceipt_"};
    std::unique_ptr<ProductSaleWindow> productSaleButton_;
    std::function<void()> allowTrainer_;
    // Saved queries run in the runner's own attachment: their results are datasets on it.
    QuickQueryRunner runner_;
    std::unique_ptr<db::Dataset> passQuery_;
    std::unique_ptr<db::Dataset> productQuery_;
    QPushButton* clearDisplayButton_ = nullptr;
    QPushButton* sellPassButton_ = nullptr;
    QPushButton* deletePassButton_ = nullptr;
    QPushButton* sellProductButton_ = nullptr;
    QPushButton* deleteProductLineButton_ = nullptr;
    QPushButton* reprintPassButton_ = nullptr;
    QPushButton* productLineCreditButton_ = nullptr;
    QPushButton* newMemberButton_ = nullptr;
    QPushButton* passTotalsButton_ = nullptr;
    QPushButton* productTotalsButton_ = nullptr;
    QPushButton* passHistoryButton_ = nullptr;
    QPushButton* settleCreditButton_ = nullptr;
    QPushButton* dayTicketTotalsButton_ = nullptr;
    QPushButton* productLineReceiptButton_ = nullptr;
    QPushButton* creditListButton_ = nullptr;
    QHash<QString, QPushButton*> buttons_;
    QHash<QString, std::function<void()>> actions_;
    QStringList actionButtons_;
    QHash<ui::TAutosizeDBGrid*, ui::GridTypeAhead*> typeAheads_;
    std::unique_ptr<Ui::Fomenu> ui_;

    QLineEdit* codeField_;
    QLineEdit* creditCodeField_;
    QCheckBox* checkOutBox_;
    QCheckBox* passQueryBox_;
    QCheckBox* productQueryBox_;
    QComboBox* passQueryList_;
    QComboBox* productQueryList_;
    QDateEdit* passQueryDate_;
    QDateEdit* productQueryDate_;
    ui::TAutosizeDBGrid* passList_;
    ui::TAutosizeDBGrid* productList_;
    // Where the two lists stand in the logs of changes of passes and of product lines.
    ChangeLogFollower passChanges_;
    ChangeLogFollower productLineChanges_;
    ui::TAutosizeDBGrid* passQueryGrid_;
    ui::TAutosizeDBGrid* productQueryGrid_;
    ui::TAutosizeDBGrid* creditList_;
    QLabel* lowerValuePanel_;
    QLabel* upperValuePanel_;
    QLabel* lowerLabelPanel_;
    QLabel* upperLabelPanel_;
};

}  // namespace kelvora
