/*
 * Decides enrolment and payment questions and builds their texts from the values passed in, with
 * no database or window. The payment check gathers its refusals in display order, and an empty
 * list means the payment may go ahead.
 */
#include "frontdesk/courses/CourseDialogRules.h"

#include "core/SaleChecks.h"
#include "shared/FlagColumn.h"

namespace kelvora {

QString DiscountedFlag(bool student, const QDate& cardUntil, const QDateTime& now) {
    // A card until the 10th is still valid at 00:00 that day, but at 08:00 the result is already
    // "F".
    const bool valid = student && cardUntil.isValid() && now <= QDateTime(cardUntil, QTime(0, 0));
    return flagText(valid);
}

bool PayerCodeIsLookedUp(const QString& code) {
    // The code is not trimmed: four digits and a space count as five characters.
    const qsizetype n = code.size();
    return n == 5 || n == 9 || n == 10;
}

QString PayerNote(PaymentMode mode, const QString& name, const QString& code) {
    QString prefix;
    switch (mode) {
    case PaymentMode::MemberCard: prefix = QStringLiteral("Tagsági: "); break;
    case PaymentMode::Cash: prefix = QStringLiteral("Készpénz: "); break;
    case PaymentMode::Transfer: prefix = QStringLiteral("Átutalás: "); break;
    case PaymentMode::Voucher: prefix = QStringLiteral("Utalvány: "); break;
    default: break;  // the dialog offers no other mode
    }
    // Cash with NAME and 12345 gives "Készpénz: NAME(12345)".
    return prefix + name + QLatin1Char('(') + code + QLatin1Char(')');
}

QStringList CoursePaymentRefusals(const CoursePaymentFacts& f) {
    QStringList out;
    const bool card = f.mode == PaymentMode::MemberCard;
    const db::Decimal zero;
    // This case comes first because the next one dereferences payerBalance for a card payment.
    if (card && !f.payerBalance) {
        out << kNoPayerCard;
    } else if (f.amount > zero) {
        if (card && *f.payerBalance - f.amount < zero)
            out << QStringLiteral("A tag kártyáján csak ") + OperatorAmountText(*f.payerBalance) +
                       QStringLiteral(" Ft. összeg van, ami nem elég!");
    } else {
        // Amounts of zero or below come here. With 5000 paid, a refund of -5000 passes and -6000
        // is refused. When nothing was paid the refund is refused, and a zero amount then gets
        // this message as well as the next.
        const bool covered = f.paidForCourse && !f.paidForCourse->isZero() && -f.amount <= *f.paidForCourse;
        if (!covered) {
            const QString paid = f.paidForCourse ? OperatorAmountText(*f.paidForCourse) : QString();
            out << (card ? QStringLiteral("A tag kártyájára max ") + paid +
                               QStringLiteral(" összeget lehet csak visszatölteni !")
                         : QStringLiteral("A tagnak max ") + paid +
                               QStringLiteral(" összeget lehet csak visszafizetni !"));
        }
    }
    if (f.amount.isZero()) out << kZeroAmount;
    if (!out.isEmpty()) return out;
    // Over every one of the four fees; equal to one of them, or below, passes.
    const db::Decimal total = f.enrolmentTotal + f.amount;
    // With fees of 8000, 10000, 12000 and 15000, a total of 15000 passes and 15001 is an
    // overpayment. A fee that is not set counts as zero.
    bool overEvery = true;
    for (const FeeOptionTerms& option : f.fees)
        if (total <= option.fee.value_or(zero)) overEvery = false;
    if (overEvery) out << kOverpayment;
    return out;
}

QStringList CourseMailLog(const QList<MailedRecipient>& recipients) {
    QStringList sent{QStringLiteral("Elküldve:")};
    QStringList failed;
    for (const MailedRecipient& r : recipients)
        (r.sent ? sent : failed) << r.name + QStringLiteral(" (") + r.address + QLatin1Char(')');
    // The second heading appears only when a sending failed; the first one stands even over an
    // empty list.
    if (!failed.isEmpty()) sent << QStringLiteral("Nem sikerült elküldeni:") << failed;
    return sent;
}

}  // namespace kelvora
