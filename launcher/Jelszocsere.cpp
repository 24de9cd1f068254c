#include "launcher/Jelszocsere.h"

#include "database/ActionGuard.h"
#include "launcher/DM.h"
#include "shared/Connect.h"
#include "shared/Messages.h"
#include "shared/OperatorCode.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace verevo {
TJelszocsere::TJelszocsere(TDM& dm, QWidget* parent) : QDialog(parent), dm_(dm) {
    setObjectName(QStringLiteral("Jelszocsere"));
    setWindowTitle(QStringLiteral("Kezelő kód csere"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    operatorNameLabel_ = new QLabel(this);
    operatorNameLabel_->setObjectName(QStringLiteral("DBText1"));
    operatorNameLabel_->setAlignment(Qt::AlignCenter);
    auto field = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        // No length cut: a longer new code is refused by name, not stored shortened.
        e->setEchoMode(QLineEdit::Password);
        return e;
    };
    currentCodeEdit_ = field("Edit1");
    newCodeEdit_ = field("Edit2");
    repeatCodeEdit_ = field("Edit3");
    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("BitBtn1"));
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(QStringLiteral("Mégse"), this);
    cancelButton_->setObjectName(QStringLiteral("BitBtn2"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Kezelő jelenlegi kódja :"), currentCodeEdit_);
    form->addRow(QStringLiteral("Kezelő új kódja :"), newCodeEdit_);
    form->addRow(QStringLiteral("Kezelő új kódja mégegyszer:"), repeatCodeEdit_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(operatorNameLabel_);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // "OK" closes the dialog whatever its check decided.
    ui::on(okButton_, &QPushButton::clicked, this, [this] {
        onOkClicked();
        accept();
    });
    ui::on(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void TJelszocsere::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TJelszocsere::FormShow() {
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
    const int azon = op->azon;
    try {
        const QString hash = HashOperatorCode(newCodeEdit_->text());
        db::ActionGuard guard(dm_.IBDatabase1);
        dm_.changeOperatorCode(azon, hash);
        guard.commit();
    } catch (const std::exception& e) {
        ui::Messages::error(QStringLiteral("A kód cseréje nem sikerült!"), errorDetail(e));
        return;
    }
    ui::Messages::info(QStringLiteral("A megadott kódot lecseréltük az új kódra !"));
    try {
        dm_.openAlk();
        dm_.locateAlk(azon);  // the log-in goes on with the same operator
    } catch (const std::exception& e) {
        ui::Messages::error(QStringLiteral("Firebird adatbázis szervert nem találom!"), errorDetail(e));
    }
    emit operatorsReloaded();
    if (parentWidget()) parentWidget()->raise();
}

}  // namespace verevo
