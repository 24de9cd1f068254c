/*
 * Runs the dialog that sells a day ticket, from choosing buyer, length, price and payment to the
 * stored sale and its receipts. SetBoardContext and Prepare have to come before the dialog is
 * shown, because showing it runs FormShow, which resets the fields and checks the entry rules from
 * what they stored. After that the payer code, the member box and the member list settle
 * memberId_, member_ and memberPricing_, and ComputePrice fills the price fields from them.
 * onEnterClicked settles coupon, split payment and sale checks in that order, sells, prints and
 * starts the timer that closes the dialog.
 */
#include "frontdesk/members/Napijegyesbelepes.h"

#include "ui_Napijegyesbelepes.h"

#include "core/CashdeskRoles.h"
#include "core/CodeFieldRegistry.h"
#include "core/EntryReceipt.h"
#include "core/FrontDeskTabs.h"
#include "core/MemberRoles.h"
#include "core/OpenCreditList.h"
#include "core/SaleChecks.h"
#include "core/WorkstationSwitches.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/DbError.h"
#include "database/Reconnect.h"
#include "frontdesk/members/EntryDialogParts.h"
#include "frontdesk/members/PassCheckInData.h"
#include "shared/Connect.h"
#include "shared/DatasetModel.h"
#include "shared/Designed.h"
#include "shared/FieldRules.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace kelvora {

namespace {

constexpr int kWhite = 0xFFFFFF;

void paint(QWidget* w, int bgr) { PaintField(w, bgr); }

template <typename T>
T* named(QWidget* parent, const char* name) {
    // The parent owns the object, so no caller has to delete it.
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

bool triesMemberCode(const QString& code) { return PassCheckInData::triesMemberCodeFirst(code); }

const QString kPriceCaption = QStringLiteral("Ár");
// The first price no sale takes.
const db::Decimal kHighestPrice = db::Decimal::fromInt(1000000000);

}  // namespace

bool SharedDayTicketSaleRules::CheckSaleRules(const DayTicketSaleCheck& sale, QStringList& notices) {
    SaleCheckRequest r;
    r.kind = SaleCheckKind::DayTicket;
    r.memberId = sale.memberId;
    r.passTypeId = sale.typeId;
    r.payment = sale.payment;
    r.payerCode = sale.payerCode;
    r.price = sale.price;
    r.rate = sale.rate;
    r.splitConfirmed = sale.splitConfirmed;
    r.workstation = sale.workstation;
    SaleChecks checks(conn_);
    const SaleCheckOutcome out = checks.CheckSaleRules(r, clock_.now());
    notices << out.notices;
    // Cleared on each check, so that a top-up offered for an earlier payer is not offered again; 0
    // means no offer.
    payerToTopUp_ = 0;
    if (out.offerTopUp)
        if (const auto payer = checks.FindPayer(r.payerCode)) payerToTopUp_ = payer->id;
    // A top-up offer does not change the result: the caller gets the refusal and reads the payer
    // from payerToTopUp().
    return out.passed;
}

TNapijegyesbelepes::TNapijegyesbelepes(db::DataModule& dm, PassCheckInHost& host, const Clock& clock, QWidget* parent)
    : QDialog(parent), dm_(dm), host_(host), clock_(clock), data_(dm.connection()), coupons_(dm.connection(), clock),
      engine_(dm.connection(), &clock == &Clock::system() ? nullptr : &clock), sharedRules_(dm.connection(), clock),
      ui_(std::make_unique<Ui::Napijegyesbelepes>()) {
    setObjectName(QStringLiteral("Napijegyesbelepes"));
    setWindowTitle(QStringLiteral("Napijegyesbelépés"));
    // Built without a split payment; setSplitPayment replaces this object once there is one.
    sale_ = std::make_unique<DayTicketSale>(dm.connection(), coupons_, nullptr, clock_);
    buildUi();
    receiptSink_ = [](const report::PreparedReport& receipt, const QString& printer) {
        // A receipt that cannot be printed is reported and nothing more, because the sale is
        // already stored when receipts are printed.
        QString error;
        if (!EntryReceipt::print(receipt, printer, &error))
            ui::Messages::error(QStringLiteral("A blokkot nem sikerült kinyomtatni!"), error);
    };
}

TNapijegyesbelepes::TNapijegyesbelepes(db::DataModule& dm, std::unique_ptr<PassCheckInHost> host, QWidget* parent)
    : TNapijegyesbelepes(dm, *host, Clock::system(), parent) {
    // The delegated constructor has already taken *host by reference. Moving the pointer into
    // ownHost_ does not move the host itself, so that reference stays valid.
    ownHost_ = std::move(host);
}

// Defined here, where the generated Ui class is complete, as the unique_ptr to it needs.
TNapijegyesbelepes::~TNapijegyesbelepes() = default;

void TNapijegyesbelepes::setSplitPayment(SplitPayment* split) {
    split_ = split;
    // DayTicketSale takes the split payment in its constructor, so a new one is built around it.
    sale_ = std::make_unique<DayTicketSale>(dm_.connection(), coupons_, split, clock_);
}

void TNapijegyesbelepes::buildUi() {
    ui_->setupUi(this);
    // The controls are fetched by their object names in the form; renaming one there means
    // changing it here.
    ticketTypeEdit_ = designed<QLineEdit>(this, "DBEdit2");
    basePriceEdit_ = designed<QLineEdit>(this, "DBEdit1");
    ticketNumberEdit_ = designed<QLineEdit>(this, "Edit3");
    buyerNameEdit_ = designed<QLineEdit>(this, "Edit2");
    buyerMobileEdit_ = designed<QLineEdit>(this, "Edit8");
    memberCodeEdit_ = designed<QLineEdit>(this, "Edit6");
    memberBox_ = designed<QCheckBox>(this, "CheckBox4");
    memberList_ = designed<QComboBox>(this, "DBLookupComboBox4");
    extraCodeBox_ = designed<QComboBox>(this, "DBLookupComboBox5");
    lockerKeyEdit_ = designed<QLineEdit>(this, "Edit1");
    lengthLabel_ = designed<QLabel>(this, "Label3");
    lengthBox_ = designed<QComboBox>(this, "ComboBox1");
    windowFromEdit_ = designed<QDateTimeEdit>(this, "DateTimePicker2");
    windowUntilEdit_ = designed<QDateTimeEdit>(this, "DateTimePicker3");
    validFromEdit_ = designed<QDateTimeEdit>(this, "DateTimePicker1");
    expiryEdit_ = designed<QDateTimeEdit>(this, "DateTimePicker4");
    cashButton_ = designed<QRadioButton>(this, "RadioButton1");
    transferButton_ = designed<QRadioButton>(this, "RadioButton2");
    cardButton_ = designed<QRadioButton>(this, "RadioButton3");
    creditButton_ = designed<QRadioButton>(this, "RadioButton4");
    mixedButton_ = designed<QRadioButton>(this, "RadioButton5");
    remarkEdit_ = designed<QLineEdit>(this, "Edit5");
    discountBox_ = designed<QComboBox>(this, "DBLookupComboBox1");
    freeBox_ = designed<QCheckBox>(this, "CheckBox1");
    priceEdit_ = designed<QLineEdit>(this, "Edit4");
    discountedPriceEdit_ = designed<QLineEdit>(this, "Edit9");
    couponBox_ = designed<QCheckBox>(this, "CheckBox5");
    couponNumberEdit_ = designed<QLineEdit>(this, "Edit10");
    preBookingBox_ = designed<QCheckBox>(this, "CheckBox2");
    trainerBox_ = designed<QCheckBox>(this, "CheckBox3");
    instructorBox_ = designed<QComboBox>(this, "DBLookupComboBox2");
    classTypeBox_ = designed<QComboBox>(this, "DBLookupComboBox3");
    printTicketBox_ = designed<QCheckBox>(this, "MyDBCheckBox1");
    noticeList_ = designed<QListWidget>(this, "Memo1");
    photoLabel_ = designed<QLabel>(this, "Image1");
    enterButton_ = designed<QPushButton>(this, "BitBtn1");
    questionLabel_ = designed<QLabel>(this, "Label1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    // Hidden but still in use: it holds the expiry that goes into the sale request.
    expiryEdit_->hide();
    // The payer's card read at the desk's reader lands here; the field's own change handler identifies the payer.
    CodeFieldRegistry::shared().add(memberCodeEdit_, this, {});

    couponCheckTimer_ = named<QTimer>(this, "Timer1");
    // Starting a running timer begins its second anew, so while a coupon number is typed the check
    // waits until one second after the last keystroke.
    couponCheckTimer_->setInterval(1000);
    couponCheckTimer_->setSingleShot(true);
    closeAfterSaleTimer_ = named<QTimer>(this, "Timer2");
    // The window closes as soon as the sale is shown: a wait here cost every sale half a second.
    closeAfterSaleTimer_->setInterval(0);
    // With an interval of 0 it fires once control is back in the event loop, after onEnterClicked
    // has finished.
    closeAfterSaleTimer_->setSingleShot(true);

    membersModel_ = new ui::DatasetModel(&data_.members(), this);
    membersModel_->setColumns({QStringLiteral("NEV")});
    memberList_->setModel(membersModel_);
    memberList_->setModelColumn(0);

    using T = TNapijegyesbelepes;
    ui::on(enterButton_, &QPushButton::clicked, this, &T::onEnterClicked);
    ui::on(cancelButton_, &QPushButton::clicked, this, &T::onCancelClicked);
    ui::on(lengthBox_, &QComboBox::activated, this, &T::onLengthChanged);
    // clicked is emitted for the operator's click and not for setChecked. Code that sets the free,
    // pre-booking, member or coupon box therefore has to call the handler itself when it wants its
    // effect.
    ui::on(freeBox_, &QCheckBox::clicked, this, [this] { onFreeClicked(); });
    ui::on(preBookingBox_, &QCheckBox::clicked, this, [this] { onPreBookingClicked(); });
    ui::on(memberBox_, &QCheckBox::clicked, this, [this] { onMemberBoxClicked(); });
    ui::on(couponBox_, &QCheckBox::clicked, this, [this] { onCouponBoxClicked(); });
    // toggled, unlike clicked, also follows a change made by code, unless the signals are blocked
    // as FormShow does.
    ui::on(trainerBox_, &QCheckBox::toggled, this, [this](bool on) {
        instructorBox_->setEnabled(on);
        classTypeBox_->setEnabled(on);
    });
    // Runs on each change of the code, typed or set by the program; identifying_ stops the calls
    // that IdentifyPayer causes itself.
    ui::on(memberCodeEdit_, &QLineEdit::textChanged, this, [this] { IdentifyPayer(); });
    for (QRadioButton* b : {cashButton_, transferButton_, cardButton_, creditButton_, mixedButton_})
        ui::on(b, &QRadioButton::clicked, this, [this] {
            // The payment mode decides whether the sale may go on without a known payer, so the
            // payer is judged again on each change of mode.
            IdentifyPayer();
            if (memberCodeEdit_->isEnabled()) memberCodeEdit_->setFocus();
        });
    ui::on(couponNumberEdit_, &QLineEdit::textChanged, this, [this] { restartCouponTimer(); });
    ui::on(couponCheckTimer_, &QTimer::timeout, this, &T::onCouponCheckTimer);
    ui::on(closeAfterSaleTimer_, &QTimer::timeout, this, &T::onCloseAfterSaleTimer);
    ui::on(discountBox_, &QComboBox::activated, this, [this] { ComputePrice(); });
    ui::on(memberList_, &QComboBox::activated, this, [this](int index) {
        SelectMember(membersModel_->data(membersModel_->index(index, 0), ui::DatasetModel::KeyRole).toInt());
    });
    ui::on(lockerKeyEdit_, &QLineEdit::textChanged, this, [this] {
        const QString t = StripKeySigns(lockerKeyEdit_->text());
        if (t != lockerKeyEdit_->text()) {
            // Writing the stripped text would otherwise emit textChanged again from within its own
            // handler.
            const QSignalBlocker block(lockerKeyEdit_);
            lockerKeyEdit_->setText(t);
        }
    });
    ui::on(buyerMobileEdit_, &QLineEdit::editingFinished, this, [this] {
        ui::RecolourRequiredEdit(buyerMobileEdit_);
        const QSignalBlocker block(buyerMobileEdit_);
        buyerMobileEdit_->setText(FormatMobile(buyerMobileEdit_->text()));
    });
    for (QLineEdit* e : {lockerKeyEdit_, buyerNameEdit_, priceEdit_, remarkEdit_, memberCodeEdit_, couponNumberEdit_})
        ui::on(e, &QLineEdit::editingFinished, this, [e] { ui::RecolourRequiredEdit(e); });
    ui::on(validFromEdit_, &QDateTimeEdit::dateChanged, this,
           [this](const QDate& d) { expiryEdit_->setDate(d.addDays(type_.expiryDays)); });
    // Stored at once when clicked, apart from any sale; cancelling the dialog does not take it
    // back.
    ui::on(printTicketBox_, &QCheckBox::clicked, this, [this](bool on) { storeTicketPrinting(on); });

    // The dialog sees Enter and Esc before its controls.
    InterceptEnterEscape(
        this,
        [this] {
            // Enter sells only where the workstation has this switched on; the button's state is
            // tested because Enter does not pass through the button.
            if (station_.enterSells && enterButton_->isEnabled()) ui::runGuarded([this] { onEnterClicked(); });
        },
        [this] {
            if (cancelButton_->isEnabled()) ui::runGuarded([this] { onCancelClicked(); });
        });
}

void TNapijegyesbelepes::SetPreBooking(bool on) {
    preBookingBox_->setChecked(on);
    onPreBookingClicked();
}

void TNapijegyesbelepes::SetTrainerAllowed(bool on) { trainerBox_->setEnabled(on); }

void TNapijegyesbelepes::SetBuyer(const QString& name, const QString& phone) {
    // FormShow empties both fields unless the sale comes from a booking, so a buyer set before
    // showing survives only then.
    buyerNameEdit_->setText(name);
    buyerMobileEdit_->setText(phone);
}

QString TNapijegyesbelepes::BuyerPhone() const { return buyerMobileEdit_->text(); }

void TNapijegyesbelepes::SetBoardContext(int tab, const QString& code) {
    // A tab outside the known range counts as the main tab, where pre-booking is not offered.
    boardTab_ = (tab >= TabFomenu && tab <= TabTanfolyamok) ? tab : TabFomenu;
    board_ = host_.boardSelection(boardTab_);
    boardCourse_ = 0;
    if (boardTab_ == TabFomenu) {
        preBookingBox_->setEnabled(false);
    } else if (boardTab_ == TabTanfolyamok) {
        preBookingBox_->setEnabled(false);
        boardCourse_ = board_.course;
    } else if (fromBooking_) {
        preBookingBox_->setEnabled(false);
    } else {
        preBookingBox_->setEnabled(true);
        // Ticked for a board day after today: with today 5 May, a board on 6 May is a pre-booking
        // and one on 5 May is not. setChecked does not run onPreBookingClicked; FormShow sets the
        // coupon box to match.
        preBookingBox_->setChecked(board_.date.isValid() && board_.date > clock_.now().date());
    }
    routedCode_ = code;
    // Cleared here and in FormShow, and set once a sale has gone through, so it tells whether this
    // showing ended in an entry.
    entryWritten_ = false;
}

void TNapijegyesbelepes::Prepare(int dayTicketTypeId, const QString& ticketNumber) {
    typeId_ = dayTicketTypeId;
    ticketNumber_ = ticketNumber;
}

void TNapijegyesbelepes::ShowModal(int dayTicketTypeId, const QString& ticketNumber) {
    Prepare(dayTicketTypeId, ticketNumber);
    exec();
}

void TNapijegyesbelepes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs on each showing, so a dialog that is kept and shown again starts with a fresh sale.
    ui::runGuarded([this] { FormShow(); });
}

void TNapijegyesbelepes::FormShow() {
    const auto t = data_.type(typeId_);
    // A type key that is not found gives an empty row, and the dialog is filled from that.
    type_ = t ? *t : DayTicketTypeRow{};
    station_ = data_.station(host_.workstationId(), host_.operatorId());
    // The members as stored now, whichever window changed them: a seeking list reopens cheaply.
    data_.members().close();
    data_.members().open();
    {
        const QSignalBlocker block(printTicketBox_);
        printTicketBox_->setChecked(station_.printsTickets);
    }
    auto fill = [](QComboBox* box, const QList<Choice>& choices) {
        const QSignalBlocker block(box);
        box->clear();
        for (const Choice& c : choices) box->addItem(c.name, c.id);
    };
    fill(instructorBox_, data_.instructors());
    fill(classTypeBox_, data_.classTypes());
    rates_ = data_.rates();
    {
        const QSignalBlocker block(discountBox_);
        discountBox_->clear();
        for (const RateRow& rate : rates_) discountBox_->addItem(rate.name, rate.id);
    }
    ticketTypeEdit_->setText(type_.name);
    basePriceEdit_->setText(PriceText(type_.price));

    noticeList_->clear();
    {
        // Without the blocker, clearing the code would run IdentifyPayer while the member of the
        // previous sale is still set.
        const QSignalBlocker block(memberCodeEdit_);
        memberCodeEdit_->clear();
    }
    remarkEdit_->clear();
    memberList_->setEnabled(true);
    instructorBox_->setEnabled(trainerBox_->isChecked());
    classTypeBox_->setEnabled(trainerBox_->isChecked());

    entryWritten_ = false;
    cashButton_->setChecked(true);
    for (QCheckBox* box : {freeBox_, trainerBox_, memberBox_, couponBox_}) {
        const QSignalBlocker block(box);
        box->setChecked(false);
    }
    instructorBox_->setEnabled(false);
    classTypeBox_->setEnabled(false);
    // The pre-booking box is not among those reset above: SetBoardContext or SetPreBooking has set
    // it for this sale, and the coupon box follows it.
    couponBox_->setEnabled(!preBookingBox_->isChecked());
    {
        const QSignalBlocker block(couponNumberEdit_);
        couponNumberEdit_->clear();
    }
    couponNumberEdit_->setReadOnly(true);
    paint(couponNumberEdit_, kColourSilver);
    lockerKeyEdit_->clear();
    // Reset before the first price is computed, so that the previous buyer's discounts cannot
    // enter it.
    memberId_ = 0;
    member_ = DayTicketPayer{};
    memberPricing_ = false;

    ticketNumberEdit_->setText(ticketNumber_);
    discountedPriceEdit_->setText(priceEdit_->text());
    windowFromEdit_->setDateTime(QDateTime(clock_.now().date(), type_.from));
    windowUntilEdit_->setDateTime(QDateTime(clock_.now().date(), type_.until));
    if (type_.student) {
        addMessage(QStringLiteral("Diák ig. kell!"));
        couponCheckTimer_->start();
    } else {
        couponCheckTimer_->stop();
    }
    {
        const QSignalBlocker block(discountBox_);
        // Rate key 1 is the 0 % row; if it is missing, findData gives -1 and the first row is
        // taken.
        discountBox_->setCurrentIndex(std::max(0, discountBox_->findData(1)));
    }
    CheckTicketRules();
    // Keeps the verdict of the ticket rules. IdentifyPayer and applyNewMembersOnly later switch
    // the button back on only as far as this allows, so finding a payer cannot lift a refusal.
    okAllowed_ = enterButton_->isEnabled();

    setMemberLists(false);
    {
        const QSignalBlocker block(memberCodeEdit_);
        memberCodeEdit_->clear();
    }
    // With the code empty this takes the branch without a payer, which fills in the first price.
    IdentifyPayer();
    // Has to follow IdentifyPayer, which has just written savedName_ and savedMobile_, possibly
    // from an earlier showing, into these fields.
    if (!fromBooking_) {
        buyerNameEdit_->clear();
        buyerMobileEdit_->clear();
    }

    QImage picture;
    if (!type_.picture.isEmpty()) picture.loadFromData(type_.picture);
    // Missing or unreadable picture data both end here as a null image, and the label is emptied
    // so that no earlier picture stays.
    if (picture.isNull())
        photoLabel_->clear();
    else
        photoLabel_->setPixmap(QPixmap::fromImage(picture));

    if (const auto coupons = data_.couponRule(type_.id)) {
        addMessage(QStringLiteral("A napijegyhez %1 kupon jár!").arg(*coupons));
        couponCheckTimer_->start();
    }
    if (const auto surcharge = data_.surcharge(type_.id, classTypeBox_->currentData().toInt())) {
        addMessage(QStringLiteral("Belépésre ráfizet :") + PriceText(*surcharge) + QStringLiteral(" Ft."));
        couponCheckTimer_->start();
    }
    // Stands near the end so that the fields are judged by the values they start the sale with.
    ui::CheckRequiredEdits(this, true);
    if (memberCodeEdit_->isEnabled()) memberCodeEdit_->setFocus();
}

void TNapijegyesbelepes::fillLengths() {
    const QSignalBlocker block(lengthBox_);
    lengthBox_->clear();
    // Entry k stands for k units of the type's minutes: with 60 minutes the list runs 60, 120 and
    // so on to 660. The index counts from 0, so the number of occasions is the index plus 1.
    for (int k = 1; k <= 11; ++k) lengthBox_->addItem(QString::number(k * type_.minutes));
    lengthBox_->setCurrentIndex(0);
}

// An empty selection (-1) counts as the first length.
int TNapijegyesbelepes::lengthIndex() const { return std::max(0, lengthBox_->currentIndex()); }

void TNapijegyesbelepes::computeWindow(bool opening) {
    EntryRuleInput in;
    in.tab = boardTab_;
    in.now = clock_.now();
    in.type.minutes = type_.minutes;
    in.type.duration = type_.duration;
    in.type.entryLength = type_.entryLength;
    in.type.closing = type_.until;
    in.slotFrom = board_.from;
    in.slotUntil = board_.until;
    // Starts from the value shown, so a rule that leaves the start alone keeps it; the end has no
    // such starting value.
    QDateTime from = windowFromEdit_->dateTime();
    QDateTime until;
    QString label;
    // On the course tab a type of exactly 1 minute gets no computed window but the type's own
    // hours on today's date.
    if (opening && type_.minutes == 1 && boardTab_ == TabTanfolyamok) {
        label = QStringLiteral("Alk :");
        from = QDateTime(in.now.date(), type_.from);
        until = QDateTime(in.now.date(), type_.until);
    } else if (opening) {
        EntryRules::entryWindow(in, from, until, label);
    } else {
        // After a change of length the window is worked out from the chosen index; the opening
        // rules are not applied again.
        EntryRules::changeOccasions(in, lengthIndex(), from, until, label);
    }
    lengthLabel_->setText(label);
    windowFromEdit_->setDateTime(from);
    windowUntilEdit_->setDateTime(until);
}

int TNapijegyesbelepes::classTypeForRules() const {
    // Reads the valid-from field, so CheckTicketRules has to set that date before it calls this.
    return PassCheckInData::classTypeFor(boardTab_, board_, validFromEdit_->date(), clock_.now().date());
}

void TNapijegyesbelepes::CheckTicketRules() {
    enterButton_->setEnabled(true);
    fillLengths();
    const QDateTime now = clock_.now();
    QDate valid = now.date();
    // The main tab sells for today; the other tabs take the board's day when it has one.
    if (boardTab_ != TabFomenu && board_.date.isValid()) valid = board_.date;
    // The minimum comes before the date, since a date below it would not be taken. With a board
    // day of 3 May and today 5 May the minimum becomes 3 May; with a board day of 8 May it is
    // today.
    validFromEdit_->setMinimumDate(std::min(valid, now.date()));
    validFromEdit_->setDate(valid);
    // Read-only rather than disabled on a board tab, so the board's day stays legible on silver.
    validFromEdit_->setReadOnly(boardTab_ != TabFomenu);
    paint(validFromEdit_, boardTab_ == TabFomenu ? kWhite : kColourSilver);
    // Set directly as well, because dateChanged is not emitted when the day stays the same, and
    // the type's expiryDays may differ from the last one.
    expiryEdit_->setDate(valid.addDays(type_.expiryDays));
    computeWindow(true);

    DayTicketRuleFacts f;
    f.tab = boardTab_;
    f.now = now;
    f.validDate = valid;
    f.backdating = station_.backdating;
    f.currentUnit = host_.unitId();
    data_.ruleFacts(type_, ticketNumberEdit_->text(), f);
    // The class permission is looked up for these three tabs; on the others the fact keeps its
    // initial value.
    if (boardTab_ == TabAerobic || boardTab_ == TabUszas || boardTab_ == TabTanfolyamok) {
        const int classType = classTypeForRules();
        f.classPermission = data_.classPermission(classType, type_.id);
    }
    const DayTicketVerdict v = CheckDayTicketRules(f);
    for (const QString& line : v.notices) addMessage(line);
    if (v.colour) setColour(*v.colour);
    // The verdict overrides the enabling at the top of this method, and FormShow copies it into
    // okAllowed_ right after.
    enterButton_->setEnabled(v.allowed);
    if (v.startCouponTimer) couponCheckTimer_->start();
}

db::Decimal TNapijegyesbelepes::rateValue() const {
    const int id = rateId();
    for (const RateRow& r : rates_)
        if (r.id == id) return r.value;
    // A rate that is not in the list counts as 0, which leaves the price unchanged.
    return db::Decimal::fromInt(0);
}

int TNapijegyesbelepes::rateId() const {
    const QVariant v = discountBox_->currentData();
    // 1 is the key of the 0 % row, so an empty choice is recorded as no discount.
    return v.isValid() ? v.toInt() : 1;
}

PaymentMode TNapijegyesbelepes::payment() const {
    if (transferButton_->isChecked()) return PaymentMode::Transfer;
    if (cardButton_->isChecked()) return PaymentMode::MemberCard;
    if (creditButton_->isChecked()) return PaymentMode::Credit;
    if (mixedButton_->isChecked()) return PaymentMode::Mixed;
    // Also the answer when no button is chosen.
    return PaymentMode::Cash;
}

db::Decimal TNapijegyesbelepes::priceFor(bool member, const db::Decimal& listPrice) {
    SaleContext c;
    c.passTypeId = type_.id;
    c.passTypeOccasions = type_.occasions;
    c.passMainGroup = type_.mainGroup;
    // A price without membership sends member 0 and, below, only the time-of-day rules; a member's
    // price goes through all rule groups.
    c.memberId = member ? memberId_ : 0;
    c.classTypeId = classTypeBox_->currentData().toInt();
    c.activeTab = boardTab_;
    return engine_.ComputeDiscountRate(SaleKind::PassOrDayTicket, type_.occasions, listPrice,
                                       member ? RuleGroups::all() : RuleGroups::timeOfDayOnly(), true, c);
}

void TNapijegyesbelepes::ComputePrice() {
    db::Decimal price = db::Decimal::fromInt(0);
    if (!freeBox_->isChecked()) {
        const db::Decimal engine =
            priceFor(memberPricing_, DayTicketListPrice(type_.price, type_.extras, lengthIndex()));
        // The chosen discount comes off what the rules left: with 2000 from the engine and a rate
        // of 0.10 the price is 2000 × (1 − 0.10) = 1800.0000.
        price = (engine * (db::Decimal::fromInt(1) - rateValue())).rescaled(4);
    }
    priceEdit_->setText(PriceText(price));
    // While the coupon box is ticked basePrice_ keeps the last price computed without it, and no
    // price line is added to the notices.
    if (!couponBox_->isChecked()) {
        basePrice_ = price;
        addMessage(PriceText(price));
    }
    discountedPriceEdit_->setText(priceEdit_->text());
}

void TNapijegyesbelepes::setMemberLists(bool on) {
    for (QComboBox* list : {memberList_, extraCodeBox_}) {
        list->setEnabled(on);
        QPalette pal = list->palette();
        pal.setColor(QPalette::Text, on ? Qt::black : QColor(0xC0, 0xC0, 0xC0));
        pal.setColor(QPalette::ButtonText, on ? Qt::black : QColor(0xC0, 0xC0, 0xC0));
        list->setPalette(pal);
    }
}

void TNapijegyesbelepes::showMemberInList() {
    db::Dataset& members = data_.members();
    // locate moves the current row of the member list. The combo box shows the same dataset, so
    // that row's index is also its own.
    if (memberId_ && members.isOpen() && members.locate(QStringLiteral("AZON"), memberId_)) {
        const QSignalBlocker block(memberList_);
        memberList_->setCurrentIndex(members.currentIndex());
    }
    const QSignalBlocker block(extraCodeBox_);
    extraCodeBox_->clear();
    // Without a member the extra-code box stays empty, which onEnterClicked takes as no extra
    // code.
    if (memberId_)
        for (const auto& [id, text] : data_.extraCodes(memberId_)) extraCodeBox_->addItem(text, id);
}

void TNapijegyesbelepes::IdentifyPayer() {
    // Writing the member's code or clearing it below fires textChanged and would come back here;
    // the scope guard resets the flag on each way out, exceptions included.
    if (identifying_) return;
    identifying_ = true;
    const auto done = qScopeGuard([this] { identifying_ = false; });
    const QString code = memberCodeEdit_->text();
    // A code that triesMemberCode turns down is not looked up at all and counts as no payer.
    const auto payer = triesMemberCode(code) ? data_.memberByCode(code) : std::nullopt;
    if (payer) {
        if (!memberBox_->isChecked()) {
            savedName_ = buyerNameEdit_->text();
            savedMobile_ = buyerMobileEdit_->text();
        }
        enterButton_->setEnabled(okAllowed_);
        remarkEdit_->setText(PayerLine(payment(), payer->name, payer->code));
        buyerNameEdit_->setText(payer->name);
        buyerMobileEdit_->setText(payer->mobile);
        memberId_ = payer->id;
        member_ = *payer;
        ComputePrice();
        memberPricing_ = true;
        if (!memberBox_->isChecked()) {
            // setChecked emits no clicked, so the handler is called by hand; it opens the member
            // lists, sets member pricing and computes the price again.
            memberBox_->setChecked(true);
            onMemberBoxClicked();
        }
        showMemberInList();
    } else {
        const PaymentMode mode = payment();
        // Member card and credit need a known payer: with an unknown code they switch the button
        // off, while cash, transfer and mixed leave it as the ticket rules decided.
        enterButton_->setEnabled(mode != PaymentMode::MemberCard && mode != PaymentMode::Credit && okAllowed_);
        remarkEdit_->clear();
        if (!fromBooking_) {
            buyerNameEdit_->setText(savedName_);
            buyerMobileEdit_->setText(savedMobile_);
        }
        ComputePrice();
        memberPricing_ = false;
    }
    discountedPriceEdit_->setText(priceEdit_->text());
}

void TNapijegyesbelepes::fillMemberFields() {
    const PaymentMode mode = payment();
    // The remark names the payer only where the member's card or credit pays; for the other modes
    // it is emptied.
    remarkEdit_->setText(mode == PaymentMode::MemberCard || mode == PaymentMode::Credit
                             ? PayerLine(mode, member_.name, member_.code)
                             : QString());
    buyerNameEdit_->setText(member_.name);
    buyerMobileEdit_->setText(member_.mobile);
    // Writing the code fires textChanged and with it IdentifyPayer, so it is written only when it
    // differs.
    if (memberCodeEdit_->text() != member_.code) memberCodeEdit_->setText(member_.code);
}

void TNapijegyesbelepes::applyNewMembersOnly() {
    if (!type_.newMembersOnly) {
        enterButton_->setEnabled(okAllowed_);
        return;
    }
    // Without a chosen member there is no history to look at and the restriction does not apply.
    if (memberId_ && data_.hadPassBefore(memberId_)) {
        addMessage(
            QStringLiteral("Ezt a napijegyet csak azoknak az új tagoknak lehet eladni, akiknek még sohasem volt "
                           "nálunk bérlete v. napijegye!"));
        enterButton_->setEnabled(false);
    }
}

void TNapijegyesbelepes::onMemberBoxClicked() {
    if (memberBox_->isChecked()) {
        savedName_ = buyerNameEdit_->text();
        savedMobile_ = buyerMobileEdit_->text();
        setMemberLists(true);
        // Ticking the box without a known member takes the row the list stands on, or the first
        // one. An empty list gives key 0, and the buyer's fields are then left alone.
        if (!memberId_) {
            const QModelIndex at = membersModel_->index(std::max(0, memberList_->currentIndex()), 0);
            memberId_ = membersModel_->data(at, ui::DatasetModel::KeyRole).toInt();
            if (const auto m = data_.member(memberId_)) member_ = *m;
        }
        showMemberInList();
        if (memberId_) fillMemberFields();
        memberPricing_ = true;
        ComputePrice();
        applyNewMembersOnly();
    } else {
        setMemberLists(false);
        // Fires IdentifyPayer with an empty code, which empties the remark; the member is reset
        // below, and the last ComputePrice gives the price without membership.
        memberCodeEdit_->clear();
        buyerNameEdit_->setText(savedName_);
        buyerMobileEdit_->setText(savedMobile_);
        memberPricing_ = false;
        memberId_ = 0;
        member_ = DayTicketPayer{};
        ComputePrice();
    }
    // ComputePrice has just overwritten the price, so the coupon is checked again on the new one.
    // CheckCoupon reaches the fields through the methods this dialog implements for it, such as
    // CouponBoxTicked and SetPrice.
    coupons_.CheckCoupon(couponNumberEdit_->text(), CouponSale::DayTicket, *this);
    discountedPriceEdit_->setText(priceEdit_->text());
}

void TNapijegyesbelepes::SelectMember(int memberId) {
    memberId_ = memberId;
    if (const auto m = data_.member(memberId)) member_ = *m;
    showMemberInList();
    // A member picked from the list counts as buyer only while the box is ticked; otherwise the
    // price stays that of a non-member.
    if (memberBox_->isChecked()) {
        fillMemberFields();
        memberPricing_ = true;
        ComputePrice();
        applyNewMembersOnly();
    } else {
        memberPricing_ = false;
        ComputePrice();
        memberCodeEdit_->clear();
    }
    coupons_.CheckCoupon(couponNumberEdit_->text(), CouponSale::DayTicket, *this);
    discountedPriceEdit_->setText(priceEdit_->text());
}

void TNapijegyesbelepes::onLengthChanged(int) {
    // The price and the window both depend on the length index, so both are computed again.
    ComputePrice();
    computeWindow(false);
}

void TNapijegyesbelepes::onFreeClicked() {
    if (freeBox_->isChecked()) {
        priceEdit_->setText(QStringLiteral("0"));
        discountedPriceEdit_->setText(QStringLiteral("0"));
    } else {
        // Unticking brings back the computed price; a price typed by hand before is not restored.
        ComputePrice();
    }
}

void TNapijegyesbelepes::onPreBookingClicked() {
    if (preBookingBox_->isChecked()) {
        // Pre-booking and coupon exclude each other: ticking one unticks the other, here and in
        // onCouponBoxClicked. The coupon handler is called by hand so that its number is emptied
        // and locked too.
        if (couponBox_->isChecked()) {
            couponBox_->setChecked(false);
            onCouponBoxClicked();
        }
        couponBox_->setEnabled(false);
    } else {
        couponBox_->setEnabled(true);
    }
}

void TNapijegyesbelepes::onCouponBoxClicked() {
    if (couponBox_->isChecked()) {
        if (preBookingBox_->isChecked()) preBookingBox_->setChecked(false);
        couponNumberEdit_->setReadOnly(false);
        paint(couponNumberEdit_, kWhite);
        couponNumberEdit_->clear();
        couponNumberEdit_->setFocus();
        // Computed with the box ticked, so basePrice_ stays at the price before the coupon.
        ComputePrice();
    } else {
        couponNumberEdit_->setReadOnly(true);
        paint(couponNumberEdit_, kColourSilver);
        couponNumberEdit_->clear();
    }
}

void TNapijegyesbelepes::restartCouponTimer() { couponCheckTimer_->start(); }

void TNapijegyesbelepes::onCouponCheckTimer() {
    couponCheckTimer_->stop();
    // Runs whether or not a number was typed; CheckCoupon can ask CouponBoxTicked() whether the
    // coupon counts.
    coupons_.CheckCoupon(couponNumberEdit_->text(), CouponSale::DayTicket, *this);
}

bool TNapijegyesbelepes::CouponBoxTicked() const { return couponBox_->isChecked(); }

void TNapijegyesbelepes::SetCouponNumberColour(NumberColour colour) {
    QPalette pal = couponNumberEdit_->palette();
    pal.setColor(QPalette::Text, colour == NumberColour::Green ? QColor(Qt::darkGreen)
                                 : colour == NumberColour::Red ? QColor(Qt::red)
                                                               : QColor(Qt::black));
    couponNumberEdit_->setPalette(pal);
}

db::Decimal TNapijegyesbelepes::Price() const {
    // Unreadable text reads as 0 here; onEnterClicked parses the typed price itself and refuses
    // such text before it takes the value from this method.
    return PriceFromText(priceEdit_->text()).value_or(db::Decimal::fromInt(0));
}

void TNapijegyesbelepes::SetPrice(const db::Decimal& price) { priceEdit_->setText(PriceText(price)); }
void TNapijegyesbelepes::SetPriceCopy(const db::Decimal& price) { discountedPriceEdit_->setText(PriceText(price)); }

bool TNapijegyesbelepes::CheckLockerKey() {
    // An empty key stops the sale only where the workstation requires one.
    if (station_.keyRequired && lockerKeyEdit_->text().isEmpty()) {
        ui::Messages::warning(QStringLiteral("Öltözőkulcs megadása kötelező!"));
        return false;
    }
    return true;
}

void TNapijegyesbelepes::onEnterClicked() {
    // Every "Igen", also a refused one, ends with the coupon box unticked.
    const auto untickCoupon = qScopeGuard([this] {
        if (couponBox_->isChecked()) {
            couponBox_->setChecked(false);
            onCouponBoxClicked();
        }
    });
    // Also catches a second call while a sale is running, since the button is switched off for its
    // length.
    if (!enterButton_->isEnabled()) return;
    // A tick counts only on a board tab that takes pre-bookings; on the main and course tabs the
    // sale is an ordinary one.
    const bool preBooking = preBookingBox_->isChecked() && boardTab_ != TabFomenu && boardTab_ != TabTanfolyamok;
    const bool free = freeBox_->isChecked();
    const PaymentMode mode = payment();

    // The price the buyer pays is settled first, coupon included, so that the split payment,
    // the card debit, the credit and the receipt all take the amount recorded.
    bool couponAccepted = false;
    std::optional<int> coupon;
    const auto typed = PriceFromText(priceEdit_->text());
    if (!free && (!typed || *typed < db::Decimal::fromInt(0))) {
        // Said by the field's caption; the typed text stays for correction.
        const QString why = ui::numberRefusal(priceEdit_->text(), kPriceCaption, ui::kPriceRoom);
        ui::Messages::warning(why.isEmpty() ? QStringLiteral("\"%1\": nem érvényes összeg!").arg(kPriceCaption) : why);
        priceEdit_->setFocus();
        priceEdit_->selectAll();
        return;
    }
    // A price beyond what a sale takes is refused by its name here, not by the database.
    if (!free && *typed >= kHighestPrice) {
        ui::Messages::warning(ui::numberRefusal(QString::number(typed->toWhole()), kPriceCaption, ui::kPriceRoom));
        priceEdit_->setFocus();
        priceEdit_->selectAll();
        return;
    }
    // Dereferencing typed holds because a sale that is not free has returned above when the text
    // was no valid amount.
    db::Decimal price = free ? db::Decimal::fromInt(0) : *typed;
    // The price before the coupon, which the purchase mode is later worked out from.
    const db::Decimal before = price;
    if (!free && !preBooking && couponBox_->isChecked() && !couponNumberEdit_->text().trimmed().isEmpty()) {
        couponAccepted = coupons_.CheckCoupon(couponNumberEdit_->text(), CouponSale::DayTicket, *this);
        if (couponAccepted) coupon = couponNumberEdit_->text().trimmed().toInt();
        // Read back from the field, because an accepted coupon changes the price through SetPrice.
        price = Price();
    }
    // The split payment takes whole forints: the sale records the same amount.
    if (mode == PaymentMode::Mixed) price = price.rescaled(0).rescaled(4);

    bool splitConfirmed = false;
    if (mode == PaymentMode::Mixed && !preBooking) {
        // The amount has to be handed over before the split payment is shown.
        split_->SetAmountDue(QString::number(price.toWhole()));
        splitConfirmed = split_->showSplitPayment();
        if (splitConfirmed && !split_->PayerRemark().isEmpty()) remarkEdit_->setText(split_->PayerRemark());
    }
    // A pre-booking skips the sale checks as well as the split payment above; the required fields
    // and the locker key are checked for it too.
    if (!preBooking) {
        DayTicketSaleCheck check;
        check.typeId = type_.id;
        // memberId_ can hold a member while the box is unticked; the checks and the sale get 0
        // then.
        check.memberId = memberBox_->isChecked() ? memberId_ : 0;
        check.payerCode = memberCodeEdit_->text();
        check.price = price;
        check.rateId = rateId();
        check.rate = rateValue();
        check.payment = mode;
        check.splitConfirmed = splitConfirmed;
        check.workstation = host_.workstationId();
        QStringList notices;
        const bool passed = saleRules_->CheckSaleRules(check, notices);
        for (const QString& n : notices) addMessage(n);
        // A card short of the price: the sale stays refused this time, the card can be topped up.
        if (!passed && saleRules_->payerToTopUp()) {
            TopUpCardOf(dm_, *cardBalance_, saleRules_->payerToTopUp());
        }
        // Returning here leaves the dialog open with its notices, so the operator can change the
        // sale and try again.
        if (!passed) return;
    }
    if (!ui::CheckRequiredEdits(this, false)) return;
    if (!CheckLockerKey()) return;

    const ui::BusyCursor busy;
    // Stays off while the sale runs, so that another Enter or click cannot sell a second ticket.
    // Each failing way out below switches it on again, except a lost connection once it has been
    // rethrown by the handler's caller.
    enterButton_->setEnabled(false);
    if (buyerNameEdit_->text().isEmpty() && !preBooking) buyerNameEdit_->setText(QStringLiteral("Napijegyes"));

    DayTicketSaleRequest r;
    r.tab = boardTab_;
    r.board = board_;
    r.preBooking = preBooking;
    r.fromBooking = fromBooking_;
    r.type = type_.numbering();
    r.routedCode = routedCode_;
    r.name = buyerNameEdit_->text();
    r.mobile = buyerMobileEdit_->text();
    r.remark = remarkEdit_->text();
    r.key = lockerKeyEdit_->text();
    r.memberCode = memberCodeEdit_->text();
    // Index 0 is one occasion, index 2 is three.
    r.occasions = lengthIndex() + 1;
    r.validDate = validFromEdit_->date();
    r.expiry = expiryEdit_->date();
    r.from = windowFromEdit_->time();
    r.until = windowUntilEdit_->time();
    r.payment = mode;
    int payerId = 0;
    // Only card and credit carry a payer. He is looked up again from the code as it stands now,
    // and 0 goes into the request when nobody has it.
    if (mode == PaymentMode::MemberCard || mode == PaymentMode::Credit)
        if (const auto payer = data_.memberByCode(memberCodeEdit_->text())) payerId = payer->id;
    r.payerId = payerId;
    r.price = price;
    r.creditRate = rateValue();
    r.rateId = rateId();
    // The list price of the length for a buyer who is no member and takes no discount.
    const db::Decimal list = priceFor(false, type_.price) + DayTicketExtraCharge(type_.extras, lengthIndex());
    // Takes the free mark, the coupon, the price before the coupon and the list price, so a price
    // typed by hand can be told from the list price.
    r.purchaseMode = DayTicketPurchaseMode(free, couponAccepted, before, list);
    r.coupon = coupon;
    r.free = free;
    r.buyerMemberId = memberBox_->isChecked() ? memberId_ : 0;
    // A card part of the split payment debits the member chosen in the split payment.
    r.splitMemberId = split_ && split_->CardMemberId() ? split_->CardMemberId() : memberId_;
    r.course = boardCourse_;
    r.warehouse = station_.warehouse;
    r.gate = station_.gate;
    r.building = station_.building;
    r.withTrainer = trainerBox_->isChecked();
    // Without a choice the instructor and the class type are recorded with key 1.
    r.instructor = instructorBox_->currentData().isValid() ? instructorBox_->currentData().toInt() : 1;
    r.classType = classTypeBox_->currentData().isValid() ? classTypeBox_->currentData().toInt() : 1;
    if (extraCodeBox_->count() > 0) r.extraCode = extraCodeBox_->currentData().toInt();
    r.unitId = host_.unitId();
    r.operatorId = host_.operatorId();
    r.workstation = host_.workstationId();

    std::optional<DayTicketSaleResult> sold;
    try {
        sold = sale_->sell(r);
    } catch (const db::DbError& e) {
        // The sale did not go through, so the button comes back for another try with the fields as
        // they are.
        enterButton_->setEnabled(true);
        if (db::IsConnectionLost(e)) throw;  // the program attaches again and says so once
        if (e.message() == kDayTicketCardShort)
            ui::Messages::warning(kDayTicketCardShort);
        else
            ui::Messages::error(DayTicketSaleFailure(e), ui::ShownErrorDetail(e));
        return;
    }
    // No result and no exception also means nothing was sold: the dialog stays open and nothing is
    // printed.
    if (!sold) {
        enterButton_->setEnabled(true);
        return;
    }
    // The ticket number and the values kept from the last sale belong to a sold ticket; a
    // pre-booking leaves them as they were.
    if (!preBooking) {
        lastSale_ = *sold;
        newTicketKey_ = sold->ticketId;
        couponUsed_ = sold->couponUsed;
        soldFree_ = free;
        // The number stored can differ from the one shown; the notice is made from the old text
        // before the field takes the new number.
        const QString changed = DayTicketNumberChangedNotice(ticketNumberEdit_->text(), sold->number);
        ticketNumberEdit_->setText(sold->number);
        if (!changed.isEmpty()) ui::Messages::info(changed);
    }
    // Only tabs with a procedure of their own have a board to read again; for a sale from a
    // booking this is left out.
    if (!fromBooking_ && !EntryWriter::boardProcedure(boardTab_).isEmpty()) host_.refreshBoard(boardTab_);
    host_.showOnCustomerDisplay(WholePart(price));
    if (!preBooking) printAfterSale(*sold, mode, payerId);
    if (db::Dataset* list = lists_.findPassList(); list && list->isOpen()) list->reopenKeepPosition();

    couponCheckTimer_->stop();
    entryWritten_ = true;
    if (preBookingBox_->isChecked()) {
        preBookingBox_->setChecked(false);
        onPreBookingClicked();
    }
    // The button stays off until the timer closes the dialog, so nothing can be sold in between.
    closeAfterSaleTimer_->start();
}

void TNapijegyesbelepes::printAfterSale(const DayTicketSaleResult& sale, PaymentMode paid, int payerId) {
    // The workstation and the ticket type both have to ask for printing, and there has to be a
    // ticket.
    if (station_.printsTickets && type_.prints && sale.ticketId) {
        DayTicketReceiptData d;
        d.ticketId = sale.ticketId;
        d.operatorName = station_.operatorName;
        d.memberLine = memberBox_->isChecked() && memberId_ ? QStringLiteral("(%1)").arg(member_.code) : QString();
        d.sellerId = station_.seller;
        receiptSink_(EntryReceipt::prepareDayTicket(dm_.connection(), d, clock_.now()), station_.printer);
    }
    // Apart from the ticket: a sale on credit can print both receipts, one of them or none, as the
    // workstation is set.
    if (station_.printsCredit && paid == PaymentMode::Credit && payerId) {
        CreditReceiptData c;
        c.operatorName = station_.operatorName;
        c.item = type_.name;
        // The amount recorded by the sale, not the text in the price field.
        c.amount = PriceText(sale.recorded);
        c.memberId = payerId;
        c.sellerId = station_.seller;
        receiptSink_(EntryReceipt::prepareCredit(dm_.connection(), c, clock_.now()), station_.printer);
    }
}

void TNapijegyesbelepes::onCloseAfterSaleTimer() {
    closeAfterSaleTimer_->stop();
    // The list was already read again after the sale, so the new ticket can be found in it.
    // Without a ticket key, as after a pre-booking into a fresh dialog, the row stays.
    if (db::Dataset* list = lists_.findPassList(); list && list->isOpen() && newTicketKey_)
        list->locate(QStringLiteral("AZON"), newTicketKey_);
    // A ticket on credit: its member's row in the open-credit list is read again.
    FollowCreditChanges(dm_);
    enterButton_->setEnabled(true);
    accept();
}

void TNapijegyesbelepes::onCancelClicked() {
    couponCheckTimer_->stop();
    entryWritten_ = false;
    // FormShow does not reset this box, so a tick left here would carry over when the dialog is
    // shown again.
    if (preBookingBox_->isChecked()) {
        preBookingBox_->setChecked(false);
        onPreBookingClicked();
    }
    if (couponBox_->isChecked()) {
        couponBox_->setChecked(false);
        onCouponBoxClicked();
    }
    reject();
}

void TNapijegyesbelepes::storeTicketPrinting(bool on) {
    SetWorkstationSwitch(dm_, host_.session(), QStringLiteral("NYOMTATNAPIJEGY"), on);
    // The copy in station_ is updated too, so a ticket sold in this showing already follows the
    // new setting.
    station_.printsTickets = on;
}

void TNapijegyesbelepes::setColour(int bgr) {
    colour_ = bgr;
    PaintDialog(this, bgr);
}

void TNapijegyesbelepes::addMessage(const QString& line) { noticeList_->addItem(line); }

QStringList TNapijegyesbelepes::messages() const { return NoticeLines(noticeList_); }

}  // namespace kelvora
