#pragma once
// TZovozalista: the editor of one lookup list ("Kezelő végzettség", "Kezelő munkaidő",
// "Kezelő magányugdíjpénztár", "Kezelő gyermek", "Kezelő szabadság"): the lookup chooses
// the row, the fields edit it, "+" opens the shared add dialog in the list's mode.
#include "shared/Wired.h"
#include "staff/LookupLists.h"
#include "staff/StaffRoles.h"

#include <QDialog>
#include <array>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
namespace ui {
class DBEdit;
class DBLookupComboBox;
}  // namespace ui
namespace Ui {
class Zovozalista;
}
namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace zovoza {

class TZovozaegyebadatok;

class TZovozalista : public QDialog, public StaffDialog {
    Q_OBJECT
public:
    TZovozalista(db::DataModule& dm, LookupList list, QWidget* parent = nullptr);
    ~TZovozalista() override;

    void openDialog() override { exec(); }
    const LookupListMode& mode() const { return mode_; }
    void setAddDialog(TZovozaegyebadatok* dialog) { add_ = dialog; }

    void FormShow();
    void onAddClicked();
    void onRemoveClicked();
    void onCloseClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override { onCloseClicked(); }

private:
    void limitFieldsToColumns(const db::Dataset& rows);
    std::unique_ptr<Ui::Zovozalista> ui_;
    QLabel* lookupLabel_ = nullptr;
    ui::DBLookupComboBox* rowList_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* removeButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    // The list's own fields, as many shown as its mode names.
    std::array<QLabel*, 4> fieldLabels_{};
    std::array<ui::DBEdit*, 4> fieldEdits_{};
    db::DataModule& dm_;
    const LookupListMode& mode_;
    ui::Wired<TZovozaegyebadatok> add_{"Zovozalista.add_"};
};

}  // namespace zovoza
