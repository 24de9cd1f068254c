/*
 * Runs the payment dialog of a counter, table or pre-order sale, from working out the payable sum
 * to recording the sale and printing its receipt. SetPaymentKind has to come before showPayment,
 * because it stores the kind, table, counter and total the rest reads. A change of payment mode,
 * discount, scanned member or amount received ends in RecalcPayable, which reads the widgets back
 * and leaves its outcome in result_; onOkClicked records from that result_. Keys arrive through
 * the member code field's event filter or keyPressEvent, and both lead to FormKeyDown.
 */
#include "frontdesk/cashdesk/Kajaeladas2fizetes.h"

#include "ui_Kajaeladas2fizetes.h"

#include "core/BasketTotals.h"
#include "core/CodeRouting.h"
#include "core/DiscountEngine.h"
#include "core/MemberLookup.h"
#include "core/ProcedureModes.h"
#include "core/ReportRows.h"
#include "core/SaleReceipt.h"
#include "core/Session.h"
#include "core/WorkstationSettings.h"
#include "core/WorkstationSwitches.h"
#include "database/DataModule.h"
#include "frontdesk/cashdesk/SalePaymentData.h"
#include "frontdesk/cashdesk/SalePaymentRecorder.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DatasetModel.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/NumberField.h"
#include "shared/StyleSheets.h"

#include <QKeyEvent>

namespace kelvora {
namespace {

const QString kAlreadyPaid = QStringLiteral("Nincs rendezésre váró tétel mert valaki már kiszámlázta!");
const QString kSplitNotConfirmed =
    QStringLiteral("Nem töltötted ki jól az egyéb fizetési mód mezőit vagy mégse gombot nyomtál!");

struct KindLook {
    const char* caption;
    const char* colour;
};
// Indexed by the numeric value of SalePaymentKind, so the order must follow the enum: kind 1 gives
// "Asztal fizetés" on aqua. The captions hold accented letters and have to be read as UTF-8.
constexpr KindLook kKinds[] = {{"Pult fizetés", "lime"}, {"Asztal fizetés", "aqua"}, {"Rendelés fizetés", "yellow"}};

// Cash handed over: whole forints, never more than a sale can be.
constexpr ui::NumberRoom kPaidRoom{9, 0, false};

// A total as the screen writes it ("1232.5"; a decimal comma is read too); 0 when empty.
db::Decimal totalOf(const QString& text) {
    // "1232,5" is parsed as "1232.5"; text that is no number counts as 0, the same as an empty
    // one.
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return db::Decimal::parse(t).value_or(db::Decimal::fromInt(0));
}

// A Decimal is handed back untouched; other types go through their text, and null is 0.
db::Decimal decimalOf(const QVariant& v) {
    if (v.isNull()) return db::Decimal::fromInt(0);
    if (v.canConvert<db::Decimal>() && v.userType() == qMetaTypeId<db::Decimal>()) return v.value<db::Decimal>();
    return totalOf(v.toString());
}

}  // namespace

TKajaeladas2fizetes::TKajaeladas2fizetes(db::DataModule& dm, Session& session, ReceiptOutput output, const Clock& clock,
                                         QWidget* parent)
    : QDialog(parent), dm_(dm), data_(dm), session_(session), output_(std::move(output)), clock_(clock),
      ui_(std::make_unique<Ui::Kajaeladas2fizetes>()),
      engine_(std::make_unique<DiscountEngine>(dm.connection(), &clock)),
      members_(std::make_unique<MemberLookup>(dm.connection())) {
    ui_->setupUi(this);
    // The controls are looked up by their names in the form, so setupUi must have run, and
    // renaming one in the form means changing it here too.
    cashChoice_ = designed<QRadioButton>(this, "RadioButton1");
    transferChoice_ = designed<QRadioButton>(this, "RadioButton2");
    employeeChoice_ = designed<QRadioButton>(this, "RadioButton3");
    bankCardChoice_ = designed<QRadioButton>(this, "RadioButton4");
    memberDiscountChoice_ = designed<QRadioButton>(this, "RadioButton5");
    noDiscountChoice_ = designed<QRadioButton>(this, "RadioButton6");
    fullDiscountChoice_ = designed<QRadioButton>(this, "RadioButton7");
    mixedChoice_ = designed<QRadioButton>(this, "RadioButton8");
    printReceiptBox_ = designed<QCheckBox>(this, "CheckBox1");
    tillBox_ = designed<QCheckBox>(this, "CheckBox2");
    memberList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    employeeList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox2");
    totalField_ = designed<QLineEdit>(this, "Edit1");
    discountField_ = designed<QLineEdit>(this, "Edit2");
    depositField_ = designed<QLineEdit>(this, "Edit3");
    changeField_ = designed<QLineEdit>(this, "Edit4");
    memberCodeField_ = designed<QLineEdit>(this, "Edit5");
    paidField_ = designed<QLineEdit>(this, "Edit6");
    discountNameLabel_ = designed<QLabel>(this, "Label7");
    payablePanel_ = designed<QLabel>(this, "Panel1");
    vatFirst_ = designed<QLabel>(this, "Panel2");
    vatSecond_ = designed<QLabel>(this, "Panel3");
    vatThird_ = designed<QLabel>(this, "Panel4");
    vatFourth_ = designed<QLabel>(this, "Panel5");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    setObjectName(QStringLiteral("Kajaeladas2fizetes"));
    // Without the title bar's close button the dialog is left through its own buttons or keys;
    // Escape still rejects it in FormKeyDown.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    engine_->onRateListMove = [this](int rate) { data_.showRate(rate); };
    // SelectMemberByCode uses member_ right after its lookup, so it counts on this callback having
    // stored the member by then.
    members_->onMemberFound = [this](const MemberRecord& m) { setMember(m.id, m.name, m.code); };
    ui::setStyleSheetKept(memberList_, QStringLiteral("background: silver;"));
    const std::pair<QRadioButton*, PaymentMode> modes[] = {{cashChoice_, PaymentMode::Cash},
                                                           {bankCardChoice_, PaymentMode::BankCard},
                                                           {transferChoice_, PaymentMode::Transfer},
                                                           {employeeChoice_, PaymentMode::Employee},
                                                           {mixedChoice_, PaymentMode::Mixed}};
    // Connected to clicked, which setChecked() does not emit. ChoosePayMode and FormShow can
    // therefore check a radio without starting this handler again. The mode is copied into the
    // lambda under a new name because C++17 cannot capture a structured binding directly.
    for (const auto& [radio, mode] : modes)
        ui::on(radio, &QRadioButton::clicked, this, [this, m = mode] { ChoosePayMode(m); });
    const std::pair<QRadioButton*, SaleDiscount> discounts[] = {{memberDiscountChoice_, SaleDiscount::Member},
                                                                {noDiscountChoice_, SaleDiscount::None},
                                                                {fullDiscountChoice_, SaleDiscount::Full}};
    for (const auto& [radio, choice] : discounts)
        ui::on(radio, &QRadioButton::clicked, this, [this, c = choice] { ChooseDiscount(c); });
    ui::on(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, [this] { reject(); });
    // The switch is stored for the workstation at once, whether or not a payment follows. FormShow
    // fills the box with setChecked(), which does not write it back.
    ui::on(printReceiptBox_, &QCheckBox::clicked, this,
           [this](bool on) { SetWorkstationSwitch(dm_, &session_, QStringLiteral("NYOMTATKAJA2"), on); });
    ui::on(employeeList_, QOverload<int>::of(&QComboBox::activated), this, [this] { RecalcPayable(); });
    // Only digits (and backspace) are typed into the amount received.
    paidField_->setValidator(new ui::NumberValidator(kPaidRoom, paidField_));
    // textChanged fires for setText() from code as well, which is why FormShow blocks the field's
    // signals while it resets the amount.
    ui::on(paidField_, &QLineEdit::textChanged, this, [this] { RecalcPayable(); });
    memberCodeField_->installEventFilter(this);
}

TKajaeladas2fizetes::~TKajaeladas2fizetes() = default;

// Numbers are those of the form's controls and start at 1, so Edit(4) is the change field; a
// number outside the list gives null.
QLineEdit* TKajaeladas2fizetes::Edit(int n) const {
    const QList<QLineEdit*> e{totalField_, discountField_, depositField_, changeField_, memberCodeField_, paidField_};
    return n >= 1 && n <= e.size() ? e[n - 1] : nullptr;
}
// Panel 1 is the payable sum and 2 to 5 are the VAT lines; RecalcPayable and printReceipt rely on
// this order when they use Panel(i + 2).
QLabel* TKajaeladas2fizetes::Panel(int n) const {
    const QList<QLabel*> p{payablePanel_, vatFirst_, vatSecond_, vatThird_, vatFourth_};
    return n >= 1 && n <= p.size() ? p[n - 1] : nullptr;
}
// The order is the form's numbering and not that of the payment modes: 1 to 4 and 8 are modes, 5
// to 7 discounts.
QRadioButton* TKajaeladas2fizetes::RadioButton(int n) const {
    const QList<QRadioButton*> r{cashChoice_,           transferChoice_,   employeeChoice_,     bankCardChoice_,
                                 memberDiscountChoice_, noDiscountChoice_, fullDiscountChoice_, mixedChoice_};
    return n >= 1 && n <= r.size() ? r[n - 1] : nullptr;
}

// Mixed is the fallback, so it is also the answer when no payment radio is checked.
PaymentMode TKajaeladas2fizetes::payMode() const {
    if (cashChoice_->isChecked()) return PaymentMode::Cash;
    if (transferChoice_->isChecked()) return PaymentMode::Transfer;
    if (employeeChoice_->isChecked()) return PaymentMode::Employee;
    if (bankCardChoice_->isChecked()) return PaymentMode::BankCard;
    return PaymentMode::Mixed;
}

// Full is what remains when neither of the other two is checked.
SaleDiscount TKajaeladas2fizetes::discountChoice() const {
    if (memberDiscountChoice_->isChecked()) return SaleDiscount::Member;
    if (noDiscountChoice_->isChecked()) return SaleDiscount::None;
    return SaleDiscount::Full;
}

// Prepares the dialog for one sale before it is shown. The total is kept as the caller's text,
// shown unchanged and parsed only when needed.
void TKajaeladas2fizetes::SetPaymentKind(int kind, int table, int counter, const QString& total) {
    data_.refreshItems();
    // Out-of-range kinds are pulled to the nearest end, 7 to 2 and -1 to 0, which keeps the index
    // into kKinds valid.
    kind_ = static_cast<SalePaymentKind>(qBound(0, kind, 2));
    table_ = table;
    counter_ = counter;
    total_ = total;
    const KindLook& look = kKinds[static_cast<int>(kind_)];
    setWindowTitle(QString::fromUtf8(look.caption));
    // The selector names the dialog itself, so its colour is not passed on to the child widgets.
    ui::setStyleSheetKept(
        this, QStringLiteral("QDialog#Kajaeladas2fizetes { background: %1; }").arg(QLatin1String(look.colour)));
    ui::setStyleSheetKept(payablePanel_,
                          QStringLiteral("background: black; color: %1; font-size: 22pt; font-weight: bold;")
                              .arg(QLatin1String(look.colour)));
    // Only a pre-order has a deposit. RecalcPayable reads it back from this field, so it must be
    // filled before the call below.
    depositField_->setText(kind_ == SalePaymentKind::PreOrder
                               ? ui::ShortDecimalText(decimalOf(data_.order().field(QStringLiteral("ELOLEG"))))
                               : QStringLiteral("0"));
    RecalcPayable();
}

// The result of exec() cannot tell whether a sale was paid, since onOkClicked also accepts when
// the question is answered with no. recorded_ does, and it is cleared first so that an earlier
// payment does not count for this one.
bool TKajaeladas2fizetes::showPayment() {
    recorded_ = false;
    exec();
    return recorded_;
}

// The reset runs on showing, not in the constructor, so one dialog object can serve several sales
// in turn.
void TKajaeladas2fizetes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

// Puts member, payment mode, till box, amount and discount back to their starting state, then
// calculates once at the end.
void TKajaeladas2fizetes::FormShow() {
    // Has to come first, as the staff and member lists are used further down.
    data_.openChoices();
    employeeList_->bindList(&data_.staff(), QStringLiteral("AZON"), QStringLiteral("NEV"));
    employeeList_->setEnabled(false);
    ui::setStyleSheetKept(employeeList_, QStringLiteral("background: silver;"));
    printReceiptBox_->setChecked(
        WorkstationSetting(dm_, session_.workstation(), QStringLiteral("NYOMTATKAJA2")).toString() ==
        QLatin1String("T"));
    db::Dataset& tagok = data_.members();
    member_ = 0;
    memberName_.clear();
    memberCode_.clear();
    // The member list's current row, if there is one, is the starting member; otherwise member_
    // stays 0.
    if (tagok.currentIndex() >= 0)
        setMember(tagok.field(QStringLiteral("AZON")).toInt(), tagok.field(QStringLiteral("NEV")).toString(),
                  tagok.field(QStringLiteral("EAN")).toString());
    cashChoice_->setChecked(true);
    tillBox_->setChecked(true);
    changeField_->setText(QStringLiteral("0"));
    {
        // Without the blocker this setText() would start RecalcPayable while the discount is still
        // that of the previous sale.
        const QSignalBlocker block(paidField_);
        paidField_->setText(QStringLiteral("0"));
    }
    if (kind_ == SalePaymentKind::PreOrder) {
        db::Dataset& order = data_.order();
        // A pre-order brings its discount along. The two fixed rates select their own radios, and
        // any other rate is taken as a member's discount.
        const int rate = order.field(QStringLiteral("KAMATAZON")).toInt();
        if (rate == kNoDiscountRate) {
            noDiscountChoice_->setChecked(true);
        } else if (rate == kFullDiscountRate) {
            fullDiscountChoice_->setChecked(true);
        } else {
            const int orderMember = order.field(QStringLiteral("TAGOKAZON")).toInt();
            // An order without a member reads as 0 and keeps the member chosen above. Name and
            // code come from memberRow, so they are right even if locate() does not find the
            // member in the list.
            if (orderMember) {
                const QVariantMap m = data_.memberRow(orderMember);
                tagok.locate(QStringLiteral("AZON"), orderMember);
                setMember(orderMember, m.value(QStringLiteral("NEV")).toString(),
                          m.value(QStringLiteral("EAN")).toString());
            }
            memberDiscountChoice_->setChecked(true);
        }
    } else {
        noDiscountChoice_->setChecked(true);
    }
    // Needed here because checking the radios from code calculates nothing by itself.
    RecalcPayable();
    memberCodeField_->setFocus();
    memberCodeField_->selectAll();
}

// Stores and shows the member but does not recalculate; the caller has to, as FormShow and
// SelectMemberByCode do at their end.
void TKajaeladas2fizetes::setMember(int id, const QString& name, const QString& code) {
    member_ = id;
    memberName_ = name;
    memberCode_ = code;
    showMember();
}

// The list holds the current member as its single entry, with the key as item data, or nothing
// when member_ is 0. Signals are blocked because clearing and adding both move the current index.
void TKajaeladas2fizetes::showMember() {
    const QSignalBlocker block(memberList_);
    memberList_->clear();
    if (member_) memberList_->addItem(memberName_, member_);
}

// Choices must be set in the widgets before this is called, as it reads them from there. It never
// writes paidField_: that would fire textChanged and call this method again.
void TKajaeladas2fizetes::RecalcPayable() {
    totalField_->setText(total_);
    const int operatorKey = session_.operatorKey();
    BasketKeys keys;
    keys.mode = kind_ == SalePaymentKind::Counter ? procmode::basketvat::kCounter
                : kind_ == SalePaymentKind::Table ? procmode::basketvat::kTable
                                                  : procmode::basketvat::kOrder;
    // The order key is filled in for a pre-order only; for a counter or table sale it keeps its
    // default.
    if (kind_ == SalePaymentKind::PreOrder) keys.order = data_.order().field(QStringLiteral("AZON"));
    keys.unit = session_.unitKey();
    keys.table = table_;
    keys.counter = counter_;
    keys.operatorKey = operatorKey;
    // Read from the database on each call, hence also for each digit typed into the amount
    // received. Extra work added here is felt while typing.
    const std::array<BasketVatRate, 4> rates = ReadBasketVat(dm_.connection(), keys);
    PayableInput in;
    // A rate without an amount leaves the input's default in place, but its name is still kept for
    // the VAT line.
    for (int i = 0; i < 4; ++i) {
        if (!rates[i].amount.isNull()) in.vat[i] = rates[i].amount.toLongLong();
        vatNames_[i] = rates[i].name;
    }
    in.total = totalOf(total_);
    in.deposit = totalOf(depositField_->text());
    in.discount = discountChoice();
    in.memberDiscountAllowed = memberDiscountChoice_->isEnabled();
    in.mode = payMode();
    SaleContext context;
    context.memberId = member_;
    // The member's price is handed over as a function, so the engine is asked only if
    // ComputePayable calls it. It uses the member-only rules and carries the member in its own
    // copy of the context.
    in.memberPrice = [this, context](const db::Decimal& amount) {
        return engine_->ComputeDiscountRate(SaleKind::Product, 1, amount, RuleGroups::memberOnly(), false, context);
    };
    result_ = ComputePayable(in);
    // The labels follow the discount that was applied, not the radio that is checked. memberRate_
    // and memberRateName_ are written in the member case alone and keep old values otherwise, so
    // they mean something only together with result_.applied.
    switch (result_.applied) {
    case SaleDiscount::Member: {
        // The member's own rate; a member without one gets none.
        memberRate_ = engine_->lastResult().memberRateId.value_or(kNoDiscountRate);
        db::Dataset& k = data_.rates();
        // A rate that is not in the list is shown as "0%".
        memberRateName_ = k.locate(QStringLiteral("AZON"), memberRate_) ? k.field(QStringLiteral("MEGNEV")).toString()
                                                                        : QStringLiteral("0%");
        discountNameLabel_->setText(memberRateName_);
        break;
    }
    case SaleDiscount::None: discountNameLabel_->setText(QStringLiteral("0%")); break;
    case SaleDiscount::Full: discountNameLabel_->setText(QStringLiteral("100%")); break;
    }
    discountField_->setText(ui::ShortDecimalText(result_.discount));
    payablePanel_->setText(QString::number(result_.payable));
    changeField_->setText(ChangeText(paidField_->text(), result_.payable));
    // The four VAT amounts go to panels 2 to 5, so index 0 lands in Panel(2).
    for (int i = 0; i < 4; ++i) Panel(i + 2)->setText(VatLineText(vatNames_[i], result_.vat[i]));
}

// Shared by the radios and the function keys; a key press has not checked the radio yet, so that
// is done here.
void TKajaeladas2fizetes::ChoosePayMode(PaymentMode mode) {
    const QList<std::pair<QRadioButton*, PaymentMode>> modes{{cashChoice_, PaymentMode::Cash},
                                                             {bankCardChoice_, PaymentMode::BankCard},
                                                             {transferChoice_, PaymentMode::Transfer},
                                                             {employeeChoice_, PaymentMode::Employee},
                                                             {mixedChoice_, PaymentMode::Mixed}};
    for (const auto& [radio, m] : modes)
        if (m == mode) radio->setChecked(true);
    const bool employee = mode == PaymentMode::Employee;
    employeeList_->setEnabled(employee);
    ui::setStyleSheetKept(employeeList_,
                          employee ? QStringLiteral("background: white;") : QStringLiteral("background: silver;"));
    if (employee) {
        // Employee payment starts with the full discount. The branch below takes it away again: F4
        // and then F1 ends with no discount, unless the member discount is checked. Mixed leaves
        // the discount as it stands, so F4 and then F8 keeps the full one.
        fullDiscountChoice_->setChecked(true);
        data_.showActiveStaff();
        employeeList_->bindList(&data_.staff(), QStringLiteral("AZON"), QStringLiteral("NEV"));
    } else if (mode != PaymentMode::Mixed && !memberDiscountChoice_->isChecked()) {
        noDiscountChoice_->setChecked(true);
    }
    RecalcPayable();
}

// Does not check whether the member discount is enabled; F6 does that before calling.
void TKajaeladas2fizetes::ChooseDiscount(SaleDiscount discount) {
    (discount == SaleDiscount::Member ? memberDiscountChoice_
     : discount == SaleDiscount::None ? noDiscountChoice_
                                      : fullDiscountChoice_)
        ->setChecked(true);
    showMember();
    // Must follow setChecked(), because the focus is chosen by the radio that is checked now.
    focusAfterDiscount();
    RecalcPayable();
}

// A member discount waits for a code, so the cursor goes there. Otherwise it goes to the amount,
// with the text selected so that typing replaces the "0".
void TKajaeladas2fizetes::focusAfterDiscount() {
    if (memberDiscountChoice_->isChecked()) {
        memberCodeField_->setFocus();
    } else {
        paidField_->setFocus();
        paidField_->selectAll();
    }
}

void TKajaeladas2fizetes::SelectMemberByCode() {
    ui::BusyCursor busy;
    QString code = NormaliseScannedCode(memberCodeField_->text());
    // A card read on a Hungarian keyboard brings these before its digits.
    for (const QString& c : {QStringLiteral("É"), QStringLiteral("é"), QStringLiteral("_")}) {
        // Only the first occurrence of each character is removed: "é_123" becomes "123", but
        // "éé123" keeps one "é".
        const int at = code.indexOf(c);
        if (at >= 0) code.remove(at, 1);
    }
    memberCodeField_->setText(code);
    if (members_->FindMemberByCode(code)) {
        db::Dataset& tagok = data_.members();
        tagok.locate(QStringLiteral("AZON"), member_);
        // Finding a member also switches to the member discount, unless that choice is disabled;
        // then the member is kept without it.
        if (memberDiscountChoice_->isEnabled()) memberDiscountChoice_->setChecked(true);
    }
    // Emptied whether or not a member was found, otherwise the next scan would be added to this
    // code.
    memberCodeField_->clear();
    RecalcPayable();
}

// Sees the keys of the member code field before the field does. Returning true ends the key there;
// otherwise a key handled here could reach keyPressEvent too, and F9 would flip the till box
// twice.
bool TKajaeladas2fizetes::eventFilter(QObject* watched, QEvent* event) {
    if (watched == memberCodeField_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // These keys end a code only when there is one. Enter is then kept from the dialog, where
        // it could press the default button; on an empty field it passes on as usual.
        if ((key == Qt::Key_F10 || key == Qt::Key_F11 || key == Qt::Key_Return || key == Qt::Key_Enter) &&
            !memberCodeField_->text().isEmpty()) {
            ui::runGuarded([this] { SelectMemberByCode(); });
            return true;
        }
        if (FormKeyDown(key)) return true;
    }
    return QDialog::eventFilter(watched, event);
}

// If FormKeyDown does not take the key, or fails before it can say so, the dialog's normal
// handling follows.
void TKajaeladas2fizetes::keyPressEvent(QKeyEvent* event) {
    bool taken = false;
    ui::runGuarded([&] { taken = FormKeyDown(event->key()); });
    if (!taken) QDialog::keyPressEvent(event);
}

// The result tells whether the key was used up, and both callers depend on it.
bool TKajaeladas2fizetes::FormKeyDown(int key) {
    switch (key) {
    case Qt::Key_F12:
        // While onOkClicked runs the button is disabled, so F12 cannot start a second payment; the
        // key is still swallowed.
        if (okButton_->isEnabled()) okButton_->click();
        return true;
    case Qt::Key_Escape: reject(); return true;
    case Qt::Key_F1: ChoosePayMode(PaymentMode::Cash); return true;
    case Qt::Key_F2: ChoosePayMode(PaymentMode::BankCard); return true;
    case Qt::Key_F3: ChoosePayMode(PaymentMode::Transfer); return true;
    case Qt::Key_F4: ChoosePayMode(PaymentMode::Employee); return true;
    // click() is used rather than setChecked(), because only clicked stores the new setting for
    // the workstation.
    case Qt::Key_F5: printReceiptBox_->click(); return true;
    case Qt::Key_F6:
        memberCodeField_->clear();
        memberCodeField_->setFocus();
        // When the member discount is disabled, F6 still empties and focuses the code field so
        // that a member can be scanned.
        if (memberDiscountChoice_->isEnabled()) ChooseDiscount(SaleDiscount::Member);
        return true;
    case Qt::Key_F7:
        paidField_->setFocus();
        paidField_->selectAll();
        return true;
    case Qt::Key_F8: ChoosePayMode(PaymentMode::Mixed); return true;
    case Qt::Key_F9: tillBox_->toggle(); return true;
    default: return false;
    }
}

// Goes through the checks, the question and the split before anything is recorded. finish() closes
// the dialog on most ways out, and recorded_ alone tells a paid sale from an abandoned one.
void TKajaeladas2fizetes::onOkClicked() {
    ui::ButtonDisabler disabled(okButton_);
    db::Dataset& lines = data_.openLines();
    // Closed and opened again to see the lines as they are now, since another workstation may have
    // settled them while the dialog was open.
    lines.close();
    lines.open();
    // The check and the answers end the dialog alike: nothing is written then.
    auto finish = [this] { accept(); };
    if (lines.isEmpty()) {
        ui::Messages::warning(kAlreadyPaid);
        return finish();
    }
    // A scanned code in the amount given is no money: refused by name, the dialog stays.
    if (const QString paid = paidField_->text().trimmed(); !paid.isEmpty()) {
        const QString refusal = ui::numberRefusal(paid, QStringLiteral("Kapott összeg"), kPaidRoom);
        if (!refusal.isEmpty()) {
            ui::Messages::warning(refusal);
            paidField_->setFocus();
            paidField_->selectAll();
            // The one way out that does not call finish(): the operator can correct the amount and
            // try again.
            return;
        }
    }
    if (!ui::Messages::question(QStringLiteral("Valóban rendezi?"))) return finish();
    const PaymentMode mode = payMode();
    if (mode == PaymentMode::Mixed) {
        // The split dialog works with the sum on the panel, which RecalcPayable wrote from
        // result_.payable. It is asked before recording, so backing out of it leaves no sale
        // behind.
        split_->SetAmountDue(payablePanel_->text());
        if (!split_->showSplitPayment()) {
            ui::Messages::warning(kSplitNotConfirmed);
            return finish();
        }
    }
    SalePaymentRecord p;
    p.kind = kind_;
    p.table = table_;
    p.counter = counter_;
    p.mode = mode;
    // The applied discount is passed along with the member's rate, because that rate may be left
    // over from an earlier choice.
    p.discountBlock = MakeDiscountBlock(result_.applied, memberRateName_, memberRate_, member_, memberName_,
                                        data_.memberCode(member_));
    p.discount = result_.discount;
    p.payable = result_.payable;
    p.linesTotal = totalOf(total_);
    if (mode == PaymentMode::Employee) {
        db::Dataset& staff = data_.staff();
        // The employee is the staff dataset's current row, not the combo box's text; without a row
        // the key is 0 and the name empty.
        p.employee = staff.currentIndex() >= 0 ? staff.field(QStringLiteral("AZON")).toInt() : 0;
        p.employeeName = staff.currentIndex() >= 0 ? staff.field(QStringLiteral("NEV")).toString() : QString();
    }
    p.tillBox = tillBox_->isChecked();
    if (kind_ == SalePaymentKind::PreOrder) {
        db::Dataset& order = data_.order();
        p.order = order.field(QStringLiteral("AZON")).toInt();
        p.orderName = order.field(QStringLiteral("NEV")).toString();
        p.orderDeposit = decimalOf(order.field(QStringLiteral("ELOLEG")));
    }
    p.unit = session_.unitKey();
    p.warehouse = session_.warehouseKey();
    p.operatorKey = session_.operatorKey();
    p.splitMember = split_ ? split_->CardMemberId() : 0;
    {
        // The inner block ends the busy cursor before the receipt is printed.
        ui::BusyCursor busy;
        lastReceipt_ = SalePaymentRecorder(dm_.connection(), split_.get(), clock_).Record(p);
    }
    // Reached only when Record has returned. If it throws, the flag stays false and showPayment
    // reports no payment.
    recorded_ = true;
    if (screen_) screen_->SetPaidAmount(QString::number(result_.payable));
    // Printing comes after the sale is recorded, so trouble with the printer does not change what
    // showPayment returns.
    if (printReceiptBox_->isChecked()) printReceipt(lastReceipt_);
    finish();
}

// Title and dates come from the stored receipt head, so the receipt must be recorded already.
void TKajaeladas2fizetes::printReceipt(int receipt) {
    SaleReceiptData data;
    data.receipt = receipt;
    data.operatorName = session_.operatorName();
    data.sellerId = session_.sellerKey();
    const QVariantMap head = data_.receiptHead(receipt);
    if (kind_ == SalePaymentKind::PreOrder) {
        data.customerBlock = true;
        data.deadline = true;
        const QString employee = head.value(QStringLiteral("DOLGOZONEV")).toString();
        // A pre-order is headed by the employee's name, or "RENDELÉS" when the head has none.
        data.title = employee.isEmpty() ? QStringLiteral("RENDELÉS") : employee;
        data.weekday = HungarianWeekday(head.value(QStringLiteral("HATDATUM")).toDate());
    } else {
        data.title = head.value(QStringLiteral("NEV")).toString();
    }
    // Copied from the panels' text, so the receipt repeats the VAT lines exactly as the screen
    // showed them.
    for (int i = 0; i < 4; ++i) data.vat[i] = Panel(i + 2)->text();
    output_(SaleReceipt::prepare(dm_.connection(), data, clock_.now()),
            WorkstationSetting(dm_, session_.workstation(), QStringLiteral("PRINTERBLOKK")).toString());
}

}  // namespace kelvora
