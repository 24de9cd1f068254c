#pragma once
// TKassza "Kassza": one operator's till day (main and change till, each counted by
// denomination when opened and when closed), the till report of the chosen period with
// the workstation's filters, and the discrepancy of the chosen till against its cash lines.
#include "core/FrontDeskWindows.h"
#include "database/Dataset.h"
#include "frontdesk/cashdesk/TillCounts.h"
#include "frontdesk/cashdesk/TillReport.h"

#include <QDialog>
#include <array>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;

namespace db {
class DataModule;
}

namespace Ui {
class Kassza;
}

namespace kelvora {

class Clock;

// The windows the till window's buttons open.
class TillSideWindows {
public:
    virtual ~TillSideWindows() = default;
    // "Betét" ("+") and "Kivét" ("-"): the cash in/out dialog for the main till.
    virtual void openMainTillCash(const QString& sign) = 0;
    // "Termék": the product sales of the till period (TKasszakaja).
    virtual void openTillProducts() = 0;
};

// Opening, closing and reopening a till ("Nyitás", "Zárás", "Újra"); the window calls
// these and then loads the day again.
class TillLifecycle {
public:
    virtual ~TillLifecycle() = default;
    virtual void openTill(bool changeTill) = 0;
    virtual void closeTill(bool changeTill) = 0;
    virtual void reopenTill(bool changeTill) = 0;
};

class TKassza : public QDialog, public TillWindow {
    Q_OBJECT
public:
    using ComponentRight = std::function<bool(const QString& component)>;
    TKassza(db::DataModule& dm, std::unique_ptr<TillSideWindows> side, ComponentRight right = {},
            const Clock* clock = nullptr, QWidget* parent = nullptr);
    ~TKassza() override;

    void setLifecycle(TillLifecycle* lifecycle) { lifecycle_ = lifecycle; }

    // TillWindow
    void showTill() override;
    bool ExitRequested() const override { return exitRequested_; }

    // Prepares the window for the current operator and today without showing it.
    void prepare();

    void LoadTillDay();
    void ShowDenominations();
    void ShowMainTill();
    void ShowChangeTill();
    void UpdateOpeningTotals();
    void UpdateClosingTotals();
    void LoadLastClosingAmounts();

    void BitBtn2Click();   // "Lekérdez"
    void BitBtn4Click();   // "Eltérés"
    void BitBtn11Click();  // "Betét"
    void BitBtn12Click();  // "Kivét"
    void BitBtn13Click();  // "Termék"
    void MyDBCheckBox9Click();

    Ui::Kassza* form() const { return ui_.get(); }
    QLineEdit* countField(int slot, TillCount count) const { return fields_[int(count)][slot - 1]; }
    QLabel* amountLabel(int slot, TillCount count) const { return amounts_[int(count)][slot - 1]; }
    const TillDenominations& denominations() const { return table_; }
    db::Dataset& report() { return report_; }
    bool changeTillChosen() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showTill(bool changeTill);
    void countEdited(int slot, TillCount count, const QString& text);
    void moveOnEnter(int slot, TillCount count);
    void showAmount(int slot, TillCount count);
    void showTotals();
    TillPeriod period() const;
    bool right(const QString& component) const { return !right_ || right_(component); }
    bool locateDay();
    int viewedOperator() const;

    db::DataModule& dm_;
    std::unique_ptr<Ui::Kassza> ui_;
    std::unique_ptr<TillSideWindows> side_;
    ComponentRight right_;
    const Clock* clock_;
    TillLifecycle* lifecycle_ = nullptr;
    db::Dataset report_;
    TillDenominations table_;
    std::array<std::array<QLineEdit*, kTillSlots>, 4> fields_{};
    std::array<std::array<QLabel*, kTillSlots>, 4> amounts_{};
    std::array<std::array<QLabel*, kTillSlots>, 2> slotLabels_{};
    bool loading_ = false;
    bool exitRequested_ = false;
};

}  // namespace kelvora
