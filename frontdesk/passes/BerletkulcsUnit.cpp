/*
 * Issues or withdraws a locker key on a sold pass through the procedure P_Btorzs_Modositas_Kulcs,
 * within the payment dialog of the base class. The pass is taken before the dialog runs, and
 * opened then fills the fields from it and from the workstation's key price. The radio buttons
 * steer the direction, on which the labels, the procedure's parameters and the log value depend.
 * completeAction only prepares the database call; it runs later, on the connection handed to it.
 */
#include "frontdesk/passes/BerletkulcsUnit.h"

#include "core/AmountDisplay.h"
#include "core/SaleChecks.h"
#include "core/WorkstationSettings.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/StoredProc.h"
#include "shared/Messages.h"
#include "ui_BerletkulcsUnit.h"

namespace kelvora {

// The length is checked after trimming, so blanks around the number do not count: " 15" gives 15.
// Signs, decimal points and letters are refused, and the result lies between 0 and 999.
std::optional<int> ParseLockerKey(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 3) return std::nullopt;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    return t.toInt();
}

TBerletkulcs::TBerletkulcs(db::DataModule& dm, std::unique_ptr<PassChangeHost> host, const Clock& clock,
                           QWidget* parent)
    : PassChangeDialog(dm, std::move(host), clock, parent), ui_(std::make_unique<Ui::Berletkulcs>()) {
    ui_->setupUi(this);
    // The mixed payment is not offered here.
    ui_->RadioButton4->hide();
    ui_->Edit2->setMaxLength(3);
    // The order of this list decides which control plays which part. The nulls leave places
    // unbound: neither Edit2, which has its own check, nor the hidden RadioButton4 is handed over.
    bindControls({nullptr, ui_->CheckBox2, ui_->Panel14, ui_->Edit1, ui_->RadioButton1, ui_->RadioButton2,
                  ui_->RadioButton3, nullptr, ui_->Edit4, ui_->BitBtn1, ui_->BitBtn2});
    for (QRadioButton* option : {ui_->RadioButton5, ui_->RadioButton6})
        connect(option, &QRadioButton::clicked, this, ui::guarded([this] { DirectionClick(); }));
}

TBerletkulcs::~TBerletkulcs() = default;

void TBerletkulcs::changeSelectedPass(const QString&) {
    if (!takeSelectedPass()) return;
    exec();
}

void TBerletkulcs::directionSet() {
    const bool issue = direction() == ChangeDirection::Add;
    ui_->Panel14->setText(issue ? QStringLiteral("Befizet") : QStringLiteral("Kifizet"));
    ui_->Edit4->setText(issue ? QStringLiteral("BK+ főmenü") : QStringLiteral("BK- főmenü"));
}

void TBerletkulcs::DirectionClick() {
    // One button is enough to ask: anything but RadioButton5 checked means taking the key back.
    setDirection(ui_->RadioButton5->isChecked() ? ChangeDirection::Add : ChangeDirection::Take);
    directionSet();
}

void TBerletkulcs::opened() {
    const ChangedPass& p = pass();
    ui_->Edit3->setText(p.memberName);
    ui_->Edit5->setText(p.typeName);
    ui_->Edit6->setText(p.expiry.toString(QStringLiteral("yyyy.MM.dd.")));
    ui_->Edit7->setText(p.code);
    const QVariant price = CurrentWorkstationValue(dm(), QStringLiteral("KULCSAR"));
    // The price is only a starting value; changing the direction afterwards leaves the amount as
    // it stands.
    ui_->Edit1->setText(AmountText(QVariant::fromValue(AmountOf(price))));
    ui_->Edit2->setText(QStringLiteral("1"));
    ui_->RadioButton5->setChecked(true);
    // Selecting the button in code emits no clicked signal, so the handler is called by hand to
    // bring direction and labels into line.
    DirectionClick();
}

QWidget* TBerletkulcs::firstField() const { return ui_->Edit2; }

std::optional<QString> TBerletkulcs::ownRefusal(int) const {
    if (!ParseLockerKey(ui_->Edit2->text()))
        return QStringLiteral("A(z) \"%1\" nem érvényes kulcsszám! (legfeljebb háromjegyű egész szám)")
            .arg(ui_->Edit2->text().trimmed());
    return std::nullopt;
}

void TBerletkulcs::completeAction(PassChangeAction& action, int) {
    const bool issue = direction() == ChangeDirection::Add;
    // Dereferenced without a test, so ownRefusal must have passed this same text beforehand.
    const int key = *ParseLockerKey(ui_->Edit2->text());
    // The local variable hides the method of the same name, hence this->.
    const int pass = this->pass().key;
    const QString text = QString::number(key);
    action.change = [issue, pass, text](db::Connection& c) {
        db::StoredProc p(c, QStringLiteral("P_Btorzs_Modositas_Kulcs"));
        // MELYIK tells the procedure what to do, 1 for issuing and 0 for removal. KULCS carries
        // the typed number in both cases.
        p.setParam(QStringLiteral("MELYIK"), issue ? 1 : 0);
        p.setParam(QStringLiteral("BTORZSAZON"), pass);
        p.setParam(QStringLiteral("KULCS"), text);
        p.execute();
    };
    action.component = QStringLiteral("BitBtn157");
    action.logValue = issue ? key : 0;
    // A change without payment has no payment record to tag.
    if (action.payment) action.payment->tag = QStringLiteral("BÉRELT SZEKRÉNYKULCS!");
}

}  // namespace kelvora
