#pragma once
// TKeres ("Keresés"): the search dialog the product, member, course, pre-order, sale and
// goods-receipt windows share; "Ugrás" moves the caller's data to the chosen row.
#include "core/SearchData.h"
#include "core/SearchRoles.h"
#include "shared/Clock.h"
#include "shared/RadioGroup.h"

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class Keres;
}

namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class DBLookupComboBox;
class TAutosizeDBGrid;
}  // namespace ui

namespace kelvora {

class Session;

class TKeres : public QDialog, public SearchDialog {
    Q_OBJECT
public:
    // The session's unit and operator on duty narrow the searches that depend on them.
    TKeres(db::DataModule& dm, const Session& session, QWidget* parent = nullptr);
    ~TKeres() override;

    // 1 to 6 (SearchMode); any other value changes nothing. `caller` is the window that
    // shows the dialog next.
    void SetSearchMode(int mode, SearchCaller* caller = nullptr);
    void runSearch(int mode, SearchCaller& caller) override {
        SetSearchMode(mode, &caller);
        exec();
    }
    // The clock whose day the pre-order deadline starts from (the workstation's by default).
    void setClock(const Clock& clock) { clock_ = &clock; }
    int SearchModeValue() const { return mode_; }
    void RunSearch();
    void ShowOrderLines();
    void Jump();       // "Ugrás"
    void ExitClick();  // "Kilépés" (and Esc): clears the text, closes both queries
    void reject() override;
    void FormShow();

    ui::TRadioGroup* ProductChoice() const { return productChoice_; }
    ui::TRadioGroup* OrderState() const { return orderState_; }
    ui::TRadioGroup* OrderKey() const { return orderKey_; }
    ui::TRadioGroup* ReceiptKey() const { return receiptKey_; }
    ui::DBLookupComboBox* GroupList() const { return groups_; }
    QCheckBox* DeadlineCheck() const { return deadline_; }
    QDateEdit* DeadlineFrom() const { return from_; }
    QDateEdit* DeadlineTo() const { return to_; }
    QLineEdit* Total() const { return total_; }
    QLineEdit* Deposit() const { return deposit_; }
    QLineEdit* ToPay() const { return toPay_; }
    ui::TAutosizeDBGrid* ResultGrid() const { return grid_; }
    db::Dataset& Query1() const { return *query1_; }
    db::Dataset& Query2() const { return *query2_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SearchRequest request() const;
    // The session's unit; null without one.
    QVariant unitKey() const;
    void productChoiceClicked();
    void clearFigures();

    db::DataModule& dm_;
    const Session& session_;
    std::unique_ptr<Ui::Keres> ui_;
    const Clock* clock_ = &Clock::system();
    SearchCaller* caller_ = nullptr;
    int mode_ = 0;
    std::unique_ptr<db::Dataset> query1_;
    std::unique_ptr<db::Dataset> query2_;
    QRadioButton* modeButtons_[6] = {};
    QLabel* caption_;
    QLineEdit* text_;
    ui::TRadioGroup* productChoice_;
    ui::DBLookupComboBox* groups_;
    ui::TRadioGroup* orderState_;
    ui::TRadioGroup* orderKey_;
    ui::TRadioGroup* receiptKey_;
    QGroupBox* deadlineBox_;
    QCheckBox* deadline_;
    QDateEdit* from_;
    QDateEdit* to_;
    QGroupBox* figuresBox_;
    QLineEdit* total_;
    QLineEdit* deposit_;
    QLineEdit* toPay_;
    ui::TAutosizeDBGrid* grid_;
    ui::TAutosizeDBGrid* linesGrid_;
    QPushButton* search_;
    QPushButton* jump_;
    QPushButton* exit_;
};

}  // namespace kelvora
