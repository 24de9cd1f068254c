#pragma once
// What the customer and article editors share: a list (the editor's own, or the data
// module's) edited in place through its chooser, a "+" that opens the list's add dialog, and "Kilépés" (also Esc) that
// stores what was edited and closes. A row without a required column is refused wherever it
// would be stored, naming the field and putting the focus on it; a store the database
// refuses shows its reason and keeps the editor open with the input.
#include "frontdesk/invoices/InvoiceMasterData.h"
#include "shared/Wired.h"

#include <QDialog>
#include <QHash>
#include <QVariant>
#include <functional>
#include <memory>

class QPushButton;

namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class DBLookupComboBox;
}  // namespace ui

namespace kelvora {

class InvoiceMasterEditor : public QDialog {
    Q_OBJECT
public:
    ~InvoiceMasterEditor() override;

    // The add dialog "+" opens (TVevofelvetel, TSzamlacikkfelvetel); null: not available. An
    // editor with a list of its own is handed the key of the row the dialog stored and reads its
    // list again on it; without one, the dialog puts the program's list on its row itself.
    void setAddDialog(QDialog* dialog, std::function<QVariant()> addedKey = {}) {
        addDialog_ = dialog;
        addedKey_ = std::move(addedKey);
    }

    void onAddClicked();   // "+"
    void onExitClicked();  // "Kilépés"
    void reject() override;

protected:
    InvoiceMasterEditor(db::DataModule& dm, QWidget* parent);
    // After setupUi: the chooser, "+", "Kilépés" and the field of each required column.
    void connectCommon(ui::DBLookupComboBox* chooser, QPushButton* add, QPushButton* exit,
                       QHash<QString, QWidget*> requiredFields);
    virtual db::Dataset& list() const = 0;
    virtual RequiredColumnsGuard::Rule requiredRule() const = 0;
    // Opens and binds what the window shows, before the chooser is put on the current row.
    virtual void prepareShowing() = 0;
    // The chooser and the lists that follow the current row show it again.
    virtual void showCurrentRow();

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    // Stores the pending edit; false (the focus on the missing field) when it was refused.
    bool storePending();

    db::DataModule& dm_;
    InvoiceMasterData data_;
    // A list of the editor's own, when it has one: held here so that it outlives the guard
    // watching it, which goes first.
    std::unique_ptr<db::Dataset> ownList_;

private:
    void onChosen();
    void focusMissingField();

    ui::Wired<QDialog> addDialog_{"InvoiceMasterEditor.addDialog_"};
    std::function<QVariant()> addedKey_;
    ui::DBLookupComboBox* chooser_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QHash<QString, QWidget*> requiredFields_;
    std::unique_ptr<RequiredColumnsGuard> guard_;
};

}  // namespace kelvora
