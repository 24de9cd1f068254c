/*
 * Turns the facts of a list row into the look of one cell, without touching a widget or a dataset.
 * Each list has its own function, which picks a text colour by rules in rising priority, so a
 * later rule overwrites an earlier one. Except for the credit list, the result then passes through
 * finish, which lays the selection and the yellow of the outstanding texts over it. The order of
 * the tests is therefore part of the rules.
 */
#include "frontdesk/mainwindow/FomenuDrawing.h"

#include "core/PaymentMode.h"
#include "core/ProcedureModes.h"
#include "shared/DatasetModel.h"

#include <QStringList>

namespace kelvora {
namespace {

using namespace fomenucolour;

// The selection first, then the texts that stand out get yellow even over it.
CellLook finish(CellLook look, const QString& text, bool selected, const QStringList& standOut) {
    // Selection drops a yellow background set by the row's rules and replaces their text colour;
    // only a text in standOut gets yellow back below.
    if (selected) {
        look.highlight = true;
        look.background.reset();
        look.text = fuchsia;
    }
    // The whole cell text must match: "0" stands out, "10" does not.
    if (standOut.contains(text)) look.background = yellow;
    return look;
}

bool oneOf(int key, std::initializer_list<PaymentMode> set) {
    return std::find(set.begin(), set.end(), paymentModeOfKey(key)) != set.end();
}

// Paid some other way than in cash at the desk: the lists show such lines in green.
bool paidOtherwise(int key, bool unpaidToo) {
    using enum PaymentMode;
    // The two sets differ only in Unpaid, which the product lists count as green and the pass list
    // does not.
    return unpaidToo ? oneOf(key, {Transfer, MemberCard, Credit, Unpaid, Mixed})
                     : oneOf(key, {Transfer, MemberCard, Credit, Mixed});
}

// The null test comes first, since a null would otherwise convert to 0.0 unnoticed. A decimal is
// asked directly for zero, without going through double.
bool isZeroOrNull(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return true;
    if (v.userType() == qMetaTypeId<db::Decimal>()) return v.value<db::Decimal>().isZero();
    return v.toDouble() == 0.0;
}

// The product lists' texts that stand out in bold, both in the day's list and the quick query.
QStringList ProductStandOutTexts() {
    return {QStringLiteral("0"),
            QStringLiteral("Akciós!"),
            QStringLiteral("Ingyenes!"),
            QStringLiteral("Bevételezés!"),
            QStringLiteral("Kivételezés!"),
            QStringLiteral("Hiány!"),
            QStringLiteral("Többlet!"),
            QStringLiteral("Bérlethez jár!"),
            QStringLiteral("Átutalás"),
            QStringLiteral("Tagsági"),
            QStringLiteral("Hitel"),
            QStringLiteral("Nem lesz fizetve"),
            QStringLiteral("Bizományos")};
}

}  // namespace

QString ShortDateText(const QDate& day) { return ui::DatasetModel::displayText(QVariant(day)); }

CellLook PassListCell(const PassRowFacts& row, const QString& field, const QString& text, bool selected,
                      const QDateTime& now) {
    static const QStringList standOut = {
        QStringLiteral("Akciós!"), QStringLiteral("Ingyenes!"), QStringLiteral("Átutalás"), QStringLiteral("Tagsági"),
        QStringLiteral("Hitel"),   QStringLiteral("Kuponos!"),  QStringLiteral("Egyéb")};
    const QDate today = now.date();
    // The field names below are compared in upper case, so the case the dataset reports does not
    // matter.
    const QString f = field.toUpper();
    // The expiry day itself counts as expired.
    const bool expired = (row.expiry.isValid() && now >= QDateTime(row.expiry, QTime(0, 0))) ||
                         (!row.occasions.isNull() && row.occasions.isValid() && row.occasions.toInt() <= 0);
    // Both ends belong to the pause, and a pause with one date missing does not count. From the
    // 10th to the 19th, the pass is paused on the 10th and on the 19th too.
    const bool paused =
        row.pauseFrom.isValid() && row.pauseUntil.isValid() && today >= row.pauseFrom && today <= row.pauseUntil;
    const bool notYet = row.validFrom.isValid() && today < row.validFrom;
    const bool over = row.validUntil.isValid() && today > row.validUntil;
    CellLook look;
    // An expired row stays red whatever its payment, purchase mode or validity; those rules are in
    // the other branch.
    if (expired) {
        look.text = red;
        // Marks the probable reason of the expiry: no occasions left, or a date shown that is
        // today's. The comparison is by text, so it applies in whichever column shows it.
        if (text == QLatin1String("0") || text == ShortDateText(today)) look.background = yellow;
    } else {
        // Blue is the start, and each later match replaces it. A pass paid by transfer, bought at
        // a discount and not valid yet goes green, teal, then silver.
        look.text = blue;
        if (paidOtherwise(row.payMode, false)) look.text = green;
        if (row.member == 2) look.text = navy;
        if (row.purchaseMode == procmode::purchase::kFree)
            look.text = lime;
        else if (row.purchaseMode == procmode::purchase::kDiscounted)
            look.text = teal;
        else if (row.purchaseMode == procmode::purchase::kCoupon)
            look.text = aqua;
        // Comes last so that a pass unusable today is silver even if it was free or paid by card.
        if (notYet || over || paused) look.text = silver;
    }
    // The cell holding the reason turns yellow: the start or end of validity, a zero or null
    // price, or both pause dates. This also applies to an expired row, as it stands outside the
    // branch above.
    if ((f == QLatin1String("ERVDATUM") && notYet) || (f == QLatin1String("ERVDATUMIG") && over) ||
        (f == QLatin1String("BERLETAR") && isZeroOrNull(row.price)) ||
        ((f == QLatin1String("SZUNDATUMTOL") || f == QLatin1String("SZUNDATUMIG")) && paused))
        look.background = yellow;
    return finish(look, text, selected, standOut);
}

CellLook ProductListCell(const QDateTime& lineTime, int payMode, int purchaseMode, const QString& text, bool selected,
                         const QDate& today) {
    static const QStringList standOut =
        ProductStandOutTexts() + QStringList{QStringLiteral("Kuponos!"), QStringLiteral("Egyéb")};
    CellLook look;
    // A line from before today is red and skips the payment and purchase colours. An invalid time
    // counts as today's.
    if (lineTime.isValid() && lineTime.date() < today) {
        look.text = red;
    } else {
        look.text = paidOtherwise(payMode, true) ? green : blue;
        using namespace procmode::purchase;
        // A special purchase mode outranks the way of payment: a free product on credit is lime,
        // not green. Other modes keep the payment colour.
        switch (purchaseMode) {
        case kFree: look.text = lime; break;
        case kDiscounted: look.text = teal; break;
        case kGoodsIn:
        case kGoodsOut:
        case kShortfall:
        case kSurplus: look.text = purple; break;
        case kWithPass: look.text = olive; break;
        case kCoupon: look.text = aqua; break;
        default: break;
        }
    }
    return finish(look, text, selected, standOut);
}

CellLook ProductQuickQueryCell(int payModeKey, const QString& text, bool selected) {
    // This list adds "Vegyes" to the common texts, where the day's list adds "Kuponos!" and
    // "Egyéb".
    static const QStringList standOut = ProductStandOutTexts() + QStringList{QStringLiteral("Vegyes")};
    CellLook look;
    look.text = paidOtherwise(payModeKey, true) ? green : blue;
    return finish(look, text, selected, standOut);
}

// Judges by the cell's text alone, so within one row only the cell that names the payment mode
// turns green.
CellLook PassQuickQueryCell(const QString& text, bool selected) {
    static const QStringList greenTexts = {QStringLiteral("Átutalás"), QStringLiteral("Tagsági"),
                                           QStringLiteral("Hitel"), QStringLiteral("Vegyes")};
    static const QStringList standOut = {
        QStringLiteral("0"),       QStringLiteral("Akciós!"), QStringLiteral("Ingyenes!"), QStringLiteral("Átutalás"),
        QStringLiteral("Tagsági"), QStringLiteral("Hitel"),   QStringLiteral("Egyéb")};
    CellLook look;
    look.text = greenTexts.contains(text) ? green : blue;
    return finish(look, text, selected, standOut);
}

// Both colours stay unset, so the palette's own are drawn, with the highlight behind a selected
// row.
CellLook CreditListCell(bool selected) {
    CellLook look;
    look.highlight = selected;
    return look;
}

}  // namespace kelvora
