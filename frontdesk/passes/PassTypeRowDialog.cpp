#include "frontdesk/passes/PassTypeRowDialog.h"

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

PassTypeRowDialog::PassTypeRowDialog(db::DataModule& dm, const ui::WindowRegistry& windows, QString procedure,
                                     QString list, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), procedure_(std::move(procedure)), list_(std::move(list)) {}

void PassTypeRowDialog::connectButtons(QPushButton* ok, QPushButton* cancel) {
    ui::on(ok, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit* edit : findChildren<QLineEdit*>()) edit->installEventFilter(this);
    setMinimumWidth(380);
    CentreOnScreen(this);
}

bool PassTypeRowDialog::showAddRow() { return exec() == QDialog::Accepted; }

db::Dataset& PassTypeRowDialog::ds(const char* name) { return dm_.dataset(QString::fromLatin1(name)); }

void PassTypeRowDialog::openWhenClosed(std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (!ds(name).isOpen()) ds(name).open();
}

int PassTypeRowDialog::passType() { return CurrentKey(dm_, QStringLiteral("Berletek")).toInt(); }

std::optional<QVariant> PassTypeRowDialog::chosenKey(const char* list, const QComboBox* lookup) {
    const QVariant key = CurrentKey(dm_, QString::fromLatin1(list));
    if (key.isNull() || lookup->currentIndex() < 0) {
        ui::Messages::warning(ui::kRequiredMissingMessage);
        return std::nullopt;
    }
    return key;
}

std::optional<db::Decimal> PassTypeRowDialog::typedNumber(const QLineEdit* edit) {
    const auto n = db::Decimal::parse(edit->text().trimmed());
    if (!n) ui::Messages::warning(QStringLiteral("\"%1\" nem érvényes szám!").arg(edit->text()));
    return n;
}

void PassTypeRowDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void PassTypeRowDialog::FormShow() {
    prepare();
    ui::CheckRequiredEdits(this, true);
}

bool PassTypeRowDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut)
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) ui::RecolourRequiredEdit(edit);
    return QDialog::eventFilter(watched, event);
}

void PassTypeRowDialog::onOkClicked() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    std::optional<ProcInputs> inputs = rowInputs();
    if (!inputs) return;
    ui::BusyCursor busy;
    inputs->emplace_back(operatorInput(), ProgramOperator(dm_, windows_));
    CallAndCommit(dm_, procedure_, *inputs);
    db::Dataset& list = dm_.dataset(list_);
    list.close();
    list.open();
    accept();
}

}  // namespace kelvora
