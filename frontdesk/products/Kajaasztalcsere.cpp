/*
 * Asks for a target table and moves the open consumption of the from-table there. The caller sets
 * the from-number before showing the dialog; each showing clears the target, and onMoveClicked
 * checks both numbers, moves inside an action guard and accepts only after the commit.
 */
#include "frontdesk/products/Kajaasztalcsere.h"

#include "ui_Kajaasztalcsere.h"

#include "core/Session.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "frontdesk/products/SaleLines.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

namespace kelvora {

TKajaasztalcsere::TKajaasztalcsere(db::DataModule& dm, const Session& session, QWidget* parent)
    : QDialog(parent), dm_(dm), session_(session) {
    // The form object may go at the end of the constructor: the widgets it creates belong to the
    // dialog and are then looked up by object name.
    Ui::Kajaasztalcsere form;
    form.setupUi(this);
    setObjectName(QStringLiteral("Kajaasztalcsere"));
    fromTableEdit_ = designed<QLineEdit>(this, "Edit1");
    toTableEdit_ = designed<QLineEdit>(this, "Edit2");
    auto* moveButton = designed<QPushButton>(this, "BitBtn1");
    auto* cancelButton = designed<QPushButton>(this, "BitBtn2");
    ui::on(moveButton, &QPushButton::clicked, this, &TKajaasztalcsere::onMoveClicked);
    ui::on(cancelButton, &QPushButton::clicked, this, [this] { reject(); });
    for (QLineEdit* field : {fromTableEdit_, toTableEdit_}) {
        KeepKeypadSignsOut(field);
        ui::on(field, &QLineEdit::editingFinished, this, [field] { ui::RecolourRequiredEdit(field); });
    }
}

TKajaasztalcsere::~TKajaasztalcsere() = default;

void TKajaasztalcsere::SetFromTable(const QString& table) { fromTableEdit_->setText(table); }

void TKajaasztalcsere::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Only the target is cleared, so the number given through SetFromTable survives the showing.
void TKajaasztalcsere::FormShow() {
    toTableEdit_->clear();
    toTableEdit_->setFocus();
    ui::CheckRequiredEdits(this, true);
}

void TKajaasztalcsere::onMoveClicked() {
    const QString from = fromTableEdit_->text().trimmed();
    const QString to = toTableEdit_->text().trimmed();
    // Nothing to move to: the dialog stays for another table.
    if (to.isEmpty() || to == QLatin1String("0") || to == from) return;
    bool fromOk = false, toOk = false;
    const int fromTable = from.toInt(&fromOk);
    const int toTable = to.toInt(&toOk);
    if (!fromOk || !toOk) {
        // If both numbers are bad, the from-table is reported first.
        QLineEdit* bad = fromOk ? toTableEdit_ : fromTableEdit_;
        ui::Messages::warning(QStringLiteral("\"%1\" nem érvényes asztalszám!").arg(bad->text().trimmed()));
        bad->setFocus();
        bad->selectAll();
        return;
    }
    {
        // An exception from MoveTable skips both the commit and accept(), so the dialog does not
        // report a move that failed.
        db::ActionGuard guard(dm_.connection());
        MoveTable(dm_, fromTable, toTable, session_.unitKey(), session_.operatorKey());
        guard.commit();
    }
    accept();
}

}  // namespace kelvora
