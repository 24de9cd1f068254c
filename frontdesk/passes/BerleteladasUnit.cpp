/*
 * Runs the modal sale of one pass. PrepareSale must come first: it narrows the pass types, sets
 * the start and fills the course values; showing the dialog then runs FormShow, which fills the
 * lists and recalculates. The current rows of the shared datasets Tagok, Tagokcsop, Berletek and
 * Kamat hold the selection: the pick handlers move those rows, and Recalculate rebuilds dates,
 * occasions, price and payer from them. The checks and the record then read both the rows and the
 * controls. BitBtn1Click calls record, which checks and writes the sale, then starts Timer2, whose
 * handler prints the receipts and closes the dialog; GetSaleResult gives the outcome afterwards.
 */
#include "frontdesk/passes/BerleteladasUnit.h"

#include "ui_BerleteladasUnit.h"

#include "core/CodeFieldRegistry.h"
#include "core/CodeRouting.h"
#include "core/DialogParts.h"
#include "core/MainWindowServices.h"
#include "core/MemberLookup.h"
#include "core/WorkstationSettings.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/DbError.h"
#include "database/Query.h"
#include "frontdesk/passes/PassSaleReceipt.h"
#include "frontdesk/passes/PassSaleRecorder.h"
#include "shared/DBControls.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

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

// Serves as the object name and must stay equal to the name in the "QDialog#Berleteladas" selector
// of Recalculate, or the background colour no longer reaches the dialog.
const QString kForm = QStringLiteral("Berleteladas");
// Silver marks a locked field and white one open to typing. SetCouponNumberColour appends a text
// colour to either, so both must end with a semicolon.
const QString kSilver = QStringLiteral("background-color: silver;");
const QString kWhite = QStringLiteral("background-color: white;");
// The statement Berletek is put back to when the dialog is done, because PrepareSale narrows that
// shared dataset to one main group.
const QString kAllActiveTypes = QStringLiteral("select * from BERLETEK where aktiv='T' order by megnev");
const QString kCouponUsedElsewhere = QStringLiteral("Ezt a kupont már felhasználták!");
const QString kDateFormat = QStringLiteral("yyyy.MM.dd.");

// Flags are stored as the letter T. Null, an empty field and any other text count as off, and
// padding blanks are ignored.
bool flagOn(const QVariant& v) { return v.toString().trimmed() == QLatin1String("T"); }

QString wholeText(const db::Decimal& d) { return OperatorAmountText(d); }

}  // namespace

// The data module and the clock are held by reference and must outlive the dialog, while the host
// is owned by it. split may be null; the code tests it before each use, and a mixed payment then
// opens no split window.
TBerleteladas::TBerleteladas(db::DataModule& dm, std::unique_ptr<PassSaleHost> host, SplitPayment* split,
                             ReceiptOutput output, const Clock& clock, QWidget* parent)
    : QDialog(parent), dm_(dm), host_(std::move(host)), split_(split), output_(std::move(output)), clock_(clock),
      engine_(std::make_unique<DiscountEngine>(dm.connection(), &clock)),
      coupons_(std::make_unique<CouponService>(dm.connection(), clock)),
      checks_(std::make_unique<SaleChecks>(dm.connection())), members_(std::make_unique<MemberLookup>(dm.connection())),
      ui_(std::make_unique<Ui::Berleteladas>()) {
    setObjectName(kForm);
    setWindowTitle(QStringLiteral("Bérleteladás"));
    setModal(true);
    // Must run before the code field is registered: the control pointers have no value until
    // buildUi sets them.
    buildUi();
    // The serial card reader hands its codes to the member code field.
    CodeFieldRegistry::shared().add(Edit1_, this, [this](QLineEdit&) { ProcessCodeField(); });
    // The lookup reports the member it found, and moving the Tagok row is what selects that member
    // here. ProcessCodeField depends on this: its Recalculate reads the row this callback has just
    // moved.
    members_->onMemberFound = [this](const MemberRecord& m) {
        ds(QStringLiteral("Tagok")).locate(QStringLiteral("AZON"), m.id);
    };
    // Refreshes the coupon list where it is open, keeping its place; a closed list is left closed.
    coupons_->onCouponsChanged = [this] {
        if (db::Dataset* k = dm_.findDataset(QStringLiteral("Kuponok")); k && k->isOpen()) k->reopenKeepPosition();
    };
}

TBerleteladas::~TBerleteladas() = default;

// Copies the form's controls into the members, sets up the two timers and connects the signals.
// Handlers on signals that also fire when code changes a value test loading_ first, so that
// filling the dialog does not set them off.
void TBerleteladas::buildUi() {
    ui_->setupUi(this);
    Edit1_ = ui_->Edit1;
    Image1_ = ui_->Image1;
    CheckBox2_ = ui_->CheckBox2;
    DBLookupComboBox2_ = ui_->DBLookupComboBox2;
    DBLookupComboBox3_ = ui_->DBLookupComboBox3;
    DBEdit2_ = ui_->DBEdit2;
    DBLookupComboBox1_ = ui_->DBLookupComboBox1;
    DateTimePicker1_ = ui_->DateTimePicker1;
    DateTimePicker2_ = ui_->DateTimePicker2;
    Edit2_ = ui_->Edit2;
    DateTimePicker3_ = ui_->DateTimePicker3;
    CheckBox3_ = ui_->CheckBox3;
    ComboBox1_ = ui_->ComboBox1;
    Edit7_ = ui_->Edit7;
    Edit8_ = ui_->Edit8;
    RadioButton1_ = ui_->RadioButton1;
    RadioButton2_ = ui_->RadioButton2;
    RadioButton3_ = ui_->RadioButton3;
    RadioButton4_ = ui_->RadioButton4;
    RadioButton5_ = ui_->RadioButton5;
    RadioButton6_ = ui_->RadioButton6;
    Edit5_ = ui_->Edit5;
    CheckBox1_ = ui_->CheckBox1;
    Edit3_ = ui_->Edit3;
    DBEdit1_ = ui_->DBEdit1;
    Edit9_ = ui_->Edit9;
    DBLookupComboBox4_ = ui_->DBLookupComboBox4;
    Edit6_ = ui_->Edit6;
    CheckBox4_ = ui_->CheckBox4;
    Edit10_ = ui_->Edit10;
    Edit4_ = ui_->Edit4;
    Memo1_ = ui_->Memo1;
    MyDBCheckBox1_ = ui_->MyDBCheckBox1;
    BitBtn1_ = ui_->BitBtn1;
    BitBtn2_ = ui_->BitBtn2;
    // The group list takes the member list's place while CheckBox2 is ticked. RadioButton5 stands
    // for the course payment, which PrepareSale checks by code, so the operator is not offered it.
    DBLookupComboBox3_->setVisible(false);
    RadioButton5_->setVisible(false);
    // The shown text is the instalment count, read back as a number: index 0 means 1 and index 11
    // means 12.
    for (int i = 1; i <= 12; ++i) ComboBox1_->addItem(QString::number(i));
    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    // One second without typing in Edit10_ must pass before the coupon is looked up.
    Timer1_->setInterval(1000);
    Timer1_->setSingleShot(true);
    Timer2_ = new QTimer(this);
    Timer2_->setObjectName(QStringLiteral("Timer2"));
    // The half second lets BitBtn1Click return to the event loop before the receipts are prepared
    // and the dialog closes.
    Timer2_->setInterval(500);
    Timer2_->setSingleShot(true);
    // Enter clicks "OK" only where the workstation asks for it (BERLETENTER).

    auto guarded = [](auto f) { return [f] { ui::runGuarded(f); }; };
    connect(BitBtn1_, &QPushButton::clicked, this, guarded([this] { BitBtn1Click(); }));
    connect(BitBtn2_, &QPushButton::clicked, this, guarded([this] { BitBtn2Click(); }));
    connect(Timer1_, &QTimer::timeout, this, guarded([this] { Timer1Timer(); }));
    connect(Timer2_, &QTimer::timeout, this, guarded([this] { Timer2Timer(); }));
    // clicked comes from the operator or from click(), not from setChecked. PrepareSale and
    // Recalculate can therefore tick and untick these boxes without starting the handlers.
    connect(CheckBox1_, &QCheckBox::clicked, this, guarded([this] { CheckBox1Click(); }));
    connect(CheckBox2_, &QCheckBox::clicked, this, guarded([this] { CheckBox2Click(); }));
    connect(CheckBox3_, &QCheckBox::clicked, this, guarded([this] { CheckBox3Click(); }));
    connect(CheckBox4_, &QCheckBox::clicked, this, guarded([this] { CheckBox4Click(); }));
    connect(ComboBox1_, &QComboBox::activated, this, guarded([this] { ComboBox1Change(); }));
    // dateTimeChanged also fires on setDateTime, so loading_ keeps PrepareSale from running the
    // handler while the dialog is half prepared.
    connect(DateTimePicker1_, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (!loading_) ui::runGuarded([this] { DateTimePicker1Change(); });
    });
    // Recalculate writes Edit6_ with loading_ set and prices the sale itself afterwards; without
    // the test the price would be worked out twice.
    connect(Edit6_, &QLineEdit::textChanged, this, [this] {
        if (!loading_) ui::runGuarded([this] { Edit6Change(); });
    });
    connect(Edit6_, &QLineEdit::editingFinished, this, guarded([this] { Edit6Exit(); }));
    connect(Edit5_, &QLineEdit::textChanged, this, [this] {
        if (!loading_) ui::runGuarded([this] { IdentifyPayer(); });
    });
    // Starting a running timer restarts it, so a number typed quickly leads to one check after the
    // last key. This connection does not look at loading_, which is why code that clears Edit10_
    // blocks its signals first.
    connect(Edit10_, &QLineEdit::textChanged, this, [this] { Timer1_->start(); });
    // RadioButton5_ is left out because it is set by code and not clicked.
    for (QRadioButton* r : {RadioButton1_, RadioButton2_, RadioButton3_, RadioButton4_, RadioButton6_})
        connect(r, &QRadioButton::clicked, this, [this, r] { ui::runGuarded([this, r] { PaymentClick(r); }); });
    // activated passes the row of the box; the item data at that row is the AZON key that fillList
    // stored there.
    connect(DBLookupComboBox1_, &QComboBox::activated, this,
            [this](int i) { ui::runGuarded([this, i] { PassTypePicked(DBLookupComboBox1_->itemData(i).toInt()); }); });
    connect(DBLookupComboBox2_, &QComboBox::activated, this,
            [this](int i) { ui::runGuarded([this, i] { MemberPicked(DBLookupComboBox2_->itemData(i).toInt()); }); });
    connect(DBLookupComboBox3_, &QComboBox::activated, this,
            [this](int i) { ui::runGuarded([this, i] { GroupPicked(DBLookupComboBox3_->itemData(i).toInt()); }); });
    connect(DBLookupComboBox4_, &QComboBox::activated, this,
            [this](int i) { ui::runGuarded([this, i] { RatePicked(DBLookupComboBox4_->itemData(i).toInt()); }); });
    // The tick is stored for the workstation at once, not at "OK". Timer2Timer reads the stored
    // flag, so a change made here already counts for this sale's receipt.
    connect(MyDBCheckBox1_, &QCheckBox::clicked, this, [this](bool on) {
        ui::runGuarded([this, on] { setWorkstationFlag(QStringLiteral("NYOMTATBERLET"), on); });
    });
    for (QLineEdit* e : {Edit1_, Edit3_, Edit4_, Edit5_, Edit6_, Edit10_})
        connect(e, &QLineEdit::editingFinished, this, [e] { ui::RecolourRequiredEdit(e); });
    // A line edit has no clicked signal, so eventFilter watches for the mouse release instead.
    Edit3_->installEventFilter(this);
    Image1_->installEventFilter(this);
}

// Opens the dataset on first use, so callers can locate or read straight away. One that is already
// open keeps its current row, which matters because that row is the selection. The data module
// keeps ownership.
db::Dataset& TBerleteladas::ds(const QString& name) {
    db::Dataset& d = dm_.dataset(name);
    if (!d.isOpen()) d.open();
    return d;
}

QVariant TBerleteladas::workstationField(const QString& column) {
    return WorkstationSetting(dm_, host_->workstationId(), column);
}

void TBerleteladas::setWorkstationFlag(const QString& column, bool on) {
    StoreWorkstationFlag(dm_, host_->workstationId(), column, on);
}

// Narrows Berletek to the given condition and refills the type list. The text goes into the
// statement as it is, so it must bring its own "where".
void TBerleteladas::reopenPassTypes(const QString& where) {
    db::Dataset& b = dm_.dataset(QStringLiteral("Berletek"));
    // The key is taken before close(), which gives up the current row. It is looked up again in
    // the new list, where it may be absent, for instance a course type once the list holds main
    // group 1.
    const QVariant current = b.isOpen() && b.currentIndex() >= 0 ? b.field(QStringLiteral("AZON")) : QVariant();
    b.close();
    b.setSql(QStringLiteral("select * from BERLETEK ") + where + QStringLiteral(" order by megnev"));
    b.open();
    b.fetchAll();
    if (current.isValid()) b.locate(QStringLiteral("AZON"), current);
    fillList(DBLookupComboBox1_, b, QStringLiteral("MEGNEV"));
}

// Gives the shared Berletek dataset its full active list back, keeping the current type. Both ways
// out of the dialog call it; otherwise other users of the dataset would go on seeing one main
// group. The box is not refilled, since the dialog is about to close.
void TBerleteladas::restoreAllPassTypes() {
    db::Dataset& b = dm_.dataset(QStringLiteral("Berletek"));
    const QVariant current = b.isOpen() && b.currentIndex() >= 0 ? b.field(QStringLiteral("AZON")) : QVariant();
    b.close();
    b.setSql(kAllActiveTypes);
    b.open();
    b.fetchAll();
    if (current.isValid()) b.locate(QStringLiteral("AZON"), current);
}

// Stores the AZON key of each row as item data beside its name. Qt puts a freshly filled box on
// its first item whatever row the dataset is on, so showCurrent has to follow, as it does in
// Recalculate.
void TBerleteladas::fillList(QComboBox* box, db::Dataset& list, const QString& nameField) {
    const QSignalBlocker block(box);
    box->clear();
    list.fetchAll();
    const int k = list.fieldIndex(QStringLiteral("AZON")), n = list.fieldIndex(nameField);
    for (int r = 0; r < list.recordCount(); ++r) box->addItem(list.value(r, n).toString(), list.value(r, k));
}

// Puts the box on the dataset's current row without opening a closed dataset. With no current row,
// or a key missing from the box, nothing is selected, since findData then gives -1.
void TBerleteladas::showCurrent(QComboBox* box, const QString& dataset) {
    db::Dataset* d = dm_.findDataset(dataset);
    const QSignalBlocker block(box);
    if (!d || !d->isOpen() || d->currentIndex() < 0) {
        box->setCurrentIndex(-1);
        return;
    }
    box->setCurrentIndex(box->findData(d->field(QStringLiteral("AZON"))));
}

// --- Preparation ---------------------------------------------------------------------

void TBerleteladas::startPassSale() {
    // Must come before exec(): showing the dialog runs FormShow, which calculates from the type
    // list, start and course flag set here.
    PrepareSale(1);
    exec();
}

// Resets the dialog, which may still hold the state of an earlier sale, and sets it up for one
// kind. kind must be 1 or 0: the branch below tests for 1 and courseFlag_ for 0, so another number
// would give course controls with normal pricing.
void TBerleteladas::PrepareSale(int kind, const db::Decimal& coursePrice, const db::Decimal& amountPaid) {
    // Stays set to the end, so that no change handler calculates with a new date and an old course
    // flag.
    loading_ = true;
    CheckBox1_->setChecked(false);
    CheckBox2_->setChecked(false);
    DBLookupComboBox2_->setVisible(true);
    DBLookupComboBox3_->setVisible(false);
    CheckBox3_->setChecked(false);
    ComboBox1_->setCurrentIndex(0);
    ComboBox1_->setStyleSheet(kSilver);
    ComboBox1_->setEnabled(false);
    Edit6_->setReadOnly(true);
    Edit6_->setStyleSheet(kSilver);
    // Each sale starts from rate 1, so a rate picked for the previous customer is not carried
    // over. record uses the same key when no rate row is current.
    ds(QStringLiteral("Kamat")).locate(QStringLiteral("AZON"), 1);
    ds(QStringLiteral("Tagok"));
    ds(QStringLiteral("Tagokcsop"));
    // GetSaleResult must not report an earlier sale if this one is abandoned.
    sold_ = false;
    newPassKey_ = 0;
    Memo1_->clear();

    if (kind == 1) {
        reopenPassTypes(QStringLiteral("where napijegy='F' and aktiv='T' and berletfocsopazon=1"));
        // Switches on again what the course branch switches off, as the same dialog serves both
        // kinds one after the other.
        for (QWidget* w : {static_cast<QWidget*>(DBLookupComboBox1_), static_cast<QWidget*>(DBLookupComboBox2_),
                           static_cast<QWidget*>(DBLookupComboBox3_), static_cast<QWidget*>(Edit1_),
                           static_cast<QWidget*>(Edit3_), static_cast<QWidget*>(Edit4_)})
            w->setEnabled(true);
        Edit4_->clear();
        coursePrice_ = {};
        amountPaid_ = {};
        courseMemberPayment_ = {};
        DateTimePicker1_->setEnabled(true);
        DateTimePicker2_->setEnabled(true);
        // The right is asked for under the control's own name, so renaming a control here also
        // changes which right is looked up.
        CheckBox1_->setEnabled(host_->hasRight(QStringLiteral("CheckBox1")));
        CheckBox2_->setEnabled(host_->hasRight(QStringLiteral("CheckBox2")));
        CheckBox3_->setEnabled(host_->hasRight(QStringLiteral("CheckBox3")));
        start_ = clock_.now();
        const std::array<QRadioButton*, 4> pay{RadioButton1_, RadioButton2_, RadioButton3_, RadioButton4_};
        // Button numbers start at 1 and the array at 0, so i = 2 asks for the right
        // "RadioButton3".
        for (int i = 0; i < 4; ++i)
            pay[size_t(i)]->setEnabled(host_->hasRight(QStringLiteral("RadioButton%1").arg(i + 1)));
        RadioButton6_->setEnabled(true);
        RadioButton5_->setVisible(false);
        RadioButton1_->setChecked(true);
        // The key is written into the record as courseId, so a normal pass must not inherit that
        // of an earlier course sale.
        courseKey_ = 0;
    } else {
        reopenPassTypes(QStringLiteral("where napijegy='F' and aktiv='T' and berletfocsopazon=2"));
        db::Dataset& course = ds(QStringLiteral("Tanfolyam"));
        db::Dataset& courseMember = ds(QStringLiteral("Tanfolyamtagok"));
        // The buyer is the member of the current sign-up row. The member and type lists are
        // disabled further down, so neither can be changed by hand.
        ds(QStringLiteral("Tagok")).locate(QStringLiteral("AZON"), courseMember.field(QStringLiteral("TAGOKAZON")));
        static const char* const kFeeTypes[] = {"BERLETEKAZON", "KEDVBERLETEKAZON", "AFASBERLETEKAZON",
                                                "EGYEBBERLETEKAZON"};
        // Keeps the choice inside the table: 0 is taken as 1 and 7 as 4. Choice 3 reads index 2,
        // the column AFASBERLETEKAZON.
        const int choice = std::clamp(courseFeeChoice_, 1, 4);
        ds(QStringLiteral("Berletek"))
            .locate(QStringLiteral("AZON"), course.field(QString::fromLatin1(kFeeTypes[choice - 1])));
        db::Query first(dm_.connection(), QStringLiteral("Query1"));
        first.setSql(QStringLiteral("select min(datumtol) from tanfolyamidopont where tanfolyamazon=:tazon"));
        first.setParam(QStringLiteral("tazon"), course.field(QStringLiteral("AZON")));
        first.open();
        // min() returns one row even when the course has no appointments, with null in it. The
        // null test below covers that case as well as an empty result.
        const QVariant firstDate = first.eof() ? QVariant() : first.field(0);
        // A course without appointments starts today.
        start_ = firstDate.isNull() ? clock_.now() : firstDate.toDateTime();
        for (QWidget* w : {static_cast<QWidget*>(DBLookupComboBox1_), static_cast<QWidget*>(DBLookupComboBox2_),
                           static_cast<QWidget*>(DBLookupComboBox3_), static_cast<QWidget*>(Edit1_)})
            w->setEnabled(false);
        coursePrice_ = coursePrice;
        amountPaid_ = amountPaid;
        // Two payments are kept apart: amountPaid_ comes from the caller and decides the
        // occasions, while this one comes from the sign-up row and is the upper limit for the
        // price.
        courseMemberPayment_ = AmountOf(courseMember.field(QStringLiteral("OSSZEG")));
        for (QRadioButton* r : {RadioButton1_, RadioButton2_, RadioButton3_, RadioButton4_, RadioButton6_})
            r->setEnabled(false);
        // Makes payment() answer Course, and IdentifyPayer treats it like cash, with no payer card
        // needed.
        RadioButton5_->setChecked(true);
        Edit4_->setEnabled(false);
        // Goes into the record as the remark. IdentifyPayer clears Edit4_ for normal sales alone,
        // so this text survives the recalculation.
        Edit4_->setText(QStringLiteral("Tanfolyami bérlet!"));
        DateTimePicker1_->setEnabled(false);
        DateTimePicker2_->setEnabled(false);
        for (QCheckBox* c : {CheckBox1_, CheckBox2_, CheckBox3_}) c->setEnabled(false);
        courseKey_ = course.field(QStringLiteral("AZON")).toInt();
    }
    courseFlag_ = kind == 0 ? 1 : 0;
    // Done while loading_ is still set: start_ already holds the value, and DateTimePicker1Change
    // would recalculate before the dialog is shown.
    DateTimePicker1_->setDateTime(start_);
    loading_ = false;
}

// newPassKey may be null when the caller needs just the yes or no. The key is 0 until a sale has
// been recorded, and PrepareSale sets it back to 0.
bool TBerleteladas::GetSaleResult(int* newPassKey) const {
    if (newPassKey) *newPassKey = newPassKey_;
    return sold_;
}

// --- Showing and recalculation -------------------------------------------------------

void TBerleteladas::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

// Second half of the preparation, run when the dialog is shown. It fills the boxes before
// Recalculate, because showCurrent can select an entry only if it is already in the list.
void TBerleteladas::FormShow() {
    // A shot still pending from the previous sale would close the dialog just opened.
    Timer2_->stop();
    recordedNow_ = false;
    // static_cast does not test the type, so the form has to declare DBLookupComboBox2 as a
    // ui::DBLookupComboBox.
    static_cast<ui::DBLookupComboBox*>(DBLookupComboBox2_)
        ->bindSearch(&ds(QStringLiteral("Tagok")), QStringLiteral("AZON"), QStringLiteral("NEV"));
    db::Dataset& groups = ds(QStringLiteral("Tagokcsop"));
    fillList(DBLookupComboBox3_, groups, QStringLiteral("MEGNEV"));
    fillList(DBLookupComboBox4_, ds(QStringLiteral("Kamat")), QStringLiteral("MEGNEV"));
    // PrepareSale has normally filled this list through reopenPassTypes; refilling is needed just
    // when it is empty.
    if (DBLookupComboBox1_->count() == 0)
        fillList(DBLookupComboBox1_, ds(QStringLiteral("Berletek")), QStringLiteral("MEGNEV"));
    // setChecked does not emit clicked, so showing the stored flag does not write it back.
    MyDBCheckBox1_->setChecked(flagOn(workstationField(QStringLiteral("NYOMTATBERLET"))));
    ds(QStringLiteral("Kamat")).locate(QStringLiteral("AZON"), 1);
    Recalculate(true);
    {
        // Clearing the number would otherwise start Timer1 and have an empty coupon checked a
        // second later.
        const QSignalBlocker block(Edit10_);
        CheckBox4_->setChecked(false);
        Edit10_->clear();
        Edit10_->setReadOnly(true);
        Edit10_->setStyleSheet(kSilver);
    }
    // Comes after Recalculate, which empties the notices and would wipe out what the checks
    // report. It also decides whether "OK" starts enabled.
    CheckSaleRules(1);
    ui::CheckRequiredEdits(this, true);
    if (Edit1_->isEnabled()) Edit1_->setFocus();
}

// Reads the current Berletek row afresh, so the terms follow the type just located. Without a row
// the default-built terms come back; record refuses a sale whose type id is 0.
PassTypeTerms TBerleteladas::currentTerms() {
    PassTypeTerms t;
    db::Dataset& b = ds(QStringLiteral("Berletek"));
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

// Without a current rate row the default Decimal is returned, which serves as zero throughout this
// class.
db::Decimal TBerleteladas::currentRate() {
    db::Dataset& k = ds(QStringLiteral("Kamat"));
    if (k.currentIndex() < 0) return {};
    return db::Decimal::fromDouble(k.field(QStringLiteral("ERTEK")).toDouble(), 4);
}

// toInt gives 0 for an empty field or text that is not a number, so callers see "no occasions"
// rather than an error.
int TBerleteladas::occasions() const { return Edit6_->text().trimmed().toInt(); }

// Works from start_, not from the picker, so start_ must be up to date. Edit2_ shows the expiry
// for reading, while record takes it from DateTimePicker3_.
void TBerleteladas::applyDates() {
    const SaleDates d = DatesFor(currentTerms(), start_);
    DateTimePicker2_->setDate(d.validUntil);
    Edit2_->setText(d.expiry.toString(kDateFormat));
    DateTimePicker3_->setDate(d.expiry);
}

// Rebuilds all that depends on the member, type and rate. The order matters: the type is settled
// first, then its terms are read, then come occasions, and the price last because it needs them.
// Occasions typed by hand, instalments and earlier notices are lost.
void TBerleteladas::Recalculate(bool fromMember) {
    // Mutes the handlers of Edit5_ and Edit6_ while their fields are rewritten; the work they
    // would do is called directly below, once and in order.
    loading_ = true;
    showCurrent(DBLookupComboBox1_, QStringLiteral("Berletek"));
    showCurrent(DBLookupComboBox2_, QStringLiteral("Tagok"));
    showCurrent(DBLookupComboBox3_, QStringLiteral("Tagokcsop"));
    showCurrent(DBLookupComboBox4_, QStringLiteral("Kamat"));
    Memo1_->clear();
    db::Dataset& tagok = ds(QStringLiteral("Tagok"));
    db::Dataset& types = ds(QStringLiteral("Berletek"));
    const bool hasMember = tagok.currentIndex() >= 0;
    // A course pass keeps the type its fee choice selected, whatever type the member usually has.
    if (courseFlag_ == 0 && fromMember && hasMember) {
        const QVariant own = tagok.field(QStringLiteral("BERLETEKAZON"));
        // The member's own type may be null or outside the narrowed list, and a search that fails
        // must not cost the current choice. The key kept here puts the row back on the type in
        // use.
        const QVariant keep = types.currentIndex() >= 0 ? types.field(QStringLiteral("AZON")) : QVariant();
        if (own.isNull() || !types.locate(QStringLiteral("AZON"), own)) {
            if (keep.isValid()) types.locate(QStringLiteral("AZON"), keep);
        }
        showCurrent(DBLookupComboBox1_, QStringLiteral("Berletek"));
    }
    // Read after the possible change of type above; read earlier, the dates and price would belong
    // to the previous type.
    const PassTypeTerms t = currentTerms();
    // Colour of the type, or of its pass group.
    if (types.currentIndex() >= 0) {
        QVariant colour =
            flagOn(types.field(QStringLiteral("EGYENISZIN"))) ? types.field(QStringLiteral("SZIN")) : QVariant();
        if (colour.isNull()) colour = GetPassGroupColour(dm_, t.id);
        if (!colour.isNull()) {
            // Stored as a BGR integer.
            const int v = colour.toInt();
            // Red is in the lowest byte: 255 gives rgb(255,0,0) and 16711680, which is 255 shifted
            // up 16 bits, gives rgb(0,0,255). The selector names the dialog, so the controls on it
            // do not take the colour from this rule.
            setStyleSheet(QStringLiteral("QDialog#Berleteladas { background-color: rgb(%1,%2,%3); }")
                              .arg(v & 0xFF)
                              .arg((v >> 8) & 0xFF)
                              .arg((v >> 16) & 0xFF));
        } else {
            // Removes the colour left by the type shown before.
            setStyleSheet({});
        }
    }
    DBEdit1_->setText(wholeText(t.basePrice));
    DBEdit2_->setText(hasMember ? tagok.field(QStringLiteral("EAN")).toString() : QString());
    applyDates();
    // Occasions.
    if (CheckBox2_->isChecked()) {
        ComputeGroupOccasions();
    } else if (courseFlag_ == 1) {
        // The occasions follow from what was paid, not from the type alone. When CourseOccasions
        // gives no number the field shows 0.
        const auto n = CourseOccasions(coursePrice_, amountPaid_, t.occasions);
        Edit6_->setText(QString::number(n.value_or(0)));
    } else {
        Edit6_->setText(QString::number(t.occasions));
    }
    // Called directly because loading_ keeps Edit6Change from reacting to the new occasions.
    priceForOccasions();
    // Has to follow the pricing, which would overwrite the 0 of a free pass. Edit9_ takes over the
    // final value further down.
    if (CheckBox1_->isChecked()) Edit3_->setText(QStringLiteral("0"));
    // Payer code: the member's code.
    const QString code = hasMember ? tagok.field(QStringLiteral("EAN")).toString() : QString();
    // Compared before the text is replaced. The change signal is muted, so this flag is what later
    // tells whether the payer has to be identified again.
    const bool payerChanged = Edit5_->text() != code;
    Edit5_->setText(code);
    Edit7_->setText(QStringLiteral("0"));
    Edit8_->setText(QStringLiteral("0"));
    Edit9_->setText(Edit3_->text());
    if (hasMember) {
        const QString warning = tagok.field(QStringLiteral("FIGYELMEZTETES")).toString();
        if (!warning.isEmpty()) AddNotice(warning);
    }
    db::Query coupon(dm_.connection(), QStringLiteral("Query1"));
    coupon.setSql(
        QStringLiteral("Select kuponszam,napszam,eladastol from Dijszabas where Berletekazon=:Berletekazon "
                       "and Dijszabascsopazon=6 and Aktiv='T'"));
    coupon.setParam(QStringLiteral("Berletekazon"), t.id);
    coupon.open();
    if (!coupon.eof())
        AddNotice(QStringLiteral("A bérlethez ") + coupon.field(0).toString() + QStringLiteral(" kupon jár!"));
    coupon.close();
    loading_ = false;
    // Any recalculation undoes the instalments.
    if (CheckBox3_->isChecked()) {
        // setChecked does not run CheckBox3Click, whose unticked branch would call Recalculate a
        // second time.
        CheckBox3_->setChecked(false);
        ComboBox1_->setCurrentIndex(0);
        ComboBox1_->setStyleSheet(kSilver);
        ComboBox1_->setEnabled(false);
    }
    // Waits until the price is in place, because enableOk compares it with the course payment.
    if (payerChanged) IdentifyPayer();
}

// Turns the occasions in Edit6_ into the price in Edit3_ and its copy in Edit9_. An empty field,
// as while the operator retypes the number, gives 0; a course pass is priced from the course fee,
// a normal one by the discount engine.
void TBerleteladas::priceForOccasions() {
    const PassTypeTerms t = currentTerms();
    if (Edit6_->text().trimmed().isEmpty()) {
        Edit3_->setText(QStringLiteral("0"));
    } else if (courseFlag_ == 1) {
        // Without both a course price and an occasion count there is no price per occasion. "OK"
        // goes off here, and courseBlocksSale makes the same test, so a later enableOk(true)
        // cannot switch it back on.
        if (t.occasions <= 0 || coursePrice_ <= db::Decimal()) {
            Edit3_->setText(QStringLiteral("0"));
            BitBtn1_->setEnabled(false);
            AddNotice(kCourseWithoutPrice);
        } else {
            const db::Decimal price = CoursePassPrice(occasions(), coursePrice_, t.occasions);
            Edit3_->setText(OperatorAmountText(price));
            // The pass may cost at most what the sign-up row says was paid: 8000 paid blocks a
            // price of 9000 but not one of 8000.
            if (courseMemberPayment_ < price) BitBtn1_->setEnabled(false);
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
        // The engine's price comes first and the chosen rate is taken off that result, not off the
        // base price.
        Edit3_->setText(wholeText(DiscountedPrice(p, currentRate())));
    }
    Edit9_->setText(Edit3_->text());
}

// Tells whether a course pass must keep "OK" off; a normal pass is not held back here. It reads
// the price field as it stands, so the price has to be written before this is asked.
bool TBerleteladas::courseBlocksSale() {
    if (courseFlag_ != 1) return false;
    const PassTypeTerms t = currentTerms();
    if (t.occasions <= 0 || coursePrice_ <= db::Decimal()) return true;
    // The price never exceeds what the member paid for the course.
    return courseMemberPayment_ < Price();
}

// Switching "OK" on after a check goes through here, so that a passed check or a known payer
// cannot override the course limits.
void TBerleteladas::enableOk(bool on) { BitBtn1_->setEnabled(on && !courseBlocksSale()); }

// Gives the group one full set of occasions per member: 5 members and a type of 10 occasions make
// 50. With no current group the query asks for key 0.
void TBerleteladas::ComputeGroupOccasions() {
    db::Query q(dm_.connection(), QStringLiteral("Query1"));
    q.setSql(QStringLiteral("select count(azon) from tagokcsoptagsag where tagokcsopazon=:tcsazon"));
    db::Dataset& groups = ds(QStringLiteral("Tagokcsop"));
    q.setParam(QStringLiteral("tcsazon"),
               groups.currentIndex() >= 0 ? groups.field(QStringLiteral("AZON")) : QVariant(0));
    q.open();
    const int members = q.eof() ? 0 : q.field(0).toInt();
    // From CheckBox2Click this change of text also reprices the sale through Edit6Change. Inside
    // Recalculate that handler is muted and the pricing is called separately.
    Edit6_->setText(QString::number(members * currentTerms().occasions));
}

// A free pass stays at 0 when its occasions change, so the price just calculated is overwritten in
// both fields.
void TBerleteladas::Edit6Change() {
    priceForOccasions();
    if (CheckBox1_->isChecked()) {
        Edit3_->setText(QStringLiteral("0"));
        Edit9_->setText(Edit3_->text());
    }
}

// Puts the type's own count back when the operator leaves the field empty or at 0. Writing the
// text fires Edit6Change, so the price follows.
void TBerleteladas::Edit6Exit() {
    const QString t = Edit6_->text().trimmed();
    if (t.isEmpty() || t == QLatin1String("0")) Edit6_->setText(QString::number(currentTerms().occasions));
}

// --- Controls ------------------------------------------------------------------------

void TBerleteladas::CheckBox1Click() { Recalculate(false); }

// Occasions can be typed for a group and are locked to the type's count for a single member. The
// new text in Edit6_ is what brings the price up to date, through Edit6Change.
void TBerleteladas::CheckBox2Click() {
    const bool group = CheckBox2_->isChecked();
    DBLookupComboBox2_->setVisible(!group);
    DBLookupComboBox3_->setVisible(group);
    Edit6_->setReadOnly(!group);
    Edit6_->setStyleSheet(group ? kWhite : kSilver);
    if (group)
        ComputeGroupOccasions();
    else
        Edit6_->setText(QString::number(currentTerms().occasions));
}

// Splits the price now in Edit3_, so it must run after pricing; text that is not a number counts
// as 0. The validity moves to the end given by the split, while the expiry date stays as it was.
void TBerleteladas::applyInstalments() {
    const int n = ComboBox1_->currentText().toInt();
    const auto price = PriceFromText(Edit3_->text()).value_or(db::Decimal());
    const InstalmentSplit s = SplitInstalments(currentTerms(), start_, price, n);
    Edit7_->setText(wholeText(s.perInstalment));
    Edit8_->setText(QString::number(s.daysPerInstalment));
    DateTimePicker2_->setDate(s.validUntil);
}

void TBerleteladas::CheckBox3Click() {
    if (CheckBox3_->isChecked()) {
        ComboBox1_->setEnabled(true);
        ComboBox1_->setStyleSheet(kWhite);
        // Starts from the last entry, index 11, which is 12 instalments.
        ComboBox1_->setCurrentIndex(ComboBox1_->count() - 1);
        applyInstalments();
    } else {
        ComboBox1_->setCurrentIndex(0);
        Edit7_->setText(QStringLiteral("0"));
        Edit8_->setText(QStringLiteral("0"));
        ComboBox1_->setStyleSheet(kSilver);
        ComboBox1_->setEnabled(false);
        // Brings back the full validity date, which applyInstalments had moved.
        Recalculate(false);
    }
}

void TBerleteladas::ComboBox1Change() {
    if (CheckBox3_->isChecked())
        applyInstalments();
    else
        DateTimePicker2_->setDate(DateTimePicker3_->date());
}

void TBerleteladas::DateTimePicker1Change() {
    // Stored first, because applyDates and applyInstalments both calculate from start_.
    start_ = DateTimePicker1_->dateTime();
    const PassTypeTerms t = currentTerms();
    // Without a fixed date both ends are counted from the start: a start on the 1st with validDays
    // 10 is valid until the 11th. With instalments on, the split sets the validity instead. A type
    // with a fixed date leaves both ends to DatesFor.
    if (!t.fixedDate) {
        const QDate expiry = start_.date().addDays(t.expiryDays);
        Edit2_->setText(expiry.toString(kDateFormat));
        DateTimePicker3_->setDate(expiry);
        if (CheckBox3_->isChecked())
            applyInstalments();
        else
            DateTimePicker2_->setDate(start_.date().addDays(t.validDays));
    } else {
        applyDates();
        if (CheckBox3_->isChecked()) applyInstalments();
    }
}

// A click into the price means it may be retyped, and a split made from the old price would no
// longer fit. Recalculate is not called, since it would replace the price in the field.
void TBerleteladas::Edit3Click() {
    if (CheckBox3_->isChecked()) {
        CheckBox3_->setChecked(false);
        ComboBox1_->setCurrentIndex(0);
        ComboBox1_->setStyleSheet(kSilver);
        ComboBox1_->setEnabled(false);
    }
    Edit7_->setText(QStringLiteral("0"));
    Edit8_->setText(QStringLiteral("0"));
}

// The number is dropped on ticking as well as on unticking, with signals blocked so that the empty
// field is not sent for a coupon check.
void TBerleteladas::CheckBox4Click() {
    const QSignalBlocker block(Edit10_);
    Edit10_->clear();
    const bool on = CheckBox4_->isChecked();
    Edit10_->setReadOnly(!on);
    Edit10_->setStyleSheet(on ? kWhite : kSilver);
    if (on) Edit10_->setFocus();
}

void TBerleteladas::Timer1Timer() {
    Timer1_->stop();
    // The dialog hands itself over as the CouponSaleWindow, so the service reads the tick and
    // writes price, colour and notices through those methods and not through the controls.
    coupons_->CheckCoupon(Edit10_->text(), CouponSale::Pass, *this);
}

void TBerleteladas::PaymentClick(QRadioButton* button) {
    db::Dataset& tagok = ds(QStringLiteral("Tagok"));
    {
        // With the signal blocked, IdentifyPayer runs once, by the call below. That call is needed
        // even if the code is unchanged, because the answer also depends on the payment button.
        const QSignalBlocker block(Edit5_);
        Edit5_->setText(tagok.currentIndex() >= 0 ? tagok.field(QStringLiteral("EAN")).toString() : QString());
    }
    IdentifyPayer();
    // These ways of paying can involve a card other than the buyer's, so the cursor goes to the
    // payer code.
    if (button == RadioButton3_ || button == RadioButton4_ || button == RadioButton6_) Edit5_->setFocus();
}

// Finds the payer for the code in Edit5_, sets "OK" and writes the remark. Cash, transfer and
// course payments need no payer; the others keep "OK" off until the code belongs to a member. It
// can switch "OK" on after a failed rule check, which is why record runs the rules again.
void TBerleteladas::IdentifyPayer() {
    const QString code = Edit5_->text();
    const bool plain = RadioButton1_->isChecked() || RadioButton2_->isChecked() || RadioButton5_->isChecked();
    const int len = code.size();
    // Codes of 5, 9 or 10 characters are looked up; other lengths count as not finished. Typing a
    // code of 10 therefore searches at the 5th, 9th and 10th character, and "OK" may change in
    // between.
    if (len != 5 && len != 9 && len != 10) {
        enableOk(plain);
        if (courseFlag_ == 0) Edit4_->clear();
        return;
    }
    const auto payer = members_->findByCardCode(code);
    if (payer) {
        enableOk(true);
        // Written as name and code, for example "Name(12345)", and put after the kind of payment
        // in the remark that is recorded.
        const QString who = payer->name + QLatin1Char('(') + payer->code + QLatin1Char(')');
        if (RadioButton3_->isChecked())
            Edit4_->setText(QStringLiteral("Tagsági: ") + who);
        else if (RadioButton4_->isChecked())
            Edit4_->setText(QStringLiteral("Hitel: ") + who);
        else if (courseFlag_ == 0)
            Edit4_->clear();
    } else {
        enableOk(plain);
        if (courseFlag_ == 0) Edit4_->clear();
    }
}

// Handles a code from the reader or the keyboard. The search moves the Tagok row through
// onMemberFound, so Recalculate has to come after it; the field is emptied for the next code.
void TBerleteladas::ProcessCodeField() {
    ui::BusyCursor busy;
    const QString code = NormaliseScannedCode(Edit1_->text());
    Edit1_->setText(code);
    members_->FindMemberByCode(code);
    Edit1_->clear();
    Recalculate(true);
}

void TBerleteladas::Image1Click() {
    const auto m = members_->findByCardCode(Edit1_->text());
    if (m)
        ds(QStringLiteral("Tagok")).locate(QStringLiteral("AZON"), m->id);
    else
        AddNotice(QStringLiteral("Nincs ilyen vonalkóddal rendelkező tag!"));
    Edit1_->clear();
    showCurrent(DBLookupComboBox2_, QStringLiteral("Tagok"));
}

void TBerleteladas::PassTypePicked(int passTypeId) {
    ds(QStringLiteral("Berletek")).locate(QStringLiteral("AZON"), passTypeId);
    // false keeps the type just picked; true would replace it with the member's own type.
    Recalculate(false);
    CheckSaleRules(1);
}

void TBerleteladas::MemberPicked(int memberId) {
    ds(QStringLiteral("Tagok")).locate(QStringLiteral("AZON"), memberId);
    Recalculate(true);
    // Runs after the recalculation so that the rules judge the new member's price and payer and
    // their notices stay on view.
    CheckSaleRules(1);
}

void TBerleteladas::GroupPicked(int groupId) {
    ds(QStringLiteral("Tagokcsop")).locate(QStringLiteral("AZON"), groupId);
}

void TBerleteladas::RatePicked(int rateId) {
    ds(QStringLiteral("Kamat")).locate(QStringLiteral("AZON"), rateId);
    // Moving the rate row does not change the price by itself; the recalculation applies the rate
    // and keeps the type.
    Recalculate(false);
}

void TBerleteladas::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Enter, F10 and F11 close a typed code, but just while the cursor is in a code field that has
    // text.
    if ((enter || key == Qt::Key_F10 || key == Qt::Key_F11) && Edit1_->hasFocus() && !Edit1_->text().isEmpty())
        ui::runGuarded([this] { ProcessCodeField(); });
    // Goes through the cancel button rather than the base class, whose own handling of Escape
    // would skip restoring the pass type list.
    if (key == Qt::Key_Escape) {
        if (BitBtn2_->isEnabled()) BitBtn2_->click();
        return;
    }
    // Enter ends here even when it does nothing; passed on, QDialog could press its default button
    // and sell without the workstation setting.
    if (enter) {
        if (BitBtn1_->isEnabled() && flagOn(workstationField(QStringLiteral("BERLETENTER")))) BitBtn1_->click();
        return;
    }
    if (key == Qt::Key_F10 || key == Qt::Key_F11) return;
    QDialog::keyPressEvent(event);
}

bool TBerleteladas::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Edit3_) ui::runGuarded([this] { Edit3Click(); });
        if (watched == Image1_) ui::runGuarded([this] { Image1Click(); });
    }
    // The event is passed on after the handler has run, so the click still places the cursor in
    // the price field.
    return QDialog::eventFilter(watched, event);
}

// --- CouponSaleWindow ---------------------------------------------------------------

bool TBerleteladas::CouponBoxTicked() const { return CheckBox4_->isChecked(); }

void TBerleteladas::SetCouponNumberColour(NumberColour colour) {
    // setStyleSheet replaces the whole sheet, so the background has to be given again with each
    // text colour.
    const QString base = Edit10_->isReadOnly() ? kSilver : kWhite;
    switch (colour) {
    case NumberColour::Black: Edit10_->setStyleSheet(base); break;
    case NumberColour::Green: Edit10_->setStyleSheet(base + QStringLiteral(" color: green;")); break;
    case NumberColour::Red: Edit10_->setStyleSheet(base + QStringLiteral(" color: red;")); break;
    }
}

// Text that is not a number counts as 0 here. record parses the field itself, to tell a bad entry
// from a real price of 0.
db::Decimal TBerleteladas::Price() const { return PriceFromText(Edit3_->text()).value_or(db::Decimal()); }
void TBerleteladas::SetPrice(const db::Decimal& price) { Edit3_->setText(OperatorAmountText(price)); }
void TBerleteladas::SetPriceCopy(const db::Decimal& price) { Edit9_->setText(OperatorAmountText(price)); }
void TBerleteladas::AddNotice(const QString& line) { Memo1_->appendPlainText(line); }

// Uses findDataset and not ds() so that asking does not open anything. 0 means no member;
// PassTypeId follows the same pattern.
int TBerleteladas::MemberId() const {
    const db::Dataset* t = dm_.findDataset(QStringLiteral("Tagok"));
    return t && t->isOpen() && t->currentIndex() >= 0 ? t->field(QStringLiteral("AZON")).toInt() : 0;
}

// Moves the row and leaves the price alone; a Recalculate has to follow for the rate to count.
void TBerleteladas::SelectRate(int rateId) { ds(QStringLiteral("Kamat")).locate(QStringLiteral("AZON"), rateId); }

void TBerleteladas::SelectPassType(int passTypeId) {
    ds(QStringLiteral("Berletek")).locate(QStringLiteral("AZON"), passTypeId);
    showCurrent(DBLookupComboBox1_, QStringLiteral("Berletek"));
}

int TBerleteladas::PassTypeId() const {
    const db::Dataset* b = dm_.findDataset(QStringLiteral("Berletek"));
    return b && b->isOpen() && b->currentIndex() >= 0 ? b->field(QStringLiteral("AZON")).toInt() : 0;
}

db::Decimal TBerleteladas::GetBasePrice() const {
    const db::Dataset* b = dm_.findDataset(QStringLiteral("Berletek"));
    return b && b->isOpen() && b->currentIndex() >= 0 ? AmountOf(b->field(QStringLiteral("AR"))) : db::Decimal();
}

// Empty lines are dropped, so the size is the number of lines with text. record uses it as the
// starting point for the lines a check adds.
QStringList TBerleteladas::notices() const {
    return Memo1_->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// --- Checks and recording -----------------------------------------------------------

SalePayment TBerleteladas::payment() const {
    if (RadioButton1_->isChecked()) return SalePayment::Cash;
    if (RadioButton2_->isChecked()) return SalePayment::Transfer;
    if (RadioButton3_->isChecked()) return SalePayment::MemberCard;
    if (RadioButton4_->isChecked()) return SalePayment::Credit;
    if (RadioButton5_->isChecked()) return SalePayment::Course;
    // Covers RadioButton6_, and also the case where no button is checked.
    return SalePayment::Mixed;
}

// Built anew from the controls and rows for each check, so nothing from an earlier check can
// linger in it.
SaleCheckRequest TBerleteladas::checkRequest() {
    SaleCheckRequest r;
    r.kind = SaleCheckKind::PassSale;
    r.memberId = MemberId();
    r.passTypeId = PassTypeId();
    r.payment = payment();
    r.payerCode = Edit5_->text();
    // The card and the credit are charged what the sale records: one instalment when split.
    r.price = CheckBox3_->isChecked() ? PriceFromText(Edit7_->text()).value_or(db::Decimal()) : Price();
    r.rate = currentRate();
    r.groupSale = CheckBox2_->isChecked();
    db::Dataset& groups = ds(QStringLiteral("Tagokcsop"));
    r.groupId = groups.currentIndex() >= 0 ? groups.field(QStringLiteral("AZON")).toInt() : 0;
    // The group list leaves out the day-ticket group; the lookup may still stand on it.
    if (r.groupSale && DBLookupComboBox3_->currentIndex() >= 0) r.groupId = DBLookupComboBox3_->currentData().toInt();
    r.instalments = CheckBox3_->isChecked();
    // Without a split window this is false. For a mixed payment the window has to be shown before
    // the check, as BitBtn1Click does.
    r.splitConfirmed = split_ && split_->WasConfirmed();
    r.workstation = host_->workstationId();
    return r;
}

// Runs the rules and carries out what they ask for. For kind 1 the result also sets "OK"; for
// other kinds it is just returned.
bool TBerleteladas::CheckSaleRules(int kind) {
    SaleCheckRequest r = checkRequest();
    r.kind = kind == 1 ? SaleCheckKind::PassSale : SaleCheckKind::DayTicket;
    const SaleCheckOutcome o = checks_->CheckSaleRules(r, clock_.now());
    // Notices are added to those already there. Repeated checks therefore pile up lines until
    // Recalculate empties the memo.
    for (const QString& n : o.notices) AddNotice(n);
    if (o.showStudentCard) host_->showStudentCard();
    // The offer follows for the member card alone. The outcome was worked out before the top-up
    // and is not worked out again, so a refused sale has to be started once more.
    if (o.offerTopUp && r.payment == SalePayment::MemberCard) {
        if (const auto p = checks_->FindPayer(r.payerCode)) host_->topUpCard(p->id);
    }
    if (kind == 1) enableOk(o.passed);
    return o.passed;
}

void TBerleteladas::BitBtn1Click() {
    ui::BusyCursor busy;
    // Keeps a second click from selling the pass twice, both while the sale is written and in the
    // half second before the dialog closes.
    BitBtn1_->setEnabled(false);
    recordedNow_ = false;
    // The split dialog moves the member list to the payer it picks; the pass stays the buyer's.
    const int buyer = MemberId();
    if (RadioButton6_->isChecked() && split_) {
        // The split has to be settled before record: the rules ask whether it was confirmed, and
        // the recorder takes the split from the same object.
        split_->SetAmountDue(Edit3_->text());
        split_->showSplitPayment();
        // record reads the member and the code from this row, so it must stand on the buyer again.
        ds(QStringLiteral("Tagok")).locate(QStringLiteral("AZON"), buyer);
    }
    if (!record(buyer)) {
        // A refused sale keeps the window and what the operator typed.
        enableOk(true);
        return;
    }
    // Left until the sale is written, since a refused sale stays open and still needs its narrowed
    // list.
    restoreAllPassTypes();
    {
        const QSignalBlocker block(Edit10_);
        CheckBox4_->setChecked(false);
        Edit10_->clear();
        Edit10_->setReadOnly(true);
    }
    host_->focusMainCodeField();
    // Printing and closing are left to Timer2Timer, which finds the sale through the fields that
    // record has set.
    Timer2_->start();
}

// Collects the sale, refuses what it can without writing, runs the rules, settles payer and
// coupon, writes the sale and then tells the rest of the program. The fields for GetSaleResult and
// the receipts are set after the write has succeeded, so a refusal leaves them alone.
bool TBerleteladas::record(int buyer) {
    // The values as the dialog stands now; everything recorded comes from them.
    PassSaleRecord s;
    const PassTypeTerms t = currentTerms();
    s.passTypeId = t.id;
    s.coursePass = courseFlag_ == 1;
    s.occasions = occasions();
    s.payment = payment();
    s.memberId = MemberId();
    db::Dataset& tagok = ds(QStringLiteral("Tagok"));
    s.memberCode = tagok.currentIndex() >= 0 ? tagok.field(QStringLiteral("EAN")).toString() : QString();
    // Taken from the box, not from the dataset, so the group recorded is the one the operator
    // sees. With nothing selected the record carries no group.
    if (CheckBox2_->isChecked() && DBLookupComboBox3_->currentIndex() >= 0) {
        s.groupId = DBLookupComboBox3_->currentData().toInt();
        s.groupName = DBLookupComboBox3_->currentText();
    }
    s.validFrom = DateTimePicker1_->date();
    s.validUntil = DateTimePicker2_->date();
    s.expiry = DateTimePicker3_->date();
    s.remark = Edit4_->text();
    // Kept as an optional so that text which is not a number can be refused below; value_or alone
    // would turn it into a price of 0.
    const auto price = PriceFromText(Edit3_->text());
    s.price = price.value_or(db::Decimal());
    if (CheckBox3_->isChecked()) {
        s.instalments = ComboBox1_->currentText().toInt();
        s.perInstalment = PriceFromText(Edit7_->text()).value_or(db::Decimal());
        s.daysPerInstalment = Edit8_->text().toInt();
    }
    db::Dataset& rates = ds(QStringLiteral("Kamat"));
    s.rateId = rates.currentIndex() >= 0 ? rates.field(QStringLiteral("AZON")).toInt() : 1;
    s.courseId = courseKey_;
    s.splitCardMember = split_ ? split_->CardMemberId() : 0;
    s.warehouseId = host_->warehouseId();
    s.unitId = host_->unitId();
    s.operatorId = host_->operatorId();
    s.workstation = host_->workstationId();
    const QString payerCode = Edit5_->text();
    const bool free = CheckBox1_->isChecked();
    // Both coupon values are copied because CheckCoupon later gets this window and can change what
    // it shows.
    const QString couponText = Edit10_->text();
    const bool couponTicked = CheckBox4_->isChecked();

    // A refusal is listed with the notices and told until the operator acknowledges it.
    auto refuse = [this](const QStringList& lines) {
        for (const QString& line : lines) AddNotice(line);
        if (!lines.isEmpty()) ui::Messages::warning(lines.join(QLatin1Char('\n')));
        return false;
    };
    // Tested before the rules, which would otherwise be run for a pass type that does not exist.
    if (t.id == 0) return refuse({kNoPassTypeChosen});
    // Marks where the new lines begin: with 2 notices before and 3 after the check, mid(2) puts
    // just the third into the warning.
    const int noticesBefore = int(notices().size());
    const bool checked = CheckSaleRules(1);
    if (!checked) {
        ui::Messages::warning(notices().mid(noticesBefore).join(QLatin1Char('\n')));
        return false;
    }
    if (!ui::CheckRequiredEdits(this, false)) return false;
    // Collected first, so that the operator gets all of them in one message instead of one per
    // attempt.
    QStringList refusals;
    if (s.memberCode.isEmpty()) refusals << kMemberHasNoCode;
    if (!price) refusals << QStringLiteral("Az ár nem szám!");
    if (s.coursePass && (t.occasions <= 0 || coursePrice_ <= db::Decimal())) refusals << kCourseWithoutPrice;
    if (!refusals.isEmpty()) return refuse(refusals);

    // The payer is optional: an empty or unknown code does not stop the sale here, as the rules
    // above have already judged the payment.
    if (!payerCode.isEmpty())
        if (const auto payer = members_->findByCardCode(payerCode)) s.payerId = payer->id;

    // The coupon as it stands at "OK"; it does not change the values taken above.
    bool couponAccepted = false;
    // A ticked box without a number is sold as a sale without a coupon.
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
    // The discount belongs to the buyer, whose id was taken before the split window could move the
    // member row.
    c.memberId = buyer;
    // Gives PurchaseMode a price to compare with the one asked, without the rate from Kamat in it.
    // A course pass is compared with its own price, so it shows no difference.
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
        BitBtn1_->setEnabled(true);
        // This error means another sale used the coupon first. It gets its own message, and false
        // keeps the dialog open for a new attempt.
        if (e.isException(QStringLiteral("E_KUPON_FELHASZNALT"))) {
            ui::Messages::warning(kCouponUsedElsewhere);
            return false;
        }
        // Other database errors leave BitBtn1Click as well, past its enableOk call; that is why
        // the button was switched on above.
        throw;
    }
    // From here the sale is in the database, so the steps that follow just bring the rest of the
    // program up to date.
    host_->passListChanged();
    if (result.productsWritten) {
        // Stock lists are refreshed where they are open, and just when the sale wrote products.
        for (const char* name : {"KTorzsQuery1", "Raktarkeszlet"})
            if (db::Dataset* d = dm_.findDataset(QString::fromLatin1(name)); d && d->isOpen()) d->reopenKeepPosition();
    }
    host_->showOnCustomerDisplay(db::Decimal::fromInt(result.total));
    sold_ = true;
    newPassKey_ = result.passKey;
    recordedNow_ = true;
    // Noted now, because Timer2Timer runs later and should not depend on the controls.
    recordedOnCredit_ = s.payment == SalePayment::Credit;
    receiptBuyer_ = buyer;
    if (couponAccepted)
        if (db::Dataset* k = dm_.findDataset(QStringLiteral("Kuponok")); k && k->isOpen()) k->reopenKeepPosition();
    return true;
}

// Prints what the workstation asks for and closes the dialog. The pass receipt and the credit
// receipt have separate flags, so one can be printed without the other.
void TBerleteladas::Timer2Timer() {
    Timer2_->stop();
    if (recordedNow_) {
        const QString printer = workstationField(QStringLiteral("PRINTERBLOKK")).toString();
        PassReceiptData data;
        data.passKey = newPassKey_;
        data.buyerId = receiptBuyer_;
        data.sellerId = workstationField(QStringLiteral("ELADOAZON")).toInt();
        data.operatorName = host_->operatorName();
        if (flagOn(workstationField(QStringLiteral("NYOMTATBERLET"))))
            output_(PassSaleReceipt::prepare(dm_.connection(), data), printer);
        if (recordedOnCredit_ && flagOn(workstationField(QStringLiteral("NYOMTATHITEL"))))
            output_(PassSaleReceipt::prepareCredit(dm_.connection(), data), printer);
        // The open credit list is refreshed after each recorded sale, however it was paid.
        if (db::Dataset* h = dm_.findDataset(QStringLiteral("Hitel")); h && h->isOpen()) h->reopenKeepPosition();
    }
    recordedNow_ = false;
    // Comes last, so that exec() returns to the caller after the receipts have been handed to the
    // output.
    done(QDialog::Accepted);
}

// Leaves without a sale. Like the "OK" path, it gives the shared type list back and clears the
// coupon with signals blocked, so that Timer1 is not started on a closing dialog.
void TBerleteladas::BitBtn2Click() {
    ui::BusyCursor busy;
    sold_ = false;
    restoreAllPassTypes();
    host_->focusMainCodeField();
    {
        const QSignalBlocker block(Edit10_);
        CheckBox4_->setChecked(false);
        Edit10_->clear();
        Edit10_->setReadOnly(true);
    }
    done(QDialog::Rejected);
}

}  // namespace kelvora
