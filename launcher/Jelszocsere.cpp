/*
 * Replaces the code of the operator who is the current row of the data module. OK checks the old
 * code against the stored hash, compares the two entries of the new one and stores its hash in one
 * guarded database action. After a change the operators are read again, the same one is made
 * current and operatorsReloaded tells listeners to rebuild their lists; a wrong old code emits
 * wrongCode instead. Each show starts with empty fields.
 */
#include "launcher/Jelszocsere.h"

#include "ui_Jelszocsere.h"

#include "database/ActionGuard.h"
#include "launcher/DM.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/OperatorCode.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace verevo {
TJelszocsere::TJelszocsere(TDM& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui_(std::make_unique<Ui::Jelszocsere>()) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    operatorNameLabel_ = kelvora::designed<QLabel>(this, "DBText1");
    // No length cut on the codes: a longer new code is refused by name, not stored shortened.
    currentCodeEdit_ = kelvora::designed<QLineEdit>(this, "Edit1");
    newCodeEdit_ = kelvora::designed<QLineEdit>(this, "Edit2");
    repeatCodeEdit_ = kelvora::designed<QLineEdit>(this, "Edit3");
    okButton_ = kelvora::designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = kelvora::designed<QPushButton>(this, "BitBtn2");

    // "OK" closes the dialog whatever its check decided.
    ui::on(okButton_, &QPushButton::clicked, this, [this] {
        onOkClicked();
        accept();
    });
    ui::on(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

TJelszocsere::~TJelszocsere() = default;

void TJelszocsere::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TJelszocsere::FormShow() {
    // Takes back a wait cursor that may still be set; without one the call does nothing.
    QApplication::restoreOverrideCursor();
    const std::optional<AlkRow> op = dm_.currentAlk();
    operatorNameLabel_->setText(op ? op->nev : QString());
    currentCodeEdit_->clear();
    newCodeEdit_->clear();
    repeatCodeEdit_->clear();
    currentCodeEdit_->setFocus();
}

void TJelszocsere::onOkClicked() {
    const std::optional<AlkRow> op = dm_.currentAlk();
    // With no operator chosen the answer is the same as for a wrong code, and wrongCode is emitted
    // too.
    if (!op || !VerifyOperatorCode(currentCodeEdit_->text(), op->jelszo)) {
        ui::Messages::warning(QStringLiteral("A megadott régi kód hibás !"));
        emit wrongCode();
        return;
    }
    if (newCodeEdit_->text() != repeatCodeEdit_->text()) {
        ui::Messages::warning(QStringLiteral("A megadott új kódok nem egyezznek !"));
        return;
    }
    // An empty code would open the operator to anyone.
    if (newCodeEdit_->text().isEmpty()) {
        ui::Messages::warning(QStringLiteral("Az új kód nem lehet üres !"));
        return;
    }
    if (!IsValidOperatorCode(newCodeEdit_->text())) {
        ui::Messages::warning(OperatorCodeTooLongMessage(QStringLiteral("Kezelő új kódja")));
        newCodeEdit_->setFocus();
        return;
    }
    // The key, not the list position, finds the operator again after the reload.
    const int azon = op->azon;
    try {
        // Hashing comes before the guard, so a failure there starts no database action. An
        // exception from changeOperatorCode skips commit().
        const QString hash = HashOperatorCode(newCodeEdit_->text());
        db::ActionGuard guard(dm_.IBDatabase1);
        dm_.changeOperatorCode(azon, hash);
        guard.commit();
    } catch (const std::exception& e) {
        ui::Messages::error(QStringLiteral("A kód cseréje nem sikerült!"), errorDetail(e));
        return;
    }
    ui::Messages::info(QStringLiteral("A megadott kódot lecseréltük az új kódra !"));
    // This has its own try because the new code is already committed: a failure here is reported
    // as a lost server, not as a failed change.
    try {
        dm_.openAlk();
        dm_.locateAlk(azon);  // the log-in goes on with the same operator
    } catch (const std::exception& e) {
        ui::Messages::error(QStringLiteral("Firebird adatbázis szervert nem találom!"), errorDetail(e));
    }
    // Sent after a failed reload too, so the log-in window shows what the data module then holds.
    emit operatorsReloaded();
    if (parentWidget()) parentWidget()->raise();
}

}  // namespace verevo
