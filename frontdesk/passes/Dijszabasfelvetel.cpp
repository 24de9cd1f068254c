/*
 * Runs a modal form for entering one discount rule and leaves the database work to
 * DiscountRuleData. Showing the form triggers FormShow, which opens and binds the lists, and
 * ShowRuleKind then shows the sections the current rule group needs. The shared state is the
 * current row of each list: picks and scanned codes move it, ItemPicked builds the rule name from
 * it, and addRule takes the member, pass type, day and product keys from it. onOkClicked checks
 * the input before it stores anything and closes the form only after addRule has returned.
 */
#include "frontdesk/passes/Dijszabasfelvetel.h"

#include "ui_Dijszabasfelvetel.h"

#include "core/CodeRouting.h"
#include "core/DialogParts.h"
#include "core/Session.h"
#include "database/DataModule.h"
#include "database/Decimal.h"
#include "frontdesk/passes/CouponRules.h"
#include "frontdesk/passes/DiscountRuleData.h"
#include "frontdesk/passes/DiscountRuleForm.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/NumberField.h"
#include "shared/RequiredFields.h"

#include <QKeyEvent>
#include <map>

namespace kelvora {
namespace {

// A refused number names the field's text; nothing is stored.
struct Refused {};

// Warns and throws in one place, so onOkClicked can read several fields in a row and needs a
// single catch for a refusal.
int wholeNumber(const QLineEdit* edit) {
    const std::optional<int> n = ui::wholeNumber(edit->text());
    if (!n) {
        ui::Messages::warning(NotWholeNumberMessage(edit->text()));
        throw Refused{};
    }
    return *n;
}

// Takes a decimal comma as well as a point: the text is trimmed and each comma becomes a point, so
// " 12,5 " is parsed as "12.5". The warning quotes the text as it was typed.
db::Decimal amount(const QLineEdit* edit) {
    const std::optional<db::Decimal> d = db::Decimal::parse(edit->text().trimmed().replace(',', '.'));
    if (!d) {
        ui::Messages::warning(QStringLiteral("Nem szám: %1").arg(edit->text()));
        throw Refused{};
    }
    return *d;
}

}  // namespace

TDijszabasfelvetel::TDijszabasfelvetel(db::DataModule& dm, Session& session, QWidget* parent)
    : QDialog(parent), dm_(dm), session_(session), data_(std::make_unique<DiscountRuleData>(dm)),
      ui_(std::make_unique<Ui::Dijszabasfelvetel>()) {
    ui_->setupUi(this);
    // The widgets exist only after setupUi, so these lookups by designer name must follow it. The
    // names must match the form file exactly.
    groupCombo_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox3");
    startSection_ = designed<QGroupBox>(this, "GroupBox2");
    fromSaleRadio_ = designed<QRadioButton>(this, "RadioButton1");
    fromValidityRadio_ = designed<QRadioButton>(this, "RadioButton2");
    membersSection_ = designed<QGroupBox>(this, "GroupBox3");
    memberCodeEdit_ = designed<QLineEdit>(this, "Edit5");
    memberCombo_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox4");
    passSection_ = designed<QGroupBox>(this, "GroupBox4");
    passTypeCombo_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox2");
    daysSection_ = designed<QGroupBox>(this, "GroupBox5");
    dayCombo_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    fromTimeEdit_ = designed<QTimeEdit>(this, "MaskEdit1");
    toTimeEdit_ = designed<QTimeEdit>(this, "MaskEdit2");
    grossPriceLabel_ = designed<QLabel>(this, "Label4");
    grossPriceEdit_ = designed<QLineEdit>(this, "Edit6");
    productSection_ = designed<QGroupBox>(this, "GroupBox9");
    productCombo_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox5");
    validitySection_ = designed<QGroupBox>(this, "GroupBox6");
    validDaysEdit_ = designed<QLineEdit>(this, "Edit7");
    amountSection_ = designed<QGroupBox>(this, "GroupBox7");
    amountFromEdit_ = designed<QLineEdit>(this, "Edit9");
    amountToEdit_ = designed<QLineEdit>(this, "Edit10");
    couponSection_ = designed<QGroupBox>(this, "GroupBox8");
    couponCountEdit_ = designed<QLineEdit>(this, "Edit8");
    onlyOnOccasionCheck_ = designed<QCheckBox>(this, "CheckBox1");
    occasionEdit_ = designed<QLineEdit>(this, "Edit12");
    passDiscountKindCombo_ = designed<QComboBox>(this, "ComboBox1");
    passDiscountEdit_ = designed<QLineEdit>(this, "Edit1");
    dayTicketDiscountSection_ = designed<QGroupBox>(this, "GroupBox12");
    dayTicketDiscountKindCombo_ = designed<QComboBox>(this, "ComboBox2");
    dayTicketDiscountEdit_ = designed<QLineEdit>(this, "Edit2");
    productDiscountSection_ = designed<QGroupBox>(this, "GroupBox13");
    productDiscountKindCombo_ = designed<QComboBox>(this, "ComboBox3");
    productDiscountEdit_ = designed<QLineEdit>(this, "Edit3");
    nameEdit_ = designed<QLineEdit>(this, "Edit4");
    noteEdit_ = designed<QLineEdit>(this, "Edit11");
    okButton_ = designed<QPushButton>(this, "BitBtn2");
    cancelButton_ = designed<QPushButton>(this, "BitBtn3");
    setObjectName(QStringLiteral("Dijszabasfelvetel"));
    // The group is shown but cannot be changed here: no handler lays the form out again after a
    // pick in this list.
    groupCombo_->setEnabled(false);
    // The gross price stays 0: a rule lowers the type's own price.
    grossPriceLabel_->hide();
    grossPriceEdit_->hide();
    for (QComboBox* percentages : {passDiscountKindCombo_, dayTicketDiscountKindCombo_, productDiscountKindCombo_}) {
        percentages->addItems(RulePercentages());
        percentages->setCurrentIndex(0);
    }
    fromTimeEdit_->setTime(QTime(0, 0));
    toTimeEdit_->setTime(QTime(0, 0));
    // The filter lets the dialog see keys before the code field does, see eventFilter.
    memberCodeEdit_->installEventFilter(this);
    // Only these three lists feed the rule name, so the day list is not connected. Qt sends
    // activated for a user's pick, not for a change made by code, which is why ProcessCodeField
    // calls ItemPicked itself.
    for (ui::DBLookupComboBox* lookup : {passTypeCombo_, memberCombo_, productCombo_})
        ui::on(lookup, &QComboBox::activated, this, [this] { ItemPicked(); });
    ui::on(onlyOnOccasionCheck_, &QCheckBox::toggled, this, [this] { onOnlyOnOccasionClicked(); });
    ui::on(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, [this] { reject(); });
    CentreOnScreen(this);
}

// Defined here, where DiscountRuleData and the Ui class are complete types. The header only
// declares them, and unique_ptr cannot delete an incomplete type.
TDijszabasfelvetel::~TDijszabasfelvetel() = default;

// Searches just the sections listed here, so another group box of the form gives nullptr too.
QGroupBox* TDijszabasfelvetel::box(const char* name) const {
    for (QGroupBox* section :
         {startSection_, membersSection_, passSection_, daysSection_, productSection_, validitySection_, amountSection_,
          couponSection_, dayTicketDiscountSection_, productDiscountSection_})
        if (section->objectName() == QLatin1String(name)) return section;
    return nullptr;
}

// Numbers start at 1: 1 gives the pass list and 3 the product list, while 0 or 4 gives nullptr.
QComboBox* TDijszabasfelvetel::discountKindCombo(int number) const {
    const QList<QComboBox*> combos{passDiscountKindCombo_, dayTicketDiscountKindCombo_, productDiscountKindCombo_};
    return number >= 1 && number <= combos.size() ? combos[number - 1] : nullptr;
}

QLineEdit* TDijszabasfelvetel::discountEdit(int number) const {
    const QList<QLineEdit*> edits{passDiscountEdit_, dayTicketDiscountEdit_, productDiscountEdit_};
    return number >= 1 && number <= edits.size() ? edits[number - 1] : nullptr;
}

int TDijszabasfelvetel::group() { return data_->currentGroup(); }

void TDijszabasfelvetel::showRuleEntry() { exec(); }

void TDijszabasfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The layout is made when the form is shown, not when it is built, so it follows the group
    // that is current at that moment.
    ui::runGuarded([this] { FormShow(); });
}

void TDijszabasfelvetel::FormShow() {
    // The lists must be open before they are bound and before ShowRuleKind reads the current group
    // and names.
    data_->openForEntry();
    dayCombo_->bindList(&data_->days(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    passTypeCombo_->bindList(&data_->passTypes(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    groupCombo_->bindList(&data_->ruleGroups(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    memberCombo_->bindSearch(&data_->members(), QStringLiteral("AZON"), QStringLiteral("NEV"));
    productCombo_->bindSearch(&data_->products(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    noteEdit_->clear();
    // onOkClicked parses both amounts even when their section is hidden, so they start with a
    // valid number.
    amountFromEdit_->setText(QStringLiteral("0"));
    amountToEdit_->setText(QStringLiteral("0"));
    ShowRuleKind();
    // toggled fires only when the box changes, so the first state of the occasion field has to be
    // set by a direct call.
    onOnlyOnOccasionClicked();
    ui::CheckRequiredEdits(this, true);
    memberCodeEdit_->setFocus();
}

// Fits the form to the current group. onOkClicked asks LayoutOfRuleKind again for the same group,
// so the fields offered and the rates demanded follow one table of rules.
void TDijszabasfelvetel::ShowRuleKind() {
    const int g = group();
    const RuleKindLayout l = LayoutOfRuleKind(g);
    daysSection_->setVisible(l.day);
    passSection_->setVisible(l.passType);
    membersSection_->setVisible(l.member);
    startSection_->setVisible(l.offerStart);
    validitySection_->setVisible(l.validity);
    amountSection_->setVisible(l.turnover);
    couponSection_->setVisible(l.coupon);
    productSection_->setVisible(l.product);
    dayTicketDiscountSection_->setVisible(l.dayTicketAndProductRates);
    productDiscountSection_->setVisible(l.dayTicketAndProductRates);
    // A rule lowers prices either by percentage or by amount: with l.amounts true the three edits
    // are enabled and the three lists disabled, otherwise the reverse.
    for (int i = 1; i <= 3; ++i) {
        discountKindCombo(i)->setEnabled(!l.amounts);
        discountEdit(i)->setEnabled(l.amounts);
    }
    // An empty text means the group has no preset number of days, and the field keeps what it
    // holds.
    if (!l.days.isEmpty()) validDaysEdit_->setText(l.days);
    ItemPicked();
    adjustSize();
}

// Rebuilds the name from the current list rows and replaces whatever the field held. Only the
// first 100 characters are kept, so a name of 130 loses its last 30.
void TDijszabasfelvetel::ItemPicked() {
    nameEdit_->setText(
        RuleName(group(), data_->currentMemberName(), data_->currentPassTypeName(), data_->currentProductName())
            .left(100));
}

void TDijszabasfelvetel::onOnlyOnOccasionClicked() {
    const bool on = onlyOnOccasionCheck_->isChecked();
    occasionEdit_->setEnabled(on);
    ui::setFieldColour(occasionEdit_, on ? QColor(Qt::white) : ui::kSilver);
}

bool TDijszabasfelvetel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == memberCodeEdit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F10 || key == Qt::Key_F11) &&
            !memberCodeEdit_->text().isEmpty()) {
            ui::runGuarded([this] { ProcessCodeField(); });
            // Consuming the key keeps Enter from reaching QDialog, where it could press the
            // default button and submit a half-filled form. With an empty code field the key
            // passes on as usual.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TDijszabasfelvetel::ProcessCodeField() {
    const QString code = NormaliseScannedCode(memberCodeEdit_->text());
    // Cleared before the search, so the next code starts in an empty field whether or not this one
    // is found.
    memberCodeEdit_->clear();
    if (!data_->findMemberByCode(code)) {
        ui::Messages::warning(QStringLiteral("Nem találok ilyen vonalkódú tagot!"));
        return;
    }
    // findMemberByCode has moved the member list to the row found; the lookup and the rule name
    // must now follow it.
    memberCombo_->reload();
    ItemPicked();
}

// Each failed check returns with the form still open and the entries intact. The numbers are all
// parsed before addRule is called, so a refusal cannot leave a half-stored rule.
void TDijszabasfelvetel::onOkClicked() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    const int g = group();
    const RuleKindLayout l = LayoutOfRuleKind(g);
    const std::map<QString, int> rates = data_->ratesByName();
    // An entry without a rate row stays an invalid QVariant and goes to addRule in that state.
    QVariant rateIds[3];
    try {
        for (int i = 0; i < 3; ++i) {
            const QString text = discountKindCombo(i + 1)->currentText();
            const std::optional<int> id = RateRowFor(text, rates);
            // A percentage the rule uses must have its own rate row, never another one.
            const bool used = !l.amounts && (i == 0 || l.dayTicketAndProductRates);
            // With percentages and no day ticket or product rates, only i = 0 is in use: a missing
            // row for the first list stops the save, while one for the second or third is let
            // through.
            if (!id && used) {
                ui::Messages::warning(MissingRateMessage(text));
                return;
            }
            if (id) rateIds[i] = *id;
        }
        // These fields are read whether their section is visible or not, so a hidden one must hold
        // a whole number too.
        const int days = wholeNumber(validDaysEdit_);
        const int coupons = wholeNumber(couponCountEdit_);
        // Without the tick the occasion field is not read at all, so its text cannot be refused
        // and 1 is stored.
        const int visit = onlyOnOccasionCheck_->isChecked() ? wholeNumber(occasionEdit_) : 1;
        const db::Decimal from = amount(amountFromEdit_), to = amount(amountToEdit_);
        const db::Decimal passAmount = amount(passDiscountEdit_), dayTicketAmount = amount(dayTicketDiscountEdit_),
                          productAmount = amount(productDiscountEdit_);
        // Created after the last parse, so the warnings for refused numbers appear before the busy
        // cursor is set.
        ui::BusyCursor busy;
        // The values are matched by position, so their order must be that of the fields in
        // NewDiscountRule; swapping two amounts would still compile. The keys picked in the lists
        // are not passed, because addRule reads them from the current rows.
        data_->addRule({nameEdit_->text(),
                        noteEdit_->text(),
                        fromTimeEdit_->time(),
                        toTimeEdit_->time(),
                        g,
                        from,
                        to,
                        clock_->now().date(),
                        {rateIds[0], rateIds[1], rateIds[2]},
                        days,
                        coupons,
                        fromSaleRadio_->isChecked(),
                        passAmount,
                        dayTicketAmount,
                        productAmount,
                        onlyOnOccasionCheck_->isChecked(),
                        visit,
                        session_.hasOperator() ? QVariant(session_.operatorKey()) : QVariant()});
    } catch (const Refused&) {
        // The user has already seen the warning from wholeNumber or amount, so nothing more is
        // reported.
        return;
    }
    accept();
}

}  // namespace kelvora
