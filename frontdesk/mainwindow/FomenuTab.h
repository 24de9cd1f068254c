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
#include "shared/Clock.h"
#include "shared/QuickQuery.h"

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

// The statement of a cash-total button: 'B' passes, 'N' day tickets, 'E' products.
QStringList CashTotalSql(char button);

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

class TFomenuTab : public QWidget, public TabContent, public AmountDisplay, public MainTab {
    Q_OBJECT
public:
    explicit TFomenuTab(db::DataModule& dm, QWidget* parent = nullptr);
    ~TFomenuTab() override;

    void setClock(const Clock& clock) { clock_ = &clock; }
    // The main window's session: who is on duty, whatever a dialog did to the lists.
    void setSession(const Session& session) { session_ = &session; }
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
    const PassWindows& passWindows() const { return passWindows_; }
    PassSale& passSale() const { return *passSale_; }
    NewMemberWizard& newMemberWizard() const { return *newMember_; }
    // The "Edző" boxes of the entry dialogs are enabled whenever the tab is shown.
    void setTrainerBoxes(std::function<void()> allowTrainer) { allowTrainer_ = std::move(allowTrainer); }
    // The handler of a button whose window belongs to another area; until one is set the
    // button says "Ez a funkció még nem érhető el.".
    void setButtonAction(const QString& buttonName, std::function<void()> action);
    // The handler set for a button of another area (or the stand-in's message).
    void runButtonAction(const QString& buttonName);

    // TabContent
    void mainWindowShown() override;
    QLineEdit* tabCodeField() const override { return Edit1_; }

    // MainTab
    void sellPass() override { BitBtn16Click(); }
    void addNewMember() override { BitBtn25Click(); }
    void clearAmountDisplay() override { BitBtn15Click(); }
    void setCheckOut(bool on) override;

    // AmountDisplay
    void SetAmountDisplay(const QString& upperLabel, const QString& lowerLabel, const QString& upperValue,
                          const QString& lowerValue) override;
    void AddSoldAmount(const db::Decimal& amount, bool resetLabels) override;
    void ShowProductSale(const db::Decimal& unitPrice, const db::Decimal& lineTotal) override;

    void TabSheet1Show();
    void AutosizeDBGrid1DblClick();
    void AutosizeDBGrid30DblClick();
    void CheckBox1Click();
    void CheckBox7Click();
    void CheckBox8Click();
    void RunQuickQuery();
    void RunProductQuickQuery();
    void BitBtn15Click();   // "Töröl"
    void BitBtn26Click();   // "B"
    void BitBtn113Click();  // "N"
    void BitBtn27Click();   // "E"
    void BitBtn158Click();  // "F": the credit list again
    void BitBtn16Click();   // "+": pass sale
    void BitBtn25Click();   // "T": new-member wizard
    void BitBtn17Click();   // "-": the selected pass deleted
    void BitBtn20Click();   // "Alk-"
    void BitBtn21Click();   // "Alk+"
    void BitBtn22Click();   // "P": reprint
    void BitBtn67Click();   // "Lej+"
    void BitBtn68Click();   // "Lej-"
    void BitBtn69Click();   // "I": history
    void BitBtn91Click();   // "Rész+"
    void BitBtn92Click();   // "Rész-"
    void BitBtn107Click();  // "Érv-"
    void BitBtn108Click();  // "Érv+"
    void BitBtn125Click();  // "Sz+"
    void BitBtn126Click();  // "Sz-"
    void BitBtn143Click();  // "A": valid from today
    void BitBtn157Click();  // "BK"
    void BitBtn18Click();   // "+": single product sale of the current product
    void BitBtn19Click();   // "-": the selected product line deleted
    void BitBtn23Click();   // "I": who the line was sold to on credit
    void BitBtn114Click();  // "P": the selected line's receipt

    QLineEdit* Edit1() const { return Edit1_; }
    QLineEdit* Edit8() const { return Edit8_; }
    QCheckBox* CheckBox1() const { return CheckBox1_; }
    QCheckBox* CheckBox7() const { return CheckBox7_; }
    QCheckBox* CheckBox8() const { return CheckBox8_; }
    QComboBox* DBLookupComboBox8() const { return combo8_; }
    QComboBox* DBLookupComboBox10() const { return combo10_; }
    QDateEdit* DateTimePicker11() const { return picker11_; }
    QDateEdit* DateTimePicker8() const { return picker8_; }
    ui::TAutosizeDBGrid* AutosizeDBGrid1() const { return grid1_; }
    ui::TAutosizeDBGrid* AutosizeDBGrid17() const { return grid17_; }
    ui::TAutosizeDBGrid* AutosizeDBGrid18() const { return grid18_; }
    ui::TAutosizeDBGrid* AutosizeDBGrid23() const { return grid23_; }
    ui::TAutosizeDBGrid* AutosizeDBGrid30() const { return grid30_; }
    ui::GridTypeAhead* typeAhead(ui::TAutosizeDBGrid* grid) const { return typeAheads_.value(grid); }
    QLabel* Panel149() const { return Panel149_; }
    QLabel* Panel150() const { return Panel150_; }
    QLabel* Panel151() const { return Panel151_; }
    QLabel* Panel152() const { return Panel152_; }
    QPushButton* button(const QString& name) const;
    // How a column of one of the tab's grids aligns its text (left unless set).
    ColumnAlign columnAlignment(ui::TAutosizeDBGrid* grid, int column) const;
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
    void focusEdit1();
    // The selected pass's field; invalid when the list has no current row.
    QVariant passField(const char* name) const;
    bool passSelected() const;
    // A change dialog of the selected pass, unless there is none or the button refuses it.
    void openChecked(SoldPassChange& dialog, const QString& sign,
                     const std::function<std::optional<QString>()>& refusal);
    // The operator on duty: the session's, else the current row of Alk.
    int operatorOnDuty() const;

    db::DataModule& dm_;
    const Clock* clock_ = &Clock::system();
    const Session* session_ = nullptr;
    CodeRouter* router_ = nullptr;
    CheckOutService* checkOut_ = nullptr;
    PassSale* passSale_ = &standIn<PassSale>();
    NewMemberWizard* newMember_ = &standIn<NewMemberWizard>();
    PassWindows passWindows_;
    ProductSaleWindow* productSale_ = nullptr;
    ProductLineReceipt* lineReceipt_ = nullptr;
    std::unique_ptr<ProductSaleWindow> productSaleButton_;
    std::function<void()> allowTrainer_;
    std::unique_ptr<db::Dataset> passQuery_;
    QuickQueryRunner runner_;
    QHash<QString, QPushButton*> buttons_;
    QHash<QString, std::function<void()>> actions_;
    QHash<ui::TAutosizeDBGrid*, ui::GridTypeAhead*> typeAheads_;
    std::unique_ptr<Ui::Fomenu> ui_;

    QLineEdit* Edit1_;
    QLineEdit* Edit8_;
    QCheckBox* CheckBox1_;
    QCheckBox* CheckBox7_;
    QCheckBox* CheckBox8_;
    QComboBox* combo8_;
    QComboBox* combo10_;
    QDateEdit* picker11_;
    QDateEdit* picker8_;
    ui::TAutosizeDBGrid* grid1_;
    ui::TAutosizeDBGrid* grid17_;
    ui::TAutosizeDBGrid* grid18_;
    ui::TAutosizeDBGrid* grid23_;
    ui::TAutosizeDBGrid* grid30_;
    QLabel* Panel149_;
    QLabel* Panel150_;
    QLabel* Panel151_;
    QLabel* Panel152_;
};

}  // namespace kelvora
