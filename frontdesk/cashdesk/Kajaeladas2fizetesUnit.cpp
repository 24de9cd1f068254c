/*
 * Takes payment for the open lines of a counter, table or pre-order sale and hands the settled
 * sale to the recorder. SetPaymentKind names the sale first; showPayment then shows the dialog,
 * and the show event runs FormShow to set the starting choices. Changes of mode, discount, member
 * or amount received end in RecalcPayable, which leaves its answer in result_ and on the panels.
 * The OK handler records from that result, so what was shown is what is stored.
 */
#include "frontdesk/cashdesk/Kajaeladas2fizetesUnit.h"

#include "ui_Kajaeladas2fizetesUnit.h"

#include "core/CodeRouting.h"
#include "core/DiscountEngine.h"
#include "core/MemberLookup.h"
#include "core/ReportRows.h"
#include "core/SaleReceipt.h"
#include "core/Session.h"
#include "core/StandIn.h"
#include "core/WorkstationSettings.h"
#include "database/DataModule.h"
#include "database/StoredProc.h"
#include "frontdesk/cashdesk/SalePaymentRecorder.h"
#include "shared/DBControls.h"
#include "shared/DatasetModel.h"
#include "shared/Messages.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace kelvora {
namespace {

const QString kAlreadyPaid = QStringLiteral("Nincs rendezésre váró tétel mert valaki már kiszámlázta!");
const QString kSplitNotConfirmed =
    QStringLiteral("Nem töltötted ki jól az egyéb fizetési mód mezőit vagy mégse gombot nyomtál!");

struct KindLook {
    const char* caption;
    const char* colour;
};
// The rows stand in the order of SalePaymentKind's values, because SetPaymentKind indexes the
// table with the kind: 1 gives "Asztal fizetés" on aqua. A further kind needs a row here and a
// wider clamp there.
constexpr KindLook kKinds[] = {{"Pult fizetés", "lime"}, {"Asztal fizetés", "aqua"}, {"Rendelés fizetés", "yellow"}};

// A total as the screen writes it ("1232.5"; a decimal comma is read too); 0 when empty.
db::Decimal totalOf(const QString& text) {
    // Text that does not parse counts as 0 just as an empty one does, so the caller cannot tell
    // the two apart and gets no error.
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return db::Decimal::parse(t).value_or(db::Decimal::fromInt(0));
}

// Null becomes 0, a stored Decimal passes through unchanged and other types go by way of their
// text. The exact type is tested besides canConvert, which is also true for types that merely have
// a conversion registered.
db::Decimal decimalOf(const QVariant& v) {
    if (v.isNull()) return db::Decimal::fromInt(0);
    if (v.canConvert<db::Decimal>() && v.userType() == qMetaTypeId<db::Decimal>()) return v.value<db::Decimal>();
    return totalOf(v.toString());
}

}  // namespace

TKajaeladas2fizetes::TKajaeladas2fizetes(db::DataModule& dm, const ui::WindowRegistry& windows, ReceiptOutput output,
                                         const Clock& clock, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), output_(std::move(output)), clock_(clock),
      ui_(std::make_unique<Ui::Kajaeladas2fizetes>()),
      engine_(std::make_unique<DiscountEngine>(dm.connection(), &clock)),
      members_(std::make_unique<MemberLookup>(dm.connection())) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Kajaeladas2fizetes"));
    // With no close button in the title bar, giving up means BitBtn2 or Escape. Both reject the
    // dialog, which leaves recorded_ false.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    // The rate list follows the engine only when it exists and is already open; the callback never
    // opens it.
    engine_->onRateListMove = [this](int rate) {
        db::Dataset* k = dm_.findDataset(QStringLiteral("Kamat"));
        if (k && k->isOpen()) k->locate(QStringLiteral("AZON"), rate);
    };
    // SelectMemberByCode reads member_ straight after its lookup, so it depends on this callback
    // having stored the member found.
    members_->onMemberFound = [this](const MemberRecord& m) { setMember(m.id, m.name, m.code); };
    ui_->DBLookupComboBox1->setStyleSheet(QStringLiteral("background: silver;"));
    // The radio numbers do not follow the order of the modes: RadioButton4 is the bank card and
    // RadioButton2 the transfer. ChoosePayMode and payMode repeat the same pairing, and the three
    // must agree.
    const std::pair<QRadioButton*, SalePayMode> modes[] = {{ui_->RadioButton1, SalePayMode::Cash},
                                                           {ui_->RadioButton4, SalePayMode::BankCard},
                                                           {ui_->RadioButton2, SalePayMode::Transfer},
                                                           {ui_->RadioButton3, SalePayMode::Employee},
                                                           {ui_->RadioButton8, SalePayMode::Mixed}};
    // The signal is clicked, not toggled: setChecked from code does not emit it, so ChoosePayMode
    // can set radios itself without being called again.
    for (const auto& [radio, mode] : modes)
        connect(radio, &QRadioButton::clicked, this, ui::guarded([this, m = mode] { ChoosePayMode(m); }));
    const std::pair<QRadioButton*, SaleDiscount> discounts[] = {{ui_->RadioButton5, SaleDiscount::Member},
                                                                {ui_->RadioButton6, SaleDiscount::None},
                                                                {ui_->RadioButton7, SaleDiscount::Full}};
    for (const auto& [radio, choice] : discounts)
        connect(radio, &QRadioButton::clicked, this, ui::guarded([this, c = choice] { ChooseDiscount(c); }));
    connect(ui_->BitBtn1, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(ui_->BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
    // Stored on a click only, so FormShow can set the box from the stored flag without writing it
    // back. Without a session the flag goes to workstation 0.
    connect(ui_->CheckBox1, &QCheckBox::clicked, this, ui::guarded([this](bool on) {
                const Session* s = FindSession(windows_);
                StoreWorkstationFlag(dm_, s ? s->workstation() : 0, QStringLiteral("NYOMTATKAJA2"), on);
            }));
    connect(ui_->DBLookupComboBox2, QOverload<int>::of(&QComboBox::activated), this,
            ui::guarded([this] { RecalcPayable(); }));
    // Only digits (and backspace) are typed into the amount received.
    ui_->Edit6->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    connect(ui_->Edit6, &QLineEdit::textChanged, this, ui::guarded([this] { RecalcPayable(); }));
    // The filter sees a key before the code field does, which lets a scanned code be ended there
    // and the function keys work while the field has the focus.
    ui_->Edit5->installEventFilter(this);
}

TKajaeladas2fizetes::~TKajaeladas2fizetes() = default;

// Numbers count from 1 as in the designer, so Edit(1) is e[0]; a number out of range gives
// nullptr, which the caller must expect.
QLineEdit* TKajaeladas2fizetes::Edit(int n) const {
    const QList<QLineEdit*> e{ui_->Edit1, ui_->Edit2, ui_->Edit3, ui_->Edit4, ui_->Edit5, ui_->Edit6};
    return n >= 1 && n <= e.size() ? e[n - 1] : nullptr;
}
// Numbered from 1 like Edit. RecalcPayable and printReceipt ask for i + 2 with i from 0 to 3,
// which reaches Panel2 to Panel5.
QLabel* TKajaeladas2fizetes::Panel(int n) const {
    const QList<QLabel*> p{ui_->Panel1, ui_->Panel2, ui_->Panel3, ui_->Panel4, ui_->Panel5};
    return n >= 1 && n <= p.size() ? p[n - 1] : nullptr;
}
QRadioButton* TKajaeladas2fizetes::RadioButton(int n) const {
    const QList<QRadioButton*> r{ui_->RadioButton1, ui_->RadioButton2, ui_->RadioButton3, ui_->RadioButton4,
                                 ui_->RadioButton5, ui_->RadioButton6, ui_->RadioButton7, ui_->RadioButton8};
    return n >= 1 && n <= r.size() ? r[n - 1] : nullptr;
}
QCheckBox* TKajaeladas2fizetes::CheckBox1() const { return ui_->CheckBox1; }
QCheckBox* TKajaeladas2fizetes::CheckBox2() const { return ui_->CheckBox2; }
QLabel* TKajaeladas2fizetes::DiscountName() const { return ui_->Label7; }
QPushButton* TKajaeladas2fizetes::BitBtn1() const { return ui_->BitBtn1; }

// Opens a dataset on first use and leaves an open one as it is, without reading it again. Code
// that needs fresh rows has to close and open it, as BitBtn1Click does.
db::Dataset& TKajaeladas2fizetes::ds(const char* name) {
    db::Dataset& d = dm_.dataset(QString::fromLatin1(name));
    if (!d.isOpen()) d.open();
    return d;
}

// Mixed is what remains: it is returned when RadioButton8 is checked and equally when no mode
// radio is.
SalePayMode TKajaeladas2fizetes::payMode() const {
    if (ui_->RadioButton1->isChecked()) return SalePayMode::Cash;
    if (ui_->RadioButton2->isChecked()) return SalePayMode::Transfer;
    if (ui_->RadioButton3->isChecked()) return SalePayMode::Employee;
    if (ui_->RadioButton4->isChecked()) return SalePayMode::BankCard;
    return SalePayMode::Mixed;
}

// Full is the remaining case here, so it also stands for no discount radio being checked.
SaleDiscount TKajaeladas2fizetes::discountChoice() const {
    if (ui_->RadioButton5->isChecked()) return SaleDiscount::Member;
    if (ui_->RadioButton6->isChecked()) return SaleDiscount::None;
    return SaleDiscount::Full;
}

// To be called before showPayment, since FormShow and RecalcPayable work from the kind, table,
// counter and total kept here.
void TKajaeladas2fizetes::SetPaymentKind(int kind, int table, int counter, const QString& total) {
    // An open line list is read again so that it shows the sale as the database holds it now; a
    // closed one stays closed.
    db::Dataset& items = dm_.dataset(QStringLiteral("KMTorzs_Lekerdez"));
    if (items.isOpen()) {
        items.close();
        items.open();
        items.fetchAll();
    }
    // Clamped before the cast, so 5 becomes 2 and -1 becomes 0 and the index into kKinds stays
    // inside its three rows.
    kind_ = static_cast<SalePaymentKind>(qBound(0, kind, 2));
    table_ = table;
    counter_ = counter;
    total_ = total;
    const KindLook& look = kKinds[static_cast<int>(kind_)];
    setWindowTitle(QString::fromUtf8(look.caption));
    setStyleSheet(QStringLiteral("QDialog#Kajaeladas2fizetes { background: %1; }").arg(QLatin1String(look.colour)));
    ui_->Panel1->setStyleSheet(QStringLiteral("background: black; color: %1; font-size: 22pt; font-weight: bold;")
                                   .arg(QLatin1String(look.colour)));
    // Only a pre-order carries a deposit. RecalcPayable reads it back from this field's text, so
    // the field must be filled before the call below.
    ui_->Edit3->setText(kind_ == SalePaymentKind::PreOrder
                            ? ui::ShortDecimalText(decimalOf(ds("Rendjegy").field(QStringLiteral("ELOLEG"))))
                            : QStringLiteral("0"));
    RecalcPayable();
}

// The answer comes from recorded_ and not from exec(), because the OK handler accepts the dialog
// even when the operator says no or the lines are already settled. Clearing it first keeps an
// earlier sale's success from being reported again.
bool TKajaeladas2fizetes::showPayment() {
    recorded_ = false;
    exec();
    return recorded_;
}

// Runs on every showing, so each payment starts from the choices FormShow sets. The guard keeps an
// exception from passing through Qt's event handling.
void TKajaeladas2fizetes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TKajaeladas2fizetes::FormShow() {
    for (const char* name : {"Alk", "Alk2", "Kamat", "Tagok"}) ds(name);
    ds("Kamat").fetchAll();
    ds("Alk2").fetchAll();
    ui_->DBLookupComboBox2->bindList(&ds("Alk2"), QStringLiteral("AZON"), QStringLiteral("NEV"));
    // The employee list is usable only in employee mode; ChoosePayMode switches it on and off.
    ui_->DBLookupComboBox2->setEnabled(false);
    ui_->DBLookupComboBox2->setStyleSheet(QStringLiteral("background: silver;"));
    const Session* s = FindSession(windows_);
    ui_->CheckBox1->setChecked(
        WorkstationSetting(dm_, s ? s->workstation() : 0, QStringLiteral("NYOMTATKAJA2")).toString() ==
        QLatin1String("T"));
    db::Dataset& tagok = ds("Tagok");
    // The member starts as the current row of the member list; with no current row there is none,
    // and member_ stays 0.
    member_ = 0;
    memberName_.clear();
    memberCode_.clear();
    if (tagok.currentIndex() >= 0)
        setMember(tagok.field(QStringLiteral("AZON")).toInt(), tagok.field(QStringLiteral("NEV")).toString(),
                  tagok.field(QStringLiteral("EAN")).toString());
    ui_->RadioButton1->setChecked(true);
    ui_->CheckBox2->setChecked(true);
    ui_->Edit4->setText(QStringLiteral("0"));
    {
        // Without the blocker the field's textChanged would run RecalcPayable here, before the
        // discount radio below is set. The one at the end covers everything.
        const QSignalBlocker block(ui_->Edit6);
        ui_->Edit6->setText(QStringLiteral("0"));
    }
    if (kind_ == SalePaymentKind::PreOrder) {
        db::Dataset& order = ds("Rendjegy");
        // The order's stored rate picks the radio: the no-discount rate gives "0%", the full rate
        // "100%", and any other rate the member discount with the order's own member.
        const int rate = order.field(QStringLiteral("KAMATAZON")).toInt();
        if (rate == kNoDiscountRate) {
            ui_->RadioButton6->setChecked(true);
        } else if (rate == kFullDiscountRate) {
            ui_->RadioButton7->setChecked(true);
        } else {
            const int orderMember = order.field(QStringLiteral("TAGOKAZON")).toInt();
            if (orderMember) {
                // Name and code are read from the table itself, so they are right for the order's
                // member even if the locate below finds no such row in the list.
                const QVariantMap m = FirstRow(
                    dm_.connection(), QStringLiteral("select AZON, NEV, EAN from TAGOK where AZON = :A"), orderMember);
                tagok.locate(QStringLiteral("AZON"), orderMember);
                setMember(orderMember, m.value(QStringLiteral("NEV")).toString(),
                          m.value(QStringLiteral("EAN")).toString());
            }
            ui_->RadioButton5->setChecked(true);
        }
    } else {
        ui_->RadioButton6->setChecked(true);
    }
    RecalcPayable();
    ui_->Edit5->setFocus();
    ui_->Edit5->selectAll();
}

void TKajaeladas2fizetes::setMember(int id, const QString& name, const QString& code) {
    member_ = id;
    memberName_ = name;
    memberCode_ = code;
    showMember();
}

// The list holds at most the one chosen member and is empty for member 0. Its signals are blocked
// because clearing and refilling would otherwise announce a change of selection.
void TKajaeladas2fizetes::showMember() {
    const QSignalBlocker block(ui_->DBLookupComboBox1);
    ui_->DBLookupComboBox1->clear();
    if (member_) ui_->DBLookupComboBox1->addItem(memberName_, member_);
}

// Asks the stored procedure for the sale's VAT split, gathers the fields and radios into one
// PayableInput and lets ComputePayable decide. It then writes result_ and the panels, so it must
// run after anything that changes an input.
void TKajaeladas2fizetes::RecalcPayable() {
    ui_->Edit1->setText(total_);
    const Session* s = FindSession(windows_);
    const int operatorKey = s ? s->operatorKey() : 0;
    db::StoredProc afa(dm_.connection(), QStringLiteral("P_KMTorzs_Afa"));
    afa.setParam(QStringLiteral("MELYIK"), static_cast<int>(kind_));
    // The order key is sent only for a pre-order; a counter or table sale sends null and is found
    // by its unit, table, counter and operator.
    afa.setParam(QStringLiteral("RENDJEGYAZON"),
                 kind_ == SalePaymentKind::PreOrder ? ds("Rendjegy").field(QStringLiteral("AZON")) : QVariant());
    afa.setParam(QStringLiteral("EGYSEGAZON"), s ? s->unitKey() : 0);
    afa.setParam(QStringLiteral("ASZTALSZAM"), table_);
    afa.setParam(QStringLiteral("PULTSZAM"), counter_);
    afa.setParam(QStringLiteral("ALKAZON"), operatorKey);
    afa.execute();
    PayableInput in;
    // The procedure numbers its outputs from 1, so i = 0 reads AFAERTEK1 and AFAMEGNEV1. A null
    // amount leaves the input's initial value in place.
    for (int i = 0; i < 4; ++i) {
        const QVariant v = afa.output(QStringLiteral("AFAERTEK%1").arg(i + 1));
        if (!v.isNull()) in.vat[i] = v.toLongLong();
        vatNames_[i] = afa.output(QStringLiteral("AFAMEGNEV%1").arg(i + 1)).toString();
    }
    in.total = totalOf(total_);
    in.deposit = totalOf(ui_->Edit3->text());
    in.discount = discountChoice();
    in.memberDiscountAllowed = ui_->RadioButton5->isEnabled();
    in.mode = payMode();
    SaleContext context;
    context.memberId = member_;
    // ComputePayable calls this back when it needs the member's price. The engine keeps its last
    // result, from which the member's rate is taken below.
    in.memberPrice = [this, context](const db::Decimal& amount) {
        return engine_->ComputeDiscountRate(SaleKind::Product, 1, amount, RuleGroups::memberOnly(), false, context);
    };
    result_ = ComputePayable(in);
    // The label follows the discount applied, not the radio chosen, so it names what the payable
    // was really reckoned with.
    switch (result_.applied) {
    case SaleDiscount::Member: {
        // The member's own rate; a member without one gets none.
        memberRate_ = engine_->lastResult().memberRateId.value_or(kNoDiscountRate);
        db::Dataset& k = ds("Kamat");
        // A rate missing from the rate list is named "0%".
        memberRateName_ = k.locate(QStringLiteral("AZON"), memberRate_) ? k.field(QStringLiteral("MEGNEV")).toString()
                                                                        : QStringLiteral("0%");
        ui_->Label7->setText(memberRateName_);
        break;
    }
    case SaleDiscount::None: ui_->Label7->setText(QStringLiteral("0%")); break;
    case SaleDiscount::Full: ui_->Label7->setText(QStringLiteral("100%")); break;
    }
    ui_->Edit2->setText(ui::ShortDecimalText(result_.discount));
    ui_->Panel1->setText(QString::number(result_.payable));
    ui_->Edit4->setText(ChangeText(ui_->Edit6->text(), result_.payable));
    // These texts are also the VAT lines of the printed receipt, which printReceipt reads back
    // from the panels.
    for (int i = 0; i < 4; ++i) Panel(i + 2)->setText(VatLineText(vatNames_[i], result_.vat[i]));
}

// Serves clicks and function keys alike, so it checks the radio itself: a key has not done that.
void TKajaeladas2fizetes::ChoosePayMode(SalePayMode mode) {
    const QList<std::pair<QRadioButton*, SalePayMode>> modes{{ui_->RadioButton1, SalePayMode::Cash},
                                                             {ui_->RadioButton4, SalePayMode::BankCard},
                                                             {ui_->RadioButton2, SalePayMode::Transfer},
                                                             {ui_->RadioButton3, SalePayMode::Employee},
                                                             {ui_->RadioButton8, SalePayMode::Mixed}};
    for (const auto& [radio, m] : modes)
        if (m == mode) radio->setChecked(true);
    const bool employee = mode == SalePayMode::Employee;
    ui_->DBLookupComboBox2->setEnabled(employee);
    ui_->DBLookupComboBox2->setStyleSheet(employee ? QStringLiteral("background: white;")
                                                   : QStringLiteral("background: silver;"));
    // An employee sale starts at the full discount. The staff list is closed before its SQL is
    // replaced, then opened and bound again, so it offers the active employees with a key above 1,
    // by name.
    if (employee) {
        ui_->RadioButton7->setChecked(true);
        db::Dataset& staff = ds("Alk2");
        staff.close();
        staff.setSql(QStringLiteral("select * from ALK where Aktiv='T' and Azon>1 order by nev"));
        staff.open();
        staff.fetchAll();
        ui_->DBLookupComboBox2->bindList(&staff, QStringLiteral("AZON"), QStringLiteral("NEV"));
    } else if (mode != SalePayMode::Mixed && !ui_->RadioButton5->isChecked()) {
        // Drops the full discount that employee mode set: F4 then F1 ends at "0%". A member
        // discount is kept, and mixed payment leaves the discount untouched, so F4 then F8 stays
        // at "100%".
        ui_->RadioButton6->setChecked(true);
    }
    RecalcPayable();
}

void TKajaeladas2fizetes::ChooseDiscount(SaleDiscount discount) {
    (discount == SaleDiscount::Member ? ui_->RadioButton5
     : discount == SaleDiscount::None ? ui_->RadioButton6
                                      : ui_->RadioButton7)
        ->setChecked(true);
    showMember();
    focusAfterDiscount();
    RecalcPayable();
}

// A member discount next needs a card, so the code field gets the focus; otherwise the amount
// received does, selected so that typing replaces it.
void TKajaeladas2fizetes::focusAfterDiscount() {
    if (ui_->RadioButton5->isChecked()) {
        ui_->Edit5->setFocus();
    } else {
        ui_->Edit6->setFocus();
        ui_->Edit6->selectAll();
    }
}

void TKajaeladas2fizetes::SelectMemberByCode() {
    ui::BusyCursor busy;
    QString code = NormaliseScannedCode(ui_->Edit5->text());
    // A card read on a Hungarian keyboard brings these before its digits.
    for (const QString& c : {QStringLiteral("É"), QStringLiteral("é"), QStringLiteral("_")}) {
        // Only the first occurrence of each sign is taken out: "É_123" becomes "123".
        const int at = code.indexOf(c);
        if (at >= 0) code.remove(at, 1);
    }
    ui_->Edit5->setText(code);
    // A code not found changes neither the member nor the discount; the field is cleared all the
    // same, ready for the next reading.
    if (members_->FindMemberByCode(code)) {
        db::Dataset& tagok = ds("Tagok");
        tagok.locate(QStringLiteral("AZON"), member_);
        if (ui_->RadioButton5->isEnabled()) ui_->RadioButton5->setChecked(true);
    }
    ui_->Edit5->clear();
    RecalcPayable();
}

// Enter, F10 or F11 ends a code when the field holds one. With an empty field they go the way of
// other keys, and a key taken here is swallowed so that the dialog does not handle it a second
// time.
bool TKajaeladas2fizetes::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->Edit5 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_F10 || key == Qt::Key_F11 || key == Qt::Key_Return || key == Qt::Key_Enter) &&
            !ui_->Edit5->text().isEmpty()) {
            ui::runGuarded([this] { SelectMemberByCode(); });
            return true;
        }
        if (FormKeyDown(key)) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TKajaeladas2fizetes::keyPressEvent(QKeyEvent* event) {
    bool taken = false;
    ui::runGuarded([&] { taken = FormKeyDown(event->key()); });
    if (!taken) QDialog::keyPressEvent(event);
}

bool TKajaeladas2fizetes::FormKeyDown(int key) {
    switch (key) {
    case Qt::Key_F12:
        // While a payment is being settled the button is disabled; F12 is then taken without
        // effect, so the sale is not started twice.
        if (ui_->BitBtn1->isEnabled()) ui_->BitBtn1->click();
        return true;
    case Qt::Key_Escape: reject(); return true;
    case Qt::Key_F1: ChoosePayMode(SalePayMode::Cash); return true;
    case Qt::Key_F2: ChoosePayMode(SalePayMode::BankCard); return true;
    case Qt::Key_F3: ChoosePayMode(SalePayMode::Transfer); return true;
    case Qt::Key_F4: ChoosePayMode(SalePayMode::Employee); return true;
    // click() emits clicked, so the handler stores the flag for the workstation; F9 uses toggle(),
    // as CheckBox2 has nothing to store.
    case Qt::Key_F5: ui_->CheckBox1->click(); return true;
    case Qt::Key_F6:
        ui_->Edit5->clear();
        ui_->Edit5->setFocus();
        if (ui_->RadioButton5->isEnabled()) ChooseDiscount(SaleDiscount::Member);
        return true;
    case Qt::Key_F7:
        ui_->Edit6->setFocus();
        ui_->Edit6->selectAll();
        return true;
    case Qt::Key_F8: ChoosePayMode(SalePayMode::Mixed); return true;
    case Qt::Key_F9: ui_->CheckBox2->toggle(); return true;
    default: return false;
    }
}

// The member's own EAN comes first; when it is null or blank, the active entry of TAGOKEANOK with
// the lowest AZON is used. Member 0 has no code.
QString TKajaeladas2fizetes::memberCode(int member) {
    if (!member) return {};
    const QVariantMap m = FirstRow(
        dm_.connection(),
        QStringLiteral(
            "select coalesce(nullif(trim(T.EAN), ''), (select first 1 E.EAN from TAGOKEANOK E "
            "where E.TAGOKAZON = T.AZON and E.AKTIV = 'T' order by E.AZON)) as KOD from TAGOK T where T.AZON = :A"),
        member);
    return m.value(QStringLiteral("KOD")).toString();
}

// Checks, asks, collects the split payment if the mode is mixed, records, and only then tells the
// screen and prints. Every early return before Record leaves the database untouched.
void TKajaeladas2fizetes::BitBtn1Click() {
    // Disabled until the handler returns, since the questions below run their own event loops and
    // a second OK could otherwise start the payment again.
    ui::ButtonDisabler disabled(ui_->BitBtn1);
    const Session* s = FindSession(windows_);
    db::Dataset& lines = ds("KMTorzs");
    // Read again at this moment because another workstation may have settled the same lines while
    // the dialog was open.
    lines.close();
    lines.open();
    // The check and the answers end the dialog alike: nothing is written then.
    auto finish = [this] { accept(); };
    if (lines.isEmpty()) {
        ui::Messages::warning(kAlreadyPaid);
        return finish();
    }
    if (!ui::Messages::question(QStringLiteral("Valóban rendezi?"))) return finish();
    const SalePayMode mode = payMode();
    if (mode == SalePayMode::Mixed) {
        if (!split_) return NotYetAvailable();
        split_->SetAmountDue(ui_->Panel1->text());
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
    // The block is built from the discount applied and a freshly read member code, the same result
    // the payable comes from.
    p.discountBlock =
        MakeDiscountBlock(result_.applied, memberRateName_, memberRate_, member_, memberName_, memberCode(member_));
    p.discount = result_.discount;
    p.payable = result_.payable;
    if (mode == SalePayMode::Employee) {
        db::Dataset& staff = ds("Alk2");
        p.employee = staff.currentIndex() >= 0 ? staff.field(QStringLiteral("AZON")).toInt() : 0;
        p.employeeName = staff.currentIndex() >= 0 ? staff.field(QStringLiteral("NEV")).toString() : QString();
    }
    p.tillBox = ui_->CheckBox2->isChecked();
    if (kind_ == SalePaymentKind::PreOrder) {
        db::Dataset& order = ds("Rendjegy");
        p.order = order.field(QStringLiteral("AZON")).toInt();
        p.orderName = order.field(QStringLiteral("NEV")).toString();
        p.orderDeposit = decimalOf(order.field(QStringLiteral("ELOLEG")));
    }
    p.unit = s ? s->unitKey() : 0;
    p.warehouse = s ? s->warehouseKey() : 0;
    p.operatorKey = s ? s->operatorKey() : 0;
    p.splitMember = split_ ? split_->CardMemberId() : 0;
    {
        ui::BusyCursor busy;
        // If recording throws, recorded_ stays false and finish() is not reached, so the dialog
        // remains open for another try.
        lastReceipt_ = SalePaymentRecorder(dm_.connection(), split_).Record(p);
    }
    // Set before printing, so a printer failure does not make a stored sale look unpaid to the
    // caller of showPayment.
    recorded_ = true;
    if (screen_) screen_->SetPaidAmount(QString::number(result_.payable));
    if (ui_->CheckBox1->isChecked()) printReceipt(lastReceipt_);
    finish();
}

void TKajaeladas2fizetes::printReceipt(int receipt) {
    const Session* s = FindSession(windows_);
    SaleReceiptData data;
    data.receipt = receipt;
    data.operatorName = s ? s->operatorName() : QString();
    data.sellerId = s ? s->sellerKey() : 0;
    const QVariantMap head = FirstRow(
        dm_.connection(), QStringLiteral("select NEV, DOLGOZONEV, HATDATUM from RENDJEGY where AZON = :A"), receipt);
    // A pre-order's receipt carries the customer, the deadline and its weekday, and is titled with
    // the employee's name or "RENDELÉS" without one; other sales take the receipt's own name.
    if (kind_ == SalePaymentKind::PreOrder) {
        data.customerBlock = true;
        data.deadline = true;
        const QString employee = head.value(QStringLiteral("DOLGOZONEV")).toString();
        data.title = employee.isEmpty() ? QStringLiteral("RENDELÉS") : employee;
        data.weekday = HungarianWeekday(head.value(QStringLiteral("HATDATUM")).toDate());
    } else {
        data.title = head.value(QStringLiteral("NEV")).toString();
    }
    for (int i = 0; i < 4; ++i) data.vat[i] = Panel(i + 2)->text();
    output_(SaleReceipt::prepare(dm_.connection(), data, clock_.now()),
            WorkstationSetting(dm_, s ? s->workstation() : 0, QStringLiteral("PRINTERBLOKK")).toString());
}

}  // namespace kelvora
