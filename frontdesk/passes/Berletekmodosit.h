#pragma once
// TBerletekmodosit: the pass and day-ticket type editor ("Bérlet típust  módosit"). The fields
// edit the type chosen in its list in place; the five lists below show the rows that hang off
// it, each with its "+" dialog and its "-". While the type belongs to no main group the group
// list's "+" blinks. Leaving stores the edits; a refusal keeps the editor open with them.
#include "core/PassRoles.h"
#include "frontdesk/passes/PassTypeEditorData.h"
#include "shared/Wired.h"

#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

class QPushButton;
class QRadioButton;

class QGroupBox;

namespace Ui {
class Berletekmodosit;
}
namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class DBEdit;
class DBLookupComboBox;
class TAutosizeDBGrid;
class TDBColor;
class TDBDateEdit;
class TMyDBCheckBox;
class WindowRegistry;
}  // namespace ui

namespace kelvora {

// The dialogs the editor opens and what it tells the main window when it closes.
struct PassTypeEditorDialogs {
    ui::Wired<PassTypeAddDialog> newType{"Berletekmodosit.newType"};
    ui::Wired<PassGroupMembershipDialog> membership{"Berletekmodosit.membership"};
    ui::Wired<PassTypeAddDialog> product{"Berletekmodosit.product"};
    ui::Wired<PassTypeAddDialog> dependency{"Berletekmodosit.dependency"};
    ui::Wired<PassTypeAddDialog> surcharge{"Berletekmodosit.surcharge"};
    ui::Wired<PassTypeAddDialog> entryWindow{"Berletekmodosit.entryWindow"};
    // The main window's pass list was read again: its columns are fitted.
    std::function<void()> passListReloaded;
};

class TBerletekmodosit : public QDialog, public PassTypeEditor {
    Q_OBJECT
public:
    TBerletekmodosit(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TBerletekmodosit() override;

    void setDialogs(PassTypeEditorDialogs dialogs) { dialogs_ = std::move(dialogs); }
    void showPassTypeEditor() override;

    void FormShow();
    // The window up to date for the current type: the blink, the kind's fields, the expiry
    // mode stored, the colour.
    void ShowPassType();
    // Berletek read again for the activity chosen, the current type selected.
    void ListTypes();
    void TypeChosen();           // a type chosen in "Bérlet :"
    void ExpiryModeClicked();    // either expiry radio
    void OccasionsLeft();        // "Alkalom :" or "Max.életkor :" left
    void onAddTypeClicked();     // "+" new type
    void onRemoveTypeClicked();  // "-" the type
    void AddRowClick(int list);  // "+" of list 1 groups … 5 entry windows
    void RemoveRowClick(int list);
    void onExitClicked();

    bool blinking() const { return blink_.isActive(); }
    // The window's background as shown; invalid while the style's own.
    QColor background() const;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::Dataset& types();
    bool hasType();
    void bindType();
    void blinkTick();
    void paintBlink(bool orange);
    void selectTypeInLookup();
    void fitLists();
    // Stores the shown type's edits; false (said why) when refused.
    bool storeEdits();

    db::DataModule& dm_;
    const ui::WindowRegistry& windows_;
    std::unique_ptr<PassTypeEditorData> data_;
    std::unique_ptr<Ui::Berletekmodosit> ui_;
    ui::DBLookupComboBox* passTypeCombo_ = nullptr;
    QPushButton* addTypeButton_ = nullptr;
    QPushButton* removeTypeButton_ = nullptr;
    QRadioButton* activeOnlyRadio_ = nullptr;
    QRadioButton* inactiveOnlyRadio_ = nullptr;
    std::vector<ui::DBEdit*> columnEdits_;  // the pass type's columns, in their order
    ui::DBEdit* idEdit_ = nullptr;
    ui::DBLookupComboBox* vatCombo_ = nullptr;
    ui::DBEdit* occasionsEdit_ = nullptr;
    QRadioButton* daysRadio_ = nullptr;
    QRadioButton* fixedDateRadio_ = nullptr;
    ui::DBEdit* expiryDaysEdit_ = nullptr;
    ui::DBEdit* validDaysEdit_ = nullptr;
    ui::TDBDateEdit* expiryDateEdit_ = nullptr;
    ui::DBEdit* maxAgeEdit_ = nullptr;
    ui::TMyDBCheckBox* studentCardCheck_ = nullptr;
    ui::TMyDBCheckBox* newMembersOnlyCheck_ = nullptr;
    ui::TMyDBCheckBox* oncePerDayCheck_ = nullptr;
    ui::TMyDBCheckBox* activeCheck_ = nullptr;
    ui::DBLookupComboBox* unitCombo_ = nullptr;
    ui::TMyDBCheckBox* unitOnlyCheck_ = nullptr;
    ui::DBLookupComboBox* passKindCombo_ = nullptr;
    ui::TDBColor* colourPicker_ = nullptr;
    ui::TMyDBCheckBox* colourCheck_ = nullptr;
    QGroupBox* dayTicketBox_ = nullptr;
    ui::DBEdit* barcodeEdit_ = nullptr;
    ui::TMyDBCheckBox* printCheck_ = nullptr;
    ui::TAutosizeDBGrid* groupsGrid_ = nullptr;
    ui::TAutosizeDBGrid* foodGrid_ = nullptr;
    ui::TAutosizeDBGrid* dependentPassesGrid_ = nullptr;
    ui::TAutosizeDBGrid* surchargesGrid_ = nullptr;
    ui::TAutosizeDBGrid* entryTimesGrid_ = nullptr;
    QPushButton* addGroupButton_ = nullptr;
    QPushButton* removeGroupButton_ = nullptr;
    QPushButton* addFoodButton_ = nullptr;
    QPushButton* removeFoodButton_ = nullptr;
    QPushButton* addDependentPassButton_ = nullptr;
    QPushButton* removeDependentPassButton_ = nullptr;
    QPushButton* addSurchargeButton_ = nullptr;
    QPushButton* removeSurchargeButton_ = nullptr;
    QPushButton* addEntryTimeButton_ = nullptr;
    QPushButton* removeEntryTimeButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    PassTypeEditorDialogs dialogs_;
    QTimer blink_;
    bool orange_ = false;
    QColor background_;
};

}  // namespace kelvora
