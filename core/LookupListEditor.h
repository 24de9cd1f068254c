#pragma once
// What the lookup editors share (product groups, manufacturers, warehouses, training types,
// production groups, measuring devices): a chooser over the shared list whose current row the
// bound fields edit in place, "Aktív"/"Inaktív" filter radios, "+" through the list's add
// dialog, "-" where rows may be deleted, and leaving, which stores what is pending and gives
// the list back its own query on the same row. Each editor brings its layout, its fields and
// its list's kind.
#include "core/LookupListKind.h"
#include "core/ProductRoles.h"
#include "shared/Wired.h"

#include <QDialog>
#include <optional>
#include <utility>
#include <vector>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class DBLookupComboBox;
class TMyDBCheckBox;
}  // namespace ui

namespace kelvora {

class LookupListEditor : public QDialog, public LookupListEditorWindow {
    Q_OBJECT
public:
    // How showing the editor sets its list.
    enum class Showing {
        ByFilter,      // read with the radios' filter
        EveryVisible,  // at first every listed row, active or not (the product groups)
        AsItStands,    // with the list's own query (the manufacturers)
    };

    void setAddDialog(LookupRowAddDialog* dialog) { addDialog_ = dialog; }
    void showLookupEditor() override { exec(); }

    void FormShow();
    void onChosen();
    void onFilterClicked();
    void onAddClicked();
    virtual void onDeleteClicked();
    void onExitClicked();

protected:
    struct Controls {
        ui::DBLookupComboBox* chooser = nullptr;
        QRadioButton* activeRadio = nullptr;  // none where the list is not filtered
        QRadioButton* inactiveRadio = nullptr;
        QPushButton* addButton = nullptr;
        QPushButton* deleteButton = nullptr;  // none where rows are only deactivated
        QPushButton* exitButton = nullptr;
        QLineEdit* nameEdit = nullptr;   // the required name
        bool filterBackOnLeave = false;  // leaving ticks the first radio again
    };
    LookupListEditor(db::DataModule& dm, const LookupListKind& kind, Showing showing, QWidget* parent);
    // After setupUi: the controls found and connected.
    void attach(const Controls& controls);
    // The same with the controls as every lookup editor's layout names them: the chooser
    // DBLookupComboBox1, the radios RadioButton1/2 where the form has a filter, "+" BitBtn1, the
    // name DBEdit1.
    void attachDesigned(const char* deleteButton, const char* exitButton, bool filterBackOnLeave);
    // The fields (objectName, column) bound to the list's current row; "Aktív" (DBCheckBox1)
    // is always among them.
    void setBoundFields(const std::vector<std::pair<const char*, const char*>>& fields);
    // Binds the editor's fields to the list's current row.
    virtual void bindFields(db::Dataset& list);
    // Why the row shown cannot be stored as it is; nothing when it can. The name is checked here.
    virtual std::optional<QString> refusal();
    // Where the operator is sent when the row is refused.
    virtual QWidget* refusedField();

    void showEvent(QShowEvent* event) override;
    void reject() override;

    db::Dataset& list();
    QVariant currentKey();
    void showCurrentRow();
    // Pending edits checked and stored; false (the reason shown, the edits kept) when refused.
    bool storePending();
    db::DataModule& dm_;

private:
    bool activeChosen() const;
    // The list's own query back, on the row shown; the window closes.
    void leave();

    const LookupListKind& kind_;
    Showing showing_;
    Controls c_;
    ui::Wired<LookupRowAddDialog> addDialog_{"LookupListEditor.addDialog_"};
    bool followingList_ = false;
    std::vector<std::pair<QWidget*, QString>> boundFields_;  // each field with its column
    ui::TMyDBCheckBox* activeBox_ = nullptr;                 // "Aktív", in every editor
};

}  // namespace kelvora
