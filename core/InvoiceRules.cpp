/*
 * Holds the invoice decisions as free functions that take plain values and keep no state between
 * calls. A request is first accepted or refused, then the kind selects the wording, number format
 * and visible parts that applyInvoiceKind writes into the report. Amounts are spelled out by
 * AmountInWords, which invoiceAmountText calls once for forint and up to twice for euro. Refusals
 * come back as operator text, with an empty string meaning there is none.
 */
#include "core/InvoiceRules.h"

#include "report/Report.h"

#include <cstdlib>

namespace kelvora {
namespace {

const char* const kUnits[] = {"", "egy", "kettő", "három", "négy", "öt", "hat", "hét", "nyolc", "kilenc"};
const char* const kTens[] = {"",      "tíz",    "húsz",   "harminc",  "negyven",
                             "ötven", "hatvan", "hetven", "nyolcvan", "kilencven"};
// Indexed by the number of complete three-digit groups to the right; three entries are enough
// because AmountInWords refuses ten or more digits.
const char* const kGroups[] = {"", "ezer", "millió"};

// The tables hold UTF-8 text, and digit 0 yields an empty word, so zeros add nothing.
QString word(const char* const table[], int digit) { return QString::fromUtf8(table[digit]); }

}  // namespace

std::optional<InvoiceKind> invoiceKindFromKey(int key) {
    switch (key) {
    case 1: return InvoiceKind::Forint;
    case 2: return InvoiceKind::Trial;
    case 3: return InvoiceKind::Storno;
    case 5: return InvoiceKind::Euro;
    default: return std::nullopt;
    }
}

QString invoiceRequestRefusal(const InvoiceRequest& r) {
    // A storno depends only on the selected invoice; basket and customer are not looked at.
    if (r.kind == InvoiceKind::Storno) {
        if (r.stornoSelected && r.selectedCancelled == QLatin1String("F")) return {};
        return QStringLiteral("Stornózott számlát nem lehet újra stornózni!");
    }
    if (r.basketLines != 0 && !r.customerName.trimmed().isEmpty() && !r.customerAddress.trimmed().isEmpty()) return {};
    return QStringLiteral("Nem adott meg számlatételt,vevő nevet,vevő címet!");
}

QDate invoiceDueDate(const QDate& invoiceDate, bool transfer, int paymentTermDays) {
    return transfer ? invoiceDate.addDays(paymentTermDays) : invoiceDate;
}

AmountTooLarge::AmountTooLarge()
    : std::range_error("A megadott szám túl nagy! A számnak 1 milliárdnál kisebbnek kell lennie!") {}

// Works from the last digit to the first, prepending each word, so a digit can be worded by the
// one to its right. For 2001 the last digit gives "egy", the two zeros add nothing, and the 2 puts
// "kettőezer-" in front. Zero is answered at once, since the loop would produce an empty text for
// it.
QString AmountInWords(qint64 n) {
    if (n == 0) return QStringLiteral("nulla");
    const QString digits = QString::number(std::llabs(n));
    if (digits.size() >= 10) throw AmountTooLarge();
    QString result;
    QString separator;
    const int count = int(digits.size());
    for (int p = 1; p <= count; ++p) {
        const int c = digits.at(count - p).digitValue();
        // Tells "tíz" from "tizen" and "húsz" from "huszon": 10 is "tíz", 12 is "tizen" before
        // "kettő".
        const int right = p > 1 ? digits.at(count - p + 1).digitValue() : 0;
        switch ((p - 1) % 3) {
        case 0: {
            // The group of three digits that ends here (fewer at the left end).
            const int from = std::max(0, count - p - 2);
            // The whole group is tested, not just this digit: 20000 needs "ezer" although its
            // digit here is 0, while 1000005 must skip it because its thousands group is 000.
            if (digits.mid(from, count - p + 1 - from).toInt() != 0)
                result.prepend(word(kUnits, c) + word(kGroups, (p - 1) / 3) + separator);
            break;
        }
        case 1:
            if (c == 1)
                result.prepend(right == 0 ? QStringLiteral("tíz") : QStringLiteral("tizen"));
            else if (c == 2)
                result.prepend(right == 0 ? QStringLiteral("húsz") : QStringLiteral("huszon"));
            else
                result.prepend(word(kTens, c));
            break;
        default:
            if (c != 0) result.prepend(word(kUnits, c) + QStringLiteral("száz"));
            break;
        }
        // Above two thousand a group word is followed by a hyphen.
        if (!result.isEmpty() && n > 2000) separator = QStringLiteral("-");
    }
    // The sign goes on last so that it stands before all the number words.
    if (n < 0) result.prepend(QStringLiteral("mínusz "));
    return result;
}

QString invoiceAmountText(InvoiceKind kind, qint64 roundedTotal, const db::Decimal& grossTotal) {
    // Every kind but euro uses the rounded total and ignores grossTotal; euro does the reverse.
    if (kind != InvoiceKind::Euro)
        return QStringLiteral("azaz ") + AmountInWords(roundedTotal) + QStringLiteral(" forint.");
    const std::int64_t cents = grossTotal.rescaled(2).units();
    const std::int64_t whole = std::llabs(cents) / 100;
    const int rest = int(std::llabs(cents) % 100);
    QString words = AmountInWords(whole);
    if (rest != 0) words += QStringLiteral(" egész ") + AmountInWords(rest) + QStringLiteral(" század");
    // The sign is taken from the cents because the whole part can lose it: -0.50 has whole part 0
    // and still reads "mínusz nulla egész ötven század".
    if (cents < 0) words.prepend(QStringLiteral("mínusz "));
    return QStringLiteral("azaz ") + words + QStringLiteral(" euro.");
}

QString invoiceStatusText(int printedCopy, const QString& printed) {
    // This test comes first, so once the invoice is marked as printed even copy number 1 is
    // labelled "Másolat".
    if (printed != QLatin1String("F")) return QStringLiteral("Áfa visszaigénylésre nem alkalmas (Másolat)");
    if (printedCopy == 1) return QStringLiteral("Eredeti");
    return QStringLiteral("Áfa visszaigénylésre nem alkalmas");
}

QString euVatNumber(const QString& taxNumber) {
    // Fewer than five characters are kept whole; exactly five leave only "HU".
    if (taxNumber.size() < 5) return QStringLiteral("HU") + taxNumber;
    return QStringLiteral("HU") + taxNumber.left(taxNumber.size() - 5);
}

QString invoiceFooterLine(const QString& databaseVersion, const QString& buildNumber) {
    return QStringLiteral("Vellomar (Ver: ") + databaseVersion + QStringLiteral(" / ") + buildNumber +
           QStringLiteral(") - www.vellomar.hu");
}

QString invoiceAmountFormat(InvoiceKind kind) {
    return kind == InvoiceKind::Euro ? QStringLiteral("#,##0.00 €") : QStringLiteral("#,##0 Ft");
}

QString invoiceRefusalText(const QString& message) {
    static const std::pair<const char*, const char*> kRefusals[] = {
        {"E_SZAMLA_SORSZAM_FOGLALT", "Egy másik pénztár éppen számlát készít, kérem próbálja újra!"},
        {"E_SZAMLA_NINCS_TETEL", "Nem adott meg számlatételt,vevő nevet,vevő címet!"},
        {"E_SZAMLA_STORNOZOTT", "Stornózott számlát nem lehet újra stornózni!"},
        {"E_SZAMLA_SZAM_TUL_NAGY", "A megadott szám túl nagy! A számnak 1 milliárdnál kisebbnek kell lennie!"}};
    // The name may stand anywhere in the message, and the first match in table order wins.
    for (const auto& [name, text] : kRefusals)
        if (message.contains(QLatin1String(name))) return QString::fromUtf8(text);
    return {};
}

// Each setting is written for both outcomes, with empty texts and explicit visibility, so a report
// used for one kind can be set to another without leftovers.
void applyInvoiceKind(report::Report& r, InvoiceKind kind) {
    const bool euro = kind == InvoiceKind::Euro;
    QString title = QStringLiteral("Számla");
    if (kind == InvoiceKind::Trial) title = QStringLiteral("Próba számla");
    if (kind == InvoiceKind::Storno) title = QStringLiteral("Stornó számla");
    r.setText(QStringLiteral("Memo4"), title);
    r.setText(QStringLiteral("Memo27"), kind == InvoiceKind::Trial
                                            ? QStringLiteral("Ez a bizonylat ÁFA visszaigénylésre és könyvelési "
                                                             "célokra nem alkalmas!")
                                            : QString());
    r.setText(QStringLiteral("Memo43"),
              kind == InvoiceKind::Storno ? QStringLiteral("Eredeti számlaszám:") : QStringLiteral("Rendelés száma:"));
    const QString format = invoiceAmountFormat(kind);
    for (const char* memo :
         {"Memo42", "Memo38", "Memo40", "Memo41", "Memo70", "Memo71", "Memo72", "Memo55", "Memo56", "Memo57"})
        r.setFormat(QString::fromLatin1(memo), format);
    r.setText(QStringLiteral("Memo115"), euro ? QStringLiteral("(Deviza)") : QString());
    r.setBandVisible(QStringLiteral("DetailData2"), !euro);
    r.setBandVisible(QStringLiteral("Header1"), !euro);
    // Memo40, Memo55 and Memo56 were also given the amount format above; for euro they are hidden
    // here regardless.
    for (const char* memo :
         {"Memo39", "Memo40", "Memo55", "Memo56", "Memo58", "Memo59", "Memo101", "Memo102", "Line27"})
        r.setVisible(QString::fromLatin1(memo), !euro);
    for (const char* memo : {"Memo116", "Memo117"}) r.setVisible(QString::fromLatin1(memo), euro);
}

}  // namespace kelvora
