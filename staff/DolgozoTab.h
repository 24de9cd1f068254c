#pragma once
// The "Dolgozó" page of the main window: the operator list (active or inactive) and the
// chosen operator: personal data and switches, code change, group memberships, allowed
// programs, employment periods, vacation, wage rows with their payroll items; new
// operators and removal.
#include "shared/Wired.h"
#include "staff/StaffData.h"

#include <QHash>
#include <QWidget>
#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace Ui {
class DolgozoTab;
}
namespace db {
class DataModule;
}
namespace ui {
class DBEdit;
class DBLookupComboBox;
class TAutosizeDBGrid;
class TDBDateTimePicker;
class TMyDBCheckBox;
}  // namespace ui

namespace zovoza {

class NewOperatorEntry;
class StaffDialog;
class StaffLists;
class TStaffNumberEdit;
struct StaffSession;
struct VacationEntitlement;

class TDolgozoTab : public QWidget {
    Q_OBJECT
public:
    TDolgozoTab(db::DataModule& dm, StaffSession& session, StaffLists& lists, QWidget* parent = nullptr);
    ~TDolgozoTab() override;

    void setNewOperatorEntry(NewOperatorEntry* entry) { newOperator_ = entry; }
    // The dialog a button of the page opens (by the button's designer name).
    void setDialog(const QString& button, StaffDialog* dialog);
    // The exit stops the blinking of a missing group.
    void stopBlinking();
    // The page's year list follows the main window's year selectors.
    ui::DBLookupComboBox* yearList() const { return yearList_; }

    // The page's show step: "Csak aktív" and the list reloaded.
    void showPage();
    // The active operators listed again unless they are ("Bér" works on them).
    void ensureActiveList();
    // Reloads the list by the radio buttons; the first operator by name becomes current.
    void reloadOperatorList();
    // The operator with this key becomes the chosen one; false when he is not listed.
    bool chooseOperator(int key);
    // The operator chosen (current row of Alk); 0 when there is none.
    int chosenOperator() const;
    // Posts a pending edit of the operator row (committed).
    void postOperator();
    // What leaving the page stores: the operator, wage, payment and period rows.
    void leavePage();

    // The vacation box of the chosen operator and year (zeros while the year is missing).
    VacationEntitlement vacation() const;
    // An operator without any group blinks the membership "+" and grid.
    void WarnIfNoGroup();
    // Pension fund key 1 (none): membership date and number emptied and locked.
    void applyPensionFundRule(bool chosenNow);
    // The chosen year's wage rows (the "Munkabér :" year).
    void yearChosen();

    void onAddOperatorClicked();
    void onRemoveOperatorClicked();
    void onChangeCodeClicked();
    void onRemoveMembershipClicked();
    void onRemoveProgramClicked();
    void onRemovePeriodClicked();
    void onRemovePaymentClicked();
    void onBlinkTimer();
    void onNewOperatorTimer();

signals:
    // Another operator became the chosen one (the other pages follow him).
    void operatorChosen();

private:
    void chosenInSelector();
    void showChosen();
    void fillVacationBox();
    void loadLunchBreak();
    void openDialog(QWidget* button);
    void stored();
    // "Valóban törli?", then the procedure on the list's current row, then the list again.
    void removeRow(QPushButton* button, db::Dataset& rows, const char* procedure);

    std::unique_ptr<Ui::DolgozoTab> ui_;
    ui::DBLookupComboBox* operatorSelector_;
    ui::DBLookupComboBox* yearList_;
    QRadioButton* activeOnly_;
    QRadioButton* inactiveOnly_;
    QLineEdit* newCodeField_;
    QPushButton* addOperatorButton_;
    QPushButton* removeOperatorButton_;
    QPushButton* changeCodeButton_;
    // The operator's text fields, name to note, one a column of the operator row.
    std::array<ui::DBEdit*, 13> personalEdits_;
    ui::TDBDateTimePicker* birthDate_;
    ui::TDBDateTimePicker* pensionFundDate_;
    ui::DBEdit* pensionFundNumber_;
    TStaffNumberEdit* startingWage_;
    ui::DBLookupComboBox* pensionFundList_;
    ui::DBLookupComboBox* childrenList_;
    ui::DBLookupComboBox* educationList_;
    ui::DBLookupComboBox* unitList_;
    ui::DBLookupComboBox* warehouseList_;
    QLabel* warehouseCaption_;
    ui::TMyDBCheckBox* activeCheck_;
    ui::TMyDBCheckBox* programUserCheck_;
    ui::TMyDBCheckBox* familyAllowanceCheck_;
    ui::TMyDBCheckBox* productionCheck_;
    ui::TMyDBCheckBox* receivingCheck_;
    ui::TMyDBCheckBox* streetSaleCheck_;
    ui::TMyDBCheckBox* groupRightsCheck_;
    QComboBox* lunchBreakList_;
    QLabel* vacationDue_;
    QLabel* vacationTaken_;
    QLabel* vacationLeft_;
    QPushButton* addMembershipButton_;
    QPushButton* addProgramButton_;
    QPushButton* addPeriodButton_;
    QPushButton* editWageButton_;
    QPushButton* addPaymentButton_;
    QPushButton* basicDataButton_;
    QPushButton* vacationSheetButton_;
    QPushButton* removeMembershipButton_;
    QPushButton* removeProgramButton_;
    QPushButton* removePeriodButton_;
    QPushButton* removePaymentButton_;
    ui::TAutosizeDBGrid* membershipGrid_;
    ui::TAutosizeDBGrid* programGrid_;
    ui::TAutosizeDBGrid* periodGrid_;
    ui::TAutosizeDBGrid* wageGrid_;
    ui::TAutosizeDBGrid* wageItemGrid_;
    db::DataModule& dm_;
    StaffData data_;
    StaffSession& session_;
    StaffLists& lists_;
    ui::Wired<NewOperatorEntry> newOperator_{"DolgozoTab.newOperator_"};
    QHash<QString, StaffDialog*> dialogs_;
    QTimer* blinkTimer_;
    QTimer* newOperatorTimer_;
    int newKey_ = 0;
    bool blinkOn_ = false;
};

}  // namespace zovoza
