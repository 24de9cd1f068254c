/*
 * Decides whether a sold product line may be deleted, and deletes it. SelectedLine copies the
 * list's current row into a ProductLine, Operator reads who is deleting, Judge adds the counts of
 * the line's receipt and passes all to JudgeLineDeletion, which touches no database. Delete makes
 * none of these tests itself, so its caller must have the verdict first.
 */
#include "frontdesk/mainwindow/ProductLineActions.h"

#include "core/ProcedureModes.h"
#include "core/SaleChecks.h"
#include "database/ActionGuard.h"
#include "database/Dataset.h"
#include "database/Query.h"
#include "database/StoredProc.h"

namespace kelvora {
namespace {

// A column the list lacks and a null value both give 0, which the code below reads as no receipt,
// no voucher or no credit member.
int intOf(db::Dataset& d, const char* field) {
    const int i = d.fieldIndex(QString::fromLatin1(field));
    return i < 0 ? 0 : d.value(d.currentIndex(), i).toInt();
}

}  // namespace

// The first two tests gather their refusals and go on; the last two end the judgement. For an
// operator 7 limited to own sales, a line sold by 9 on a receipt of 3 lines collects both of the
// first refusals.
LineDeletionVerdict JudgeLineDeletion(const ProductLine& line, const DeletingOperator& op, int receiptLines,
                                      int receiptOptions) {
    LineDeletionVerdict v;
    if (op.ownSalesOnly && line.sellerId != op.id) {
        v.refusals << QStringLiteral("Csak a ") + op.name + QStringLiteral(" által eladott termékeket törölheted!");
        v.allowed = false;
    }
    // A receipt with a single line and no options does not block the deletion, as 1 > 1 and 0 > 0
    // are both false.
    if (line.receipt != 0 && (receiptLines > 1 || receiptOptions > 0)) {
        v.refusals << QStringLiteral("A ") + QString::number(line.receipt) +
                          QStringLiteral(" rendelési jegyhez tartozó termék ezért nem lehet törölni!");
        v.allowed = false;
    }
    // Only the value "F" passes; anything else counts as settled.
    if (line.creditSettled.toString() != QLatin1String("F")) {
        v.refusals << QStringLiteral("Ezt a hiteltartozást már kiegyenlítették, ezért nem lehet törölni!");
        v.allowed = false;
        return v;
    }
    if (line.voucher != 0 || line.priceMode == procmode::purchase::kWithPass) {
        v.refusals << QStringLiteral(
            "Bérlethez kapcsolódó valamint bevételezett,kivételezett,pultban eladott terméket és hiányt csak jeggyel "
            "együtt lehet törölni (Beállítások->Bev.jegyek)!");
        v.allowed = false;
        return v;
    }
    // A question makes sense only for a line that may go. Cabinet 1 is also the one for which
    // Delete books no stock back.
    v.askFirst = v.allowed && line.cabinet == 1;
    return v;
}

std::optional<ProductLine> ProductLineActions::SelectedLine(db::Dataset& list) {
    if (!list.isOpen() || list.currentIndex() < 0) return std::nullopt;
    ProductLine l;
    l.id = intOf(list, "AZON");
    l.sellerId = intOf(list, "AZON1");
    l.quantity = AmountOf(list.field(QStringLiteral("MENNYISEG")));
    l.priceMode = intOf(list, "VASMODAZON");
    l.cabinet = intOf(list, "SZEKRENYAZON");
    l.creditMember = intOf(list, "HITELTAGAZON");
    l.creditSettled = list.field(QStringLiteral("HITELRENDEZVE"));
    l.voucher = intOf(list, "BEVJEGYAZON");
    l.receipt = intOf(list, "RENDJEGYAZON");
    return l;
}

DeletingOperator ProductLineActions::Operator(int operatorId) {
    db::Query q(conn_, QStringLiteral("TorloKezelo"));
    q.setSql(QStringLiteral("select NEV, CSAKSAJATKTOROL from ALK where AZON = :A"));
    q.setParam(QStringLiteral("A"), operatorId);
    q.open();
    DeletingOperator op;
    op.id = operatorId;
    // An unknown key leaves the name empty and the restriction at its default.
    if (!q.eof()) {
        op.name = q.field(0).toString();
        op.ownSalesOnly = q.field(1).toString() == QLatin1String("T");
    }
    return op;
}

LineDeletionVerdict ProductLineActions::Judge(const ProductLine& line, const DeletingOperator& op) {
    int lines = 0, options = 0;
    // Without a receipt both counts stay 0 and the database is not asked.
    if (line.receipt != 0) {
        db::Query q(conn_, QStringLiteral("JegySorok"));
        // RDB$DATABASE is Firebird's one-row system table, so a row with both counts comes back
        // even when they are 0, and no end test is needed.
        q.setSql(
            QStringLiteral("select (select count(*) from KMTORZS where RENDJEGYAZON = :R), "
                           "(select count(*) from KMOTORZS where RENDJEGYAZON = :R) from RDB$DATABASE"));
        q.setParam(QStringLiteral("R"), line.receipt);
        q.open();
        lines = q.field(0).toInt();
        options = q.field(1).toInt();
    }
    return JudgeLineDeletion(line, op, lines, options);
}

void ProductLineActions::Delete(const ProductLine& line, int operatorId) {
    // Deletion and stock booking share one guard, and the commit is reached only after both have
    // run, so a line cannot be committed as deleted without its stock movement.
    db::ActionGuard guard(conn_);
    db::StoredProc del(conn_, QStringLiteral("Proc_KTorzs_Torles"));
    del.setParam(QStringLiteral("MELYIK"), line.id);
    del.execute();
    if (line.cabinet != 1) {
        db::StoredProc back(conn_, QStringLiteral("Proc_Szekrenykeszlet_Beszuras"));
        // The line's quantity goes in with its sign turned: a line of 2 is booked as -2.
        back.setParam(QStringLiteral("MENNYISEG"), QVariant::fromValue(-line.quantity));
        back.setParam(QStringLiteral("SZEKRENYAZON"), line.cabinet);
        // The stock row comes from the deletion's output, so the deletion must have run first.
        back.setParam(QStringLiteral("RAKTARKESZLETAZON"), del.output(QStringLiteral("RKKESZLETAZON")));
        back.setParam(QStringLiteral("ALKAZON"), operatorId);
        back.execute();
    }
    guard.commit();
}

QString ProductLineActions::CreditInfo(const ProductLine& line) {
    if (line.creditMember == 0) return {};
    db::Query q(conn_, QStringLiteral("HitelTag"));
    q.setSql(QStringLiteral("select NEV, EAN from TAGOK where AZON = :Tagokazon"));
    q.setParam(QStringLiteral("Tagokazon"), line.creditMember);
    q.open();
    // A member who is not found and one without a name both give an empty text, the same as a line
    // without credit.
    if (q.eof() || q.field(0).toString().isEmpty()) return {};
    return QStringLiteral("Név: ") + q.field(0).toString() + QStringLiteral("\rVonalkód: ") + q.field(1).toString();
}

}  // namespace kelvora
