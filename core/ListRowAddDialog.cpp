/*
 * Drives a "+" dialog from showing to stored row, leaving the fields to the derived class. Showing
 * runs prepare() and a quiet check of the required edits; OK runs the loud check, collects
 * rowInputs(), adds the operator, inserts and commits, then calls afterStore() and closes. The
 * helpers for keys, numbers and texts warn and return nothing, which a derived rowInputs() can
 * pass on to stop the OK.
 */
#include "core/ListRowAddDialog.h"

#include "core/DialogParts.h"
#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace kelvora {

ListRowAddDialog::ListRowAddDialog(db::DataModule& dm, const ui::WindowRegistry& windows, QString procedure,
                                   QString list, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), store_(dm, std::move(procedure), std::move(list)) {}

// Call it once the form's edits exist: findChildren sees only the children present now, and edits
// made later would not be recoloured. The width is set before centring, which depends on it.
void ListRowAddDialog::connectButtons(QPushButton* ok, QPushButton* cancel) {
    ui::on(ok, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Every edit of whichever form derives recolours itself on leaving: a walk, not a lookup.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) edit->installEventFilter(this);
    setMinimumWidth(380);
    CentreOnScreen(this);
}

db::Dataset& ListRowAddDialog::ds(const char* name) { return store_.named(QString::fromLatin1(name)); }

db::Dataset& ListRowAddDialog::list() { return store_.list(); }

void ListRowAddDialog::openWhenClosed(std::initializer_list<const char*> names) {
    QStringList lists;
    for (const char* name : names) lists << QString::fromLatin1(name);
    store_.openWhenClosed(lists);
}

std::optional<QVariant> ListRowAddDialog::chosenKey(const char* list, const QComboBox* lookup) {
    return chosen(store_.currentKey(QString::fromLatin1(list)), lookup);
}

std::optional<QVariant> ListRowAddDialog::chosenKey(const db::Dataset& list, const QComboBox* lookup) {
    return chosen(CurrentKey(&list), lookup);
}

// Both tests are needed: the list may stand on a row while the lookup shows none. With key 7 and
// index -1 the answer is the warning, not 7.
std::optional<QVariant> ListRowAddDialog::chosen(const QVariant& key, const QComboBox* lookup) {
    if (key.isNull() || lookup->currentIndex() < 0) {
        ui::Messages::warning(ui::kRequiredMissingMessage);
        return std::nullopt;
    }
    return key;
}

// Spaces around the number are ignored, but the warning quotes the text just as typed.
std::optional<db::Decimal> ListRowAddDialog::typedNumber(const QLineEdit* edit) {
    const auto n = db::Decimal::parse(edit->text().trimmed());
    if (!n) ui::Messages::warning(QStringLiteral("\"%1\" nem érvényes szám!").arg(edit->text()));
    return n;
}

std::optional<QString> ListRowAddDialog::requiredText(QLineEdit* edit) {
    const QString text = edit->text().trimmed();
    if (!text.isEmpty()) return text;
    ui::Messages::warning(ui::kRequiredMissingMessage);
    edit->setFocus();
    return std::nullopt;
}

void ListRowAddDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

// prepare() goes first because it may clear or fill the edits that the check then looks at.
void ListRowAddDialog::FormShow() {
    prepare();
    ui::CheckRequiredEdits(this, true);
}

// Only looks on: the event is passed to the base class, so the edit still handles its own loss of
// focus.
bool ListRowAddDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut)
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) ui::RecolourRequiredEdit(edit);
    return QDialog::eventFilter(watched, event);
}

// Reopening does not look for the new row; a dialog that should stand on it overrides this and
// uses the key.
void ListRowAddDialog::afterStore(const QVariant&) {
    db::Dataset& rows = list();
    rows.close();
    rows.open();
}

void ListRowAddDialog::onOkClicked() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    std::optional<ProcInputs> inputs = rowInputs();
    // Nothing has been written yet, so the dialog simply stays open with what was typed.
    if (!inputs) return;
    ui::BusyCursor busy;
    inputs->emplace_back(operatorInput(), ProgramOperator(windows_));
    // A refused insert throws here, so neither afterStore() nor accept() runs and the dialog stays
    // open.
    afterStore(store_.insert(*inputs));
    accept();
}

}  // namespace kelvora
