#include "frontdesk/passes/Berletetervenyesit.h"

#include "ui_Berletetervenyesit.h"

namespace kelvora {

TBerletetervenyesit::TBerletetervenyesit(db::DataModule& dm, std::unique_ptr<PassChangeHost> host, const Clock& clock,
                                         QWidget* parent)
    : PassDaysDialog(dm, std::move(host), clock, parent), ui_(std::make_unique<Ui::Berletetervenyesit>()) {
    ui_->setupUi(this);
    countEdit_ = findChild<QLineEdit*>(QStringLiteral("Edit2"));
    payCheck_ = findChild<QCheckBox*>(QStringLiteral("CheckBox2"));
    payLabel_ = findChild<QLabel*>(QStringLiteral("Panel14"));
    amountEdit_ = findChild<QLineEdit*>(QStringLiteral("Edit1"));
    cashRadio_ = findChild<QRadioButton*>(QStringLiteral("RadioButton1"));
    transferRadio_ = findChild<QRadioButton*>(QStringLiteral("RadioButton2"));
    cardRadio_ = findChild<QRadioButton*>(QStringLiteral("RadioButton3"));
    mixedRadio_ = findChild<QRadioButton*>(QStringLiteral("RadioButton4"));
    noteEdit_ = findChild<QLineEdit*>(QStringLiteral("Edit4"));
    okButton_ = findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    cancelButton_ = findChild<QPushButton*>(QStringLiteral("BitBtn2"));
    signLabel_ = findChild<QLabel*>(QStringLiteral("Panel9"));
    otherOptionRadio_ = findChild<QRadioButton*>(QStringLiteral("RadioButton5"));
    mainOptionRadio_ = findChild<QRadioButton*>(QStringLiteral("RadioButton6"));
    datePicker_ = findChild<QDateEdit*>(QStringLiteral("DateTimePicker1"));
    memberNameEdit_ = findChild<QLineEdit*>(QStringLiteral("DBEdit1"));
    passTypeEdit_ = findChild<QLineEdit*>(QStringLiteral("DBEdit3"));
    expiryEdit_ = findChild<QLineEdit*>(QStringLiteral("DBEdit4"));
    passCodeEdit_ = findChild<QLineEdit*>(QStringLiteral("DBEdit2"));
    // The mixed payment is not offered here.
    mixedRadio_->hide();
    bindControls({countEdit_, payCheck_, payLabel_, amountEdit_, cashRadio_, transferRadio_, cardRadio_, nullptr,
                  noteEdit_, okButton_, cancelButton_});
    bindDayControls({signLabel_, otherOptionRadio_, mainOptionRadio_, datePicker_, memberNameEdit_, passTypeEdit_,
                     expiryEdit_, passCodeEdit_});
}

TBerletetervenyesit::~TBerletetervenyesit() = default;

QDate TBerletetervenyesit::referenceDate() const { return otherOptionChosen() ? pass().validFrom : pass().validUntil; }

QString TBerletetervenyesit::captionFor(ChangeDirection d) const {
    return d == ChangeDirection::Add ? QStringLiteral("Bérlet érvenyesség növelése")
                                     : QStringLiteral("Bérlet érvenyesség csökkentése");
}

QString TBerletetervenyesit::notePreset(ChangeDirection d) const {
    return d == ChangeDirection::Add ? QStringLiteral("Érv+ főmenü") : QStringLiteral("Érv- főmenü");
}

void TBerletetervenyesit::completeAction(PassChangeAction& action, int count) {
    const ValidityReference ref = otherOptionChosen() ? ValidityReference::FirstDay : ValidityReference::LastDay;
    const DayMoves moves = ValidityMoves(direction(), ref, count);
    const int key = pass().key;
    action.change = [key, moves](db::Connection& c) { MovePass(c, key, 0, moves); };
    action.component = direction() == ChangeDirection::Add ? QStringLiteral("BitBtn108") : QStringLiteral("BitBtn107");
    action.logValue = Signed(direction(), count);
    if (action.payment) action.payment->tag = QStringLiteral("BÉRLET ÉRVÉNYESÍTÉS!");
}

}  // namespace kelvora
