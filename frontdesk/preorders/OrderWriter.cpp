/*
 * Writes pre-orders, their deposits and their templates through the database's stored procedures.
 * The public writing methods open an ActionGuard, run one or more procedures and commit last,
 * while the private helpers they share leave the guard to the caller. A deposit is stored negative
 * in ELOLEG, but its ledger row is positive when money comes in and negative when it goes out.
 * Order key 1 stands for the order still being entered, which is why reads of saved orders ask for
 * AZON > 1. Orders and templates are removed by changing their state, not by deleting the row.
 */
#include "frontdesk/preorders/OrderWriter.h"

#include "core/ProcedureModes.h"
#include "core/SaleChecks.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "shared/FlagColumn.h"

namespace kelvora {
namespace {

QVariant amount(const db::Decimal& value) { return QVariant::fromValue(value); }

// The procedure object belongs to the data module and is used again by name. Without the clearing,
// a value set by one caller, such as KAMATAZON in closeOrder, could still be there for the next
// one that does not set it.
db::StoredProc& cleared(db::DataModule& dm, const char* name) {
    db::StoredProc& proc = dm.proc(QString::fromLatin1(name));
    proc.clearParams();
    return proc;
}

// The postcode, town and street joined as TELJESCIM.
QString fullAddress(const OrderHead& head) {
    return head.postcode + QLatin1Char(' ') + head.town + QLatin1Char(' ') + head.street;
}

}  // namespace

// Serves real orders and templates from one list. A template keeps name, address, remark, deadline
// and member, but loses what belongs to one occasion: phone, inscriptions, discount, delivery time
// and web order number. It is also marked as business whatever the head says.
QVariantMap OrderWriter::headValues(const OrderHead& head, const db::Decimal& deposit, PaymentMode payment,
                                    bool asTemplate) const {
    // The deposit is negated here, so 5000 paid in is stored as -5000; the methods below count on
    // that sign. FIZMODAZON is cash for the order itself, while FIZMODAZONE records how the
    // deposit was paid.
    return {{QStringLiteral("NEV"), head.name},
            {QStringLiteral("IRANYITO"), head.postcode},
            {QStringLiteral("VAROS"), head.town},
            {QStringLiteral("CIM"), head.street},
            {QStringLiteral("TELJESCIM"), fullAddress(head)},
            {QStringLiteral("TEL"), asTemplate ? QString() : head.phone},
            {QStringLiteral("MOBIL"), QString()},
            {QStringLiteral("FAX"), QString()},
            {QStringLiteral("EMAIL"), QString()},
            {QStringLiteral("FIZMODAZON"), procmode::payment::kCash},
            {QStringLiteral("ELOLEG"), amount(-deposit)},
            {QStringLiteral("FIZMODAZONE"), paymentKey(payment)},
            {QStringLiteral("MEGJEGY"), head.remark},
            {QStringLiteral("EGYSEGAZON"), head.unit},
            {QStringLiteral("MINTAEGYSEGAZON"), deskUnit_},
            {QStringLiteral("TAGOKAZON"), head.discount.member},
            {QStringLiteral("KAMATAZON"), asTemplate ? QVariant() : QVariant(head.discount.rate)},
            {QStringLiteral("FELIRAT"), asTemplate ? QString() : head.inscription},
            {QStringLiteral("FELIRAT2"), asTemplate ? QString() : head.wafer},
            {QStringLiteral("FELIRAT3"), asTemplate ? QString() : head.thirdText},
            {QStringLiteral("HATDATUM"), head.deadline},
            {QStringLiteral("ALKFELVETTE"), operator_},
            {QStringLiteral("ALKAZON"), operator_},
            {QStringLiteral("RENDELES"), QStringLiteral("T")},
            {QStringLiteral("ELADASHONNAN"), 2},
            {QStringLiteral("AKTIV"), QStringLiteral("T")},
            {QStringLiteral("KEDVSZAZALEK"), asTemplate ? QStringLiteral("0%") : head.discount.percent},
            {QStringLiteral("KEDVNEV"), asTemplate ? QString() : head.discount.name},
            {QStringLiteral("KEDVEAN"), asTemplate ? QString() : head.discount.code},
            {QStringLiteral("ROVIDNEV"), head.paperTaker},
            {QStringLiteral("UZLET"), flagText(head.business || asTemplate)},
            {QStringLiteral("SABLON"), flagText(asTemplate)},
            {QStringLiteral("KISZIDO"), asTemplate ? QString() : head.deliveryTime},
            {QStringLiteral("INTRENDSZAM"), asTemplate ? QString() : head.webOrder},
            {QStringLiteral("NTAKKASSZA"), flagText(!asTemplate)}};
}

// Opens no guard, so the caller must hold one. The new order's key is an output of the procedure
// and can be read only after it has run.
int OrderWriter::insertHead(const OrderHead& head, const db::Decimal& deposit, PaymentMode payment, bool asTemplate) {
    db::StoredProc& insert = cleared(dm_, "P_Rendjegy_Beszuras");
    const QVariantMap values = headValues(head, deposit, payment, asTemplate);
    for (auto it = values.begin(); it != values.end(); ++it) insert.setParam(it.key(), it.value());
    insert.execute();
    return insert.output(QStringLiteral("AZONOSITO")).toInt();
}

// An order without a deposit gets no ledger row. The row is booked under the order's unit, while
// later deposit moves go under the desk's unit.
void OrderWriter::bookDepositPaidIn(int order, const OrderHead& head, const db::Decimal& deposit, PaymentMode payment) {
    if (deposit == db::Decimal()) return;
    insertLedgerRow({order, deposit, payment}, kDepositPaidText, head.name, head.unit);
}

// The amount is booked with the sign it comes with: positive for money received, negative for
// money returned. The caller picks the matching text.
void OrderWriter::insertLedgerRow(const DepositMove& move, const QString& text, const QString& note, int unit) {
    db::StoredProc& ledger = cleared(dm_, "Proc_TTorzs_Beszuras");
    ledger.setParam(QStringLiteral("EGYEBMEGNEV"), text);
    // Longer notes are cut to their first 100 characters; here that is usually the customer's
    // name.
    ledger.setParam(QStringLiteral("MEGJEGY"), note.left(100));
    ledger.setParam(QStringLiteral("OSSZEG"), amount(move.amount));
    ledger.setParam(QStringLiteral("FIZMODAZON"), paymentKey(move.payment));
    ledger.setParam(QStringLiteral("BEKIFIZMODAZON"), procmode::ledger::kDeposit);
    ledger.setParam(QStringLiteral("EGYSEGAZON"), unit);
    ledger.setParam(QStringLiteral("RENDJEGYAZON"), move.order);
    ledger.setParam(QStringLiteral("ALKAZON"), operator_);
    ledger.execute();
}

// The order comes first because the ledger row needs its new key. One guard spans both writes, so
// the order and its deposit are committed together.
int OrderWriter::saveNew(const OrderHead& head, const db::Decimal& deposit, PaymentMode payment) {
    db::ActionGuard guard(dm_.connection());
    const int order = insertHead(head, deposit, payment, false);
    bookDepositPaidIn(order, head, deposit, payment);
    guard.commit();
    return order;
}

// The deposit and its payment mode are not among the values, so editing an order cannot move
// money; that goes through moveDeposit, which also books it.
void OrderWriter::saveChange(int order, const OrderHead& head) {
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& change = cleared(dm_, "P_Rendjegy_Modosit2");
    const QVariantMap values{{QStringLiteral("RENDJEGYAZON"), order},
                             {QStringLiteral("NEV"), head.name},
                             {QStringLiteral("IRANYITO"), head.postcode},
                             {QStringLiteral("VAROS"), head.town},
                             {QStringLiteral("CIM"), head.street},
                             {QStringLiteral("TELJESCIM"), fullAddress(head)},
                             {QStringLiteral("TEL"), head.phone},
                             {QStringLiteral("HATDATUM"), head.deadline},
                             {QStringLiteral("ROVIDNEV"), head.paperTaker},
                             {QStringLiteral("MEGJEGY"), head.remark},
                             {QStringLiteral("FELIRAT"), head.inscription},
                             {QStringLiteral("FELIRAT2"), head.wafer},
                             {QStringLiteral("FELIRAT3"), head.thirdText},
                             {QStringLiteral("EGYSEGAZON"), head.unit},
                             {QStringLiteral("UZLET"), flagText(head.business)},
                             {QStringLiteral("KISZIDO"), head.deliveryTime},
                             {QStringLiteral("INTRENDSZAM"), head.webOrder},
                             {QStringLiteral("KEDVSZAZALEK"), head.discount.percent},
                             {QStringLiteral("KEDVNEV"), head.discount.name},
                             {QStringLiteral("KEDVEAN"), head.discount.code},
                             {QStringLiteral("TAGOKAZON"), head.discount.member},
                             {QStringLiteral("KAMATAZON"), head.discount.rate}};
    for (auto it = values.begin(); it != values.end(); ++it) change.setParam(it.key(), it.value());
    change.execute();
    guard.commit();
}

// A positive amount adds to the deposit and a negative one gives part of it back. An unknown
// order, or the one under entry, is left alone without any message.
void OrderWriter::moveDeposit(const DepositMove& move) {
    const QVariantMap order = firstRow(
        QStringLiteral("select ELOLEG, AKTIV, HIBAS, NEV from RENDJEGY where AZON = :A and AZON > 1"), move.order);
    if (order.isEmpty()) return;
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& change = cleared(dm_, "P_Rendjegy_Modosit");
    change.setParam(QStringLiteral("MELYIK"), procmode::orderchange::kDeposit);
    change.setParam(QStringLiteral("RENDJEGYAZON"), move.order);
    // The procedure takes the state along with the deposit, so both flags are handed back as they
    // were read.
    change.setParam(QStringLiteral("AKTIV"), order.value(QStringLiteral("AKTIV")));
    change.setParam(QStringLiteral("HIBAS"), order.value(QStringLiteral("HIBAS")));
    // Subtracting fits the negative storage: with -5000 stored, paying in 2000 gives -7000, and
    // refunding 2000 (amount -2000) gives -3000.
    change.setParam(QStringLiteral("ELOLEG"), amount(AmountOf(order.value(QStringLiteral("ELOLEG"))) - move.amount));
    change.setParam(QStringLiteral("FIZMODAZONE"), paymentKey(move.payment));
    change.setParam(QStringLiteral("KEDVSZAZALEK"), QStringLiteral("0%"));
    change.setParam(QStringLiteral("KEDVNEV"), QString());
    change.setParam(QStringLiteral("KEDVEAN"), QString());
    change.execute();
    const bool refund = move.amount < db::Decimal();
    // The ledger receives the move itself, not the new balance.
    insertLedgerRow(move, refund ? kDepositRefundText : kDepositPaidText, order.value(QStringLiteral("NEV")).toString(),
                    deskUnit_);
    guard.commit();
}

// AKTIV F with HIBAS T is the state of a deleted order; closeOrder writes F and F for a finished
// one. It opens no guard, and the caller decides which deposit and payment remain on the row.
void OrderWriter::markDeleted(int order, const QVariant& deposit, const QVariant& payment) {
    db::StoredProc& change = cleared(dm_, "P_Rendjegy_Modosit");
    change.setParam(QStringLiteral("MELYIK"), procmode::orderchange::kState);
    change.setParam(QStringLiteral("RENDJEGYAZON"), order);
    change.setParam(QStringLiteral("AKTIV"), QStringLiteral("F"));
    change.setParam(QStringLiteral("HIBAS"), QStringLiteral("T"));
    change.setParam(QStringLiteral("ELOLEG"), deposit);
    change.setParam(QStringLiteral("FIZMODAZONE"), payment);
    change.execute();
}

// With a refund, a stored -5000 is booked as -5000 in cash and the order is left with a zero
// deposit. Without one the deposit stays on the deleted order and the ledger is not touched. A
// missing order ends the call quietly.
void OrderWriter::deleteOrder(int order, bool refund) {
    const QVariantMap head =
        firstRow(QStringLiteral("select ELOLEG, FIZMODAZONE, NEV from RENDJEGY where AZON = :A and AZON > 1"), order);
    if (head.isEmpty()) return;
    const db::Decimal deposit = AmountOf(head.value(QStringLiteral("ELOLEG")));
    db::ActionGuard guard(dm_.connection());
    const bool refunding = refund && deposit != db::Decimal();
    // The deposit, stored negative, goes back as it is stored.
    if (refunding)
        insertLedgerRow({order, deposit, PaymentMode::Cash}, kDepositReturnedText,
                        head.value(QStringLiteral("NEV")).toString(), deskUnit_);
    markDeleted(order, amount(refunding ? db::Decimal() : deposit), head.value(QStringLiteral("FIZMODAZONE")));
    guard.commit();
}

// Gives the stored value, so a held deposit comes back negative.
db::Decimal OrderWriter::depositHeld(int order) {
    return AmountOf(firstRow(QStringLiteral("select ELOLEG from RENDJEGY where AZON = :A and AZON > 1"), order)
                        .value(QStringLiteral("ELOLEG")));
}

// Answers false, with nothing written, when the order does not exist or when it holds a deposit
// and `refund` is not set. The caller can then ask about the refund and call again.
bool OrderWriter::closeOrder(int order, bool refund) {
    const QVariantMap head =
        firstRow(QStringLiteral("select ELOLEG, NEV from RENDJEGY where AZON = :A and AZON > 1"), order);
    if (head.isEmpty()) return false;
    const db::Decimal deposit = AmountOf(head.value(QStringLiteral("ELOLEG")));
    if (deposit != db::Decimal() && !refund) return false;
    db::ActionGuard guard(dm_.connection());
    // `refund` needs no second test: a deposit without it has already returned above.
    if (deposit != db::Decimal())
        insertLedgerRow({order, deposit, PaymentMode::Cash}, kDepositReturnedText,
                        head.value(QStringLiteral("NEV")).toString(), deskUnit_);
    db::StoredProc& change = cleared(dm_, "P_Rendjegy_Modosit");
    const QVariantMap values{{QStringLiteral("MELYIK"), procmode::orderchange::kState},
                             {QStringLiteral("RENDJEGYAZON"), order},
                             {QStringLiteral("AKTIV"), QStringLiteral("F")},
                             {QStringLiteral("HIBAS"), QStringLiteral("F")},
                             {QStringLiteral("ELOLEG"), amount(db::Decimal())},
                             {QStringLiteral("FIZMODAZONE"), procmode::payment::kCash},
                             {QStringLiteral("KEDVSZAZALEK"), QStringLiteral("0%")},
                             {QStringLiteral("KAMATAZON"), 1}};
    for (auto it = values.begin(); it != values.end(); ++it) change.setParam(it.key(), it.value());
    change.execute();
    guard.commit();
    return true;
}

// Active templates of one unit by name, with the key deciding between equal names. Adding 0 to
// AZON keeps Firebird from using that column's index for the condition.
QList<OrderTemplate> OrderWriter::templatesOf(int unit) {
    QList<OrderTemplate> out;
    for (const QVariantMap& row :
         rowsOf(QStringLiteral("select AZON, NEV from RENDJEGY where AKTIV = 'T' and EGYSEGAZON = :U and "
                               "RENDELES = 'T' and AZON + 0 > 1 and SABLON = 'T' order by NEV, AZON"),
                {{QStringLiteral("U"), unit}}))
        out.append({row.value(QStringLiteral("AZON")).toInt(), row.value(QStringLiteral("NEV")).toString()});
    return out;
}

// Replaces the lines of the order under entry with the template's. A template without lines
// therefore leaves that order empty.
void OrderWriter::loadTemplate(int templateKey) {
    // Only rows with OPCIO F are taken, which are the order lines without their options. They are
    // read into memory before the guard opens and the old lines go.
    const QList<QVariantMap> lines = rowsOf(
        QStringLiteral("select KAJAAZON, MENNYISEG, EGYSEGAR from Proc_KMTorzs_Lekerdez(2, :T, null, null, "
                       "null, :U, :O) where OPCIO = 'F'"),
        {{QStringLiteral("T"), templateKey}, {QStringLiteral("U"), deskUnit_}, {QStringLiteral("O"), operator_}});
    db::ActionGuard guard(dm_.connection());
    // Every line of the order under entry goes, also those typed before; they were written
    // under the desk's unit, so the template's come there too.
    db::StoredProc& drop = cleared(dm_, "Proc_KMTorzs_Torles");
    drop.setParam(QStringLiteral("MELYIK"), procmode::linedelete::kOpenOrder);
    drop.setParam(QStringLiteral("RENDJEGYAZON"), 1);
    drop.setParam(QStringLiteral("EGYSEGAZON"), deskUnit_);
    drop.setParam(QStringLiteral("ALKAZON"), operator_);
    drop.execute();
    // Fetched without clearing, because the loop clears it before each line.
    db::StoredProc& insert = dm_.proc(QStringLiteral("Proc_KMTorzs_Beszuras"));
    for (const QVariantMap& line : lines) {
        insert.clearParams();
        insert.setParam(QStringLiteral("KAJAAZON"), line.value(QStringLiteral("KAJAAZON")));
        insert.setParam(QStringLiteral("MENNYISEG"), line.value(QStringLiteral("MENNYISEG")));
        // The unit price comes from the template's line, not from the product.
        insert.setParam(QStringLiteral("KAJAAR"), line.value(QStringLiteral("EGYSEGAR")));
        insert.setParam(QStringLiteral("ASZTALSZAM"), 0);
        insert.setParam(QStringLiteral("RENDJEGYAZON"), 1);
        insert.setParam(QStringLiteral("EGYSEGAZON"), deskUnit_);
        insert.setParam(QStringLiteral("RENDELES"), QStringLiteral("T"));
        insert.setParam(QStringLiteral("PULTSZAM"), 0);
        insert.setParam(QStringLiteral("ALKAZON"), operator_);
        insert.execute();
    }
    guard.commit();
}

// Saving under an existing name replaces that template: the ones in the same unit whose trimmed
// name matches, upper and lower case counting as different, are marked deleted before the new one
// is written. All of it shares one guard, so the old one does not disappear on its own.
int OrderWriter::saveTemplate(const QString& name, const OrderHead& head, const db::Decimal& deposit) {
    db::ActionGuard guard(dm_.connection());
    // templatesOf returns a finished list, so marking rows inside the loop does not disturb the
    // reading.
    for (const OrderTemplate& old : templatesOf(head.unit))
        if (old.name.trimmed() == name.trimmed()) markDeleted(old.key, amount(db::Decimal()), 1);
    // Works on a copy, so the caller's head keeps the customer's name.
    OrderHead templateHead = head;
    templateHead.name = name.trimmed();
    const int key = insertHead(templateHead, deposit, PaymentMode::Cash, true);
    guard.commit();
    return key;
}

// Puts the template into the deleted state with a zero deposit; its row remains, but templatesOf
// no longer lists it because it asks for AKTIV = 'T'.
void OrderWriter::deleteTemplate(int templateKey) {
    db::ActionGuard guard(dm_.connection());
    markDeleted(templateKey, amount(db::Decimal()), 1);
    guard.commit();
}

// Prefers the code on the member's own row. If that is null or blank, the active TAGOKEANOK entry
// with the lowest key is used, and failing that an empty string. An unknown member also gives an
// empty string, because the row map is empty.
QString OrderWriter::memberCode(int member) {
    const QVariantMap row = firstRow(
        QStringLiteral("select coalesce(nullif(trim(T.EAN), ''), (select first 1 E.EAN from TAGOKEANOK E where "
                       "E.TAGOKAZON = T.AZON and E.AKTIV = 'T' order by E.AZON), '') as KOD from TAGOK T "
                       "where T.AZON = :A"),
        member);
    return row.value(QStringLiteral("KOD")).toString();
}

// Unlike the free function RowsOf, this leaves each value in the type the query delivers. Deposits
// read here are calculated with and written back, so they must not pass through a double.
QList<QVariantMap> OrderWriter::rowsOf(const QString& sql, const QVariantMap& params) {
    db::Query q(dm_.connection(), QStringLiteral("RowsOf"));
    q.setSql(sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.setParam(it.key(), it.value());
    q.open();
    QList<QVariantMap> rows;
    for (; !q.eof(); q.next()) {
        QVariantMap row;
        for (int i = 0; i < q.fieldCount(); ++i) row.insert(q.fields()[i].name.toUpper(), q.field(i));
        rows.append(row);
    }
    q.close();
    return rows;
}

// The statement has to name its single parameter :A. No match gives an empty map, which callers
// test to recognise a missing order.
QVariantMap OrderWriter::firstRow(const QString& sql, const QVariant& key) {
    const QList<QVariantMap> rows = rowsOf(sql, {{QStringLiteral("A"), key}});
    return rows.isEmpty() ? QVariantMap() : rows.first();
}

}  // namespace kelvora
