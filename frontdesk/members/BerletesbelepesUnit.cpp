/*
 * Runs one pass check-in from a scanned code to a written entry. LoadValidPasses stores the tab,
 * code and day, and showing the dialog then makes FormShow reset the screen, identify the member
 * and list his passes. The pass at index_ goes through CheckPassRules, which keeps the rule input
 * in rules_ and the verdict in decision_, and applyDecision turns that verdict into colours,
 * notices and the state of BitBtn1_. enter() weighs rules_ again, hands one request to the writer,
 * and then handles the customer display, the board and the receipt. Both the entry and the cancel
 * path finish through putBack, which empties the pass list.
 */
#include "frontdesk/members/BerletesbelepesUnit.h"

#include "ui_BerletesbelepesUnit.h"

#include "core/EntryReceipt.h"
#include "core/MemberLookup.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/DbError.h"
#include "database/Query.h"
#include "frontdesk/members/EntryDialogParts.h"
#include "frontdesk/members/PhotoStaging.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace kelvora {

namespace {

void paint(QWidget* w, int bgr) { PaintField(w, bgr); }

// White has the same value in BGR and RGB order, so it needs no conversion for paint().
constexpr int kWhite = 0xFFFFFF;

}  // namespace

// The host and the clock are kept by reference, so with this constructor both must outlive the
// dialog.
TBerletesbelepes::TBerletesbelepes(db::DataModule& dm, PassCheckInHost& host, const Clock& clock, QWidget* parent)
    : QDialog(parent), dm_(dm), host_(host), clock_(clock), data_(dm.connection()), writer_(dm.connection()),
      ui_(std::make_unique<Ui::Berletesbelepes>()) {
    setObjectName(QStringLiteral("Berletesbelepes"));
    setWindowTitle(QStringLiteral("Bérletesbelépés"));
    buildUi();
    // A print failure ends in a warning and nothing more, because the entry is already in the
    // database when the receipt is printed.
    receiptSink_ = [](const report::PreparedReport& receipt, const QString& printer) {
        QString error;
        if (!EntryReceipt::print(receipt, printer, &error))
            ui::Messages::warning(QStringLiteral("A belépő jegyet nem sikerült kinyomtatni!"));
    };
}

// The delegated constructor binds host_ to the object behind the pointer. Moving the unique_ptr
// into ownHost_ afterwards changes the owner but not the object's address, so host_ stays valid
// for the life of the dialog.
TBerletesbelepes::TBerletesbelepes(db::DataModule& dm, std::unique_ptr<PassCheckInHost> host, QWidget* parent)
    : TBerletesbelepes(dm, *host, Clock::system(), parent) {
    ownHost_ = std::move(host);
}

// Defaulted here rather than in the header because destroying the unique_ptr to
// Ui::Berletesbelepes needs the complete type.
TBerletesbelepes::~TBerletesbelepes() = default;

void TBerletesbelepes::buildUi() {
    ui_->setupUi(this);
    DBEdit1_ = ui_->DBEdit1;
    Edit3_ = ui_->Edit3;
    DBEdit2_ = ui_->DBEdit2;
    DBEdit3_ = ui_->DBEdit3;
    DBEdit4_ = ui_->DBEdit4;
    DBEdit5_ = ui_->DBEdit5;
    Edit1_ = ui_->Edit1;
    DBEdit6_ = ui_->DBEdit6;
    DateTimePicker1_ = ui_->DateTimePicker1;
    DateTimePicker4_ = ui_->DateTimePicker4;
    Panel9_ = ui_->Panel9;
    ComboBox1_ = ui_->ComboBox1;
    DateTimePicker2_ = ui_->DateTimePicker2;
    DateTimePicker3_ = ui_->DateTimePicker3;
    CheckBox1_ = ui_->CheckBox1;
    CheckBox3_ = ui_->CheckBox3;
    DBLookupComboBox2_ = ui_->DBLookupComboBox2;
    DBLookupComboBox3_ = ui_->DBLookupComboBox3;
    Panel17_ = ui_->Panel17;
    CheckBox2_ = ui_->CheckBox2;
    Edit4_ = ui_->Edit4;
    DBLookupComboBox1_ = ui_->DBLookupComboBox1;
    DBLookupComboBox4_ = ui_->DBLookupComboBox4;
    Edit2_ = ui_->Edit2;
    DBEdit7_ = ui_->DBEdit7;
    MyDBCheckBox9_ = ui_->MyDBCheckBox9;
    MyDBCheckBox1_ = ui_->MyDBCheckBox1;
    Memo1_ = ui_->Memo1;
    Image1_ = ui_->Image1;
    BitBtn4_ = ui_->BitBtn4;
    BitBtn1_ = ui_->BitBtn1;
    Label1_ = ui_->Label1;
    BitBtn2_ = ui_->BitBtn2;
    BitBtn3_ = ui_->BitBtn3;
    // Edit3_ takes the place of DBEdit1_ when the member has no valid pass; FormShow swaps the
    // two.
    Edit3_->hide();
    DateTimePicker4_->hide();

    // Both timers are created stopped. They toggle a colour every 500 ms, so a full blink takes
    // one second.
    Timer2_ = new QTimer(this);
    Timer2_->setObjectName(QStringLiteral("Timer2"));
    Timer2_->setInterval(500);
    Timer3_ = new QTimer(this);
    Timer3_->setObjectName(QStringLiteral("Timer3"));
    Timer3_->setInterval(500);

    connect(BitBtn1_, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(BitBtn2_, &QPushButton::clicked, this, ui::guarded([this] { BitBtn2Click(); }));
    connect(BitBtn3_, &QPushButton::clicked, this, ui::guarded([this] { BitBtn3Click(); }));
    connect(BitBtn4_, &QPushButton::clicked, this, ui::guarded([this] { BitBtn4Click(); }));
    // activated, like clicked on the boxes below, fires for the operator's action and not for
    // changes made by code. Code that sets such a control therefore has to call the handler itself
    // when it wants the effect.
    connect(ComboBox1_, &QComboBox::activated, this, [this](int i) { ComboBox1Change(i); });
    connect(CheckBox2_, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    connect(CheckBox3_, &QCheckBox::clicked, this, [this] { CheckBox3Click(); });
    connect(Edit1_, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    for (QLineEdit* e : {Edit1_, Edit2_, Edit3_, Edit4_})
        connect(e, &QLineEdit::editingFinished, this, [e] { ui::RecolourRequiredEdit(e); });
    // Unlike clicked, dateTimeChanged also fires when code sets the value. Code here that moves
    // this picker blocks its signals first, otherwise the rules would be weighed again and the
    // date taken for an operator's edit.
    connect(DateTimePicker1_, &QDateTimeEdit::dateTimeChanged, this, [this] {
        // An entry date changed by the operator is weighed again (back-dating needs the right).
        if (index_ < 0 || index_ >= passes_.size()) return;
        // From now on entryDateTime() returns the picker's value on the TabFomenu tab instead of
        // the clock's.
        entryDateEdited_ = true;
        ui::runGuarded([this] { CheckPassRules(); });
    });
    // Stored at once, independently of whether an entry follows. The copy in member_ changes after
    // the commit, so it follows what was saved.
    connect(MyDBCheckBox9_, &QCheckBox::clicked, this, [this](bool on) {
        if (!member_.id) return;
        ui::runGuarded([&] {
            db::ActionGuard guard(dm_.connection());
            db::Query& u = data_.statement(QStringLiteral("update TAGOK set TORZSVASARLO = :V where AZON = :A"));
            u.setParam(QStringLiteral("V"), on ? QStringLiteral("T") : QStringLiteral("F"));
            u.setParam(QStringLiteral("A"), member_.id);
            u.execSql();
            guard.commit();
            member_.regularCustomer = on;
        });
    });
    connect(MyDBCheckBox1_, &QCheckBox::clicked, this,
            [this](bool on) { ui::runGuarded([&] { storeEntryPrinting(on); }); });
    connect(Timer2_, &QTimer::timeout, this, [this] {
        static bool orange = false;
        orange = !orange;
        const QString style = orange ? QStringLiteral("color: #FF8000") : QString();
        BitBtn3_->setStyleSheet(style);
        BitBtn4_->setStyleSheet(style);
    });
    connect(Timer3_, &QTimer::timeout, this, [this] {
        static bool silver = false;
        silver = !silver;
        Panel17_->setStyleSheet(silver ? QStringLiteral("color: #C0C0C0") : QString());
    });

    // The dialog sees Enter and Esc before its controls.
    InterceptEnterEscape(
        this,
        [this] {
            // The key handler bypasses the button, so the enabled state must be tested here; it is
            // what blocks an entry for a refused pass or during a write.
            if (BitBtn1_->isEnabled()) ui::runGuarded([this] { BitBtn1Click(); });
        },
        [this] {
            if (BitBtn2_->isEnabled()) ui::runGuarded([this] { BitBtn2Click(); });
        });
}

void TBerletesbelepes::SetPreBooking(bool on) { CheckBox1_->setChecked(on); }

// Only records the request; the database work for the member and his passes waits until the dialog
// is shown. SetFromBooking must be called before this, because the pre-booking box is enabled or
// disabled here from fromBooking_.
void TBerletesbelepes::LoadValidPasses(int tab, const QString& code, const QDate& date) {
    // A tab outside the known range falls back to TabFomenu.
    tab_ = (tab >= TabFomenu && tab <= TabTanfolyamok) ? tab : TabFomenu;
    code_ = code;
    date_ = date;
    board_ = host_.boardSelection(tab_);
    // The make-up flag is read and then cleared at the host, so it counts for one use.
    makeUp_ = tab_ == TabTanfolyamok && host_.courseMakeUp();
    if (tab_ == TabTanfolyamok) host_.clearCourseMakeUp();
    CheckBox1_->setEnabled(tab_ != TabFomenu && tab_ != TabTanfolyamok && fromBooking_ == 0);
    entryDone_ = false;
}

// Each showing begins a new use, so one dialog object can serve many check-ins.
void TBerletesbelepes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

// Refills the three choice lists. The row's AZON becomes the item data and the second column its
// text, so selections are found and read back by id and not by position.
void TBerletesbelepes::loadLookups() {
    auto fill = [this](QComboBox* box, const QString& sql) {
        const QSignalBlocker block(box);
        box->clear();
        db::Query& q = data_.statement(sql);
        q.open();
        for (; !q.eof(); q.next()) box->addItem(q.field(1).toString(), q.field(0));
        q.close();
    };
    // Cash and transfer only.
    fill(DBLookupComboBox1_,
         QStringLiteral("select AZON, MEGNEV from FIZMOD where azon<3 and aktiv='T' order by AZON"));
    // Row 1 is left out of the choices; enter() sends instructor 1 when nothing is selected.
    fill(DBLookupComboBox2_, QStringLiteral("select AZON, NEV from OKTATOK where aktiv='T' and azon>1 order by nev"));
    fill(DBLookupComboBox3_, QStringLiteral("select AZON, MEGNEV from EDZESTIPUS where aktiv='T' order by megnev"));
}

// Reads the workstation's switches, printer and seller, the first gate, the first local building
// and the operator's name in one query. The subselects give null when they find no row.
void TBerletesbelepes::loadWorkstation() {
    db::Query& q =
        data_.statement(QStringLiteral("select I.NYOMTATBELEPES, I.KULCSKOTELEZO, I.PRINTERBLOKK, I.ELADOAZON, "
                                       "(select first 1 AZON from KAPU order by AZON), "
                                       "(select first 1 AZON from EPULET where helyi = 'T' order by AZON), "
                                       "(select NEV from ALK where AZON = :ALK) "
                                       "from IBINI I where I.AZON = :GEP"));
    q.setParam(QStringLiteral("ALK"), host_.operatorId());
    q.setParam(QStringLiteral("GEP"), host_.workstationId());
    q.open();
    // Reset first, so a workstation without an IBINI row gets the defaults and not the values of
    // the previous use.
    station_ = Workstation();
    if (!q.eof()) {
        station_.printsEntries = q.field(0).toString() == QStringLiteral("T");
        station_.keyRequired = q.field(1).toString() == QStringLiteral("T");
        station_.printer = q.field(2).toString();
        station_.seller = q.field(3).toInt();
        // A null is skipped because toInt() would turn it into 0; the default of Workstation stays
        // instead.
        if (!q.isNull(4)) station_.gate = q.field(4).toInt();
        if (!q.isNull(5)) station_.building = q.field(5).toInt();
        station_.operatorName = q.field(6).toString();
    }
    q.close();
}

// Clears the whole screen before the code is looked up, so the refusal paths, which return early,
// leave nothing of the last member behind. The order matters: identifyMember fills member_, and
// validPasses needs its id.
void TBerletesbelepes::FormShow() {
    Edit3_->clear();
    Edit3_->hide();
    DBEdit1_->show();
    Memo1_->clear();
    CheckBox2_->setChecked(false);
    CheckBox3_->setChecked(false);
    loadLookups();
    loadWorkstation();
    DBLookupComboBox1_->setCurrentIndex(DBLookupComboBox1_->findData(1));
    BitBtn3_->setStyleSheet(QString());
    BitBtn4_->setStyleSheet(QString());
    Edit2_->clear();
    // setChecked does not emit clicked, so the two trainer lists are disabled by calling the
    // handler directly.
    CheckBox3Click();
    entryDateEdited_ = false;

    // The reset look, so nothing of the previous member stays on the screen.
    passes_.clear();
    index_ = -1;
    member_ = CheckInMember();
    extraCodes_.clear();
    DBLookupComboBox4_->clear();
    for (QLineEdit* e : {DBEdit1_, DBEdit2_, DBEdit3_, DBEdit4_, DBEdit5_, DBEdit6_, DBEdit7_}) e->clear();
    Timer2_->stop();
    setColour(kColourRed);
    // With the button off, Enter does nothing until the rules have allowed a pass.
    BitBtn1_->setEnabled(false);
    BitBtn3_->setEnabled(false);
    BitBtn4_->setEnabled(false);
    Image1_->clear();

    identifyMember();
    entryDone_ = false;
    Edit1_->clear();
    ui::CheckRequiredEdits(this, true);
    if (Edit1_->isEnabled()) Edit1_->setFocus();
    // An inactive member leaves the dialog open in its red reset state; for an unknown code the
    // closing is already queued.
    if (found_.kind != Identification::Member) return;

    {
        const QSignalBlocker block(MyDBCheckBox1_);
        MyDBCheckBox1_->setChecked(station_.printsEntries);
    }
    passes_ = data_.validPasses(tab_, member_.id, date_, makeUp_, board_.course);
    if (!passes_.isEmpty()) {
        Edit3_->hide();
        index_ = 0;
        ShowSelectedPass();
        if (passes_.size() >= 2) {
            // Added after ShowSelectedPass, which clears the notice list and would wipe this line.
            addMessage(QStringLiteral("Több bérlete is van !"));
            Timer2_->start();
        } else {
            Timer2_->stop();
        }
    } else {
        DBEdit1_->hide();
        Edit3_->show();
        Edit3_->setText(member_.name);
        ShowNoValidPass();
        Timer2_->stop();
    }
    // The locker key is what the receptionist types next.
    if (Edit1_->isEnabled()) Edit1_->setFocus();
}

// Resolves the scanned code in one of three ways: a member is loaded with his extra codes, an
// inactive member changes nothing on the screen, and anything else leads to the new-member offer
// and closes the dialog.
void TBerletesbelepes::identifyMember() {
    found_ = data_.identify(code_);
    if (found_.kind == Identification::Member) {
        member_ = data_.member(found_.memberId);
        extraCodes_ = data_.extraCodes(member_.id);
        const QSignalBlocker block(DBLookupComboBox4_);
        DBLookupComboBox4_->clear();
        for (const ExtraCode& e : extraCodes_)
            DBLookupComboBox4_->addItem(QStringLiteral("%1 %2").arg(e.name, e.code), e.id);
        // The extra code that was scanned is preselected; if the list does not hold it, findData
        // returns -1 and the first one is taken.
        const int at = DBLookupComboBox4_->findData(found_.extraCodeId);
        DBLookupComboBox4_->setCurrentIndex(at >= 0 ? at : 0);
        // The field starts equal to member_.mobile, which is how storeMobileIfChanged later
        // recognises an edit.
        DBEdit7_->setText(member_.mobile);
        const QSignalBlocker block9(MyDBCheckBox9_);
        MyDBCheckBox9_->setChecked(member_.regularCustomer);
        return;
    }
    if (found_.kind == Identification::InactiveMember) return;  // stays open in its reset look
    // No member has the code: the new-member form, then the pass sale for the new member; a
    // code longer than a card code, or none at all, cannot become one.
    if (!code_.isEmpty() && code_.size() <= kLongestBarcode && host_.newMemberForCode(code_)) host_.startPassSale();
    addMessage(QStringLiteral("Nincs ilyen vonalkódú tag!"));
    // Queued because this runs inside the show event, before exec() has started its own loop; the
    // close takes effect once that loop runs.
    QMetaObject::invokeMethod(
        this, [this] { reject(); }, Qt::QueuedConnection);
}

// Needs a valid index_. The buttons are enabled first and CheckPassRules runs after them, so its
// verdict has the last word on BitBtn1_.
void TBerletesbelepes::ShowSelectedPass() {
    const ValidPass& p = passes_.at(index_);
    DBEdit1_->setText(p.ownerName);
    DBEdit2_->setText(p.typeName);
    DBEdit3_->setText(QString::number(p.facts.occasionsLeft));
    DBEdit4_->setText(checkInDate(p.facts.expiry));
    DBEdit5_->setText(p.key);
    DBEdit6_->setText(p.remark);
    BitBtn1_->setEnabled(true);
    BitBtn3_->setEnabled(true);
    BitBtn4_->setEnabled(true);
    Memo1_->clear();
    paint(DBEdit3_, kColourSilver);
    paint(DateTimePicker1_, kWhite);
    paint(DateTimePicker4_, kWhite);
    CheckPassRules();
    showPhoto();
}

// The counterpart of ShowSelectedPass for a member without a usable pass: entry and browsing are
// switched off and the notices say why. index_ is -1 here, so showPhoto does not ask for a new
// picture.
void TBerletesbelepes::ShowNoValidPass() {
    Timer2_->stop();
    setColour(kColourRed);
    BitBtn1_->setEnabled(false);
    BitBtn3_->setEnabled(false);
    BitBtn4_->setEnabled(false);
    paint(DBEdit3_, kColourSilver);
    paint(DateTimePicker1_, kWhite);
    paint(DateTimePicker4_, kWhite);
    {
        // The entry time, not an empty field's 2000.01.01., while the refusal is read.
        const QSignalBlocker block(DateTimePicker1_);
        DateTimePicker1_->setDateTime(entryDateTime());
    }
    for (const QString& line : data_.noPassLines(member_.id, tab_)) addMessage(line);
    Edit3_->setText(member_.name);
    showPhoto();
}

void TBerletesbelepes::showPhoto() {
    // Without a stored photo, a member who does not refuse one is photographed now.
    if (member_.id && member_.photo.isEmpty() && !member_.noPhotoWanted && index_ >= 0 &&
        host_.takeMemberPhoto(member_.id)) {
        db::ActionGuard guard(dm_.connection());
        // The new picture is moved from staging to the member and committed, then read back so
        // that the dialog shows the stored one.
        PhotoStaging(dm_.connection(), {host_.workstationId(), host_.operatorId(), 0}).moveToMember(member_.id);
        guard.commit();
        member_.photo = data_.member(member_.id).photo;
    }
    // Missing or undecodable picture data leaves the image null, which clears the photo area.
    QImage image;
    if (!member_.photo.isEmpty()) image.loadFromData(member_.photo);
    if (image.isNull())
        Image1_->clear();
    else
        Image1_->setPixmap(QPixmap::fromImage(image));
}

void TBerletesbelepes::SetTrainerAllowed(bool on) { CheckBox3_->setEnabled(on); }

// On TabFomenu the entry time is the clock's until the operator edits the picker. On the other
// tabs it is the board's day with the current time: a board on 12 May used at 14:30 gives 12 May
// 14:30. Without a valid board date, date_ supplies the day.
QDateTime TBerletesbelepes::entryDateTime() const {
    const QDateTime now = clock_.now();
    if (tab_ == TabFomenu) return entryDateEdited_ ? DateTimePicker1_->dateTime() : now;
    return QDateTime(board_.date.isValid() ? board_.date : date_, now.time());
}

EntryRuleInput TBerletesbelepes::currentRuleInput() {
    return data_.ruleInput(passes_.at(index_), member_, tab_, board_, clock_.now(), entryDateTime(), host_.operatorId(),
                           host_.unitId());
}

// Weighs the pass at index_ and shows the verdict. It runs when a pass is first shown, after
// browsing and after an edited entry date, so it resets the colours, notices and payment mode that
// an earlier verdict may have left.
void TBerletesbelepes::CheckPassRules() {
    if (index_ < 0 || index_ >= passes_.size()) return;
    BitBtn1_->setEnabled(true);
    DBLookupComboBox1_->setCurrentIndex(0);
    paint(DateTimePicker1_, kWhite);
    paint(DateTimePicker4_, kWhite);
    Memo1_->clear();
    const ValidPass& p = passes_.at(index_);
    {
        const QSignalBlocker block(DateTimePicker4_);
        // The maximum is set before the date, because the picker would otherwise hold the date to
        // the limit of the previously shown pass.
        DateTimePicker4_->setMaximumDate(p.facts.validUntil.isValid() ? p.facts.validUntil : QDate(9999, 12, 31));
        DateTimePicker4_->setDate(p.facts.validUntil);
    }
    // Taken before the picker is written, since the picker itself may be the source of the value.
    const QDateTime entry = entryDateTime();
    {
        const QSignalBlocker block(DateTimePicker1_);
        DateTimePicker1_->setDateTime(entry);
        DateTimePicker1_->setEnabled(tab_ == TabFomenu);
        paint(DateTimePicker1_, tab_ == TabFomenu ? kWhite : kColourSilver);
    }
    // Yes clears the warning in the database and in member_, so browsing to another pass does not
    // ask again. No keeps it pending, and the weighing goes on in both cases.
    if (member_.warningPending) {
        if (ui::Messages::question(member_.warning + QStringLiteral("\n\nRendeztük az ügyféllel ?"))) {
            db::ActionGuard guard(dm_.connection());
            db::Query& u = data_.statement(QStringLiteral("update TAGOK set FIGYELMEZTETESVAN = 'F' where AZON = :A"));
            u.setParam(QStringLiteral("A"), member_.id);
            u.execSql();
            guard.commit();
            member_.warningPending = false;
        }
    }
    // Built after the warning question, so the input is made from the member's state as it now
    // stands.
    rules_ = currentRuleInput();
    decision_ = EntryRules::evaluate(rules_);
    applyDecision(decision_);
}

void TBerletesbelepes::applyDecision(const EntryDecision& d) {
    for (const QString& line : d.messages) addMessage(line);
    if (d.dialogColour) setColour(*d.dialogColour);
    BitBtn1_->setEnabled(d.allowed);
    // Yellow wins over silver, and white is left when neither is set.
    paint(DBEdit3_, d.occasionsYellow ? kColourYellow : (d.occasionsSilver ? kColourSilver : kWhite));
    if (d.entryDateShown) {
        // Blocked so that the date proposed by the rules is neither weighed again nor marked as
        // the operator's edit.
        const QSignalBlocker block(DateTimePicker1_);
        DateTimePicker1_->setDate(*d.entryDateShown);
    }
    if (d.entryDateYellow) paint(DateTimePicker1_, kColourYellow);
    if (d.validUntilYellow) paint(DateTimePicker4_, kColourYellow);
    {
        const QSignalBlocker block(ComboBox1_);
        ComboBox1_->clear();
        ComboBox1_->addItems(d.occasionChoices);
        ComboBox1_->setCurrentIndex(d.occasionChoices.isEmpty() ? -1 : 0);
    }
    Panel9_->setText(d.occasionLabel);
    DateTimePicker2_->setDateTime(d.windowFrom);
    DateTimePicker3_->setDateTime(d.windowUntil);
    // A surcharge other than zero ticks the box and fills in the amount; otherwise the box is
    // cleared and the field shows 0.
    const bool surcharge = !d.surcharge.isZero();
    CheckBox2_->setChecked(surcharge);
    Edit4_->setText(surcharge ? checkInAmount(d.surcharge) : QStringLiteral("0"));
    CheckBox2Click();
}

// The index is zero-based, so 0 means one occasion. The shown start time goes in, and the new
// window and label come back. rules_ must hold the input of the pass on display, which
// CheckPassRules leaves there.
void TBerletesbelepes::ComboBox1Change(int index) {
    if (index_ < 0) return;
    QDateTime from = DateTimePicker2_->dateTime();
    QDateTime until;
    QString label;
    rules_.now = clock_.now();
    EntryRules::changeOccasions(rules_, index, from, until, label);
    Panel9_->setText(label);
    DateTimePicker2_->setDateTime(from);
    DateTimePicker3_->setDateTime(until);
}

void TBerletesbelepes::CheckBox2Click() {
    const bool on = CheckBox2_->isChecked();
    Edit4_->setReadOnly(!on);
    DBLookupComboBox1_->setEnabled(on);
    paint(Edit4_, on ? kWhite : kColourSilver);
    if (on) {
        Timer3_->start();
    } else {
        Timer3_->stop();
        Panel17_->setStyleSheet(QString());
    }
    // Runs for the unticked state too, and also when applyDecision calls this; FormShow therefore
    // moves the focus to Edit1_ at its end.
    Edit4_->setFocus();
}

void TBerletesbelepes::CheckBox3Click() {
    DBLookupComboBox2_->setEnabled(CheckBox3_->isChecked());
    DBLookupComboBox3_->setEnabled(CheckBox3_->isChecked());
}

// Removes the first plus and the first minus from the key text, so "+12-" becomes "12". The signal
// is blocked while the text is written back, which keeps this handler from calling itself.
void TBerletesbelepes::Edit1Change() {
    QString t = Edit1_->text();
    const int plus = t.indexOf(u'+');
    if (plus >= 0) t.remove(plus, 1);
    const int minus = t.indexOf(u'-');
    if (minus >= 0) t.remove(minus, 1);
    if (t != Edit1_->text()) {
        const QSignalBlocker block(Edit1_);
        Edit1_->setText(t);
    }
}

// Refuses, with a warning, when the workstation demands a locker key and none was entered.
bool TBerletesbelepes::CheckPaymentAndKey() {
    if (station_.keyRequired && Edit1_->text().isEmpty()) {
        ui::Messages::warning(QStringLiteral("Öltözőkulcs megadása kötelező!"));
        return false;
    }
    return true;
}

void TBerletesbelepes::browse(int step) {
    QPushButton* button = step > 0 ? BitBtn3_ : BitBtn4_;
    if (!button->isEnabled()) {
        ui::Messages::info(ui::kNoRightMessage);
        return;
    }
    if (passes_.isEmpty()) return;
    // Adding the size keeps the sum from going negative, so browsing wraps at both ends. With
    // three passes, one step back from 0 gives (0-1+3)%3 = 2, and one step on from 2 gives
    // (2+1+3)%3 = 0. The empty list was turned away above, as the modulo would divide by zero.
    index_ = (index_ + step + passes_.size()) % passes_.size();
    const ValidPass& p = passes_.at(index_);
    DBEdit1_->setText(p.ownerName);
    DBEdit2_->setText(p.typeName);
    DBEdit3_->setText(QString::number(p.facts.occasionsLeft));
    DBEdit4_->setText(checkInDate(p.facts.expiry));
    DBEdit5_->setText(p.key);
    DBEdit6_->setText(p.remark);
    CheckPassRules();
    // When the verdict sets no colour, the pass group's colour is used; without this the previous
    // pass's colour would stay.
    if (!decision_.dialogColour) setColour(rules_.passGroupColour);
}

void TBerletesbelepes::BitBtn3Click() { browse(+1); }
void TBerletesbelepes::BitBtn4Click() { browse(-1); }

void TBerletesbelepes::BitBtn1Click() {
    // A mobile number typed in the dialog is kept whatever became of the entry.
    try {
        enter();
    } catch (...) {
        storeMobileIfChanged();
        throw;
    }
    // The dialog may already be accepted here. putBack empties the passes but leaves member_, so
    // the comparison with the loaded number still works.
    storeMobileIfChanged();
}

// Does everything that can refuse the entry first, then the single write, and only after it the
// display, board and receipt. A return before the write leaves the dialog open.
void TBerletesbelepes::enter() {
    if (!BitBtn1_->isEnabled() || index_ < 0 || index_ >= passes_.size()) return;
    // A copy, so it does not depend on passes_, which putBack empties.
    const ValidPass pass = passes_.at(index_);
    // A pass deleted at another desk meanwhile: nothing happens.
    {
        db::Query& q = data_.statement(QStringLiteral("select 1 from BTORZS where AZON = :A"));
        q.setParam(QStringLiteral("A"), pass.passId);
        q.open();
        const bool exists = !q.eof();
        q.close();
        if (!exists) return;
    }
    if (!ui::CheckRequiredEdits(this, false) || !CheckPaymentAndKey()) return;
    std::optional<db::Decimal> surcharge;
    // A pre-booking carries no surcharge, even when the box is ticked.
    if (CheckBox2_->isChecked() && !CheckBox1_->isChecked()) {
        const auto amount = db::Decimal::parse(Edit4_->text().trimmed());
        if (!amount || *amount < db::Decimal::fromInt(0)) {
            ui::Messages::warning(QStringLiteral("A ráfizetés összege nem érvényes szám!"));
            return;
        }
        // Zero counts as no surcharge: "0" leaves the value unset, "500" sets it. Negative amounts
        // and text that is no number were refused above.
        if (!amount->isZero()) surcharge = amount;
    }
    // The rules are weighed again with the entry date the dialog shows now: nothing is
    // written for a pass they refuse.
    rules_.now = clock_.now();
    rules_.entryDate = DateTimePicker1_->dateTime();
    if (!EntryRules::evaluate(rules_).allowed) {
        // Stays off until the rules are weighed again, for example after browsing or a new entry
        // date.
        BitBtn1_->setEnabled(false);
        return;
    }

    EntryRequest r;
    r.tab = tab_;
    r.board = board_;
    r.preBooking = CheckBox1_->isChecked() && tab_ != TabFomenu && tab_ != TabTanfolyamok;
    r.fromBooking = fromBooking_ == 1;
    r.passId = pass.passId;
    r.passTypeId = pass.passTypeId;
    r.memberId = member_.id;
    r.memberName = member_.name;
    r.memberCode = member_.code;
    r.mobile = DBEdit7_->text();
    // Turns the list position into a count: position 2 gives 3 occasions, and an empty list with
    // position -1 gives 1.
    r.occasions = std::max(0, ComboBox1_->currentIndex()) + 1;
    r.entryDate = DateTimePicker1_->dateTime();
    r.from = DateTimePicker2_->time();
    r.until = DateTimePicker3_->time();
    r.key = Edit1_->text();
    r.scannedCode = code_;
    r.printsEntries = station_.printsEntries;
    r.gate = station_.gate;
    r.building = station_.building;
    r.withTrainer = CheckBox3_->isChecked();
    // Falls back to 1 when nothing is selected, as do the class type and the payment mode below.
    r.instructor = DBLookupComboBox2_->currentData().isValid() ? DBLookupComboBox2_->currentData().toInt() : 1;
    r.classType = DBLookupComboBox3_->currentData().isValid() ? DBLookupComboBox3_->currentData().toInt() : 1;
    if (!extraCodes_.isEmpty()) r.extraCode = DBLookupComboBox4_->currentData().toInt();
    r.surcharge = surcharge;
    r.paymentMode = DBLookupComboBox1_->currentData().isValid() ? DBLookupComboBox1_->currentData().toInt() : 1;
    // The message is cut to 40 characters.
    r.message = Edit2_->text().left(40);
    r.unitId = host_.unitId();
    r.operatorId = host_.operatorId();

    const ui::BusyCursor busy;
    // Off during the write, so a second Enter cannot start another entry; the key handler tests
    // this state.
    BitBtn1_->setEnabled(false);
    try {
        lastEntry_ = writer_.write(r);
    } catch (const db::DbError& e) {
        // The dialog stays open with its values, so the operator can try again. Exceptions of
        // other types go on to the caller.
        BitBtn1_->setEnabled(true);
        ui::Messages::error(QStringLiteral("A belépést nem sikerült rögzíteni, semmi nem került mentésre!"),
                            db::errorDetail(e));
        return;
    }
    if (lastEntry_.surchargeCharged) host_.showOnCustomerDisplay(*lastEntry_.surchargeCharged);
    // Skipped for a member who came from a booking row, and on tabs that have no board procedure.
    if (!r.fromBooking && !EntryWriter::boardProcedure(tab_).isEmpty()) host_.refreshBoard(tab_);

    // A pre-booking gets no receipt, nor does an entry while the workstation's print switch is
    // off.
    if (!r.preBooking && r.printsEntries) {
        const EntryReceiptData receipt{pass.ownerName, pass.saleCode, station_.operatorName, station_.seller};
        receiptSink_(EntryReceipt::prepare(dm_.connection(), receipt, clock_.now()), station_.printer);
    }

    putBack();
    entryDone_ = true;
    // Cleared here and on cancel, since LoadValidPasses does not reset the tick and it would carry
    // over to the next member.
    CheckBox1_->setChecked(false);
    BitBtn1_->setEnabled(true);
    accept();
}

// Cancelling drops the entry but still saves an edited mobile number.
void TBerletesbelepes::BitBtn2Click() {
    entryDone_ = false;
    storeMobileIfChanged();
    putBack();
    CheckBox1_->setChecked(false);
    reject();
}

// With no passes and index_ at -1, the entry, browsing and date handlers return early until the
// next use loads a member.
void TBerletesbelepes::putBack() {
    passes_.clear();
    index_ = -1;
    Timer2_->stop();
    Timer3_->stop();
    // The main window's pass grid shows the new number of occasions.
    if (db::Dataset* sold = dm_.findDataset(QStringLiteral("BTorzsQuery1")); sold && sold->isOpen())
        sold->reopenKeepPosition();
}

// Does nothing without a member or when the text equals the loaded number. member_ is brought up
// to date after the commit, so a further call does not write again.
void TBerletesbelepes::storeMobileIfChanged() {
    if (!member_.id || DBEdit7_->text() == member_.mobile) return;
    db::ActionGuard guard(dm_.connection());
    db::Query& u = data_.statement(QStringLiteral("update TAGOK set MOBIL = :M where AZON = :A"));
    u.setParam(QStringLiteral("M"), DBEdit7_->text());
    u.setParam(QStringLiteral("A"), member_.id);
    u.execSql();
    guard.commit();
    member_.mobile = DBEdit7_->text();
}

// The switch belongs to the workstation and not to the member; loadWorkstation reads the same
// column at the next use. Updating station_ as well makes it count for the current entry.
void TBerletesbelepes::storeEntryPrinting(bool on) {
    StorePrintSwitch(dm_.connection(), QStringLiteral("NYOMTATBELEPES"), host_.workstationId(), on);
    station_.printsEntries = on;
}

// The value is kept as well as painted, so that dialogColour() can report it.
void TBerletesbelepes::setColour(int bgr) {
    colour_ = bgr;
    PaintDialog(this, bgr);
}

void TBerletesbelepes::addMessage(const QString& line) { Memo1_->addItem(line); }

QStringList TBerletesbelepes::messages() const { return NoticeLines(Memo1_); }

}  // namespace kelvora
