#pragma once
// What the catalogue lookup lists' "+" dialogs share: text fields written to the list's insert
// procedure by input name, the name required, and the list read again standing on the new row
// (found by the key the procedure gives, or by the name typed where it gives none). Fields are
// kept between showings, so the next row starts from the last one.
#include "core/ListRowAddDialog.h"
#include "core/LookupListKind.h"
#include "core/ProductRoles.h"

#include <utility>
#include <vector>

namespace kelvora {

class LookupAddDialog : public ListRowAddDialog, public LookupRowAddDialog {
    Q_OBJECT
public:
    bool addLookupRow() override { return runAddRow(); }

protected:
    // `procedure` the insert procedure's object; the list is the kind's.
    LookupAddDialog(db::DataModule& dm, const ui::WindowRegistry& windows, QString procedure,
                    const LookupListKind& kind, QWidget* parent);
    // After setupUi: the text fields and their inputs (the first one the required name), the buttons.
    void attach(std::vector<std::pair<QLineEdit*, QString>> fields, QPushButton* ok, QPushButton* cancel);

    void prepare() override;
    std::optional<ProcInputs> rowInputs() override;
    void afterStore(const QVariant& newKey) override;

private:
    const LookupListKind& kind_;
    std::vector<std::pair<QLineEdit*, QString>> fields_;
};

}  // namespace kelvora
