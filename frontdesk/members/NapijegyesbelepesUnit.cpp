/*
 * Runs the day-ticket dialog from opening to closing. FormShow loads the ticket type, station
 * settings and rates, clears the last buyer, lets CheckTicketRules decide whether "Igen" may be
 * pressed, and then prices the ticket. From then on each change of payer, length, discount or
 * coupon goes back through ComputePrice, and the price field is the value that the coupon service
 * and the sale read. BitBtn1Click settles the price, runs the sale checks, hands one request to
 * DayTicketSale and starts a short timer that closes the dialog. Callers must set the booking flag
 * and board context before showing it, because both are read on the way to the first price.
 */
#include "frontdesk/members/NapijegyesbelepesUnit.h"

#include "ui_NapijegyesbelepesUnit.h"

#include "core/CashdeskRoles.h"
#include "core/CodeFieldRegistry.h"
#include "core/EntryReceipt.h"
#include "core/FrontDeskTabs.h"
#include "core/MemberRoles.h"
#include "core/SaleChecks.h"
#include "core/StandIn.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/DbError.h"
#include "database/Query.h"
#include "frontdesk/members/EntryDialogParts.h"
#include "frontdesk/members/PassCheckInData.h"
#include "shared/DatasetModel.h"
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

// The Qt parent owns and deletes the object, so callers keep a plain pointer. The object name
// makes it findable through findChild.
template <typename T>
T* named(QWidget* parent, const char* name) {
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

bool triesMemberCode(const QString& code) { return PassCheckInData::triesMemberCodeFirst(code); }

const QString kSaleFailed = QStringLiteral("A napijegy eladását nem sikerült rögzíteni, semmi nem került mentésre!");
const QString kBadPrice = QStringLiteral("Az eladási ár nem érvényes összeg!");

}  // namespace

// Translates the dialog's facts into the shared request, runs the checks at the clock's current
// time and appends their notices to the caller's list instead of replacing it. The result is the
// checks' verdict; a payer to top up is reported separately through payerToTopUp().
bool SharedDayTicketSaleRules::CheckSaleRules(const DayTicketSaleCheck& sale, QStringList& notices) {
    SaleCheckRequest r;
    r.kind = SaleCheckKind::DayTicket;
    r.memberId = sale.memberId;
    r.passTypeId = sale.typeId;
    // The two enums are mapped by name, not cast, so their numeric order may differ. Cash is also
    // the fallback for a value without its own case.
    switch (sale.payment) {
    case DayTicketPayment::Transfer: r.payment = SalePayment::Transfer; break;
    case DayTicketPayment::Card: r.payment = SalePayment::MemberCard; break;
    case DayTicketPayment::Credit: r.payment = SalePayment::Credit; break;
    case DayTicketPayment::Mixed: r.payment = SalePayment::Mixed; break;
    default: r.payment = SalePayment::Cash; break;
    }
    r.payerCode = sale.payerCode;
    r.price = sale.price;
    r.rate = sale.rate;
    r.splitConfirmed = sale.splitConfirmed;
    r.workstation = sale.workstation;
    SaleChecks checks(conn_);
    const SaleCheckOutcome out = checks.CheckSaleRules(r, clock_.now());
    notices << out.notices;
    // Reset on each check, so a payer found short in an earlier attempt isn't offered a top-up
    // again. It is set only when the checks offer one and the payer code still finds somebody.
    payerToTopUp_ = 0;
    if (out.offerTopUp)
        if (const auto payer = checks.FindPayer(r.payerCode)) payerToTopUp_ = payer->id;
    return out.passed;
}

// The discount engine gets a clock pointer only when a clock other than the system one was handed
// in, which lets a test fix the time for discounts, coupons and sale checks together.
TNapijegyesbelepes::TNapijegyesbelepes(db::DataModule& dm, PassCheckInHost& host, const Clock& clock, QWidget* parent)
    : QDialog(parent), dm_(dm), host_(host), clock_(clock), data_(dm.connection()), coupons_(dm.connection(), clock),
      engine_(dm.connection(), &clock == &Clock::system() ? nullptr : &clock), sharedRules_(dm.connection(), clock),
      ui_(std::make_unique<Ui::Napijegyesbelepes>()) {
    setObjectName(QStringLiteral("Napijegyesbelepes"));
    setWindowTitle(QStringLiteral("Napijegyesbelépés"));
    // Starts without a split payment; setSplitPayment replaces this object once there is one.
    sale_ = std::make_unique<DayTicketSale>(dm.connection(), coupons_, nullptr);
    db::DatasetOptions readOnly;
    readOnly.readOnly = true;
    // Must exist before buildUi, which puts a list model on top of it. AZON breaks ties between
    // equal names, so the row order is stable from one opening to the next.
    members_ = std::make_unique<db::Dataset>(
        dm.connection(), QStringLiteral("NapijegyTagok"),
        QStringLiteral("select AZON, NEV, EAN, MOBIL from TAGOK where AKTIV = 'T' and AZON > 2 order by NEV, AZON"),
        readOnly);
    buildUi();
    // The default sink prints. It is called after the sale has been recorded, so a printer failure
    // only shows an error and doesn't undo the ticket.
    receiptSink_ = [](const report::PreparedReport& receipt, const QString& printer) {
        QString error;
        if (!EntryReceipt::print(receipt, printer, &error))
            ui::Messages::error(QStringLiteral("A blokkot nem sikerült kinyomtatni!"), error);
    };
}

// The delegated constructor binds host_ to the object behind the pointer before ownership is
// taken. Moving the unique_ptr afterwards doesn't move that object, so the reference stays valid
// for the dialog's life. The pointer must not be null, as it is dereferenced first.
TNapijegyesbelepes::TNapijegyesbelepes(db::DataModule& dm, std::unique_ptr<PassCheckInHost> host, QWidget* parent)
    : TNapijegyesbelepes(dm, *host, Clock::system(), parent) {
    ownHost_ = std::move(host);
}

// Defined here because the unique_ptr to the generated Ui class needs the complete type to delete
// it.
TNapijegyesbelepes::~TNapijegyesbelepes() = default;

// DayTicketSale takes the split payment at construction, so changing it means building a new sale
// object. Updating split_ alone would leave the sale with the old one.
void TNapijegyesbelepes::setSplitPayment(SplitPayment* split) {
    split_ = split;
    sale_ = std::make_unique<DayTicketSale>(dm_.connection(), coupons_, split);
}

// Binds the widgets created by setupUi, then builds the timers and the member list, and connects
// the signals last, so no handler can run against a pointer that isn't set yet.
void TNapijegyesbelepes::buildUi() {
    ui_->setupUi(this);
    DBEdit2_ = ui_->DBEdit2;
    DBEdit1_ = ui_->DBEdit1;
    Edit3_ = ui_->Edit3;
    Edit2_ = ui_->Edit2;
    Edit8_ = ui_->Edit8;
    Edit6_ = ui_->Edit6;
    CheckBox4_ = ui_->CheckBox4;
    DBLookupComboBox4_ = ui_->DBLookupComboBox4;
    DBLookupComboBox5_ = ui_->DBLookupComboBox5;
    Edit1_ = ui_->Edit1;
    Label3_ = ui_->Label3;
    ComboBox1_ = ui_->ComboBox1;
    DateTimePicker2_ = ui_->DateTimePicker2;
    DateTimePicker3_ = ui_->DateTimePicker3;
    DateTimePicker1_ = ui_->DateTimePicker1;
    DateTimePicker4_ = ui_->DateTimePicker4;
    RadioButton1_ = ui_->RadioButton1;
    RadioButton2_ = ui_->RadioButton2;
    RadioButton3_ = ui_->RadioButton3;
    RadioButton4_ = ui_->RadioButton4;
    RadioButton5_ = ui_->RadioButton5;
    Edit5_ = ui_->Edit5;
    DBLookupComboBox1_ = ui_->DBLookupComboBox1;
    CheckBox1_ = ui_->CheckBox1;
    Edit4_ = ui_->Edit4;
    Edit9_ = ui_->Edit9;
    CheckBox5_ = ui_->CheckBox5;
    Edit10_ = ui_->Edit10;
    CheckBox2_ = ui_->CheckBox2;
    CheckBox3_ = ui_->CheckBox3;
    DBLookupComboBox2_ = ui_->DBLookupComboBox2;
    DBLookupComboBox3_ = ui_->DBLookupComboBox3;
    MyDBCheckBox1_ = ui_->MyDBCheckBox1;
    Memo1_ = ui_->Memo1;
    Image1_ = ui_->Image1;
    BitBtn1_ = ui_->BitBtn1;
    Label1_ = ui_->Label1;
    BitBtn2_ = ui_->BitBtn2;
    // Hidden from the operator but still in use: it carries the expiry date that BitBtn1Click puts
    // into the sale request.
    DateTimePicker4_->hide();
    // The payer's card read at the desk's reader lands here; the field's own change handler identifies the payer.
    CodeFieldRegistry::shared().add(Edit6_, this, {});

    // Single shot of one second. Typing in the coupon field restarts it, so the coupon is looked
    // up once the operator pauses and not on each keystroke.
    Timer1_ = named<QTimer>(this, "Timer1");
    Timer1_->setInterval(1000);
    Timer1_->setSingleShot(true);
    Timer2_ = named<QTimer>(this, "Timer2");
    // Holds the dialog open for half a second after a sale before Timer2Timer closes it.
    Timer2_->setInterval(500);
    Timer2_->setSingleShot(true);

    // The model shows the name but also supplies the member's key through KeyRole, which is how a
    // chosen row becomes a member id below.
    membersModel_ = new ui::DatasetModel(members_.get(), this);
    membersModel_->setColumns({QStringLiteral("NEV")});
    DBLookupComboBox4_->setModel(membersModel_);
    DBLookupComboBox4_->setModelColumn(0);

    // Wraps a handler in ui::runGuarded. The inner lambda copies f, because the connection
    // outlives this function.
    auto guarded = [](auto f) { return [f] { ui::runGuarded(f); }; };
    connect(BitBtn1_, &QPushButton::clicked, this, guarded([this] { BitBtn1Click(); }));
    connect(BitBtn2_, &QPushButton::clicked, this, guarded([this] { BitBtn2Click(); }));
    connect(ComboBox1_, &QComboBox::activated, this, [this](int i) { ui::runGuarded([&] { ComboBox1Change(i); }); });
    // clicked fires for the user's action only, not for setChecked. Code that changes one of these
    // boxes therefore calls its handler itself, as SetPreBooking and BitBtn2Click do.
    connect(CheckBox1_, &QCheckBox::clicked, this, guarded([this] { CheckBox1Click(); }));
    connect(CheckBox2_, &QCheckBox::clicked, this, guarded([this] { CheckBox2Click(); }));
    connect(CheckBox4_, &QCheckBox::clicked, this, guarded([this] { CheckBox4Click(); }));
    connect(CheckBox5_, &QCheckBox::clicked, this, guarded([this] { CheckBox5Click(); }));
    // toggled, unlike clicked, also follows setChecked, so the two lists stay in step with the box
    // unless its signals are blocked, as FormShow does.
    connect(CheckBox3_, &QCheckBox::toggled, this, [this](bool on) {
        DBLookupComboBox2_->setEnabled(on);
        DBLookupComboBox3_->setEnabled(on);
    });
    // textChanged also fires when code sets the field, so fillMemberFields can lead back into
    // IdentifyPayer; the identifying_ flag stops the nested case.
    connect(Edit6_, &QLineEdit::textChanged, this, guarded([this] { IdentifyPayer(); }));
    // A new payment mode changes both the remark line and whether "Igen" needs a known payer, so
    // the payer is worked out again with the same code.
    for (QRadioButton* b : {RadioButton1_, RadioButton2_, RadioButton3_, RadioButton4_, RadioButton5_})
        connect(b, &QRadioButton::clicked, this, guarded([this] {
                    IdentifyPayer();
                    if (Edit6_->isEnabled()) Edit6_->setFocus();
                }));
    connect(Edit10_, &QLineEdit::textChanged, this, [this] { restartCouponTimer(); });
    connect(Timer1_, &QTimer::timeout, this, guarded([this] { Timer1Timer(); }));
    connect(Timer2_, &QTimer::timeout, this, guarded([this] { Timer2Timer(); }));
    connect(DBLookupComboBox1_, &QComboBox::activated, this, guarded([this] { ComputePrice(); }));
    // activated reports only a choice made by the user, so moving the list from showMemberInList
    // doesn't select the member a second time.
    connect(DBLookupComboBox4_, &QComboBox::activated, this, [this](int index) {
        ui::runGuarded([&] {
            SelectMember(membersModel_->data(membersModel_->index(index, 0), ui::DatasetModel::KeyRole).toInt());
        });
    });
    // Removes the key signs while the key is typed or scanned. The field is written only when
    // something was stripped, and with signals blocked so that this handler doesn't call itself.
    connect(Edit1_, &QLineEdit::textChanged, this, [this] {
        const QString t = StripKeySigns(Edit1_->text());
        if (t != Edit1_->text()) {
            const QSignalBlocker block(Edit1_);
            Edit1_->setText(t);
        }
    });
    connect(Edit8_, &QLineEdit::editingFinished, this, [this] {
        ui::RecolourRequiredEdit(Edit8_);
        const QSignalBlocker block(Edit8_);
        Edit8_->setText(FormatMobile(Edit8_->text()));
    });
    for (QLineEdit* e : {Edit1_, Edit2_, Edit4_, Edit5_, Edit6_, Edit10_})
        connect(e, &QLineEdit::editingFinished, this, [e] { ui::RecolourRequiredEdit(e); });
    // Expiry follows the validity date: with expiryDays 10, a ticket valid from 1 March expires on
    // 11 March. type_ is read when the date changes, so the handler uses the ticket type now
    // shown.
    connect(DateTimePicker1_, &QDateTimeEdit::dateChanged, this,
            [this](const QDate& d) { DateTimePicker4_->setDate(d.addDays(type_.expiryDays)); });
    connect(MyDBCheckBox1_, &QCheckBox::clicked, this,
            [this](bool on) { ui::runGuarded([&] { storeTicketPrinting(on); }); });

    // The dialog sees Enter and Esc before its controls.
    InterceptEnterEscape(
        this,
        [this] {
            // Enter sells only at a station set up for it and only while the button is enabled;
            // elsewhere the operator has to press the button.
            if (station_.enterSells && BitBtn1_->isEnabled()) ui::runGuarded([this] { BitBtn1Click(); });
        },
        [this] {
            if (BitBtn2_->isEnabled()) ui::runGuarded([this] { BitBtn2Click(); });
        });
}

// setChecked doesn't emit clicked, so the handler is called by hand to lock or release the coupon
// box.
void TNapijegyesbelepes::SetPreBooking(bool on) {
    CheckBox2_->setChecked(on);
    CheckBox2Click();
}

void TNapijegyesbelepes::SetTrainerAllowed(bool on) { CheckBox3_->setEnabled(on); }

// Without the booking flag FormShow clears both fields again, so SetFromBooking(true) has to come
// before the dialog is shown.
void TNapijegyesbelepes::SetBuyer(const QString& name, const QString& phone) {
    Edit2_->setText(name);
    Edit8_->setText(phone);
}

QString TNapijegyesbelepes::BuyerPhone() const { return Edit8_->text(); }

// Takes a copy of the board's selection at the time of the call; later moves on the board don't
// reach this sale. A tab outside the known range counts as TabFomenu. Call SetFromBooking first,
// since the flag decides here whether pre-booking can be chosen.
void TNapijegyesbelepes::SetBoardContext(int tab, const QString& code) {
    boardTab_ = (tab >= TabFomenu && tab <= TabTanfolyamok) ? tab : TabFomenu;
    board_ = host_.boardSelection(boardTab_);
    boardCourse_ = 0;
    if (boardTab_ == TabFomenu) {
        CheckBox2_->setEnabled(false);
    } else if (boardTab_ == TabTanfolyamok) {
        CheckBox2_->setEnabled(false);
        boardCourse_ = board_.course;
    } else if (fromBooking_) {
        CheckBox2_->setEnabled(false);
    } else {
        CheckBox2_->setEnabled(true);
        // A board day later than today suggests a pre-booking: with today the 5th, a selection on
        // the 6th ticks the box and one on the 5th unticks it. An invalid date unticks it too.
        CheckBox2_->setChecked(board_.date.isValid() && board_.date > clock_.now().date());
    }
    routedCode_ = code;
    entryWritten_ = false;
}

// Only remembers the arguments. The type is read from the database in FormShow, when the dialog is
// shown.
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
    ui::runGuarded([this] { FormShow(); });
}

// Resets the dialog for a new ticket, since one instance serves many showings. The order matters:
// the type and ticket number must be in place before CheckTicketRules, its verdict must be saved
// before IdentifyPayer, and the buyer's fields are cleared last. The pre-booking box is left as
// the caller set it.
void TNapijegyesbelepes::FormShow() {
    // An unknown type id leaves an empty row, not the type of the previous showing.
    const auto t = data_.type(typeId_);
    type_ = t ? *t : DayTicketTypeRow{};
    station_ = data_.station(host_.workstationId(), host_.operatorId());
    if (!members_->isOpen()) members_->open();
    {
        const QSignalBlocker block(MyDBCheckBox1_);
        MyDBCheckBox1_->setChecked(station_.printsTickets);
    }
    // Expects the key in the first column and the text in the second. The key travels as item
    // data, so a sale reads the id from the chosen entry and not its position.
    auto fill = [this](QComboBox* box, const QString& sql) {
        const QSignalBlocker block(box);
        box->clear();
        db::Query& q = data_.statement(sql);
        for (q.open(); !q.eof(); q.next()) box->addItem(q.field(1).toString(), q.field(0));
        q.close();
    };
    // Row 1 is left out of the list; BitBtn1Click sends 1 as the instructor when nothing is
    // chosen.
    fill(DBLookupComboBox2_,
         QStringLiteral("select AZON, NEV from OKTATOK where AKTIV = 'T' and AZON > 1 order by NEV"));
    fill(DBLookupComboBox3_, QStringLiteral("select AZON, MEGNEV from EDZESTIPUS where AKTIV = 'T' order by MEGNEV"));
    rates_ = data_.rates();
    {
        const QSignalBlocker block(DBLookupComboBox1_);
        DBLookupComboBox1_->clear();
        for (const RateRow& rate : rates_) DBLookupComboBox1_->addItem(rate.name, rate.id);
    }
    DBEdit2_->setText(type_.name);
    DBEdit1_->setText(PriceText(type_.price));

    Memo1_->clear();
    {
        // Blocked because clearing the code would run IdentifyPayer while the member state still
        // belongs to the last showing. It is called on purpose further down.
        const QSignalBlocker block(Edit6_);
        Edit6_->clear();
    }
    Edit5_->clear();
    DBLookupComboBox4_->setEnabled(true);
    DBLookupComboBox2_->setEnabled(CheckBox3_->isChecked());
    DBLookupComboBox3_->setEnabled(CheckBox3_->isChecked());

    entryWritten_ = false;
    RadioButton1_->setChecked(true);
    for (QCheckBox* box : {CheckBox1_, CheckBox3_, CheckBox4_, CheckBox5_}) {
        const QSignalBlocker block(box);
        box->setChecked(false);
    }
    // The box was unticked with its signals blocked, so the toggled handler didn't disable these
    // lists.
    DBLookupComboBox2_->setEnabled(false);
    DBLookupComboBox3_->setEnabled(false);
    // Coupon and pre-booking exclude each other, and pre-booking may already have been ticked
    // before the dialog was shown.
    CheckBox5_->setEnabled(!CheckBox2_->isChecked());
    {
        // Blocked so that emptying the number doesn't start the coupon timer.
        const QSignalBlocker block(Edit10_);
        Edit10_->clear();
    }
    Edit10_->setReadOnly(true);
    paint(Edit10_, kColourSilver);
    Edit1_->clear();
    memberId_ = 0;
    member_ = DayTicketPayer{};
    memberPricing_ = false;

    Edit3_->setText(ticketNumber_);
    Edit9_->setText(Edit4_->text());
    DateTimePicker2_->setDateTime(QDateTime(clock_.now().date(), type_.from));
    DateTimePicker3_->setDateTime(QDateTime(clock_.now().date(), type_.until));
    // The notices go into a list that was emptied above, so anything added before that point would
    // be lost. The other branch stops a coupon check still pending from an earlier showing.
    if (type_.student) {
        addMessage(QStringLiteral("Diák ig. kell!"));
        Timer1_->start();
    } else {
        Timer1_->stop();
    }
    {
        // Rate 1 is the default; if it isn't in the list, findData gives -1 and the first row is
        // taken.
        const QSignalBlocker block(DBLookupComboBox1_);
        DBLookupComboBox1_->setCurrentIndex(std::max(0, DBLookupComboBox1_->findData(1)));
    }
    CheckTicketRules();
    // Keeps the rules' verdict. IdentifyPayer and applyNewMembersOnly switch the button on and off
    // later and go back to this value, so a ticket refused by the rules isn't released by a change
    // of payer.
    okAllowed_ = BitBtn1_->isEnabled();

    setMemberLists(false);
    {
        const QSignalBlocker block(Edit6_);
        Edit6_->clear();
    }
    // Called directly since the code was cleared with signals blocked. It also computes the first
    // price of the showing.
    IdentifyPayer();
    // Comes after IdentifyPayer, which may just have written back the name and phone saved in an
    // earlier showing. A booked guest's details are left alone.
    if (!fromBooking_) {
        Edit2_->clear();
        Edit8_->clear();
    }

    // Missing or unreadable picture data leaves the image null, and the label is then cleared so
    // that the previous ticket's picture doesn't stay.
    QImage picture;
    if (!type_.picture.isEmpty()) picture.loadFromData(type_.picture);
    if (picture.isNull())
        Image1_->clear();
    else
        Image1_->setPixmap(QPixmap::fromImage(picture));

    if (const auto coupons = data_.couponRule(type_.id)) {
        addMessage(QStringLiteral("A napijegyhez %1 kupon jár!").arg(*coupons));
        Timer1_->start();
    }
    if (const auto surcharge = data_.surcharge(type_.id, DBLookupComboBox3_->currentData().toInt())) {
        addMessage(QStringLiteral("Belépésre ráfizet :") + PriceText(*surcharge) + QStringLiteral(" Ft."));
        Timer1_->start();
    }
    ui::CheckRequiredEdits(this, true);
    if (Edit6_->isEnabled()) Edit6_->setFocus();
}

// Offers one to eleven times the type's length: with 60 minutes the list runs 60, 120 up to 660.
// The position matters more than the text, as price and occasions are both worked out from the
// index.
void TNapijegyesbelepes::fillLengths() {
    const QSignalBlocker block(ComboBox1_);
    ComboBox1_->clear();
    for (int k = 1; k <= 11; ++k) ComboBox1_->addItem(QString::number(k * type_.minutes));
    ComboBox1_->setCurrentIndex(0);
}

// An empty list reports -1, which counts as the first length.
int TNapijegyesbelepes::lengthIndex() const { return std::max(0, ComboBox1_->currentIndex()); }

// Works out the entry window and its label. On opening it comes from the type and the board slot;
// after a change of length it comes from the chosen index. The current start is passed in and may
// be changed by the rules, so both pickers are written back.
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
    QDateTime from = DateTimePicker2_->dateTime();
    QDateTime until;
    QString label;
    // With a length of 1 the list reads 1 to 11, so it counts occasions and not minutes. The
    // window is then the type's own daily span: a type running from 08:00 until 20:00 gives today
    // 08:00 to 20:00.
    if (opening && type_.minutes == 1 && boardTab_ == TabTanfolyamok) {
        label = QStringLiteral("Alk :");
        from = QDateTime(in.now.date(), type_.from);
        until = QDateTime(in.now.date(), type_.until);
    } else if (opening) {
        EntryRules::entryWindow(in, from, until, label);
    } else {
        EntryRules::changeOccasions(in, lengthIndex(), from, until, label);
    }
    Label3_->setText(label);
    DateTimePicker2_->setDateTime(from);
    DateTimePicker3_->setDateTime(until);
}

// Reads the date from the validity picker, so CheckTicketRules must set that picker first.
int TNapijegyesbelepes::classTypeForRules() const {
    return PassCheckInData::classTypeFor(boardTab_, board_, DateTimePicker1_->date(), clock_.now().date());
}

// Sets dates, lengths and window for the ticket, collects the facts and leaves the decision to
// CheckDayTicketRules. The ticket number field must be filled before the call, as it goes into the
// facts. The button is enabled at the start and gets the verdict at the end.
void TNapijegyesbelepes::CheckTicketRules() {
    BitBtn1_->setEnabled(true);
    fillLengths();
    const QDateTime now = clock_.now();
    QDate valid = now.date();
    // Away from TabFomenu the day chosen on the board wins over today.
    if (boardTab_ != TabFomenu && board_.date.isValid()) valid = board_.date;
    // The minimum goes first because the picker refuses a date below it. For a board day of
    // yesterday the minimum drops to yesterday; for tomorrow it stays at today.
    DateTimePicker1_->setMinimumDate(std::min(valid, now.date()));
    DateTimePicker1_->setDate(valid);
    // Read-only rather than disabled on a board tab, so the board's day stays legible on silver.
    DateTimePicker1_->setReadOnly(boardTab_ != TabFomenu);
    paint(DateTimePicker1_, boardTab_ == TabFomenu ? kWhite : kColourSilver);
    // Set directly as well, because dateChanged doesn't fire when the date stays the same,
    // although a new type may bring other expiry days.
    DateTimePicker4_->setDate(valid.addDays(type_.expiryDays));
    computeWindow(true);

    DayTicketRuleFacts f;
    f.tab = boardTab_;
    f.now = now;
    f.validDate = valid;
    f.backdating = station_.backdating;
    f.currentUnit = host_.unitId();
    data_.ruleFacts(type_, Edit3_->text(), f);
    // The class permission is looked up on these three tabs only; elsewhere the fact keeps its
    // default.
    if (boardTab_ == TabAerobic || boardTab_ == TabUszas || boardTab_ == TabTanfolyamok) {
        const int classType = classTypeForRules();
        f.classPermission = data_.classPermission(classType, type_.id);
    }
    const DayTicketVerdict v = CheckDayTicketRules(f);
    for (const QString& line : v.notices) addMessage(line);
    if (v.colour) setColour(*v.colour);
    BitBtn1_->setEnabled(v.allowed);
    if (v.startCouponTimer) Timer1_->start();
}

// The rate is a fraction taken off the price, so 0.10 means ten percent less. An id missing from
// the loaded rows gives zero, which is no discount.
db::Decimal TNapijegyesbelepes::rateValue() const {
    const int id = rateId();
    for (const RateRow& r : rates_)
        if (r.id == id) return r.value;
    return db::Decimal::fromInt(0);
}

int TNapijegyesbelepes::rateId() const {
    const QVariant v = DBLookupComboBox1_->currentData();
    return v.isValid() ? v.toInt() : 1;
}

DayTicketPayment TNapijegyesbelepes::payment() const {
    if (RadioButton2_->isChecked()) return DayTicketPayment::Transfer;
    if (RadioButton3_->isChecked()) return DayTicketPayment::Card;
    if (RadioButton4_->isChecked()) return DayTicketPayment::Credit;
    if (RadioButton5_->isChecked()) return DayTicketPayment::Mixed;
    return DayTicketPayment::Cash;
}

// Asks the discount engine for a price. A member is priced with all rule groups under their own
// id; anyone else gets id 0 and the time-of-day rules only, so no member discount reaches them.
db::Decimal TNapijegyesbelepes::priceFor(bool member, const db::Decimal& listPrice) {
    SaleContext c;
    c.passTypeId = type_.id;
    c.passTypeOccasions = type_.occasions;
    c.passMainGroup = type_.mainGroup;
    c.memberId = member ? memberId_ : 0;
    c.classTypeId = DBLookupComboBox3_->currentData().toInt();
    c.activeTab = boardTab_;
    return engine_.ComputeDiscountRate(SaleKind::PassOrDayTicket, type_.occasions, listPrice,
                                       member ? RuleGroups::all() : RuleGroups::timeOfDayOnly(), true, c);
}

// Builds the price in a fixed order: list price for the length, then the engine's rules, then the
// chosen rate. If the engine gives 2000 and the rate is 0.10, the result is 2000 * 0.90 = 1800. A
// free ticket is 0 without asking the engine. Both price fields are overwritten, so a coupon price
// has to be worked out again afterwards.
void TNapijegyesbelepes::ComputePrice() {
    db::Decimal price = db::Decimal::fromInt(0);
    if (!CheckBox1_->isChecked()) {
        const db::Decimal engine =
            priceFor(memberPricing_, DayTicketListPrice(type_.price, type_.extras, lengthIndex()));
        price = (engine * (db::Decimal::fromInt(1) - rateValue())).rescaled(4);
    }
    Edit4_->setText(PriceText(price));
    // While the coupon box is ticked, basePrice_ keeps the value from before the coupon, because
    // GetBasePrice hands it to the coupon service as the starting point.
    if (!CheckBox5_->isChecked()) {
        basePrice_ = price;
        addMessage(PriceText(price));
    }
    Edit9_->setText(Edit4_->text());
}

void TNapijegyesbelepes::setMemberLists(bool on) {
    for (QComboBox* list : {DBLookupComboBox4_, DBLookupComboBox5_}) {
        list->setEnabled(on);
        QPalette pal = list->palette();
        pal.setColor(QPalette::Text, on ? Qt::black : QColor(0xC0, 0xC0, 0xC0));
        pal.setColor(QPalette::ButtonText, on ? Qt::black : QColor(0xC0, 0xC0, 0xC0));
        list->setPalette(pal);
    }
}

// Moves the member list to the current member without raising signals and refills the extra codes.
// With no member the codes stay empty, and BitBtn1Click then sends none.
void TNapijegyesbelepes::showMemberInList() {
    if (memberId_ && members_->isOpen() && members_->locate(QStringLiteral("AZON"), memberId_)) {
        const QSignalBlocker block(DBLookupComboBox4_);
        DBLookupComboBox4_->setCurrentIndex(members_->currentIndex());
    }
    const QSignalBlocker block(DBLookupComboBox5_);
    DBLookupComboBox5_->clear();
    if (memberId_)
        for (const auto& [id, text] : data_.extraCodes(memberId_)) DBLookupComboBox5_->addItem(text, id);
}

// Looks up the member behind the code field and brings buyer, member box, price and button in line
// with the result. It runs on each change of the code and of the payment mode, and once from
// FormShow.
void TNapijegyesbelepes::IdentifyPayer() {
    // Filling the member's data below can change the code field, whose signal calls this method
    // again. The nested call returns at once, and the scope guard clears the flag even when a
    // query throws.
    if (identifying_) return;
    identifying_ = true;
    const auto done = qScopeGuard([this] { identifying_ = false; });
    const QString code = Edit6_->text();
    // Text that doesn't qualify as a member code skips the query and counts as no payer.
    const auto payer = triesMemberCode(code) ? data_.memberByCode(code) : std::nullopt;
    if (payer) {
        if (!CheckBox4_->isChecked()) {
            savedName_ = Edit2_->text();
            savedMobile_ = Edit8_->text();
        }
        BitBtn1_->setEnabled(okAllowed_);
        Edit5_->setText(PayerLine(payment(), payer->name, payer->code));
        Edit2_->setText(payer->name);
        Edit8_->setText(payer->mobile);
        memberId_ = payer->id;
        member_ = *payer;
        // This first price still uses the previous memberPricing_. When the member box wasn't
        // ticked yet, CheckBox4Click below computes it again with member pricing on.
        ComputePrice();
        memberPricing_ = true;
        if (!CheckBox4_->isChecked()) {
            CheckBox4_->setChecked(true);
            CheckBox4Click();
        }
        showMemberInList();
    } else {
        const DayTicketPayment mode = payment();
        // Card and credit need somebody to charge, so without a known payer "Igen" is off for
        // them. The other modes follow the rules' verdict.
        BitBtn1_->setEnabled(mode != DayTicketPayment::Card && mode != DayTicketPayment::Credit && okAllowed_);
        Edit5_->clear();
        if (!fromBooking_) {
            Edit2_->setText(savedName_);
            Edit8_->setText(savedMobile_);
        }
        ComputePrice();
        memberPricing_ = false;
    }
    Edit9_->setText(Edit4_->text());
}

// Copies member_ into the buyer's fields; the remark names the payer only for card and credit. The
// code is written only when it differs, which avoids a needless lookup through textChanged.
void TNapijegyesbelepes::fillMemberFields() {
    const DayTicketPayment mode = payment();
    Edit5_->setText(mode == DayTicketPayment::Card || mode == DayTicketPayment::Credit
                        ? PayerLine(mode, member_.name, member_.code)
                        : QString());
    Edit2_->setText(member_.name);
    Edit8_->setText(member_.mobile);
    if (Edit6_->text() != member_.code) Edit6_->setText(member_.code);
}

// For an ordinary type the button returns to the rules' verdict. For a type sold to new members
// only, a member who had a pass or ticket before gets a notice and the button goes off; otherwise
// the button stays as it is.
void TNapijegyesbelepes::applyNewMembersOnly() {
    if (!type_.newMembersOnly) {
        BitBtn1_->setEnabled(okAllowed_);
        return;
    }
    if (memberId_ && data_.hadPassBefore(memberId_)) {
        addMessage(
            QStringLiteral("Ezt a napijegyet csak azoknak az új tagoknak lehet eladni, akiknek még sohasem volt "
                           "nálunk bérlete v. napijegye!"));
        BitBtn1_->setEnabled(false);
    }
}

// Switches between a member and a casual buyer. Ticking keeps the name and phone as they stand and
// loads the member; unticking writes the kept values back and forgets the member.
void TNapijegyesbelepes::CheckBox4Click() {
    if (CheckBox4_->isChecked()) {
        savedName_ = Edit2_->text();
        savedMobile_ = Edit8_->text();
        setMemberLists(true);
        // With nobody identified yet, the current row of the list is taken, or the first row if
        // none is selected. An empty list gives key 0, and the buyer's fields are then left alone.
        if (!memberId_) {
            const QModelIndex at = membersModel_->index(std::max(0, DBLookupComboBox4_->currentIndex()), 0);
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
        Edit6_->clear();
        Edit2_->setText(savedName_);
        Edit8_->setText(savedMobile_);
        memberPricing_ = false;
        memberId_ = 0;
        member_ = DayTicketPayer{};
        ComputePrice();
    }
    // ComputePrice has just overwritten the price, so the coupon is checked again to apply to the
    // new one.
    coupons_.CheckCoupon(Edit10_->text(), CouponSale::DayTicket, *this);
    Edit9_->setText(Edit4_->text());
}

// Takes a member chosen from the list. Member pricing and the buyer's fields follow only while the
// member box is ticked; otherwise the price is that of a non-member and the code field is emptied.
void TNapijegyesbelepes::SelectMember(int memberId) {
    memberId_ = memberId;
    if (const auto m = data_.member(memberId)) member_ = *m;
    showMemberInList();
    if (CheckBox4_->isChecked()) {
        fillMemberFields();
        memberPricing_ = true;
        ComputePrice();
        applyNewMembersOnly();
    } else {
        memberPricing_ = false;
        ComputePrice();
        Edit6_->clear();
    }
    coupons_.CheckCoupon(Edit10_->text(), CouponSale::DayTicket, *this);
    Edit9_->setText(Edit4_->text());
}

// The new length changes the amount as well as the end of the window, so both are worked out
// again.
void TNapijegyesbelepes::ComboBox1Change(int) {
    ComputePrice();
    computeWindow(false);
}

// Ticking writes 0 straight into the fields and leaves basePrice_ as it was; unticking computes
// the normal price again.
void TNapijegyesbelepes::CheckBox1Click() {
    if (CheckBox1_->isChecked()) {
        Edit4_->setText(QStringLiteral("0"));
        Edit9_->setText(QStringLiteral("0"));
    } else {
        ComputePrice();
    }
}

// A pre-booking can't use a coupon, so ticking it removes one already entered and locks the coupon
// box until it is unticked.
void TNapijegyesbelepes::CheckBox2Click() {
    if (CheckBox2_->isChecked()) {
        if (CheckBox5_->isChecked()) {
            CheckBox5_->setChecked(false);
            CheckBox5Click();
        }
        CheckBox5_->setEnabled(false);
    } else {
        CheckBox5_->setEnabled(true);
    }
}

// Opens or closes the coupon number field. Its colour shows the operator whether it can be typed
// in, since the field is read-only and not disabled.
void TNapijegyesbelepes::CheckBox5Click() {
    if (CheckBox5_->isChecked()) {
        if (CheckBox2_->isChecked()) CheckBox2_->setChecked(false);
        Edit10_->setReadOnly(false);
        paint(Edit10_, kWhite);
        Edit10_->clear();
        Edit10_->setFocus();
        // Shows the price without a coupon as a fresh start. The box is already ticked here, so
        // basePrice_ isn't touched.
        ComputePrice();
    } else {
        Edit10_->setReadOnly(true);
        paint(Edit10_, kColourSilver);
        Edit10_->clear();
    }
}

// start() on a running timer begins the second anew, so a number typed without pauses leads to a
// single check.
void TNapijegyesbelepes::restartCouponTimer() { Timer1_->start(); }

void TNapijegyesbelepes::Timer1Timer() {
    Timer1_->stop();
    coupons_.CheckCoupon(Edit10_->text(), CouponSale::DayTicket, *this);
}

bool TNapijegyesbelepes::CouponBoxTicked() const { return CheckBox5_->isChecked(); }

void TNapijegyesbelepes::SetCouponNumberColour(NumberColour colour) {
    QPalette pal = Edit10_->palette();
    pal.setColor(QPalette::Text, colour == NumberColour::Green ? QColor(Qt::darkGreen)
                                 : colour == NumberColour::Red ? QColor(Qt::red)
                                                               : QColor(Qt::black));
    Edit10_->setPalette(pal);
}

// Text that isn't a price reads as 0 here. BitBtn1Click parses the field itself first, because it
// has to refuse such text instead of selling for nothing.
db::Decimal TNapijegyesbelepes::Price() const {
    return PriceFromText(Edit4_->text()).value_or(db::Decimal::fromInt(0));
}

// The coupon service delivers its price through this field, and BitBtn1Click reads it back from
// there after the check.
void TNapijegyesbelepes::SetPrice(const db::Decimal& price) { Edit4_->setText(PriceText(price)); }
void TNapijegyesbelepes::SetPriceCopy(const db::Decimal& price) { Edit9_->setText(PriceText(price)); }

bool TNapijegyesbelepes::CheckLockerKey() {
    if (station_.keyRequired && Edit1_->text().isEmpty()) {
        ui::Messages::warning(QStringLiteral("Öltözőkulcs megadása kötelező!"));
        return false;
    }
    return true;
}

// Sells the ticket. The steps run from what can still be refused to what is recorded: price and
// coupon, split payment, sale checks, required fields and locker key, then the sale, and only
// after it the board, display, receipts and closing. Each refusal returns before anything is
// handed to DayTicketSale.
void TNapijegyesbelepes::BitBtn1Click() {
    // Every "Igen", also a refused one, ends with the coupon box unticked.
    const auto untickCoupon = qScopeGuard([this] {
        if (CheckBox5_->isChecked()) {
            CheckBox5_->setChecked(false);
            CheckBox5Click();
        }
    });
    if (!BitBtn1_->isEnabled()) return;
    // On TabFomenu and TabTanfolyamok the box has no effect, even if it was ticked by a caller.
    const bool preBooking = CheckBox2_->isChecked() && boardTab_ != TabFomenu && boardTab_ != TabTanfolyamok;
    const bool free = CheckBox1_->isChecked();
    const DayTicketPayment mode = payment();

    // The price the buyer pays is settled first, coupon included, so that the split payment,
    // the card debit, the credit and the receipt all take the amount recorded.
    bool couponAccepted = false;
    std::optional<int> coupon;
    const auto typed = PriceFromText(Edit4_->text());
    // A free ticket skips this test, as its price is 0 whatever the field holds. A paid one needs
    // a readable amount that isn't negative.
    if (!free && (!typed || *typed < db::Decimal::fromInt(0))) {
        ui::Messages::warning(kBadPrice);
        return;
    }
    db::Decimal price = free ? db::Decimal::fromInt(0) : *typed;
    // Kept from before the coupon, because the purchase mode below is judged on this price
    // together with the list price.
    const db::Decimal before = price;
    // The coupon is checked again even if the timer did so already, since the number may have been
    // typed less than a second ago. The price is then reread because the check may have rewritten
    // it.
    if (!free && !preBooking && CheckBox5_->isChecked() && !Edit10_->text().trimmed().isEmpty()) {
        couponAccepted = coupons_.CheckCoupon(Edit10_->text(), CouponSale::DayTicket, *this);
        if (couponAccepted) coupon = Edit10_->text().trimmed().toInt();
        price = Price();
    }
    // The split payment takes whole forints: the sale records the same amount.
    if (mode == DayTicketPayment::Mixed) price = price.rescaled(0).rescaled(4);

    bool splitConfirmed = false;
    if (mode == DayTicketPayment::Mixed && !preBooking) {
        if (!split_) {
            NotYetAvailable();
            return;
        }
        split_->SetAmountDue(QString::number(price.toWhole()));
        // A split payment that isn't confirmed doesn't end the sale here; the flag goes to the
        // sale checks, which decide.
        splitConfirmed = split_->showSplitPayment();
        if (splitConfirmed && !split_->PayerRemark().isEmpty()) Edit5_->setText(split_->PayerRemark());
    }
    // A pre-booking skips the split payment and these checks.
    if (!preBooking) {
        DayTicketSaleCheck check;
        check.typeId = type_.id;
        check.memberId = CheckBox4_->isChecked() ? memberId_ : 0;
        check.payerCode = Edit6_->text();
        check.price = price;
        check.rateId = rateId();
        check.rate = rateValue();
        check.payment = mode;
        check.splitConfirmed = splitConfirmed;
        check.workstation = host_.workstationId();
        QStringList notices;
        const bool passed = saleRules_->CheckSaleRules(check, notices);
        // Notices are shown whether or not the checks passed, so a warning that doesn't block the
        // sale still reaches the operator.
        for (const QString& n : notices) addMessage(n);
        // A card short of the price: the sale stays refused this time, the card can be topped up.
        if (!passed && saleRules_->payerToTopUp()) {
            if (cardBalance_)
                TopUpCardOf(dm_, *cardBalance_, saleRules_->payerToTopUp());
            else
                NotYetAvailable();
        }
        if (!passed) return;
    }
    if (!ui::CheckRequiredEdits(this, false)) return;
    if (!CheckLockerKey()) return;

    const ui::BusyCursor busy;
    // Keeps a second click or Enter from selling the ticket twice. The failure paths below switch
    // it back on, and after a sale Timer2Timer does.
    BitBtn1_->setEnabled(false);
    if (Edit2_->text().isEmpty() && !preBooking) Edit2_->setText(QStringLiteral("Napijegyes"));

    DayTicketSaleRequest r;
    r.tab = boardTab_;
    r.board = board_;
    r.preBooking = preBooking;
    r.fromBooking = fromBooking_;
    r.type = type_.numbering();
    r.routedCode = routedCode_;
    r.name = Edit2_->text();
    r.mobile = Edit8_->text();
    r.remark = Edit5_->text();
    r.key = Edit1_->text();
    r.memberCode = Edit6_->text();
    // The first length is index 0 and stands for one occasion; index 2 would be three.
    r.occasions = lengthIndex() + 1;
    r.validDate = DateTimePicker1_->date();
    r.expiry = DateTimePicker4_->date();
    r.from = DateTimePicker2_->time();
    r.until = DateTimePicker3_->time();
    r.payment = mode;
    int payerId = 0;
    // Only card and credit charge a member's account, so for the other modes the payer stays 0.
    if (mode == DayTicketPayment::Card || mode == DayTicketPayment::Credit)
        if (const auto payer = data_.memberByCode(Edit6_->text())) payerId = payer->id;
    r.payerId = payerId;
    r.price = price;
    r.creditRate = rateValue();
    r.rateId = rateId();
    // The list price of the length for a buyer who is no member and takes no discount.
    const db::Decimal list = priceFor(false, type_.price) + DayTicketExtraCharge(type_.extras, lengthIndex());
    r.purchaseMode = DayTicketPurchaseMode(free, couponAccepted, before, list);
    r.coupon = coupon;
    r.free = free;
    r.buyerMemberId = CheckBox4_->isChecked() ? memberId_ : 0;
    // A card part of the split payment debits the member chosen in the split payment.
    r.splitMemberId = split_ && split_->CardMemberId() ? split_->CardMemberId() : memberId_;
    r.course = boardCourse_;
    r.warehouse = station_.warehouse;
    r.gate = station_.gate;
    r.building = station_.building;
    r.withTrainer = CheckBox3_->isChecked();
    r.instructor = DBLookupComboBox2_->currentData().isValid() ? DBLookupComboBox2_->currentData().toInt() : 1;
    r.classType = DBLookupComboBox3_->currentData().isValid() ? DBLookupComboBox3_->currentData().toInt() : 1;
    // Left unset when the member has no extra codes.
    if (DBLookupComboBox5_->count() > 0) r.extraCode = DBLookupComboBox5_->currentData().toInt();
    r.unitId = host_.unitId();
    r.operatorId = host_.operatorId();
    r.workstation = host_.workstationId();

    std::optional<DayTicketSaleResult> sold;
    try {
        sold = sale_->sell(r);
    } catch (const db::DbError& e) {
        BitBtn1_->setEnabled(true);
        // A card that runs short during the sale is recognised by its message text, so the sale
        // must throw exactly this constant. It gets a plain warning; other database errors show
        // the failure text with details. Either way the dialog stays open with its entries.
        if (e.message() == kDayTicketCardShort)
            ui::Messages::warning(kDayTicketCardShort);
        else
            ui::Messages::error(kSaleFailed, db::errorDetail(e));
        return;
    }
    if (!sold) {
        BitBtn1_->setEnabled(true);
        return;
    }
    // A pre-booking yields no ticket to show, locate or print, so these results are taken over for
    // a real sale only.
    if (!preBooking) {
        lastSale_ = *sold;
        newTicketKey_ = sold->ticketId;
        couponUsed_ = sold->couponUsed;
        soldFree_ = free;
        Edit3_->setText(sold->number);
    }
    if (!fromBooking_ && !EntryWriter::boardProcedure(boardTab_).isEmpty()) host_.refreshBoard(boardTab_);
    host_.showOnCustomerDisplay(WholePart(price));
    if (!preBooking) printAfterSale(*sold, mode, payerId);
    // Reopened so that the new ticket is among the rows when Timer2Timer looks for it.
    if (db::Dataset* list = dm_.findDataset(QStringLiteral("BTorzsQuery1")); list && list->isOpen())
        list->reopenKeepPosition();

    Timer1_->stop();
    entryWritten_ = true;
    // Unticked so that the pre-booking doesn't carry over into the next showing, where FormShow
    // leaves this box as it is.
    if (CheckBox2_->isChecked()) {
        CheckBox2_->setChecked(false);
        CheckBox2Click();
    }
    Timer2_->start();
}

// Prints up to two receipts, each under its own conditions. The ticket needs the station's switch,
// a type that prints and a ticket id; the credit receipt needs the station's setting, payment by
// credit and a known payer. Both go through receiptSink_, so a test can catch them.
void TNapijegyesbelepes::printAfterSale(const DayTicketSaleResult& sale, DayTicketPayment paid, int payerId) {
    if (station_.printsTickets && type_.prints && sale.ticketId) {
        DayTicketReceiptData d;
        d.ticketId = sale.ticketId;
        d.operatorName = station_.operatorName;
        d.memberLine = CheckBox4_->isChecked() && memberId_ ? QStringLiteral("(%1)").arg(member_.code) : QString();
        d.sellerId = station_.seller;
        receiptSink_(EntryReceipt::prepareDayTicket(dm_.connection(), d, clock_.now()), station_.printer);
    }
    if (station_.printsCredit && paid == DayTicketPayment::Credit && payerId) {
        CreditReceiptData c;
        c.operatorName = station_.operatorName;
        c.item = type_.name;
        // Uses the amount the sale recorded, not the text in the price field.
        c.amount = PriceText(sale.recorded);
        c.memberId = payerId;
        c.sellerId = station_.seller;
        receiptSink_(EntryReceipt::prepareCredit(dm_.connection(), c, clock_.now()), station_.printer);
    }
}

// Finishes the showing: puts the ticket list on the new ticket, refreshes the credit list if it is
// open, and closes with accept. Lists that aren't open are skipped.
void TNapijegyesbelepes::Timer2Timer() {
    Timer2_->stop();
    if (db::Dataset* list = dm_.findDataset(QStringLiteral("BTorzsQuery1")); list && list->isOpen() && newTicketKey_)
        list->locate(QStringLiteral("AZON"), newTicketKey_);
    if (db::Dataset* credit = dm_.findDataset(QStringLiteral("Hitel")); credit && credit->isOpen())
        credit->reopenKeepPosition();
    BitBtn1_->setEnabled(true);
    accept();
}

// Clears entryWritten_ so that EntryDone reports no entry, and resets pre-booking and coupon
// through their handlers so that the fields they lock are released too.
void TNapijegyesbelepes::BitBtn2Click() {
    Timer1_->stop();
    entryWritten_ = false;
    if (CheckBox2_->isChecked()) {
        CheckBox2_->setChecked(false);
        CheckBox2Click();
    }
    if (CheckBox5_->isChecked()) {
        CheckBox5_->setChecked(false);
        CheckBox5Click();
    }
    reject();
}

// The cached switch changes only after the store call returns, so if that throws, printAfterSale
// goes on with the old setting.
void TNapijegyesbelepes::storeTicketPrinting(bool on) {
    StorePrintSwitch(dm_.connection(), QStringLiteral("NYOMTATNAPIJEGY"), host_.workstationId(), on);
    station_.printsTickets = on;
}

// Remembers the value besides painting it, so dialogColour() can report it without reading the
// palette.
void TNapijegyesbelepes::setColour(int bgr) {
    colour_ = bgr;
    PaintDialog(this, bgr);
}

void TNapijegyesbelepes::addMessage(const QString& line) { Memo1_->addItem(line); }

QStringList TNapijegyesbelepes::messages() const { return NoticeLines(Memo1_); }

}  // namespace kelvora
