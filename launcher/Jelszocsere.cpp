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

    DBText1 = new QLabel(this);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText1->setAlignment(Qt::AlignCenter);
    auto field = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(kOperatorCodeMaxLength);
        e->setEchoMode(QLineEdit::Password);
        return e;
    };
    Edit1 = field("Edit1");
    Edit2 = field("Edit2");
    Edit3 = field("Edit3");
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Mégse"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Kezelő jelenlegi kódja :"), Edit1);
    form->addRow(QStringLiteral("Kezelő új kódja :"), Edit2);
    form->addRow(QStringLiteral("Kezelő új kódja mégegyszer:"), Edit3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBText1);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // Both buttons close the dialog whatever their handler decided.
    ui::on(BitBtn1, &QPushButton::clicked, this, [this] {
        BitBtn1Click();
        accept();
    });
    ui::on(BitBtn2, &QPushButton::clicked, this, [this] {
        BitBtn2Click();
        reject();
    });
}

void TJelszocsere::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TJelszocsere::FormShow() {
    QApplication::restoreOverrideCursor();
    const std::optional<AlkRow> op = dm_.currentAlk();
    DBText1->setText(op ? op->nev : QString());
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    Edit1->setFocus();
}

void TJelszocsere::BitBtn1Click() {
    const std::optional<AlkRow> op = dm_.currentAlk();
    if (!op || !VerifyOperatorCode(Edit1->text(), op->jelszo)) {
        ui::Messages::warning(QStringLiteral("A megadott régi kód hibás !"));
        emit wrongCode();
        return;
    }
    if (Edit2->text() != Edit3->text()) {
        ui::Messages::warning(QStringLiteral("A megadott új kódok nem egyezznek !"));
        return;
    }
    // An empty code would open the operator to anyone.
    if (Edit2->text().isEmpty()) {
        ui::Messages::warning(QStringLiteral("Az új kód nem lehet üres !"));
        return;
    }
    const int azon = op->azon;
    try {
        const QString hash = HashOperatorCode(Edit2->text());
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

void TJelszocsere::BitBtn2Click() {}

}  // namespace verevo
