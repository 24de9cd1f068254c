#pragma once
// TZovozabeosztasfeltoltes: "Kezelő beosztás feltöltés": the shown month's schedule filled
// with the default working hours, or cleared, for the members of one group or for one
// operator; the hours typed here are the group's or the operator's own.
#include "staff/FinancialYear.h"
#include "staff/StaffData.h"
#include "staff/StaffRoles.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;
namespace ui {
class DBLookupComboBox;
}  // namespace ui
namespace Ui {
class Zovozabeosztasfeltoltes;
}
namespace db {
class DataModule;
}

namespace zovoza {

class StaffLists;

class TStaffTimeEdit;

class TZovozabeosztasfeltoltes : public QDialog, public ScheduleFillEntry {
    Q_OBJECT
public:
    TZovozabeosztasfeltoltes(db::DataModule& dm, StaffLists& lists, QWidget* parent = nullptr);
    ~TZovozabeosztasfeltoltes() override;

    void openScheduleFill(int mode) override;
    // 0 fill, 1 clear; another value leaves the mode as it was. It lasts until the next call.
    void SetFillMode(int mode);
    FillMode fillMode() const { return mode_; }
    // What runs after a fill or a clear: the page shows the month again.
    void setAfterFill(std::function<void()> done) { afterFill_ = std::move(done); }

    void FormShow();
    // "OK": the month filled or cleared; the window closes when it is done.
    void onOkClicked();
    // "Mégse": the typed hours are stored and the window closes.
    void onCancelClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void applyMode();
    void storeHours();

    std::unique_ptr<Ui::Zovozabeosztasfeltoltes> ui_;
    QLabel* monthLabel_ = nullptr;
    QRadioButton* groupRadio_ = nullptr;
    QRadioButton* operatorRadio_ = nullptr;
    ui::DBLookupComboBox* groupList_ = nullptr;
    ui::DBLookupComboBox* operatorList_ = nullptr;
    QLabel* fromTimeLabel_ = nullptr;
    QLabel* untilTimeLabel_ = nullptr;
    TStaffTimeEdit* groupFromEdit_ = nullptr;
    TStaffTimeEdit* groupUntilEdit_ = nullptr;
    TStaffTimeEdit* operatorFromEdit_ = nullptr;
    TStaffTimeEdit* operatorUntilEdit_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    db::DataModule& dm_;
    StaffData data_;
    StaffLists& lists_;
    FillMode mode_ = FillMode::Fill;
    std::function<void()> afterFill_;
};

}  // namespace zovoza
