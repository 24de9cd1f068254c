/*
 * Sells one pass, or the pass that belongs to a course. PrepareSale sets the starting state for
 * either kind, then showing the window runs FormShow, which fills the lists, recalculates and
 * checks the sale rules. A choice moves the current row of a dataset in data_, and Recalculate
 * derives occasions, price, dates, colour and notices from those rows. "OK" goes through record,
 * which takes a snapshot of the window, checks it and writes the sale; a short timer then prints
 * and closes. loading_ keeps values set by code from starting the edit handlers, and courseFlag_
 * separates the course sale throughout.
 */
#include "frontdesk/passes/Berleteladas.h"

#include "ui_Berleteladas.h"

#include "core/CodeFieldRegistry.h"
#include "core/CodeRouting.h"
#include "core/DialogParts.h"
#include "core/MainWindowServices.h"
#include "core/MemberLookup.h"
#include "core/WorkstationSettings.h"
#include "core/WorkstationSwitches.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/DbError.h"
#include "database/Decimal.h"
#include "frontdesk/passes/PassSaleData.h"
#include "frontdesk/passes/PassSaleReceipt.h"
#include "frontdesk/passes/PassSaleRecorder.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DatasetModel.h"
#include "shared/Designed.h"
#include "shared/FieldRules.h"
#include "shared/FlagColumn.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"
#include "shared/StyleSheets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace kelvora {
namespace {

const QString kForm = QStringLiteral("Berleteladas");
// Silver marks a field that cannot be changed, white one that can. Both texts end in a semicolon
// because SetCouponNumberColour appends a text colour to them.
const QString kSilver = QStringLiteral("background-color: silver;");
const QString kWhite = QStringLiteral("background-color: white;");
const QString kCouponUsedElsewhere = QStringLiteral("Ezt a kupont már felhasználták!");
const QString kDateFormat = QStringLiteral("yyyy.MM.dd.");
// A sold pass holds at most a hundred thousand occasions.
constexpr ui::NumberRoom kTypedOccasionsRoom{5, 0, false};

QString wholeText(const db::Decimal& d) { return OperatorAmountText(d); }

}  // namespace

// The window owns the host, but holds split as a plain pointer that may be null and is tested
// before use. The discount engine keeps the address of the clock, so the clock must outlive the
// window.
TBerleteladas::TBerleteladas(db::DataModule& dm, std::unique_ptr<PassSaleHost> host, SplitPayment* split,
                             ReceiptOutput output, const Clock& clock, QWidget* parent)
    : QDialog(parent), dm_(dm), host_(std::move(host)), split_(split), output_(std::move(output)), clock_(clock),
      engine_(std::make_unique<DiscountEngine>(dm.connection(), &clock)),
      coupons_(std::make_unique<CouponService>(dm.connection(), clock)),
      checks_(std::make_unique<SaleChecks>(dm.connection())), members_(std::make_unique<MemberLookup>(dm.connection())),
      data_(std::make_unique<PassSaleData>(dm)), ui_(std::make_unique<Ui::Berleteladas>()) {
    setObjectName(kForm);
    setWindowTitle(QStringLiteral("Bérleteladás"));
    setModal(true);
    // Has to come before the registration below: the member code field is a null pointer until the
    // form is built.
    buildUi();
    // The serial card reader hands its codes to the member code field.
    CodeFieldRegistry::shared().add(memberCodeEdit_, this, [this](QLineEdit&) { ProcessCodeField(); });
    // Finding a member only moves the current row; whoever started the search, such as
    // ProcessCodeField, recalculates afterwards.
    members_->onMemberFound = [this](const MemberRecord& m) { data_->members().locate(QStringLiteral("AZON"), m.id); };
    coupons_->onCouponsChanged = [this] { data_->couponsChanged(); };
}

TBerleteladas::~TBerleteladas() = default;

void TBerleteladas::buildUi() {
    ui_->setupUi(this);
    // Each control is taken from the form by its designer name, so this works only after setupUi.
    // Some of these names are used again as the names of rights in PrepareSale, so renaming a
    // control in the form affects more than this list.
    memberCodeEdit_ = designed<QLineEdit>(this, "Edit1");
    findMemberArrow_ = designed<QLabel>(this, "Image1");
    groupCheck_ = designed<QCheckBox>(this, "CheckBox2");
    memberCombo_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox2");
    groupCombo_ = designed<QComboBox>(this, "DBLookupComboBox3");
    memberCardCodeEdit_ = designed<QLineEdit>(this, "DBEdit2");
    passTypeCombo_ = designed<QComboBox>(this, "DBLookupComboBox1");
    startPicker_ = designed<QDateTimeEdit>(this, "DateTimePicker1");
    validUntilPicker_ = designed<QDateEdit>(this, "DateTimePicker2");
    expiryText_ = designed<QLineEdit>(this, "Edit2");
    expiryPicker_ = designed<QDateEdit>(this, "DateTimePicker3");
    instalmentsCheck_ = designed<QCheckBox>(this, "CheckBox3");
    instalmentCountCombo_ = designed<QComboBox>(this, "ComboBox1");
    perInstalmentEdit_ = designed<QLineEdit>(this, "Edit7");
    daysPerInstalmentEdit_ = designed<QLineEdit>(this, "Edit8");
    cashRadio_ = designed<QRadioButton>(this, "RadioButton1");
    transferRadio_ = designed<QRadioButton>(this, "RadioButton2");
    membershipRadio_ = designed<QRadioButton>(this, "RadioButton3");
    creditRadio_ = designed<QRadioButton>(this, "RadioButton4");
    courseRadio_ = designed<QRadioButton>(this, "RadioButton5");
    mixedRadio_ = designed<QRadioButton>(this, "RadioButton6");
    payerCodeEdit_ = designed<QLineEdit>(this, "Edit5");
    freeCheck_ = designed<QCheckBox>(this, "CheckBox1");
    priceEdit_ = designed<QLineEdit>(this, "Edit3");
    basePriceEdit_ = designed<QLineEdit>(this, "DBEdit1");
    discountedPriceEdit_ = designed<QLineEdit>(this, "Edit9");
    rateCombo_ = designed<QComboBox>(this, "DBLookupComboBox4");
    occasionsEdit_ = designed<QLineEdit>(this, "Edit6");
    couponCheck_ = designed<QCheckBox>(this, "CheckBox4");
    couponNumberEdit_ = designed<QLineEdit>(this, "Edit10");
    noteEdit_ = designed<QLineEdit>(this, "Edit4");
    noticesMemo_ = designed<QPlainTextEdit>(this, "Memo1");
    printReceiptCheck_ = designed<QCheckBox>(this, "MyDBCheckBox1");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    groupCombo_->setVisible(false);
    courseRadio_->setVisible(false);
    // A group's occasions are typed: a text that is no count a pass holds is refused by the
    // field's name, never read as none or as its leading digits.
    ui::setFieldRule(occasionsEdit_, ui::FieldRule::number(kTypedOccasionsRoom), QStringLiteral("Alk."));
    // The text of an item is the count itself and is read back with toInt, so index 0 means one
    // instalment and the last item twelve.
    for (int i = 1; i <= 12; ++i) instalmentCountCombo_->addItem(QString::number(i));
    couponCheckTimer_ = new QTimer(this);
    couponCheckTimer_->setObjectName(QStringLiteral("Timer1"));
    // Single shot and restarted by each change of the coupon number, so the check runs once, a
    // second after the last character, and not for each one typed.
    couponCheckTimer_->setInterval(1000);
    couponCheckTimer_->setSingleShot(true);
    receiptsTimer_ = new QTimer(this);
    receiptsTimer_->setObjectName(QStringLiteral("Timer2"));
    // Half a second passes between a recorded sale and onReceiptsTimer, so the click handler of
    // "OK" returns before the receipts are printed.
    receiptsTimer_->setInterval(500);
    receiptsTimer_->setSingleShot(true);
    // Enter clicks "OK" only where the workstation asks for it (BERLETENTER).
    ui::on(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, [this] { onCancelClicked(); });
    ui::on(couponCheckTimer_, &QTimer::timeout, this, [this] { onCouponCheckTimer(); });
    ui::on(receiptsTimer_, &QTimer::timeout, this, [this] { onReceiptsTimer(); });
    ui::on(freeCheck_, &QCheckBox::clicked, this, [this] { onFreeClicked(); });
    ui::on(groupCheck_, &QCheckBox::clicked, this, [this] { onGroupClicked(); });
    ui::on(instalmentsCheck_, &QCheckBox::clicked, this, [this] { onInstalmentsClicked(); });
    ui::on(couponCheck_, &QCheckBox::clicked, this, [this] { onCouponClicked(); });
    ui::on(instalmentCountCombo_, &QComboBox::activated, this, [this] { onInstalmentCountChanged(); });
    // dateTimeChanged also fires when the code sets the date. loading_ shuts out those calls here
    // and for the occasions and payer code below, as Recalculate writes the fields one after
    // another and a handler would see a half-filled window.
    ui::on(startPicker_, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (!loading_) onStartChanged();
    });
    ui::on(occasionsEdit_, &QLineEdit::textChanged, this, [this] {
        if (!loading_) onOccasionsChanged();
    });
    ui::on(occasionsEdit_, &QLineEdit::editingFinished, this, [this] { onOccasionsEdited(); });
    ui::on(payerCodeEdit_, &QLineEdit::textChanged, this, [this] {
        if (!loading_) IdentifyPayer();
    });
    ui::on(couponNumberEdit_, &QLineEdit::textChanged, this, [this] { couponCheckTimer_->start(); });
    // The course radio is left out: no click chooses it, only PrepareSale does.
    for (QRadioButton* r : {cashRadio_, transferRadio_, membershipRadio_, creditRadio_, mixedRadio_})
        ui::on(r, &QRadioButton::clicked, this, [this, r] { PaymentClick(r); });
    // The item data is the AZON that fillList stored beside the name, so the handlers get a key
    // and not a position.
    ui::on(passTypeCombo_, &QComboBox::activated, this,
           [this](int i) { PassTypePicked(passTypeCombo_->itemData(i).toInt()); });
    ui::on(memberCombo_, &QComboBox::activated, this,
           [this](int i) { MemberPicked(memberCombo_->itemData(i).toInt()); });
    ui::on(groupCombo_, &QComboBox::activated, this, [this](int i) { GroupPicked(groupCombo_->itemData(i).toInt()); });
    ui::on(rateCombo_, &QComboBox::activated, this, [this](int i) { RatePicked(rateCombo_->itemData(i).toInt()); });
    // The tick is a setting of the workstation, saved at once and read back by FormShow and
    // onReceiptsTimer; it is not part of the sale.
    ui::on(printReceiptCheck_, &QCheckBox::clicked, this,
           [this](bool on) { setWorkstationFlag(QStringLiteral("NYOMTATBERLET"), on); });
    for (QLineEdit* e : {memberCodeEdit_, priceEdit_, noteEdit_, payerCodeEdit_, occasionsEdit_, couponNumberEdit_})
        ui::on(e, &QLineEdit::editingFinished, this, [e] { ui::RecolourRequiredEdit(e); });
    // A price put right takes its refusal off the notices.
    ui::on(priceEdit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (PassPriceRefusal(text).isEmpty()) dropPriceNotices();
    });
    // Neither a line edit nor a label has a clicked signal, so eventFilter watches for the mouse
    // button being released on them.
    priceEdit_->installEventFilter(this);
    findMemberArrow_->installEventFilter(this);
}

QVariant TBerleteladas::workstationField(const QString& column) {
    return WorkstationSetting(dm_, host_->workstationId(), column);
}

void TBerleteladas::setWorkstationFlag(const QString& column, bool on) {
    SetWorkstationSwitch(dm_, host_->session(), column, on);
}

// The combo holds copies of the rows, so it has to be filled again whenever the dataset offers
// other types.
void TBerleteladas::offerPassTypesOfMainGroup(int mainGroup) {
    data_->offerPassTypesOfMainGroup(mainGroup);
    fillList(passTypeCombo_, data_->passTypes(), QStringLiteral("MEGNEV"));
}

// Rows are read by index, so filling does not move the current row. fetchAll comes first so that
// the loop covers the whole list, and blocked signals keep the clearing unnoticed.
void TBerleteladas::fillList(QComboBox* box, db::Dataset& list, const QString& nameField) {
    const QSignalBlocker block(box);
    box->clear();
    list.fetchAll();
    const int k = list.fieldIndex(QStringLiteral("AZON")), n = list.fieldIndex(nameField);
    for (int r = 0; r < list.recordCount(); ++r) box->addItem(list.value(r, n).toString(), list.value(r, k));
}

// Without a key the box shows nothing. A key that is not among the items ends the same way, as
// findData then gives -1 too.
void TBerleteladas::showCurrent(QComboBox* box, const std::optional<QVariant>& key) {
    const QSignalBlocker block(box);
    box->setCurrentIndex(key ? box->findData(*key) : -1);
}

// --- Preparation ---------------------------------------------------------------------

void TBerleteladas::startPassSale() {
    PrepareSale(1);
    exec();
}

// The fee choice must be set first, because PrepareSale picks the pass type by it. Returns the key
// of the new pass, or nothing when the window was closed without a sale.
std::optional<int> TBerleteladas::sellCoursePass(int option, const db::Decimal& fee, const db::Decimal& paid) {
    SetCourseFeeChoice(option);
    PrepareSale(0, fee, paid);
    exec();
    int pass = 0;
    if (!GetSaleResult(&pass)) return std::nullopt;
    return pass;
}

// kind 1 is an ordinary sale, which takes no amounts; kind 0 is a course sale, where the caller
// passes the course price and what has been paid. The window can be opened repeatedly, so what the
// last sale left behind is reset here.
void TBerleteladas::PrepareSale(int kind, const db::Decimal& coursePrice, const db::Decimal& amountPaid) {
    loading_ = true;
    freeCheck_->setChecked(false);
    groupCheck_->setChecked(false);
    memberCombo_->setVisible(true);
    groupCombo_->setVisible(false);
    instalmentsCheck_->setChecked(false);
    instalmentCountCombo_->setCurrentIndex(0);
    ui::setStyleSheetKept(instalmentCountCombo_, kSilver);
    instalmentCountCombo_->setEnabled(false);
    occasionsEdit_->setReadOnly(true);
    ui::setStyleSheetKept(occasionsEdit_, kSilver);
    // Rate 1 is the starting rate; record falls back to the same key when no rate is current.
    data_->rates().locate(QStringLiteral("AZON"), 1);
    data_->members();
    data_->memberGroups();
    sold_ = false;
    newPassKey_ = 0;
    noticesMemo_->clear();

    if (kind == 1) {
        // An ordinary sale offers the types of main group 1, a course sale those of main group 2.
        offerPassTypesOfMainGroup(1);
        for (QWidget* w : {static_cast<QWidget*>(passTypeCombo_), static_cast<QWidget*>(memberCombo_),
                           static_cast<QWidget*>(groupCombo_), static_cast<QWidget*>(memberCodeEdit_),
                           static_cast<QWidget*>(priceEdit_), static_cast<QWidget*>(noteEdit_)})
            w->setEnabled(true);
        noteEdit_->clear();
        coursePrice_ = {};
        amountPaid_ = {};
        courseMemberPayment_ = {};
        startPicker_->setEnabled(true);
        validUntilPicker_->setEnabled(true);
        // The right is asked for under the designer name of the control. The payment radios below
        // build theirs from a number, so cashRadio_ needs "RadioButton1" and creditRadio_
        // "RadioButton4"; mixed payment is enabled without asking.
        freeCheck_->setEnabled(host_->hasRight(QStringLiteral("CheckBox1")));
        groupCheck_->setEnabled(host_->hasRight(QStringLiteral("CheckBox2")));
        instalmentsCheck_->setEnabled(host_->hasRight(QStringLiteral("CheckBox3")));
        start_ = clock_.now();
        const std::array<QRadioButton*, 4> pay{cashRadio_, transferRadio_, membershipRadio_, creditRadio_};
        for (int i = 0; i < 4; ++i)
            pay[size_t(i)]->setEnabled(host_->hasRight(QStringLiteral("RadioButton%1").arg(i + 1)));
        mixedRadio_->setEnabled(true);
        courseRadio_->setVisible(false);
        cashRadio_->setChecked(true);
        courseKey_ = 0;
    } else {
        offerPassTypesOfMainGroup(2);
        db::Dataset& course = data_->course();
        db::Dataset& courseMember = data_->courseMembers();
        // The buyer is the member of the current course row; the member controls are switched off
        // below, so the choice stays with that row.
        data_->members().locate(QStringLiteral("AZON"), courseMember.field(QStringLiteral("TAGOKAZON")));
        static const char* const kFeeTypes[] = {"BERLETEKAZON", "KEDVBERLETEKAZON", "AFASBERLETEKAZON",
                                                "EGYEBBERLETEKAZON"};
        // Clamped so that the index always falls inside the table of four: 0 is treated as 1 and 7
        // as 4. A choice of 2 takes the pass type from KEDVBERLETEKAZON.
        const int choice = std::clamp(courseFeeChoice_, 1, 4);
        data_->passTypes().locate(QStringLiteral("AZON"), course.field(QString::fromLatin1(kFeeTypes[choice - 1])));
        const QVariant firstDate = data_->firstCourseDay(course.field(QStringLiteral("AZON")));
        // A course without appointments starts today.
        start_ = firstDate.isNull() ? clock_.now() : firstDate.toDateTime();
        for (QWidget* w : {static_cast<QWidget*>(passTypeCombo_), static_cast<QWidget*>(memberCombo_),
                           static_cast<QWidget*>(groupCombo_), static_cast<QWidget*>(memberCodeEdit_)})
            w->setEnabled(false);
        coursePrice_ = coursePrice;
        amountPaid_ = amountPaid;
        // What this member paid for the course. courseBlocksSale compares the price with it, and a
        // price above it keeps "OK" off.
        courseMemberPayment_ = AmountOf(courseMember.field(QStringLiteral("OSSZEG")));
        for (QRadioButton* r : {cashRadio_, transferRadio_, membershipRadio_, creditRadio_, mixedRadio_})
            r->setEnabled(false);
        courseRadio_->setChecked(true);
        noteEdit_->setEnabled(false);
        noteEdit_->setText(QStringLiteral("Tanfolyami bérlet!"));
        startPicker_->setEnabled(false);
        validUntilPicker_->setEnabled(false);
        for (QCheckBox* c : {freeCheck_, groupCheck_, instalmentsCheck_}) c->setEnabled(false);
        courseKey_ = course.field(QStringLiteral("AZON")).toInt();
    }
    // The flag is the reverse of kind: a course sale, kind 0, sets it to 1.
    courseFlag_ = kind == 0 ? 1 : 0;
    // Set while loading_ is still true, so onStartChanged does not run; FormShow works out the
    // dates later through Recalculate.
    startPicker_->setDateTime(start_);
    loading_ = false;
}

// The result decides whether the key means anything: before a sale and after a cancel it is false
// and the key is 0. The pointer may be null.
bool TBerleteladas::GetSaleResult(int* newPassKey) const {
    if (newPassKey) *newPassKey = newPassKey_;
    return sold_;
}

// --- Showing and recalculation -------------------------------------------------------

void TBerleteladas::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TBerleteladas::FormShow() {
    // A receipts timer still pending from an earlier sale would close the window now being opened.
    receiptsTimer_->stop();
    recordedNow_ = false;
    static_cast<ui::DBLookupComboBox*>(memberCombo_)
        ->bindSearch(&data_->members(), QStringLiteral("AZON"), QStringLiteral("NEV"));
    db::Dataset& groups = data_->memberGroups();
    fillList(groupCombo_, groups, QStringLiteral("MEGNEV"));
    fillList(rateCombo_, data_->rates(), QStringLiteral("MEGNEV"));
    // PrepareSale normally has filled this list already, so it is filled here only when empty.
    if (passTypeCombo_->count() == 0) fillList(passTypeCombo_, data_->passTypes(), QStringLiteral("MEGNEV"));
    printReceiptCheck_->setChecked(flagOn(workstationField(QStringLiteral("NYOMTATBERLET"))));
    data_->rates().locate(QStringLiteral("AZON"), 1);
    // True lets the window start with the member's own pass type if that is on offer. It runs
    // before CheckSaleRules because it clears the notices and sets the price that the rules are
    // checked with.
    Recalculate(true);
    {
        // Clearing the number would otherwise start the coupon timer and check an empty coupon.
        const QSignalBlocker block(couponNumberEdit_);
        couponCheck_->setChecked(false);
        couponNumberEdit_->clear();
        couponNumberEdit_->setReadOnly(true);
        ui::setStyleSheetKept(couponNumberEdit_, kSilver);
    }
    CheckSaleRules(1);
    ui::CheckRequiredEdits(this, true);
    // In a course sale the code field is disabled and cannot take the focus.
    if (memberCodeEdit_->isEnabled()) memberCodeEdit_->setFocus();
}

// Without a current type it returns the default terms; record refuses a sale whose terms have id
// 0.
PassTypeTerms TBerleteladas::currentTerms() {
    PassTypeTerms t;
    db::Dataset& b = data_->passTypes();
    if (b.currentIndex() < 0) return t;
    t.id = b.field(QStringLiteral("AZON")).toInt();
    t.name = b.field(QStringLiteral("MEGNEV")).toString();
    t.basePrice = AmountOf(b.field(QStringLiteral("AR")));
    t.occasions = b.field(QStringLiteral("ALKALOM")).toInt();
    t.validDays = b.field(QStringLiteral("ERVNAP")).toInt();
    t.expiryDays = b.field(QStringLiteral("LEJARNAP")).toInt();
    t.fixedDate = flagOn(b.field(QStringLiteral("FIXDATUM")));
    t.fixedExpiry = b.field(QStringLiteral("LEJARDATUM")).toDate();
    t.mainGroup = b.field(QStringLiteral("BERLETFOCSOPAZON")).toInt();
    return t;
}

// The stored value is carried with four decimals, and zero stands in when no rate is current.
db::Decimal TBerleteladas::currentRate() {
    db::Dataset& k = data_->rates();
    if (k.currentIndex() < 0) return {};
    return db::Decimal::fromDouble(k.field(QStringLiteral("ERTEK")).toDouble(), 4);
}

// Empty text or text that is no number gives 0, so record checks a typed count before it relies on
// this.
int TBerleteladas::occasions() const { return occasionsEdit_->text().trimmed().toInt(); }

void TBerleteladas::applyDates() {
    const SaleDates d = DatesFor(currentTerms(), start_);
    validUntilPicker_->setDate(d.validUntil);
    expiryText_->setText(d.expiry.toString(kDateFormat));
    expiryPicker_->setDate(d.expiry);
}

// Derives the shown sale anew from the current rows. fromMember says that the member may have
// changed, and only then may the member's own pass type replace the chosen one.
void TBerleteladas::Recalculate(bool fromMember) {
    loading_ = true;
    showCurrent(passTypeCombo_, data_->currentPassTypeKey());
    showCurrent(memberCombo_, data_->currentMemberKey());
    showCurrent(groupCombo_, data_->currentGroupKey());
    showCurrent(rateCombo_, data_->currentRateKey());
    // Drops earlier notices, so callers that add some, such as CheckSaleRules, must run after
    // this.
    noticesMemo_->clear();
    db::Dataset& tagok = data_->members();
    db::Dataset& types = data_->passTypes();
    const bool hasMember = tagok.currentIndex() >= 0;
    if (courseFlag_ == 0 && fromMember && hasMember) {
        const QVariant own = tagok.field(QStringLiteral("BERLETEKAZON"));
        const QVariant keep = types.currentIndex() >= 0 ? types.field(QStringLiteral("AZON")) : QVariant();
        // If the member has no own type, or it is not in the offered list, the type that was
        // current before is looked up again, so the failed search does not change the choice. A
        // course sale skips this since its type is fixed by the course.
        if (own.isNull() || !types.locate(QStringLiteral("AZON"), own)) {
            if (keep.isValid()) types.locate(QStringLiteral("AZON"), keep);
        }
        showCurrent(passTypeCombo_, data_->currentPassTypeKey());
    }
    // Read only now, because the block above may have moved to another type.
    const PassTypeTerms t = currentTerms();
    // Colour of the type, or of its pass group.
    if (types.currentIndex() >= 0) {
        // The own colour counts only with EGYENISZIN set; otherwise, or when SZIN is null, the
        // pass group's colour is used.
        QVariant colour =
            flagOn(types.field(QStringLiteral("EGYENISZIN"))) ? types.field(QStringLiteral("SZIN")) : QVariant();
        if (colour.isNull()) colour = GetPassGroupColour(dm_, t.id);
        if (!colour.isNull()) {
            // Stored as a BGR integer.
            const int v = colour.toInt();
            // Red is in the lowest byte: a stored 255 gives rgb(255,0,0), and 0xFF8000 gives
            // rgb(0,128,255). The rule names the dialog by its object name, so the controls inside
            // do not take over the background.
            ui::setStyleSheetKept(this, QStringLiteral("QDialog#Berleteladas { background-color: rgb(%1,%2,%3); }")
                                            .arg(v & 0xFF)
                                            .arg((v >> 8) & 0xFF)
                                            .arg((v >> 16) & 0xFF));
        } else {
            ui::setStyleSheetKept(this, QString());
        }
    }
    basePriceEdit_->setText(wholeText(t.basePrice));
    memberCardCodeEdit_->setText(hasMember ? tagok.field(QStringLiteral("EAN")).toString() : QString());
    applyDates();
    // Occasions.
    if (groupCheck_->isChecked()) {
        ComputeGroupOccasions();
    } else if (courseFlag_ == 1) {
        // The number follows from what was paid of the course price; when none can be worked out,
        // 0 is shown.
        const auto n = CourseOccasions(coursePrice_, amountPaid_, t.occasions);
        occasionsEdit_->setText(QString::number(n.value_or(0)));
    } else {
        occasionsEdit_->setText(QString::number(t.occasions));
    }
    // Called directly, since loading_ keeps the change of the occasions text from doing it.
    priceForOccasions();
    // Must follow the pricing, which has just written the normal price.
    if (freeCheck_->isChecked()) priceEdit_->setText(QStringLiteral("0"));
    // Payer code: the member's code.
    const QString code = hasMember ? tagok.field(QStringLiteral("EAN")).toString() : QString();
    // Compared before the text is replaced. IdentifyPayer is then called at the very end, once
    // loading_ is off and the price that enableOk looks at is final.
    const bool payerChanged = payerCodeEdit_->text() != code;
    payerCodeEdit_->setText(code);
    perInstalmentEdit_->setText(QStringLiteral("0"));
    daysPerInstalmentEdit_->setText(QStringLiteral("0"));
    discountedPriceEdit_->setText(priceEdit_->text());
    if (hasMember) {
        const QString warning = tagok.field(QStringLiteral("FIGYELMEZTETES")).toString();
        if (!warning.isEmpty()) AddNotice(warning);
    }
    if (const auto coupon = data_->couponOfPassType(t.id))
        AddNotice(QStringLiteral("A bérlethez ") + *coupon + QStringLiteral(" kupon jár!"));
    loading_ = false;
    // Any recalculation undoes the instalments.
    if (instalmentsCheck_->isChecked()) {
        // setChecked sends no clicked signal, so onInstalmentsClicked is not run and does not call
        // back into this method.
        instalmentsCheck_->setChecked(false);
        instalmentCountCombo_->setCurrentIndex(0);
        ui::setStyleSheetKept(instalmentCountCombo_, kSilver);
        instalmentCountCombo_->setEnabled(false);
    }
    if (payerChanged) IdentifyPayer();
}

// Writes the price for the number of occasions now in the field, with three cases: an empty field
// costs 0, a course pass is priced from the course, any other pass through the discount engine.
void TBerleteladas::priceForOccasions() {
    const PassTypeTerms t = currentTerms();
    if (occasionsEdit_->text().trimmed().isEmpty()) {
        priceEdit_->setText(QStringLiteral("0"));
    } else if (courseFlag_ == 1) {
        // Neither a type without occasions nor a course without a price can give a price per
        // occasion, so the price is 0 and "OK" goes off.
        if (t.occasions <= 0 || coursePrice_ <= db::Decimal()) {
            priceEdit_->setText(QStringLiteral("0"));
            okButton_->setEnabled(false);
            AddNotice(kCourseWithoutPrice);
        } else {
            const db::Decimal price = CoursePassPrice(occasions(), coursePrice_, t.occasions);
            priceEdit_->setText(OperatorAmountText(price));
            // The pass may not cost more than the member paid for the course: with 8000 paid and a
            // price of 10000 the button goes off.
            if (courseMemberPayment_ < price) okButton_->setEnabled(false);
        }
    } else {
        SaleContext c;
        c.passTypeId = t.id;
        c.passTypeOccasions = t.occasions;
        c.passMainGroup = t.mainGroup;
        c.memberId = MemberId();
        // The rate chosen in "Kedv." is applied below; the member's own rule counts in the engine once.
        const db::Decimal p = engine_->ComputeDiscountRate(SaleKind::PassOrDayTicket, occasions(), t.basePrice,
                                                           RuleGroups::all(), false, c);
        // Two steps: the engine applies its rules to the base price, then the rate chosen in the
        // list is taken off that result.
        priceEdit_->setText(wholeText(DiscountedPrice(p, currentRate())));
    }
    discountedPriceEdit_->setText(priceEdit_->text());
}

// Looks at the course conditions afresh at each call instead of remembering them, so it matches
// the price now shown. An ordinary sale is never blocked here.
bool TBerleteladas::courseBlocksSale() {
    if (courseFlag_ != 1) return false;
    const PassTypeTerms t = currentTerms();
    if (t.occasions <= 0 || coursePrice_ <= db::Decimal()) return true;
    // The price never exceeds what the member paid for the course.
    return courseMemberPayment_ < Price();
}

// Switching on is only a request: a blocked course sale keeps the button off even after the payer
// or the rules were accepted. Switching off always works.
void TBerleteladas::enableOk(bool on) { okButton_->setEnabled(on && !courseBlocksSale()); }

// Six members and a type of ten occasions give 60. With no current group the count is asked for
// key 0. Outside a recalculation, writing the text also sets the price through onOccasionsChanged.
void TBerleteladas::ComputeGroupOccasions() {
    db::Dataset& groups = data_->memberGroups();
    const int members =
        data_->membersOfGroup(groups.currentIndex() >= 0 ? groups.field(QStringLiteral("AZON")) : QVariant(0));
    occasionsEdit_->setText(QString::number(members * currentTerms().occasions));
}

// Pricing has just overwritten the price, so a free pass is put back to 0, together with its copy.
void TBerleteladas::onOccasionsChanged() {
    priceForOccasions();
    if (freeCheck_->isChecked()) {
        priceEdit_->setText(QStringLiteral("0"));
        discountedPriceEdit_->setText(priceEdit_->text());
    }
}

// A field left empty or at 0 goes back to the type's own number; any other text stays for the
// field rule to judge in record.
void TBerleteladas::onOccasionsEdited() {
    const QString t = occasionsEdit_->text().trimmed();
    if (t.isEmpty() || t == QLatin1String("0")) occasionsEdit_->setText(QString::number(currentTerms().occasions));
}

// --- Controls ------------------------------------------------------------------------

void TBerleteladas::onFreeClicked() { Recalculate(false); }

void TBerleteladas::onGroupClicked() {
    const bool group = groupCheck_->isChecked();
    memberCombo_->setVisible(!group);
    groupCombo_->setVisible(group);
    occasionsEdit_->setReadOnly(!group);
    // Only a group sale lets the count be typed; with a single member it is the type's own number.
    ui::setStyleSheetKept(occasionsEdit_, group ? kWhite : kSilver);
    if (group)
        ComputeGroupOccasions();
    else
        occasionsEdit_->setText(QString::number(currentTerms().occasions));
}

// A price that cannot be read counts as 0. The split also moves the end of validity, so callers
// that set the normal date do so before this.
void TBerleteladas::applyInstalments() {
    const int n = instalmentCountCombo_->currentText().toInt();
    const auto price = PriceFromText(priceEdit_->text()).value_or(db::Decimal());
    const InstalmentSplit s = SplitInstalments(currentTerms(), start_, price, n);
    perInstalmentEdit_->setText(wholeText(s.perInstalment));
    daysPerInstalmentEdit_->setText(QString::number(s.daysPerInstalment));
    validUntilPicker_->setDate(s.validUntil);
}

void TBerleteladas::onInstalmentsClicked() {
    if (instalmentsCheck_->isChecked()) {
        instalmentCountCombo_->setEnabled(true);
        ui::setStyleSheetKept(instalmentCountCombo_, kWhite);
        // Ticking starts from the largest count in the list, twelve.
        instalmentCountCombo_->setCurrentIndex(instalmentCountCombo_->count() - 1);
        applyInstalments();
    } else {
        instalmentCountCombo_->setCurrentIndex(0);
        perInstalmentEdit_->setText(QStringLiteral("0"));
        daysPerInstalmentEdit_->setText(QStringLiteral("0"));
        ui::setStyleSheetKept(instalmentCountCombo_, kSilver);
        instalmentCountCombo_->setEnabled(false);
        // The split had changed the end of validity, so the normal dates are derived again. The
        // box is already unticked, so the part that undoes instalments does nothing.
        Recalculate(false);
    }
}

void TBerleteladas::onInstalmentCountChanged() {
    if (instalmentsCheck_->isChecked())
        applyInstalments();
    else
        validUntilPicker_->setDate(expiryPicker_->date());
}

void TBerleteladas::onStartChanged() {
    start_ = startPicker_->dateTime();
    const PassTypeTerms t = currentTerms();
    if (!t.fixedDate) {
        // For a type without a fixed date both ends count from the start: a start on 1 March with
        // 30 expiry days ends on 31 March. With instalments the split decides the validity in
        // place of validDays.
        const QDate expiry = start_.date().addDays(t.expiryDays);
        expiryText_->setText(expiry.toString(kDateFormat));
        expiryPicker_->setDate(expiry);
        if (instalmentsCheck_->isChecked())
            applyInstalments();
        else
            validUntilPicker_->setDate(start_.date().addDays(t.validDays));
    } else {
        applyDates();
        // After applyDates, which would otherwise overwrite the validity set by the split.
        if (instalmentsCheck_->isChecked()) applyInstalments();
    }
}

// Clicking into the price means it may be typed over, and the instalment amount was derived from
// the old one. Recalculate is not used here, since it would write the computed price back over the
// operator's.
void TBerleteladas::onPriceClicked() {
    if (instalmentsCheck_->isChecked()) {
        instalmentsCheck_->setChecked(false);
        instalmentCountCombo_->setCurrentIndex(0);
        ui::setStyleSheetKept(instalmentCountCombo_, kSilver);
        instalmentCountCombo_->setEnabled(false);
    }
    perInstalmentEdit_->setText(QStringLiteral("0"));
    daysPerInstalmentEdit_->setText(QStringLiteral("0"));
}

void TBerleteladas::onCouponClicked() {
    // Emptying the field must not start the coupon timer.
    const QSignalBlocker block(couponNumberEdit_);
    couponNumberEdit_->clear();
    const bool on = couponCheck_->isChecked();
    couponNumberEdit_->setReadOnly(!on);
    ui::setStyleSheetKept(couponNumberEdit_, on ? kWhite : kSilver);
    if (on) couponNumberEdit_->setFocus();
}

void TBerleteladas::onCouponCheckTimer() {
    couponCheckTimer_->stop();
    // The dialog passes itself along, so the service can reach the price, the rate, the pass type
    // and the notices through the CouponSaleWindow methods below. record makes the same call at
    // "OK".
    coupons_->CheckCoupon(couponNumberEdit_->text(), CouponSale::Pass, *this);
}

void TBerleteladas::PaymentClick(QRadioButton* button) {
    db::Dataset& tagok = data_->members();
    {
        // Blocked so that putting the member's code back does not identify the payer too; that is
        // done once, just below, for the new payment mode.
        const QSignalBlocker block(payerCodeEdit_);
        payerCodeEdit_->setText(tagok.currentIndex() >= 0 ? tagok.field(QStringLiteral("EAN")).toString() : QString());
    }
    IdentifyPayer();
    // These modes need a payer, who may be someone other than the buyer, so the code is ready to
    // be typed over.
    if (button == membershipRadio_ || button == creditRadio_ || button == mixedRadio_) payerCodeEdit_->setFocus();
}

// Decides whether "OK" may be used with the payer code as it stands and writes the payer into the
// note. The course note set by PrepareSale is not cleared, hence the tests of courseFlag_.
void TBerleteladas::IdentifyPayer() {
    const QString code = payerCodeEdit_->text();
    // Cash, transfer and course payment go ahead without a known payer; the others need one.
    const bool plain = cashRadio_->isChecked() || transferRadio_->isChecked() || courseRadio_->isChecked();
    const int len = code.size();
    // Codes have 5, 9 or 10 characters, so no other length is looked up. With three characters
    // typed, "OK" stays on for cash and goes off for credit.
    if (len != 5 && len != 9 && len != 10) {
        enableOk(plain);
        if (courseFlag_ == 0) noteEdit_->clear();
        return;
    }
    const auto payer = members_->findByCardCode(code);
    if (payer) {
        // Still subject to the course conditions, which enableOk adds.
        enableOk(true);
        const QString who = payer->name + QLatin1Char('(') + payer->code + QLatin1Char(')');
        if (membershipRadio_->isChecked())
            noteEdit_->setText(QStringLiteral("Tagsági: ") + who);
        else if (creditRadio_->isChecked())
            noteEdit_->setText(QStringLiteral("Hitel: ") + who);
        else if (courseFlag_ == 0)
            noteEdit_->clear();
    } else {
        enableOk(plain);
        if (courseFlag_ == 0) noteEdit_->clear();
    }
}

// Serves both the card reader and the keyboard. The search moves the member list through
// onMemberFound, so the recalculation has to come after it; it also runs when nobody was found,
// and the member then stays as before.
void TBerleteladas::ProcessCodeField() {
    ui::BusyCursor busy;
    const QString code = NormaliseScannedCode(memberCodeEdit_->text());
    memberCodeEdit_->setText(code);
    members_->FindMemberByCode(code);
    memberCodeEdit_->clear();
    Recalculate(true);
}

void TBerleteladas::onFindMemberClicked() {
    const auto m = members_->findByCardCode(memberCodeEdit_->text());
    // An unknown code leaves the chosen member in place and only adds a notice.
    if (m)
        data_->members().locate(QStringLiteral("AZON"), m->id);
    else
        AddNotice(QStringLiteral("Nincs ilyen vonalkóddal rendelkező tag!"));
    memberCodeEdit_->clear();
    showCurrent(memberCombo_, data_->currentMemberKey());
}

void TBerleteladas::PassTypePicked(int passTypeId) {
    data_->passTypes().locate(QStringLiteral("AZON"), passTypeId);
    // False keeps the type just picked; true would jump back to the member's own type.
    Recalculate(false);
    // After the recalculation, which clears the notices that this check adds.
    CheckSaleRules(1);
}

void TBerleteladas::MemberPicked(int memberId) {
    data_->members().locate(QStringLiteral("AZON"), memberId);
    // True lets the new member's own pass type be taken over when it is offered.
    Recalculate(true);
    CheckSaleRules(1);
}

void TBerleteladas::GroupPicked(int groupId) { data_->memberGroups().locate(QStringLiteral("AZON"), groupId); }

void TBerleteladas::RatePicked(int rateId) {
    data_->rates().locate(QStringLiteral("AZON"), rateId);
    Recalculate(false);
}

void TBerleteladas::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Enter, F10 and F11 finish a code in the member field. An empty field is passed over, so a
    // stray key does not start a search.
    if ((enter || key == Qt::Key_F10 || key == Qt::Key_F11) && memberCodeEdit_->hasFocus() &&
        !memberCodeEdit_->text().isEmpty())
        ui::runGuarded([this] { ProcessCodeField(); });
    if (key == Qt::Key_Escape) {
        // Handled here rather than by QDialog, whose own reject would skip the clean-up in
        // onCancelClicked.
        if (cancelButton_->isEnabled()) cancelButton_->click();
        return;
    }
    if (enter) {
        // Enter ends here in either case, so QDialog never gets it to press a default button; only
        // the BERLETENTER switch of the workstation lets it confirm the sale.
        if (okButton_->isEnabled() && flagOn(workstationField(QStringLiteral("BERLETENTER")))) okButton_->click();
        return;
    }
    if (key == Qt::Key_F10 || key == Qt::Key_F11) return;
    QDialog::keyPressEvent(event);
}

// The event is passed on afterwards, so a click in the price still places the cursor.
bool TBerleteladas::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == priceEdit_) ui::runGuarded([this] { onPriceClicked(); });
        if (watched == findMemberArrow_) ui::runGuarded([this] { onFindMemberClicked(); });
    }
    return QDialog::eventFilter(watched, event);
}

// --- CouponSaleWindow ---------------------------------------------------------------

bool TBerleteladas::CouponBoxTicked() const { return couponCheck_->isChecked(); }

void TBerleteladas::SetCouponNumberColour(NumberColour colour) {
    // The background follows whether the field can be typed in, and each colour writes the full
    // style, so an earlier green or red does not linger.
    const QString base = couponNumberEdit_->isReadOnly() ? kSilver : kWhite;
    switch (colour) {
    case NumberColour::Black: ui::setStyleSheetKept(couponNumberEdit_, base); break;
    case NumberColour::Green: ui::setStyleSheetKept(couponNumberEdit_, base + QStringLiteral(" color: green;")); break;
    case NumberColour::Red: ui::setStyleSheetKept(couponNumberEdit_, base + QStringLiteral(" color: red;")); break;
    }
}

// Text that is no amount counts as 0 here; record asks PassPriceRefusal separately so that such a
// price is refused and not sold as free.
db::Decimal TBerleteladas::Price() const { return PriceFromText(priceEdit_->text()).value_or(db::Decimal()); }
void TBerleteladas::SetPrice(const db::Decimal& price) { priceEdit_->setText(OperatorAmountText(price)); }
void TBerleteladas::SetPriceCopy(const db::Decimal& price) { discountedPriceEdit_->setText(OperatorAmountText(price)); }
void TBerleteladas::AddNotice(const QString& line) { noticesMemo_->appendPlainText(line); }

// 0 stands for no member, as it does for the pass type in PassTypeId.
int TBerleteladas::MemberId() const {
    const auto member = data_->currentMemberKey();
    return member ? member->toInt() : 0;
}

// Only moves the row. Nothing is recalculated, so a price put in through SetPrice stays.
void TBerleteladas::SelectRate(int rateId) { data_->rates().locate(QStringLiteral("AZON"), rateId); }

// Shows the type in the combo too, because the combo does not follow the dataset by itself; the
// price and the dates are left alone.
void TBerleteladas::SelectPassType(int passTypeId) {
    data_->passTypes().locate(QStringLiteral("AZON"), passTypeId);
    showCurrent(passTypeCombo_, data_->currentPassTypeKey());
}

int TBerleteladas::PassTypeId() const {
    const auto passType = data_->currentPassTypeKey();
    return passType ? passType->toInt() : 0;
}

db::Decimal TBerleteladas::GetBasePrice() const { return data_->currentBasePrice(); }

// One entry for each line that is not empty. record uses the count to tell new notices from
// earlier ones.
QStringList TBerleteladas::notices() const {
    return noticesMemo_->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void TBerleteladas::dropPriceNotices() {
    QStringList kept = notices();
    const qsizetype before = kept.size();
    // Only the two kinds of price refusal go; warnings about the member or a coupon stay. The memo
    // is rewritten only when a line was really dropped.
    kept.removeIf(
        [](const QString& line) { return line == kPriceNotANumber || line.startsWith(QStringLiteral("\"Ár\"")); });
    if (kept.size() != before) noticesMemo_->setPlainText(kept.join(QLatin1Char('\n')));
}

// --- Checks and recording -----------------------------------------------------------

PaymentMode TBerleteladas::payment() const {
    // The radios exclude each other, so the order does not matter; mixed is what remains when none
    // of the others is checked.
    if (cashRadio_->isChecked()) return PaymentMode::Cash;
    if (transferRadio_->isChecked()) return PaymentMode::Transfer;
    if (membershipRadio_->isChecked()) return PaymentMode::MemberCard;
    if (creditRadio_->isChecked()) return PaymentMode::Credit;
    if (courseRadio_->isChecked()) return PaymentMode::Course;
    return PaymentMode::Mixed;
}

SaleCheckRequest TBerleteladas::checkRequest() {
    SaleCheckRequest r;
    r.kind = SaleCheckKind::PassSale;
    r.memberId = MemberId();
    r.passTypeId = PassTypeId();
    r.payment = payment();
    r.payerCode = payerCodeEdit_->text();
    // The credit is charged what the sale records (one instalment when split); the card pays the
    // whole price at the sale.
    r.price = instalmentsCheck_->isChecked() && r.payment != PaymentMode::MemberCard
                  ? PriceFromText(perInstalmentEdit_->text()).value_or(db::Decimal())
                  : Price();
    r.rate = currentRate();
    r.groupSale = groupCheck_->isChecked();
    db::Dataset& groups = data_->memberGroups();
    r.groupId = groups.currentIndex() >= 0 ? groups.field(QStringLiteral("AZON")).toInt() : 0;
    // The group list leaves out the day-ticket group; the lookup may still stand on it.
    if (r.groupSale && groupCombo_->currentIndex() >= 0) r.groupId = groupCombo_->currentData().toInt();
    r.instalments = instalmentsCheck_->isChecked();
    // Without a split dialog nothing can have been confirmed.
    r.splitConfirmed = split_ && split_->WasConfirmed();
    r.workstation = host_->workstationId();
    return r;
}

// Returns whether the rules passed and lists their notices. Only kind 1 also sets the "OK" button;
// any other value checks as a day ticket and leaves the button alone.
bool TBerleteladas::CheckSaleRules(int kind) {
    SaleCheckRequest r = checkRequest();
    r.kind = kind == 1 ? SaleCheckKind::PassSale : SaleCheckKind::DayTicket;
    const SaleCheckOutcome o = checks_->CheckSaleRules(r, clock_.now());
    for (const QString& n : o.notices) AddNotice(n);
    if (o.showStudentCard) host_->showStudentCard();
    // A top-up is offered only for payment by member card and only when the payer code leads to
    // somebody.
    if (o.offerTopUp && r.payment == PaymentMode::MemberCard) {
        if (const auto p = checks_->FindPayer(r.payerCode)) host_->topUpCard(p->id);
    }
    if (kind == 1) enableOk(o.passed);
    return o.passed;
}

void TBerleteladas::onOkClicked() {
    ui::BusyCursor busy;
    // Off at once, so a second click cannot record the sale twice. It comes back only after a
    // refusal or an error; after a sale it stays off until the window closes.
    okButton_->setEnabled(false);
    recordedNow_ = false;
    // The split dialog moves the member list to the payer it picks; the pass stays the buyer's.
    const int buyer = MemberId();
    if (mixedRadio_->isChecked() && split_) {
        // The split pays the pass and the products that come with its type together.
        QString amountDue = priceEdit_->text();
        // Parsed from a copy with the comma turned into a point, so "1500,50" is read as 1500.50.
        // A price of 10000 with products of 1500 asks for 11500; text that cannot be read is
        // handed over as typed.
        if (const auto price = db::Decimal::parse(amountDue.trimmed().replace(u',', u'.')))
            amountDue = ui::ShortDecimalText(*price + PassTypeProductsTotal(dm_.connection(), PassTypeId()));
        split_->SetAmountDue(amountDue);
        split_->SetSaleMember(buyer);
        split_->showSplitPayment();
        // Has to happen before record, which takes the member and the member code from the current
        // row.
        data_->members().locate(QStringLiteral("AZON"), buyer);
    }
    if (!record(buyer)) {
        // A refused sale keeps the window and what the operator typed.
        enableOk(true);
        return;
    }
    data_->restoreActivePassTypes();
    {
        const QSignalBlocker block(couponNumberEdit_);
        // The coupon belongs to the sale just recorded and must not be carried into the next one.
        couponCheck_->setChecked(false);
        couponNumberEdit_->clear();
        couponNumberEdit_->setReadOnly(true);
    }
    host_->focusMainCodeField();
    receiptsTimer_->start();
}

// Works in a fixed order: snapshot, rules and refusals, coupon, then the write. False means that
// nothing was recorded and the reason was told; an unexpected database error is thrown on.
bool TBerleteladas::record(int buyer) {
    // Only a count that can be typed is checked, and before the snapshot, since occasions() would
    // turn a bad text into 0.
    if (!occasionsEdit_->isReadOnly() && !ui::checkField(occasionsEdit_)) return false;
    // The values as the dialog stands now; everything recorded comes from them.
    PassSaleRecord s;
    const PassTypeTerms t = currentTerms();
    s.passTypeId = t.id;
    s.coursePass = courseFlag_ == 1;
    s.occasions = occasions();
    s.payment = payment();
    s.memberId = MemberId();
    db::Dataset& tagok = data_->members();
    s.memberCode = tagok.currentIndex() >= 0 ? tagok.field(QStringLiteral("EAN")).toString() : QString();
    // Both conditions are needed: the group combo can be without a choice even with the box
    // ticked, and the sale then carries no group.
    if (groupCheck_->isChecked() && groupCombo_->currentIndex() >= 0) {
        s.groupId = groupCombo_->currentData().toInt();
        s.groupName = groupCombo_->currentText();
    }
    s.validFrom = startPicker_->date();
    s.validUntil = validUntilPicker_->date();
    s.expiry = expiryPicker_->date();
    s.remark = noteEdit_->text();
    const auto price = PriceFromText(priceEdit_->text());
    s.price = price.value_or(db::Decimal());
    if (instalmentsCheck_->isChecked()) {
        s.instalments = instalmentCountCombo_->currentText().toInt();
        s.perInstalment = PriceFromText(perInstalmentEdit_->text()).value_or(db::Decimal());
        s.daysPerInstalment = daysPerInstalmentEdit_->text().toInt();
    }
    db::Dataset& rates = data_->rates();
    s.rateId = rates.currentIndex() >= 0 ? rates.field(QStringLiteral("AZON")).toInt() : 1;
    s.courseId = courseKey_;
    // 0 means that no card took part in a split.
    s.splitCardMember = split_ ? split_->CardMemberId() : 0;
    s.warehouseId = host_->warehouseId();
    s.unitId = host_->unitId();
    s.operatorId = host_->operatorId();
    s.workstation = host_->workstationId();
    // Copied before the checks, because CheckCoupon further down works on this same window and may
    // change its fields.
    const QString payerCode = payerCodeEdit_->text();
    const bool free = freeCheck_->isChecked();
    const QString couponText = couponNumberEdit_->text();
    const bool couponTicked = couponCheck_->isChecked();

    // A refusal is listed with the notices and told until the operator acknowledges it.
    auto refuse = [this](const QStringList& lines) {
        for (const QString& line : lines) AddNotice(line);
        if (!lines.isEmpty()) ui::Messages::warning(lines.join(QLatin1Char('\n')));
        return false;
    };
    if (t.id == 0) return refuse({kNoPassTypeChosen});
    // Notices are only ever appended during the check, so with two before and five after, mid(2)
    // gives just the three new ones for the warning.
    const int noticesBefore = int(notices().size());
    const bool checked = CheckSaleRules(1);
    if (!checked) {
        ui::Messages::warning(notices().mid(noticesBefore).join(QLatin1Char('\n')));
        return false;
    }
    if (!ui::CheckRequiredEdits(this, false)) return false;
    // Collected rather than returned one by one, so the operator sees the code, price and course
    // problems in one message.
    QStringList refusals;
    if (s.memberCode.isEmpty()) refusals << kMemberHasNoCode;
    if (const QString priceRefusal = PassPriceRefusal(priceEdit_->text()); !priceRefusal.isEmpty())
        refusals << priceRefusal;
    if (s.coursePass && (t.occasions <= 0 || coursePrice_ <= db::Decimal())) refusals << kCourseWithoutPrice;
    if (!refusals.isEmpty()) return refuse(refusals);

    // A code that belongs to nobody leaves the payer as the record's default.
    if (!payerCode.isEmpty())
        if (const auto payer = members_->findByCardCode(payerCode)) s.payerId = payer->id;

    // The coupon as it stands at "OK"; it does not change the values taken above.
    bool couponAccepted = false;
    // A ticked box with an empty number sells without a coupon.
    if (couponTicked && !couponText.trimmed().isEmpty()) {
        couponAccepted = coupons_->CheckCoupon(couponText, CouponSale::Pass, *this);
        // A coupon refused now (spent meanwhile, expired) must not leave its discount on the sale.
        if (!couponAccepted) return false;
        s.couponNumber = couponText.trimmed().toInt();
    }
    SaleContext c;
    c.passTypeId = t.id;
    c.passTypeOccasions = t.occasions;
    c.passMainGroup = t.mainGroup;
    // The buyer kept from before the split dialog, so the discount is worked out for the person
    // who gets the pass.
    c.memberId = buyer;
    // The normal price for these occasions, set against the recorded one in PurchaseMode. A course
    // pass has no such rule price, so its own price stands in and the two are equal.
    const db::Decimal engine = s.coursePass ? s.price
                                            : engine_->ComputeDiscountRate(SaleKind::PassOrDayTicket, s.occasions,
                                                                           t.basePrice, RuleGroups::all(), false, c);
    s.purchaseMode = PurchaseMode(free, couponAccepted, s.price, engine);

    PassSaleRecorder recorder(dm_.connection(), *coupons_, split_);
    PassSaleResult result;
    try {
        result = recorder.Record(s);
    } catch (const db::DbError& e) {
        // Nothing of the sale was written: the operator may try again.
        okButton_->setEnabled(true);
        // The coupon passed the check above but was spent elsewhere before the write. That is an
        // ordinary refusal with its own message; any other database error is thrown on.
        if (e.isException(QStringLiteral("E_KUPON_FELHASZNALT"))) {
            ui::Messages::warning(kCouponUsedElsewhere);
            return false;
        }
        throw;
    }
    // From here on the sale is in the database, so lists, stock and display are told only after a
    // successful write.
    host_->passListChanged();
    if (result.productsWritten) {
        data_->stockChanged();
    }
    host_->showOnCustomerDisplay(db::Decimal::fromInt(result.total));
    // GetSaleResult reports the first two of these; onReceiptsTimer prints by the others, when the
    // controls may no longer show this sale.
    sold_ = true;
    newPassKey_ = result.passKey;
    recordedNow_ = true;
    recordedOnCredit_ = s.payment == PaymentMode::Credit;
    receiptBuyer_ = buyer;
    // The coupon list is refreshed only if the sale used one.
    if (couponAccepted) data_->couponsChanged();
    return true;
}

// Prints what the last record left behind and ends the modal loop started by exec. It takes the
// remembered buyer and key and not the current rows.
void TBerleteladas::onReceiptsTimer() {
    receiptsTimer_->stop();
    if (recordedNow_) {
        const QString printer = workstationField(QStringLiteral("PRINTERBLOKK")).toString();
        PassReceiptData data;
        data.passKey = newPassKey_;
        data.buyerId = receiptBuyer_;
        data.sellerId = workstationField(QStringLiteral("ELADOAZON")).toInt();
        data.operatorName = host_->operatorName();
        // The two receipts have separate switches: a sale on credit can print both, one or none.
        if (flagOn(workstationField(QStringLiteral("NYOMTATBERLET"))))
            output_(PassSaleReceipt::prepare(dm_.connection(), data, clock_.now()), printer);
        if (recordedOnCredit_ && flagOn(workstationField(QStringLiteral("NYOMTATHITEL"))))
            output_(PassSaleReceipt::prepareCredit(dm_.connection(), data, clock_.now()), printer);
        data_->creditsChanged();
    }
    // Cleared so that the same sale is not printed a second time.
    recordedNow_ = false;
    done(QDialog::Accepted);
}

void TBerleteladas::onCancelClicked() {
    ui::BusyCursor busy;
    // Makes GetSaleResult report no sale, which sellCoursePass turns into an empty result.
    sold_ = false;
    // The offered types were narrowed to one main group by PrepareSale; the shared list is put
    // back here just as after a sale.
    data_->restoreActivePassTypes();
    host_->focusMainCodeField();
    {
        // As elsewhere, emptying the number must not start the coupon timer, which would otherwise
        // fire after the window has closed.
        const QSignalBlocker block(couponNumberEdit_);
        couponCheck_->setChecked(false);
        couponNumberEdit_->clear();
        couponNumberEdit_->setReadOnly(true);
    }
    done(QDialog::Rejected);
}

}  // namespace kelvora
