/*
 * Moves a table's open consumption to another table, working directly on the widgets of the owned
 * form object. SetFromTable comes before showing, the target starts empty each time, and the move
 * is committed under an action guard before the dialog is accepted. The session is looked up in
 * the window registry only at the moment of the move.
 */
#include "frontdesk/products/KajaasztalcsereUnit.h"

#include "ui_KajaasztalcsereUnit.h"

#include "core/Session.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "frontdesk/products/SaleLines.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

namespace kelvora {

TKajaasztalcsere::TKajaasztalcsere(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), ui_(std::make_unique<Ui::Kajaasztalcsere>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Kajaasztalcsere"));
    connect(ui_->BitBtn1, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit* field : {ui_->Edit1, ui_->Edit2}) {
        // Setting the cleaned text triggers this handler again, and the comparison stops it there.
        connect(field, &QLineEdit::textChanged, this, [field](const QString& text) {
            const QString clean = WithoutKeypadSigns(text);
            if (clean != text) field->setText(clean);
        });
        connect(field, &QLineEdit::editingFinished, this, [field] { ui::RecolourRequiredEdit(field); });
    }
}

// Defined here because the unique_ptr needs the complete form type to delete it.
TKajaasztalcsere::~TKajaasztalcsere() = default;

QLineEdit* TKajaasztalcsere::Edit1() const { return ui_->Edit1; }
QLineEdit* TKajaasztalcsere::Edit2() const { return ui_->Edit2; }
QPushButton* TKajaasztalcsere::BitBtn1() const { return ui_->BitBtn1; }

void TKajaasztalcsere::SetFromTable(const QString& table) { ui_->Edit1->setText(table); }

void TKajaasztalcsere::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// The from-table is left as SetFromTable wrote it; the cursor goes to the field still to be
// filled.
void TKajaasztalcsere::FormShow() {
    ui_->Edit2->clear();
    ui_->Edit2->setFocus();
    ui::CheckRequiredEdits(this, true);
}

void TKajaasztalcsere::BitBtn1Click() {
    const QString from = ui_->Edit1->text().trimmed();
    const QString to = ui_->Edit2->text().trimmed();
    // Nothing to move to: the dialog stays for another table.
    if (to.isEmpty() || to == QLatin1String("0") || to == from) return;
    bool fromOk = false, toOk = false;
    const int fromTable = from.toInt(&fromOk);
    const int toTable = to.toInt(&toOk);
    if (!fromOk || !toOk) {
        // The from-table is named first when neither text is a number.
        QLineEdit* bad = fromOk ? ui_->Edit2 : ui_->Edit1;
        ui::Messages::warning(QStringLiteral("\"%1\" nem érvényes asztalszám!").arg(bad->text().trimmed()));
        bad->setFocus();
        bad->selectAll();
        return;
    }
    // Without a session the move runs with 0 for both the unit and the operator key.
    const Session* session = FindSession(windows_);
    {
        db::ActionGuard guard(dm_.connection());
        MoveTable(dm_, fromTable, toTable, session ? session->unitKey() : 0, session ? session->operatorKey() : 0);
        guard.commit();
    }
    accept();
}

}  // namespace kelvora
