/*
 * Lets the operator split an amount due between payment modes, and confirms only a split that adds
 * up. Each change of a part runs CheckSplitTotal, which hands the field texts and the card balance
 * to the free function of that name and shows the result as signs, colours and the state of OK.
 * The member paying by card comes from the sale, the list or a typed code; each way sets
 * cardMember_, after which showCurrentMember must load the balance before the total is checked.
 * The parts stay in their fields after closing, and RecordSplitPayment reads them from there.
 */
#include "frontdesk/cashdesk/Egyebfizmod.h"

#include "core/DialogParts.h"
#include "core/MemberLookup.h"
#include "core/SaleChecks.h"
#include "core/Session.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/DbError.h"
#include "frontdesk/cashdesk/CashDeskData.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DigitKeys.h"
#include "shared/FieldRules.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {
namespace {

const QString kGreen = QStringLiteral("color: green;");
const QString kRed = QStringLiteral("color: red;");

// A number as the total field shows it: no thousands separator, decimals only when not whole.
QString plainNumber(const db::Decimal& d) { return OperatorAmountText(d).replace(QLatin1Char(','), QLatin1Char('.')); }

constexpr ui::NumberRoom kSplitPartRoom{9, 0, false};

// "Készpénz :" is the part called "Készpénz".
QString partCaption(const char* label) { return QString::fromUtf8(label).remove(QLatin1Char(':')).trimmed(); }

}  // namespace

// Turns typed or formatted text into whole forints: "1 500" loses its space, also a no-break or
// narrow no-break one, and gives 1500. Empty or unreadable text gives no value rather than zero,
// so each caller decides what that means: a part counts as 0, an amount due matches nothing.
std::optional<db::Decimal> WholeForints(const QString& text) {
    QString t = text.trimmed();
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    t.remove(QChar(0x202F));
    if (t.isEmpty()) return std::nullopt;
    const auto d = db::Decimal::parse(t);
    if (!d) return std::nullopt;
    return db::Decimal::fromInt(d->toWhole());
}

// Works on texts alone, without the dialog. With 1500 due, 1000 in cash and 500 on the card, the
// total matches; a balance of 400 gives Below and keeps OK off, a balance of 500 gives Covered and
// allows it.
SplitTotal CheckSplitTotal(const QString& amountDue, const std::array<QString, kSplitParts>& parts,
                           const db::Decimal& balance) {
    SplitTotal out;
    // One empty part, as when the operator has just deleted the 0, stops the check with computed
    // still false.
    for (const QString& p : parts)
        if (p.isEmpty()) return out;
    out.computed = true;
    db::Decimal card;
    for (int i = 0; i < kSplitParts; ++i) {
        // Text that can't be read counts as 0 in the sum; onOkClicked checks the fields again
        // before confirming.
        const db::Decimal v = WholeForints(parts[static_cast<size_t>(i)]).value_or(db::Decimal());
        out.total += v;
        if (i == SplitMemberCard) card = v;
    }
    out.totalText = plainNumber(out.total);
    // Compared as whole forints, so "1 500" or "1500,00" due matches parts adding up to 1500.
    const auto due = WholeForints(amountDue);
    // An amount due that is empty or unreadable never matches, not even a total of 0.
    out.matchesDue = due && *due == out.total;
    // Without a card part the balance is of no interest, so a sale with no member can still be
    // confirmed.
    const bool cardCovered = card.isZero() || balance >= card;
    if (!card.isZero()) out.cardSign = cardCovered ? SplitTotal::CardSign::Covered : SplitTotal::CardSign::Below;
    out.okEnabled = out.matchesDue && cardCovered;
    return out;
}

// What is still to be paid: 1500 due with a total of 1000 gives 500.
db::Decimal FillValue(const QString& amountDue, const db::Decimal& total) {
    return WholeForints(amountDue).value_or(db::Decimal()) - total;
}

TEgyebfizmod::TEgyebfizmod(db::DataModule& dm, const Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dm_(dm), session_(session),
      members_(std::make_unique<MemberLookup>(dm.connection())), memberChoices_(CashDeskData(dm).splitMemberList()) {
    setObjectName(QStringLiteral("Egyebfizmod"));
    setWindowTitle(QStringLiteral("Egyéb fizetési mód"));
    setModal(true);

    struct Row {
        SplitPart part;
        const char* label;
        const char* edit;
        const char* button;
        const char* hint;
    };
    // Each row names its part, which is the index into parts_ and fill_. The member card must stay
    // the last row, because its sign, balance and list are placed on line - 1 after the loop. Its
    // null button leaves column 2 free for the sign.
    const Row rows[kSplitParts] = {
        {SplitCash, "Készpénz :", "Edit1", "BitBtn3", "Készpénz"},
        {SplitBankCard, "Bankkártya :", "Edit9", "BitBtn4", "Bankkártya"},
        {SplitTransfer, "Átutalás :", "Edit2", "BitBtn5", "Átutalás"},
        {SplitHolidayCheque, "Üdülési cs. :", "Edit3", "BitBtn6", "Üdülési cs."},
        {SplitVoucher, "Utalvány :", "Edit4", "BitBtn7", "Utalvány"},
        {SplitMemberCard, "Tagsági :", "Edit7", nullptr, nullptr},
    };

    auto* grid = new QGridLayout;
    int line = 0;
    for (const Row& r : rows) {
        auto* label = new QLabel(QString::fromUtf8(r.label), this);
        // The 0 is set before textChanged is connected. CheckSplitTotal uses due_, total_ and ok_,
        // which are created only after this loop, so no part's text may change until they exist.
        auto* edit = new QLineEdit(QStringLiteral("0"), this);
        edit->setObjectName(QString::fromLatin1(r.edit));
        // A part is whole forints below a thousand million; what is pasted and does not fit
        // is refused by the part's name when it is left.
        edit->setValidator(new ui::NumberValidator(kSplitPartRoom, edit));
        ui::setFieldRule(edit, ui::FieldRule::number(kSplitPartRoom), partCaption(r.label));
        edit->installEventFilter(this);
        parts_[r.part] = edit;
        grid->addWidget(label, line, 0);
        grid->addWidget(edit, line, 1);
        if (r.button) {
            auto* fill = new QPushButton(QStringLiteral("K"), this);
            fill->setObjectName(QString::fromLatin1(r.button));
            fill->setToolTip(QString::fromUtf8(r.hint));
            // A focused button with autoDefault would take Enter as its own click; without it the
            // key reaches the dialog's keyPressEvent.
            fill->setAutoDefault(false);
            // Tab reaches it; a click leaves the focus in the part being typed.
            fill->setFocusPolicy(Qt::TabFocus);
            fill->setFixedWidth(32);
            fill_[r.part] = fill;
            grid->addWidget(fill, line, 2);
            // Copied for the lambda, since the rows table is gone once the constructor ends.
            const SplitPart part = r.part;
            ui::on(fill, &QPushButton::clicked, this, [this, part] { FillPart(part); });
        }
        ui::on(edit, &QLineEdit::textChanged, this, [this] { CheckSplitTotal(); });
        ui::on(edit, &QLineEdit::editingFinished, this, [edit] {
            ui::RecolourRequiredEdit(edit);
            // Putting the 0 back fires textChanged, so the total, left standing while the part was
            // empty, is worked out again.
            if (edit->text().isEmpty()) edit->setText(QStringLiteral("0"));
        });
        ++line;
    }
    parts_[SplitMemberCard]->setStyleSheet(kGreen);

    // Member-card row: sign, balance and the member list.
    cardSign_ = new QLabel(this);
    cardSign_->setObjectName(QStringLiteral("Panel9"));
    cardSign_->setMinimumWidth(20);
    balance_ = new QLineEdit(this);
    balance_->setObjectName(QStringLiteral("DBEdit1"));
    balance_->setReadOnly(true);
    balance_->setFocusPolicy(Qt::NoFocus);
    memberList_ = new ui::DBLookupComboBox(this);
    memberList_->setObjectName(QStringLiteral("DBLookupComboBox1"));
    memberList_->setMaxVisibleItems(20);
    memberList_->setFocusPolicy(Qt::TabFocus);
    grid->addWidget(cardSign_, line - 1, 2);
    grid->addWidget(balance_, line - 1, 3);
    grid->addWidget(memberList_, line - 1, 4);

    // Totals row.
    total_ = new QLineEdit(QStringLiteral("0"), this);
    total_->setObjectName(QStringLiteral("Edit5"));
    total_->setReadOnly(true);
    total_->setFocusPolicy(Qt::NoFocus);
    totalSign_ = new QLabel(this);
    totalSign_->setObjectName(QStringLiteral("Panel8"));
    totalSign_->setMinimumWidth(20);
    due_ = new QLineEdit(this);
    due_->setObjectName(QStringLiteral("Edit6"));
    due_->setReadOnly(true);
    due_->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(new QLabel(QStringLiteral("Összesen :"), this), line, 0);
    grid->addWidget(total_, line, 1);
    grid->addWidget(totalSign_, line, 2);
    grid->addWidget(due_, line, 3);

    code_ = new QLineEdit(this);
    code_->setObjectName(QStringLiteral("Edit8"));
    code_->setMaxLength(13);
    code_->setToolTip(QStringLiteral("Tag vonalkód"));
    code_->setPlaceholderText(QStringLiteral("Tag vonalkód"));
    code_->setFocusPolicy(Qt::StrongFocus);
    grid->addWidget(code_, 0, 4);
    ui::on(code_, &QLineEdit::editingFinished, this, [this] { ui::RecolourRequiredEdit(code_); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    const OkCancelButtons buttons = AddOkCancelRow(this, layout);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    // Enter is handled by the dialog itself: in the code field it finds the member.
    ok_->setDefault(false);
    ok_->setAutoDefault(false);

    // Tab runs through the parts as shown, then "OK" and "Mégse".
    QWidget* previous = parts_[0];
    for (int i = 1; i < kSplitParts; ++i) {
        setTabOrder(previous, parts_[static_cast<size_t>(i)]);
        previous = parts_[static_cast<size_t>(i)];
    }
    setTabOrder(previous, ok_);
    setTabOrder(ok_, cancel_);

    ui::on(ok_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancel_, &QPushButton::clicked, this, [this] { onCancelClicked(); });
    // activated comes from the user's choice only, not from setCurrentIndex(), so
    // showCurrentMember can move the list without ending up here again. The balance is loaded
    // first, as the check compares against it.
    ui::on(memberList_, qOverload<int>(&QComboBox::activated), this, [this] {
        cardMember_ = memberList_->currentData().toInt();
        showCurrentMember();
        CheckSplitTotal();
    });
    // Only the key is noted here; SelectMemberByCode shows the member and checks the total after
    // the search.
    members_->onMemberFound = [this](const MemberRecord& m) { cardMember_ = m.id; };
}

TEgyebfizmod::~TEgyebfizmod() = default;

// Sets the text and checks nothing: the amount is compared when FormShow runs or a part next
// changes, so it belongs before the opening.
void TEgyebfizmod::SetAmountDue(const QString& amount) { due_->setText(amount); }

bool TEgyebfizmod::showSplitPayment() {
    exec();
    return WasConfirmed();
}

void TEgyebfizmod::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TEgyebfizmod::FormShow() {
    // Opened at the first showing and kept open for later ones.
    if (!memberChoices_->isOpen()) memberChoices_->open();
    // A card part pays from the card of the member this sale identified, handed in or found
    // here; the member of an earlier sale is never taken over.
    cardMember_ = saleMember_;
    // Used up by this opening: unless a member is handed in again, the next one starts without a
    // card.
    saleMember_ = 0;
    for (QLineEdit* p : parts_) {
        // Signals are held back so that the total is not worked out on half-reset parts; the one
        // check below covers them all.
        const QSignalBlocker block(p);
        p->setText(QStringLiteral("0"));
    }
    total_->setText(QStringLiteral("0"));
    // Bound before showCurrentMember, which looks the member up among the list's entries.
    memberList_->bindSearch(memberChoices_.get(), QStringLiteral("AZON"), QStringLiteral("NEV"));
    showCurrentMember();
    CheckSplitTotal();
    if (parts_[SplitCash]->isEnabled()) parts_[SplitCash]->setFocus();
    ui::CheckRequiredEdits(this, true);
    // The first digit typed then replaces the 0.
    parts_[SplitCash]->selectAll();
}

std::array<QString, kSplitParts> TEgyebfizmod::partTexts() const {
    std::array<QString, kSplitParts> t;
    for (int i = 0; i < kSplitParts; ++i) t[static_cast<size_t>(i)] = parts_[static_cast<size_t>(i)]->text();
    return t;
}

db::Decimal TEgyebfizmod::currentBalance() { return cardBalance_; }

// Loads name, code and balance of cardMember_ into the dialog. Balance and text are cleared first,
// so with no member, or one that is not found, the balance is zero and any card part above 0 keeps
// OK off.
void TEgyebfizmod::showCurrentMember() {
    const QSignalBlocker block(memberList_);
    cardBalance_ = db::Decimal();
    cardMemberText_.clear();
    if (cardMember_ == 0) {
        balance_->clear();
        memberList_->setCurrentIndex(-1);
        return;
    }
    // The balance as it stands now, not as a list read earlier held it.
    const std::optional<CardHolder> holder = CashDeskData(dm_).cardHolder(cardMember_);
    if (!holder) {
        // An unknown key is forgotten, so that onOkClicked builds no remark for it.
        cardMember_ = 0;
        balance_->clear();
        memberList_->setCurrentIndex(-1);
        return;
    }
    // This value, not the text of the balance field, is what CheckSplitTotal compares with.
    cardBalance_ = AmountOf(holder->balance);
    cardMemberText_ = holder->name + QLatin1Char('(') + holder->code + QLatin1Char(')');
    balance_->setText(plainNumber(cardBalance_));
    // The dialog's own list shows the name; the desk's member list stays where it was.
    if (memberChoices_->isOpen() && memberChoices_->field(QStringLiteral("AZON")).toInt() != cardMember_)
        memberChoices_->locate(QStringLiteral("AZON"), cardMember_);
    memberList_->setCurrentIndex(memberList_->findData(cardMember_));
}

void TEgyebfizmod::CheckSplitTotal() {
    // Qualified, because the member function of the same name hides the free one.
    const SplitTotal t = kelvora::CheckSplitTotal(due_->text(), partTexts(), currentBalance());
    // While a part is empty, the total, the signs and OK stay as the last full check left them.
    if (!t.computed) return;
    total_->setText(t.totalText);
    totalSign_->setText(t.matchesDue ? QStringLiteral("=") : QStringLiteral("<>"));
    totalSign_->setStyleSheet(t.matchesDue ? kGreen : kRed);
    total_->setStyleSheet(t.matchesDue ? kGreen : kRed);
    // The sign reads balance against card part. With a balance of 500, a part of 600 shows "<",
    // 500 shows "=" and 300 shows ">"; a part of 0 shows nothing.
    switch (t.cardSign) {
    case SplitTotal::CardSign::None:
        cardSign_->clear();
        parts_[SplitMemberCard]->setStyleSheet(kGreen);
        break;
    case SplitTotal::CardSign::Below:
        cardSign_->setText(QStringLiteral("<"));
        cardSign_->setStyleSheet(kRed);
        parts_[SplitMemberCard]->setStyleSheet(kRed);
        break;
    case SplitTotal::CardSign::Covered: {
        // A card part that takes the whole balance is no more than it.
        const auto card = WholeForints(parts_[SplitMemberCard]->text());
        cardSign_->setText(card && *card == currentBalance() ? QStringLiteral("=") : QStringLiteral(">"));
        cardSign_->setStyleSheet(kGreen);
        parts_[SplitMemberCard]->setStyleSheet(kGreen);
        break;
    }
    }
    // Enter looks at this state too, so it can't confirm a split that the button would refuse.
    ok_->setEnabled(t.okEnabled);
}

// Puts the rest into one part. With 2000 due and a total of 1500, a part still at 0 receives 500;
// setText() then fires textChanged, and the check brings the total to 2000.
void TEgyebfizmod::FillPart(SplitPart part) {
    const db::Decimal total = WholeForints(total_->text()).value_or(db::Decimal());
    parts_[part]->setText(plainNumber(FillValue(due_->text(), total)));
}

void TEgyebfizmod::SelectMemberByCode() {
    ui::BusyCursor busy;
    const QString code = code_->text();
    // Relies on onMemberFound having set cardMember_ by the time this returns. If it was not
    // called, the member chosen before stays and is shown again.
    members_->FindMemberByCode(code);
    code_->clear();
    showCurrentMember();
    CheckSplitTotal();
}

// Installed on the part fields only, so the code field accepts any character. The text is selected
// on release because QLineEdit places its cursor on the press, which would undo an earlier
// selection.
bool TEgyebfizmod::eventFilter(QObject* watched, QEvent* event) {
    // Clicking into a part selects its whole text.
    if (event->type() == QEvent::MouseButtonRelease)
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) edit->selectAll();
    // Only digits may be typed into a part; any other key is refused by the part's name, the text
    // as it was. The editing keys pass.
    if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && ui::refuseNonDigitKey(event, ui::fieldCaption(edit)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TEgyebfizmod::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool codeKey = key == Qt::Key_F10 || key == Qt::Key_F11 || key == Qt::Key_Return || key == Qt::Key_Enter;
    // In the code field these keys are used up even when it is empty, so Enter there never
    // confirms the payment. Elsewhere F10 and F11 go on to QDialog.
    if (codeKey && code_->hasFocus()) {
        if (!code_->text().isEmpty()) ui::runGuarded([this] { SelectMemberByCode(); });
        return;
    }
    // Enter confirms a split that adds up, Escape is "Mégse"; nothing else closes the dialog.
    if (key == Qt::Key_Escape) {
        // Goes through the cancel handler because QDialog's own Escape would close the window
        // without clearing confirmed_.
        onCancelClicked();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (ok_->isEnabled()) ui::runGuarded([this] { onOkClicked(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

void TEgyebfizmod::onOkClicked() {
    // A part that holds no whole forints is refused by its name; nothing is confirmed.
    if (!ui::checkFields(this)) return;
    confirmed_ = true;
    payerRemark_.clear();
    // Depends on the chosen member, not on the card part: the text is "Egyéb: " followed by the
    // name and the code in brackets. It is ready before accept() ends exec().
    if (cardMember_ != 0) payerRemark_ = QStringLiteral("Egyéb: ") + cardMemberText_;
    accept();
}

void TEgyebfizmod::onCancelClicked() {
    // Clears what an earlier opening may have confirmed.
    confirmed_ = false;
    reject();
}

// Takes the amounts from the fields as the operator left them, so it must run before the dialog is
// shown again: FormShow sets every part back to 0.
void TEgyebfizmod::RecordSplitPayment(int passOrTicket, int productMove, int ledgerEntry, int coursePayment,
                                      int receipt, int purchaseMode, int member, const QString& sign,
                                      const QString& dayTicketFlag) {
    SplitAmounts amounts;
    for (int part = 0; part < kSplitParts; ++part) {
        const QString text = parts_[part]->text();
        // An unused part is skipped, leaving its place in amounts as it was constructed.
        if (text.isEmpty() || text == QLatin1String("0")) continue;
        amounts[part] = WholeForints(text).value_or(db::Decimal());
    }
    // Filled by position with five int keys, so the order must follow SplitLineOwner; a swap would
    // still compile.
    const SplitLineOwner owner{passOrTicket, productMove, ledgerEntry, coursePayment, receipt};
    WriteSplitLines(dm_.connection(), amounts, session_.operatorKey(), owner, purchaseMode, member, sign,
                    dayTicketFlag);
}

}  // namespace kelvora
