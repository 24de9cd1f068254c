#pragma once
// TDijszabas: the discount rules window ("Kedvezmények"): the rules of one rule group with
// the columns and tick boxes of that group; "+" records a rule through the entry dialog, "-"
// deletes one; the five tick boxes switch the selected rule's flags.
#include "core/PassRoles.h"
#include "shared/Wired.h"

#include <QDialog>
#include <memory>

class QPushButton;

namespace Ui {
class Dijszabas;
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

// The rule entry dialog (TDijszabasfelvetel) for the group chosen in the rules window.
class DiscountRuleData;

class RuleEntryDialog {
public:
    virtual ~RuleEntryDialog() = default;
    virtual void showRuleEntry() = 0;
};

class TDijszabas : public QDialog, public DiscountRulesWindow {
    Q_OBJECT
public:
    explicit TDijszabas(db::DataModule& dm, QWidget* parent = nullptr);
    ~TDijszabas() override;

    void setEntryDialog(RuleEntryDialog* dialog) { entry_ = dialog; }

    // DiscountRulesWindow
    void showDiscountRules() override;

    void FormShow();
    void ShowGroupColumns();
    void GroupPicked();  // the group lookup closed or a key released in it
    void onAddRuleClicked();
    void onRemoveRuleClicked();
    void onExitClicked();

    // 1 "Aktív", 2 "Eladástól", 3 "Állandó", 4 "Tanfolyam", 5 "Kuponcsakalkalom"
    db::Dataset& rules();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    ui::TMyDBCheckBox* flagBox(int number) const;
    int group();
    void fitColumns();

    db::DataModule& dm_;
    std::unique_ptr<DiscountRuleData> data_;
    std::unique_ptr<Ui::Dijszabas> ui_;
    ui::DBLookupComboBox* groupCombo_ = nullptr;
    ui::DBEdit* groupNoteEdit_ = nullptr;
    QPushButton* addRuleButton_ = nullptr;
    QPushButton* removeRuleButton_ = nullptr;
    ui::TMyDBCheckBox* activeCheck_ = nullptr;
    ui::TMyDBCheckBox* fromSaleCheck_ = nullptr;
    ui::TMyDBCheckBox* permanentCheck_ = nullptr;
    ui::TMyDBCheckBox* courseCheck_ = nullptr;
    ui::TMyDBCheckBox* couponOccasionOnlyCheck_ = nullptr;
    ui::TAutosizeDBGrid* rulesGrid_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    ui::Wired<RuleEntryDialog> entry_{"Dijszabas.entry_"};
};

}  // namespace kelvora
