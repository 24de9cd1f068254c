/*
 * Creates the pass-type editor's data on first use and reads the current type's key through it.
 */
#include "frontdesk/passes/PassTypeRowDialog.h"

namespace kelvora {

int PassTypeRowDialog::passType() { return data().currentPassType().toInt(); }

PassTypeEditorData& PassTypeRowDialog::data() {
    if (!data_) data_ = std::make_unique<PassTypeEditorData>(dm_);
    return *data_;
}

}  // namespace kelvora
