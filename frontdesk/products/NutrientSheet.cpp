/*
 * Lays products out as lines of text and writes them to a workbook with one sheet.
 * WriteNutrientSheet walks the products in the order given and passes each through
 * NutrientSheetLines, which decides the wording and the bold head and knows nothing of cells.
 * Percentages and nutrient figures are rounded to one decimal here, so callers hand over unrounded
 * values.
 */
#include "frontdesk/products/NutrientSheet.h"

#include "shared/DatasetModel.h"
#include "shared/Workbook.h"

namespace kelvora {
namespace {

// "%0.1f" with the decimal comma.
QString oneDecimal(double value) { return QString::number(value, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')); }

QString oneDecimal(const db::Decimal& value) { return oneDecimal(value.toDouble()); }

// A list closed by ", " loses its last separator; an empty one loses the blank after its colon.
QString withoutLastSeparator(QString text) {
    // Exactly two characters go, whatever they are: a list ending in "Tej, " then ends in "Tej",
    // and with no allergen set "Allergének: " becomes "Allergének".
    text.chop(2);
    return text;
}

}  // namespace

// The factor is built as the decimal 4.1868, not as a double: 100 kcal give 418.68 kJ.
db::Decimal Kilojoules(const db::Decimal& kilocalories) { return kilocalories * db::Decimal(41868, 4); }

// The order must follow the allergen entries of NutrientKinds, because a flag's index picks the
// name printed for it.
const std::array<QString, kAllergens>& AllergenNames() {
    static const std::array<QString, kAllergens> names{
        QStringLiteral("Édesítőszer"), QStringLiteral("Glutén"), QStringLiteral("Tojás"),
        QStringLiteral("Cukor"),       QStringLiteral("Tej"),    QStringLiteral("Földimogyoró"),
        QStringLiteral("Dió"),         QStringLiteral("Mustár"), QStringLiteral("Szezám"),
        QStringLiteral("Szulfitok"),   QStringLiteral("Szója")};
    return names;
}

std::vector<SheetLine> NutrientSheetLines(const SheetProduct& product, const SheetParts& parts) {
    const QString head = product.name + QStringLiteral(": ") + product.pieces + QStringLiteral("db");
    // Without a recipe the ticked parts are ignored and the head line stands alone.
    if (!product.hasRecipe) return {{head, true}};
    // The recipe's weight in dekagrams.
    const db::Decimal weight = product.totalWeight * db::Decimal::fromInt(100);
    std::vector<SheetLine> lines{{head + u' ' + ui::AmountText(weight) + QStringLiteral("dkg"), true}};
    if (parts.composition) {
        QString text = QStringLiteral("Ősszetétel: ");
        for (const auto& [name, lineWeight] : product.lines) {
            // The line's weight is in kg and the total in dkg, hence the first factor of 100: 0.2
            // kg out of 0.5 kg is 20 / 50 * 100 = 40 %. A zero total gives 0 % and avoids the
            // division.
            const double share = weight.isZero() ? 0.0 : lineWeight.toDouble() * 100.0 / weight.toDouble() * 100.0;
            text += name + u'(' + oneDecimal(share) + QStringLiteral("%), ");
        }
        lines.push_back({withoutLastSeparator(text), false});
    }
    if (parts.nutrients) {
        // The energy is kept in kcal; the sheet gives both units and says which is which.
        const auto& a = product.per100g;
        lines.push_back({QStringLiteral("Tápanyag: %1kcal / %2kJ, Fehérje %3g, Zsír %4g, Szénhidrát %5g")
                             .arg(oneDecimal(a[0]), oneDecimal(Kilojoules(a[0])), oneDecimal(a[1]), oneDecimal(a[2]),
                                  oneDecimal(a[3])),
                         false});
    }
    if (parts.allergens) {
        QString text = QStringLiteral("Allergének: ");
        for (int i = 0; i < kAllergens; ++i)
            if (product.allergens[size_t(i)]) text += AllergenNames()[size_t(i)] + QStringLiteral(", ");
        lines.push_back({withoutLastSeparator(text), false});
    }
    return lines;
}

bool WriteNutrientSheet(const QString& path, const std::vector<SheetProduct>& products, const SheetParts& parts,
                        QString* error) {
    xlsx::Workbook book(path);
    xlsx::Sheet& sheet = book.addSheet(QStringLiteral("Termékek"));
    sheet.setColumnWidth(0, 80);
    sheet.setColumnWidth(1, 10);
    xlsx::CellStyle bold;
    bold.bold = true;
    // The first row stays empty; products follow one another without a gap.
    int row = 1;
    for (const SheetProduct& product : products)
        for (const SheetLine& line : NutrientSheetLines(product, parts))
            sheet.setText(row++, 0, line.text, line.bold ? bold : xlsx::CellStyle{});
    return book.close(error);
}

}  // namespace kelvora
