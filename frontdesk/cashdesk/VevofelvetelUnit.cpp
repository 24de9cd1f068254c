/*
 * Takes in a new customer's details and writes them itself through a stored procedure, then reads
 * back the key the database gave. Each showing empties the fields; leaving the postcode may fill
 * in the town. OK runs the insert and the key query inside one guarded action, commits it, and
 * only then reopens the customer list and moves it to the new row.
 */
#include "frontdesk/cashdesk/VevofelvetelUnit.h"

#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Query.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"
#include "ui_VevofelvetelUnit.h"

#include <QKeyEvent>

namespace kelvora {

// Without a postcode the city is left out too, and the street stands alone. With 1234, Town and
// Main 5 the result is "1234 Town Main 5".
QString customerAddress(const QString& postcode, const QString& city, const QString& street) {
    if (postcode.trimmed().isEmpty()) return street;
    return postcode + QLatin1Char(' ') + city + QLatin1Char(' ') + street;
}

TVevofelvetel::TVevofelvetel(db::DataModule& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui_(std::make_unique<Ui::TVevofelvetel>()) {
    ui_->setupUi(this);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(ui_->BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::editingFinished, this, [e] { ui::RecolourRequiredEdit(e); });
    connect(ui_->Edit3, &QLineEdit::editingFinished, this, ui::guarded([this] { PostcodeExit(); }));
}

TVevofelvetel::~TVevofelvetel() = default;

void TVevofelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TVevofelvetel::FormShow() {
    db::Dataset& postcodes = dm_.dataset(QStringLiteral("Iranyitoszam"));
    if (!postcodes.isOpen()) postcodes.open();
    // Clearing a line edit does not emit editingFinished, so no postcode query runs while the
    // dialog opens.
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->clear();
    ui_->Edit1->setFocus();
}

// Enter works as a click on BitBtn1. Pressed in the postcode field it first makes the line edit
// emit editingFinished, so the town is looked up before the customer is stored. Other keys go on
// to QDialog, which closes the dialog on Escape.
void TVevofelvetel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ui_->BitBtn1->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TVevofelvetel::PostcodeExit() {
    const QString code = ui_->Edit3->text().trimmed();
    if (code.isEmpty()) return;
    db::Query q(dm_.connection());
    // Where a postcode has several towns, the one with the lowest AZON is taken.
    q.setSql(QStringLiteral("select first 1 VAROS from IRANYITOSZAM where KOD = :K order by AZON"));
    q.setParam(QStringLiteral("K"), code);
    q.open();
    // An unknown postcode leaves the city as typed.
    if (!q.eof()) ui_->Edit4->setText(q.field(0).toString());
    q.close();
}

void TVevofelvetel::BitBtn1Click() {
    const QString name = ui_->Edit1->text().trimmed();
    const QString street = ui_->Edit2->text().trimmed();
    if (name.isEmpty() || street.isEmpty()) {
        ui::Messages::warning(QStringLiteral("Név, cím és irányítószám megadása kötelező !"));
        return;
    }
    // The operator is the current row of "Alk". The same value is stored with the customer and
    // used to find the key again, so it is read once, before the action.
    const QVariant op = dm_.dataset(QStringLiteral("Alk")).field(QStringLiteral("AZON"));
    int made = 0;
    {
        db::ActionGuard guard(dm_.connection());
        db::StoredProc& p = dm_.proc(QStringLiteral("Proc_Vevo_Beszuras"));
        p.clearParams();
        p.setParam(QStringLiteral("NEV"), name);
        p.setParam(QStringLiteral("CIM"),
                   customerAddress(ui_->Edit3->text().trimmed(), ui_->Edit4->text().trimmed(), street));
        p.setParam(QStringLiteral("TEL"), ui_->Edit6->text());
        p.setParam(QStringLiteral("EMAIL"), ui_->Edit7->text());
        p.setParam(QStringLiteral("ADOSZAM"), ui_->Edit5->text());
        p.setParam(QStringLiteral("EUADOSZAM"), ui_->Edit11->text());
        p.setParam(QStringLiteral("BANKSZAMLASZAM"), ui_->Edit8->text());
        p.setParam(QStringLiteral("BANKIBAN"), ui_->Edit9->text());
        p.setParam(QStringLiteral("BANKSWIFT"), ui_->Edit10->text());
        // These parameters have no field on the form and are passed as empty strings.
        for (const char* empty : {"MOBIL", "FAX", "ADOAZONOSITO", "MEGJEGY"})
            p.setParam(QString::fromLatin1(empty), QString());
        p.setParam(QStringLiteral("ALKAZON"), op);
        p.execute();
        // The procedure names no key: the newest customer of this name by this operator is the one.
        db::Query q(dm_.connection());
        q.setSql(QStringLiteral("select max(AZON) from VEVO where NEV = :N and ALKAZON = :A"));
        q.setParam(QStringLiteral("N"), name);
        q.setParam(QStringLiteral("A"), op);
        q.open();
        // An aggregate without grouping returns one row even when nothing matches, so there is no
        // eof() check; a null maximum would read as 0. If the operator already has a customer of
        // this name under key 41 and the new one got 57, the result is 57.
        made = q.field(0).toInt();
        q.close();
        guard.commit();
    }
    lastCustomer_ = made;
    // The list is in name order: the new customer is found by its key.
    db::Dataset& customers = dm_.dataset(QStringLiteral("Vevo"));
    // Closing and opening runs the list's query again, so that locate() can find the row just
    // committed.
    customers.close();
    customers.open();
    customers.locate(QStringLiteral("AZON"), made);
    accept();
}

void TVevofelvetel::BitBtn2Click() { reject(); }

}  // namespace kelvora
