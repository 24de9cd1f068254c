/*
 * Adds a row to a catalogue lookup list from plain text fields. attach() takes pairs of edit and
 * procedure input, and their order matters: the first pair is the required name, used for the
 * focus, the check and the search after storing. The base class calls prepare(), rowInputs() and
 * afterStore() in turn.
 */
#include "core/LookupAddDialog.h"

#include "database/DataModule.h"
#include "database/Dataset.h"
#include "shared/FieldRules.h"
#include "shared/RequiredFields.h"

#include <QLineEdit>

namespace kelvora {

LookupAddDialog::LookupAddDialog(db::DataModule& dm, const ui::WindowRegistry& windows, QString procedure,
                                 const LookupListKind& kind, QWidget* parent)
    : ListRowAddDialog(dm, windows, std::move(procedure), kind.list, parent), kind_(kind) {}

// The list must hold at least one pair, since front() is used here and in the other methods.
void LookupAddDialog::attach(std::vector<std::pair<QLineEdit*, QString>> fields, QPushButton* ok, QPushButton* cancel) {
    fields_ = std::move(fields);
    ui::MarkRequiredEdit(fields_.front().first);
    // What a field cannot hold is said, not cut: its length moves from the field to its rule.
    for (const auto& [edit, input] : fields_) {
        // 32767 is QLineEdit's own default, so it means no length was set: a field of 40 gives 40,
        // an untouched one gives 0.
        const int length = edit->maxLength() < 32767 ? edit->maxLength() : 0;
        ui::setFieldRule(edit, ui::FieldRule::text(length));
    }
    connectButtons(ok, cancel);
}

void LookupAddDialog::prepare() {
    if (!list().isOpen()) list().open();
    // Every row starts empty: a name left from the last one would be added again.
    for (const auto& field : fields_) field.first->clear();
    fields_.front().first->setFocus();
}

// Every field passes its rule before any input is gathered. An empty name stops the OK, while any
// other empty field goes in as null rather than as an empty text.
std::optional<ProcInputs> LookupAddDialog::rowInputs() {
    ProcInputs inputs;
    for (const auto& field : fields_)
        if (!ui::checkField(field.first)) return std::nullopt;
    for (const auto& [edit, input] : fields_) {
        if (edit == fields_.front().first) {
            const std::optional<QString> name = requiredText(edit);
            if (!name) return std::nullopt;
            inputs.emplace_back(input, *name);
        } else {
            const QString text = edit->text().trimmed();
            inputs.emplace_back(input, text.isEmpty() ? QVariant() : QVariant(text));
        }
    }
    return inputs;
}

// Without a key the row is sought by the trimmed name, the same form in which rowInputs() sent it.
void LookupAddDialog::afterStore(const QVariant& key) {
    RereadList(dm_, kind_, key);
    if (key.isNull() || !key.isValid())
        list().locate(QStringLiteral("MEGNEV"), fields_.front().first->text().trimmed());
}

}  // namespace kelvora
