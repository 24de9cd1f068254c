/*
 * Reads and edits the lines of a product's recipe in KAJATURMIX and its options in KAJARARAFIZET.
 * Adding a line and loading a recipe first ask whether the change would make a product part of
 * itself, and hand back the reason as text instead of writing; an empty string means the change
 * was made. Each write opens an ActionGuard before its first read or parameter and commits as its
 * last database step, so an early return leaves without a commit. The stored procedures come from
 * the data module by name and are cleared before being filled, since one of them serves both
 * content changes and moves.
 */
#include "frontdesk/products/RecipeData.h"

#include "core/ProcedureModes.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/Query.h"
#include "database/RunAgain.h"
#include "database/StoredProc.h"
#include "shared/FlagColumn.h"

#include <algorithm>
#include <vector>

namespace kelvora {
namespace {

QVariant decimalValue(const db::Decimal& value) { return QVariant::fromValue(value); }
// Device 1 is the list's "none".
QVariant deviceValue(const QVariant& device) { return device.isNull() || device.toInt() == 1 ? QVariant() : device; }

// Gives the first column of the first row. No row and a stored null both come back as a null
// QVariant, so callers turn either into an empty string, a zero or their own default.
QVariant firstValue(db::Connection& connection, const QString& sql, const QVariantMap& params) {
    db::Query q(connection, QStringLiteral("Query1"));
    q.setSql(sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.setParam(it.key(), it.value());
    q.open();
    return q.eof() ? QVariant() : q.field(0);
}

// The closer is the product whose recipe already holds the other one. Both names go in through a
// single arg call, so a "%2" inside the first name is not replaced by the second.
QString circleMessage(const QString& closer, const QString& product) {
    return QStringLiteral("Körkörös hivatkozás: a(z) \"%1\" receptúrájában már szerepel a(z) \"%2\"!")
        .arg(closer, product);
}

}  // namespace

RecipeData::RecipeData(db::DataModule& dm) : dm_(dm) {}

// Works on the caller's dataset and leaves it open on the new list; it is closed first because its
// SQL is replaced.
void RecipeData::offerIngredients(db::Dataset& products) {
    products.close();
    products.setSql(QStringLiteral("select * from KAJA where aktiv='T' and kalkulacional='T' order by megnev"));
    products.open();
}

QString RecipeData::productName(const QVariant& product) {
    return firstValue(dm_.connection(), QStringLiteral("select MEGNEV from KAJA where AZON = :P"),
                      {{QStringLiteral("P"), product}})
        .toString();
}

// Walks down from the ingredient through its recipe lines and returns the name of the nearest
// product that already uses the given product, or nullopt when there is none. With B made of C and
// C made of A, adding B to A reaches B at level 0 and C at level 1, and C is named. Levels 0 to 32
// are searched. Only stored lines count, so equal product and ingredient must be caught by the
// caller.
std::optional<QString> RecipeData::circleCloser(const QVariant& product, const QVariant& ingredient) {
    // Every product under the ingredient, each with the level it was reached on; a circle
    // already stored stops at the level limit instead of running on.
    const QVariant closer = firstValue(
        dm_.connection(),
        QStringLiteral("with recursive T (AZON, SZINT) as ("
                       " select cast(:I as integer), 0 from RDB$DATABASE"
                       " union all"
                       " select KT.OSSZETEVOAZON, T.SZINT + 1 from KAJATURMIX KT join T on KT.KAJAAZON = T.AZON"
                       " where T.SZINT < 32)"
                       " select first 1 K.MEGNEV from T"
                       " join KAJATURMIX KT on KT.KAJAAZON = T.AZON and KT.OSSZETEVOAZON = :P"
                       " join KAJA K on K.AZON = T.AZON"
                       " order by T.SZINT, K.MEGNEV"),
        {{QStringLiteral("I"), ingredient}, {QStringLiteral("P"), product}});
    if (closer.isNull()) return std::nullopt;
    return closer.toString();
}

// Returns an empty string when the ingredient may be added. The checks run from the cheapest to
// the recursive one, and the first that fails gives the message. The equality test cannot be left
// to circleCloser, which finds nothing for a product that has no lines yet.
QString RecipeData::addRefusal(const QVariant& product, const QVariant& ingredient) {
    if (product.toInt() == ingredient.toInt()) return kOwnIngredientMessage;
    const int lines = firstValue(dm_.connection(),
                                 QStringLiteral("select count(AZON) from KAJATURMIX KT"
                                                " where KT.OSSZETEVOAZON = :I and KT.KAJAAZON = :P"),
                                 {{QStringLiteral("I"), ingredient}, {QStringLiteral("P"), product}})
                          .toInt();
    if (lines != 0) return kIngredientTwiceMessage;
    if (const std::optional<QString> closer = circleCloser(product, ingredient))
        return circleMessage(*closer, productName(product));
    return {};
}

// Uses the unit in MERTEKEAZON, while addLine stores the one in MERTEKEAZON2. The result is empty
// when the product or its unit is not found.
QString RecipeData::unitName(const QVariant& product) {
    return firstValue(dm_.connection(),
                      QStringLiteral("select M.MEGNEV from KAJA K join MERTEKE M on M.AZON = K.MERTEKEAZON"
                                     " where K.AZON = :P"),
                      {{QStringLiteral("P"), product}})
        .toString();
}

// max skips null positions, so a recipe without lines, or with only unnumbered ones, starts at 1.
// Gaps are not filled: positions 1, 2 and 5 give 6.
int RecipeData::nextPosition(const QVariant& product) {
    const QVariant highest =
        firstValue(dm_.connection(), QStringLiteral("select max(SORSZAM) from KAJATURMIX KT where KT.KAJAAZON = :P"),
                   {{QStringLiteral("P"), product}});
    return highest.isNull() ? 1 : highest.toInt() + 1;
}

// Returns the refusal text, or an empty string once the line is committed. Unit and price are
// looked up here from the ingredient and the warehouse; the caller's line supplies only the rest.
QString RecipeData::addLine(const QVariant& product, const RecipeLine& line, const QVariant& warehouse,
                            const QVariant& operatorKey) {
    db::ActionGuard guard(dm_.connection());
    // Read in the same transaction just before the insert.
    if (QString why = addRefusal(product, line.ingredient); !why.isEmpty()) return why;
    const QVariant unit = firstValue(dm_.connection(), QStringLiteral("select MERTEKEAZON2 from KAJA where AZON = :I"),
                                     {{QStringLiteral("I"), line.ingredient}});
    // The first stock row of the ingredient in the warehouse; none: no price.
    const QVariant portionPrice =
        firstValue(dm_.connection(),
                   QStringLiteral("select first 1 AR2 from RAKTARKESZLET where KAJAAZON = :I and RAKTARAZON = :R"
                                  " order by AZON"),
                   {{QStringLiteral("I"), line.ingredient}, {QStringLiteral("R"), warehouse}});
    db::StoredProc& insert = dm_.proc(QStringLiteral("Proc_Kajaturmix_Beszuras"));
    insert.clearParams();
    insert.setParam(QStringLiteral("KAJAAZON"), product);
    insert.setParam(QStringLiteral("MENNYISEG2"), decimalValue(line.quantity));
    insert.setParam(QStringLiteral("MERTEKEAZON2"), unit);
    insert.setParam(QStringLiteral("AR2"), portionPrice);
    insert.setParam(QStringLiteral("OSSZETEVOAZON"), line.ingredient);
    insert.setParam(QStringLiteral("GYARTASNAL"), flagText(line.production));
    insert.setParam(QStringLiteral("GYARTAS1DB"), flagText(line.onePiece));
    // Null and key 1 are both passed as null; any other key goes through as it is.
    insert.setParam(QStringLiteral("MEROESZKOZAZON"), deviceValue(line.device));
    insert.setParam(QStringLiteral("SORSZAM"), nextPosition(product));
    insert.setParam(QStringLiteral("ALKAZON"), operatorKey);
    insert.execute();
    guard.commit();
    return {};
}

// Changes the content of a line and leaves its place to moveLine, which calls the same procedure
// in its position mode. The ingredient is not among the parameters, so this call cannot exchange
// it.
void RecipeData::changeLine(const QVariant& lineKey, const RecipeLine& line) {
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& change = dm_.proc(QStringLiteral("Proc_Kajaturmix_Modositas"));
    change.clearParams();
    change.setParam(QStringLiteral("MELYIK"), procmode::recipeline::kContent);
    change.setParam(QStringLiteral("KAJATURMIXAZON"), lineKey);
    change.setParam(QStringLiteral("MENNYISEG"), decimalValue(line.quantity));
    change.setParam(QStringLiteral("GYARTAS"), flagText(line.production));
    change.setParam(QStringLiteral("GYARTAS1DB"), flagText(line.onePiece));
    change.setParam(QStringLiteral("MEROESZKOZAZON"), deviceValue(line.device));
    change.setParam(QStringLiteral("SORSZAM"), QVariant());
    change.execute();
    guard.commit();
}

void RecipeData::deleteLine(const QVariant& lineKey) {
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& remove = dm_.proc(QStringLiteral("Proc_Kajaturmix_Torles"));
    remove.clearParams();
    // Here MELYIK carries the key of the line, unlike in the change procedure, where it selects
    // the mode.
    remove.setParam(QStringLiteral("MELYIK"), lineKey);
    remove.execute();
    guard.commit();
}

// Moves a line one place up or down within its recipe. Returns false, with nothing written, when
// the key is not among the product's lines or the line already stands at that end.
bool RecipeData::moveLine(const QVariant& product, const QVariant& lineKey, bool up) {
    db::ActionGuard guard(dm_.connection());
    struct Line {
        int key;
        QVariant position;
    };
    std::vector<Line> lines;
    {
        db::Query q(dm_.connection(), QStringLiteral("Query1"));
        // The key settles the order of lines with equal positions, so the neighbour is always the
        // same one. The rows are copied out and the query ends with its block before any position
        // is changed.
        q.setSql(QStringLiteral("select AZON, SORSZAM from KAJATURMIX where KAJAAZON = :P order by SORSZAM, AZON"));
        q.setParam(QStringLiteral("P"), product);
        for (q.open(); !q.eof(); q.next()) lines.push_back({q.field(0).toInt(), q.field(1)});
    }
    const auto it = std::find_if(lines.begin(), lines.end(), [&](const Line& l) { return l.key == lineKey.toInt(); });
    if (it == lines.end()) return false;
    const std::size_t current = static_cast<std::size_t>(it - lines.begin());
    // A recipe of one line fails this test in both directions. Past it, the neighbour index is
    // within the vector.
    if (up ? current == 0 : current + 1 >= lines.size()) return false;
    const std::size_t neighbour = up ? current - 1 : current + 1;
    db::StoredProc& change = dm_.proc(QStringLiteral("Proc_Kajaturmix_Modositas"));
    // Writes one position through the shared procedure. The parameters are cleared on each call,
    // and the content ones are passed as null because this mode concerns only the place.
    const auto setPosition = [&change](int key, const QVariant& position) {
        change.clearParams();
        change.setParam(QStringLiteral("MELYIK"), procmode::recipeline::kPosition);
        change.setParam(QStringLiteral("KAJATURMIXAZON"), key);
        change.setParam(QStringLiteral("SORSZAM"), position);
        for (const char* empty : {"MENNYISEG", "GYARTAS", "MEROESZKOZAZON", "GYARTAS1DB"})
            change.setParam(QString::fromLatin1(empty), QVariant());
        change.execute();
    };
    const QVariant& mine = lines[current].position;
    const QVariant& theirs = lines[neighbour].position;
    // Two different stored numbers are simply exchanged, which keeps gaps: positions 3 and 7
    // become 7 and 3, and no other line is touched.
    if (!mine.isNull() && !theirs.isNull() && mine.toInt() != theirs.toInt()) {
        setPosition(lines[current].key, theirs);
        setPosition(lines[neighbour].key, mine);
    } else {
        // Equal positions cannot be swapped: the recipe is numbered 1… in its order, the two swapped.
        std::swap(lines[current], lines[neighbour]);
        // Only lines whose number differs are written. Keys 4, 5 and 6 all at position 1, with 5
        // moved up, are ordered 5, 4, 6: 5 keeps 1, 4 gets 2 and 6 gets 3.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int position = static_cast<int>(i) + 1;
            if (lines[i].position.isNull() || lines[i].position.toInt() != position)
                setPosition(lines[i].key, position);
        }
    }
    guard.commit();
    return true;
}

// Checks each distinct ingredient of the source as if it were added to the target, and returns the
// first circle found or an empty string. A product loaded onto itself is not refused here.
QString RecipeData::loadRefusal(const QVariant& source, const QVariant& target) {
    if (source.toInt() == target.toInt()) return {};
    db::Query q(dm_.connection(), QStringLiteral("Query2"));
    q.setSql(QStringLiteral("select distinct OSSZETEVOAZON from KAJATURMIX where KAJAAZON = :S"));
    q.setParam(QStringLiteral("S"), source);
    std::vector<QVariant> ingredients;
    for (q.open(); !q.eof(); q.next()) ingredients.push_back(q.field(0));
    // The direct match needs its own test, because circleCloser starts below the ingredient: if S
    // contains A and is loaded onto A, it would search A's own recipe and could find nothing.
    for (const QVariant& ingredient : ingredients) {
        // The target among the source's own lines would become its own ingredient.
        if (ingredient.toInt() == target.toInt()) return circleMessage(productName(source), productName(target));
        if (const std::optional<QString> closer = circleCloser(target, ingredient))
            return circleMessage(*closer, productName(target));
    }
    return {};
}

QString RecipeData::load(LoadKind kind, const QVariant& source, const QVariant& target, const QVariant& operatorKey) {
    db::ActionGuard guard(dm_.connection());
    // Only these two kinds are checked for circles; the others go straight to the procedure.
    if (kind == LoadKind::ReplaceRecipe || kind == LoadKind::AddRecipe)
        if (QString why = loadRefusal(source, target); !why.isEmpty()) return why;
    db::StoredProc& copy = dm_.proc(QStringLiteral("Proc_Kajararafizet_Betoltes"));
    copy.clearParams();
    // The enumerator's number is the mode passed to the procedure, so renumbering LoadKind would
    // change what is requested.
    copy.setParam(QStringLiteral("MELYIK"), static_cast<int>(kind));
    copy.setParam(QStringLiteral("KAJAAZONBOL"), source);
    copy.setParam(QStringLiteral("KAJAAZONRA"), target);
    copy.setParam(QStringLiteral("ALKAZON"), operatorKey);
    copy.execute();
    guard.commit();
    return {};
}

// Adds an option and returns its new key. KAJAAZON takes the product that gets the option and
// KAJAAZON2 the product offered as the option. The key is an output of the procedure, so it is
// read after execute.
QVariant RecipeData::addOption(const QVariant& product, const QVariant& optionProduct, const QString& name,
                               const db::Decimal& quantity, const db::Decimal& surcharge, const QVariant& operatorKey) {
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& insert = dm_.proc(QStringLiteral("Proc_Kajararafizet_Beszuras"));
    insert.clearParams();
    insert.setParam(QStringLiteral("MEGNEV"), name);
    insert.setParam(QStringLiteral("KAJAAZON"), product);
    insert.setParam(QStringLiteral("MENNYISEG"), decimalValue(quantity));
    insert.setParam(QStringLiteral("OSSZEG"), decimalValue(surcharge));
    insert.setParam(QStringLiteral("FIZMODAZON"), procmode::payment::kCash);
    insert.setParam(QStringLiteral("KAJAAZON2"), optionProduct);
    insert.setParam(QStringLiteral("ALKAZON"), operatorKey);
    insert.execute();
    const QVariant key = insert.output(QStringLiteral("AZONOSITO"));
    guard.commit();
    return key;
}

// Overwrites quantity and surcharge and stamps the row with the operator and the server's time. A
// key that matches no row changes nothing, and the caller is not told.
void RecipeData::changeOption(const QVariant& optionKey, const db::Decimal& quantity, const db::Decimal& surcharge,
                              const QVariant& operatorKey) {
    db::ActionGuard guard(dm_.connection());
    db::Query q(dm_.connection(), QStringLiteral("Query1"));
    q.setSql(
        QStringLiteral("update KAJARARAFIZET set MENNYISEG = :M, OSSZEG = :O, ALKAZON = :A,"
                       " DATUM = CURRENT_TIMESTAMP where AZON = :K"));
    q.setParam(QStringLiteral("M"), decimalValue(quantity));
    q.setParam(QStringLiteral("O"), decimalValue(surcharge));
    q.setParam(QStringLiteral("A"), operatorKey);
    q.setParam(QStringLiteral("K"), optionKey);
    // The parameters are set once outside the lambda, so a repeated run sends the same values.
    // These are absolute amounts, not increments, so repeating does not add up.
    db::runAgainWhenADeskCommitted(dm_.connection(), [&q] { q.execSql(); });
    guard.commit();
}

}  // namespace kelvora
