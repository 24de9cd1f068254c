#pragma once
// What the "+" dialogs of the pass-type editor's row lists share beyond every list's "+"
// dialog: shown modally for the current pass type (the current row of Berletek).
#include "core/ListRowAddDialog.h"
#include "core/PassRoles.h"
#include "frontdesk/passes/PassTypeEditorData.h"

#include <memory>

namespace kelvora {

class PassTypeRowDialog : public ListRowAddDialog, public PassTypeAddDialog {
    Q_OBJECT
public:
    bool showAddRow() override { return runAddRow(); }

protected:
    using ListRowAddDialog::ListRowAddDialog;
    // The key of the current pass type; 0 without one.
    int passType();
    PassTypeEditorData& data();

private:
    std::unique_ptr<PassTypeEditorData> data_;
};

}  // namespace kelvora
