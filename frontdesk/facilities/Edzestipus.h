#pragma once
// TEdzestipus: "Edzestípus", the training types (key 1, "no class", is never listed here):
// name, remark, head count, class length, "Engedélyköteles" and "Aktív" changed in place;
// a permission-bound type lists the pass groups whose passes it admits, added through the
// pass-group dialog and deleted here.
#include "core/LookupListEditor.h"
#include "core/PassRoles.h"
#include "shared/Wired.h"

#include <memory>

class QGroupBox;
class QTimeEdit;

namespace ui {
class FieldLink;
}

namespace Ui {
class Edzestipus;
}

namespace kelvora {

class TEdzestipus : public LookupListEditor {
    Q_OBJECT
public:
    explicit TEdzestipus(db::DataModule& dm, QWidget* parent = nullptr);
    ~TEdzestipus() override;

    void setPassGroupDialog(PassGroupMembershipDialog* dialog) { passGroups_ = dialog; }

    void onPermitAddClicked();
    void onPermitDeleteClicked();

protected:
    void bindFields(db::Dataset& list) override;
    std::optional<QString> refusal() override;
    QWidget* refusedField() override;

private:
    void loadLength();
    // The permitted pass groups count only for a permission-bound type.
    void showPermits();
    void readPermits();

    std::unique_ptr<Ui::Edzestipus> ui_;
    QGroupBox* permits_ = nullptr;
    QTimeEdit* length_ = nullptr;
    ui::FieldLink* lengthLink_ = nullptr;
    ui::Wired<PassGroupMembershipDialog> passGroups_{"Edzestipus.passGroups_"};
    bool loadingLength_ = false;
};

}  // namespace kelvora
