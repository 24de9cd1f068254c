/*
 * Decides whether a pass or day-ticket sale may go ahead and words the refusals. CheckSaleRules
 * hands one request and one time to ReadFacts, which queries the type, the member and the payer,
 * and then to JudgeSale, which touches no database. These reads take no lock, so
 * RequireCardBalance reads the balance again under a row lock inside the sale's action.
 */
#include "core/SaleChecks.h"

#include "core/MemberLookup.h"
#include "database/DbError.h"
#include "database/Query.h"
#include "shared/DatasetModel.h"

#include <cmath>

namespace kelvora {
// Null gives 0, a stored Decimal is taken as it is, and anything else goes through its text, with
// 0 for text that does not parse.
db::Decimal AmountOf(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.userType() == qMetaTypeId<db::Decimal>()) return v.value<db::Decimal>();
    return db::Decimal::parse(v.toString()).value_or(db::Decimal());
}

QString OperatorAmountText(const db::Decimal& amount) { return ui::AmountText(amount); }

// The factors come from 365.25 = 1461 / 4. For example, 6575 days give 26300 / 1461 = 18, while
// 6574 days give 26296 / 1461 = 17.
int AgeInYears(const QDate& birthDate, const QDate& today) {
    const qint64 days = birthDate.daysTo(today);
    // Whole days over 365.25 with exact integers: days * 4 / 1461.
    return static_cast<int>(days * 4 / 1461);
}

// The checks go on after a refusal, so the operator sees all the reasons at once. A line added to
// notices without fail is a remark that lets the sale through.
SaleCheckOutcome JudgeSale(const SaleCheckRequest& r, const SaleCheckFacts& f) {
    SaleCheckOutcome out;
    auto fail = [&out](const QString& message) {
        out.passed = false;
        out.notices << message;
    };

    // 1. Prerequisite pass.
    if (!f.prerequisiteNames.isEmpty() && !f.holdsPrerequisite)
        fail(QStringLiteral("Ezt a bérletet nem lehet önmagában eladni, csak ") + QLatin1Char('(') +
             f.prerequisiteNames.join(QLatin1Char(',')) + QStringLiteral(") ") + QStringLiteral("bérletekkel együtt!"));

    // 2. Student pass.
    if (f.studentType) {
        // A day ticket gets a reminder about the student card and still passes; the member's flag
        // and card date are not looked at.
        if (r.kind == SaleCheckKind::DayTicket) {
            out.notices << QStringLiteral("Diák ig. kell!");
        } else if (f.memberStudentFlag == QLatin1String("F")) {
            // Only an explicit 'F' lands here; an empty flag goes on to the date check, which
            // refuses it when no card date is stored.
            fail(
                QStringLiteral("Ez a tag nem diák, és ezt a bérletet csak érvényes diákigazolvánnyal együtt lehet "
                               "eladni!"));
            out.showStudentCard = true;
        } else if (!f.studentCardUntil.isValid() || f.now > QDateTime(f.studentCardUntil, QTime(0, 0))) {
            // On the expiry day itself the card counts as expired.
            fail(
                QStringLiteral("Ennek a tagnak lejárt a diákigazolványa, és ezt a bérletet csak érvényes "
                               "diákigazolvánnyal együtt lehet eladni!"));
            out.showStudentCard = true;
        }
    }

    // 3. Card balance.
    if (r.payment == PaymentMode::MemberCard) {
        // Without a payer there is no card to top up, so offerTopUp is set just for one who was
        // found. A balance equal to the price passes.
        if (!f.payer) {
            fail(
                QStringLiteral("Nincs ilyen vonalkóddal rendelkező tag, akinek a kártyájáról leemelhető lenne az "
                               "összeg!"));
        } else if (f.payer->balance < r.price) {
            fail(QStringLiteral("A tag kártyáján csak ") + OperatorAmountText(f.payer->balance) +
                 QStringLiteral(" Ft. összeg van, ami nem elég!"));
            out.offerTopUp = true;
        }
    }

    // 4. Credit limit: price × (1 + rate) + open credit ≤ limit.
    if (r.payment == PaymentMode::Credit) {
        if (!f.payer) {
            fail(QStringLiteral("Nem találok ") + r.payerCode + QStringLiteral(" vonalkóddal tagot!"));
        } else {
            // The rate is a fraction: a price of 10000 at 0.1 is raised to 11000. With 5000
            // already open, a limit of 16000 still passes and 15999 is refused.
            const db::Decimal raised = r.price * (db::Decimal::fromInt(1) + r.rate);
            if (raised + f.payer->openCredit > f.payer->creditLimit)
                fail(f.payer->name + QLatin1Char(' ') + OperatorAmountText(f.payer->creditLimit) +
                     QStringLiteral(" Ft. hitelkerete van, amiből már ") + OperatorAmountText(f.payer->openCredit) +
                     QStringLiteral(" Ft.-ot felvett, így nem vehet igénybe ekkora hitel összeget!"));
        }
    }

    // 5. Day-ticket group.
    if (r.kind == SaleCheckKind::PassSale && r.groupSale && r.groupId == 1)
        fail(QStringLiteral("Napijegyes csoportnak nem lehet bérletet eladni!"));

    // 6. New members only.
    if (f.newMembersOnly && f.olderPurchase)
        fail(
            QStringLiteral("Ezt a bérletet csak azoknak az új tagoknak lehet eladni, akiknek még sohasem volt "
                           "nálunk bérlete v. napijegye!"));

    // 7. One instalment pass of a type.
    if (r.instalments && f.hasInstalmentPassOfType)
        fail(QStringLiteral("Nem adható el részletre amíg van ilyen típusú érvényes részletre eladott bérlete!"));

    // 8. Mixed payment.
    if (r.payment == PaymentMode::Mixed && !r.splitConfirmed) fail(kSplitNotConfirmed);

    // 9. Age limit.
    if (f.maxAge != 0) {
        // A missing birth date refuses the sale, because the limit cannot be judged without it.
        // With maxAge 26 a member counted as 26 is refused and one counted as 25 passes.
        if (!f.birthDate.isValid())
            fail(QStringLiteral("A tagnak nincs megadva a születési dátuma!"));
        else if (AgeInYears(f.birthDate, f.now.date()) >= f.maxAge)
            fail(QStringLiteral("A tag már elmúlt ") + QString::number(f.maxAge) +
                 QStringLiteral(" éves így ezt a bérlettípust (időkorlátos) nem lehet neki eladni!"));
    }
    return out;
}

SaleChecks::SaleChecks(db::Connection& connection) : conn_(connection) {}

std::optional<SalePayer> SaleChecks::FindPayer(const QString& code) {
    // An empty code ends here without a lookup, so it cannot match a member whose card code is
    // blank.
    if (code.isEmpty()) return std::nullopt;
    MemberLookup members(conn_);
    const auto found = members.findByCardCode(code);
    if (!found) return std::nullopt;
    db::Query q(conn_, QStringLiteral("SalePayer"));
    // The fields are read by position below, so this list and the indexes must change together.
    // The subquery is null without unsettled lines, which AmountOf turns into 0.
    q.setSql(QStringLiteral(
        "select T.NEV, T.OSSZEG, T.HITELKERET, "
        "(select sum(H.OSSZEG * H.MENNYISEG) from HTORZS H where H.TAGOKAZON = T.AZON and H.HITELRENDEZVE = 'F') "
        "from TAGOK T where T.AZON = :T"));
    q.setParam(QStringLiteral("T"), found->id);
    q.open();
    if (q.eof()) return std::nullopt;
    SalePayer p;
    p.id = found->id;
    p.name = q.field(0).toString();
    p.balance = AmountOf(q.field(1));
    p.creditLimit = AmountOf(q.field(2));
    p.openCredit = AmountOf(q.field(3));
    return p;
}

SaleCheckFacts SaleChecks::ReadFacts(const SaleCheckRequest& r, const QDateTime& now) {
    SaleCheckFacts f;
    f.now = now;

    db::Query type(conn_, QStringLiteral("SaleCheckType"));
    type.setSql(QStringLiteral("select DIAK, CSAKUJTAGNAK, MAXELETKOR from BERLETEK where AZON = :B"));
    type.setParam(QStringLiteral("B"), r.passTypeId);
    type.open();
    // A type that is not found keeps the defaults: no student rule, no new-member rule and no age
    // limit.
    if (!type.eof()) {
        f.studentType = type.field(0).toString() == QLatin1String("T");
        f.newMembersOnly = type.field(1).toString() == QLatin1String("T");
        f.maxAge = type.field(2).toInt();
    }

    db::Query pre(conn_, QStringLiteral("Fuggoberlet"));
    pre.setSql(QStringLiteral(
        "select F.FUGGOBERLETMEGNEV, (select count(*) from BTORZS BT where BT.TAGOKAZON = :Tag "
        "and BT.BERLETEKAZON = F.FUGGOBERLETEKAZON) from FUGGOBERLET F where F.BERLETEKAZON = :B order by F.AZON"));
    pre.setParam(QStringLiteral("Tag"), r.memberId);
    pre.setParam(QStringLiteral("B"), r.passTypeId);
    // One purchase of any listed prerequisite is enough, and a later row without one does not
    // clear the flag. The names are all gathered for the refusal text.
    for (pre.open(); !pre.eof(); pre.next()) {
        f.prerequisiteNames << pre.field(0).toString();
        if (pre.field(1).toInt() > 0) f.holdsPrerequisite = true;
    }

    db::Query member(conn_, QStringLiteral("SaleCheckMember"));
    member.setSql(QStringLiteral("select DIAK, DIAKDATUM, SZULDATUM from TAGOK where AZON = :Tag"));
    member.setParam(QStringLiteral("Tag"), r.memberId);
    member.open();
    if (!member.eof()) {
        f.memberStudentFlag = member.field(0).toString();
        f.studentCardUntil = member.field(1).toDate();
        f.birthDate = member.field(2).toDate();
    }

    if (f.newMembersOnly) {
        db::Query days(conn_, QStringLiteral("NewMembersOnlyDays"));
        days.setSql(QStringLiteral("select CSAKUJTAGNAKNAP from IBINI where AZON = :A"));
        days.setParam(QStringLiteral("A"), r.workstation);
        days.open();
        // No settings row, or an empty number, gives 0 days. With 30 days on 31 May the limit is 1
        // May, and purchases dated 30 April or earlier count as older.
        const int n = days.eof() ? 0 : days.field(0).toInt();
        const QDate limit = now.date().addDays(-n);
        // Sold passes and tickets, then the deleted ones except those deleted as mistaken.
        for (const QString& from :
             {QStringLiteral("from BTorzs where"), QStringLiteral("from BTorol where hibas='F' and")}) {
            db::Query older(conn_, QStringLiteral("Query1"));
            // The brackets around the two member columns keep the or from bypassing the hibas
            // condition.
            older.setSql(QStringLiteral("select count(*) ") + from +
                         QStringLiteral(" (tagokazon=:Tag or napijegytagokazon=:Tag) "
                                        "and cast(datum as date)<cast(:Ujtagdatum as date)"));
            older.setParam(QStringLiteral("Tag"), r.memberId);
            older.setParam(QStringLiteral("Ujtagdatum"), limit);
            older.open();
            f.olderPurchase = older.field(0).toInt() > 0;
            // Without this stop the second query would overwrite a hit from the first.
            if (f.olderPurchase) break;
        }
    }

    if (r.instalments) {
        db::Query inst(conn_, QStringLiteral("Query1"));
        inst.setSql(QStringLiteral(
            "select count(*) from btorzs where tagokazon=:Tag and berletekazon=:Berletek and reszlet is not null"));
        inst.setParam(QStringLiteral("Tag"), r.memberId);
        inst.setParam(QStringLiteral("Berletek"), r.passTypeId);
        inst.open();
        f.hasInstalmentPassOfType = inst.field(0).toInt() > 0;
    }

    // For the other payment modes payer stays empty; JudgeSale reads it under these two alone.
    if (r.payment == PaymentMode::MemberCard || r.payment == PaymentMode::Credit) f.payer = FindPayer(r.payerCode);
    return f;
}

SaleCheckOutcome SaleChecks::CheckSaleRules(const SaleCheckRequest& request, const QDateTime& now) {
    return JudgeSale(request, ReadFacts(request, now));
}

std::optional<db::Decimal> PriceFromText(const QString& text) {
    QString t = text.trimmed();
    t.remove(QLatin1Char(' '));
    if (t.isEmpty()) return std::nullopt;
    return db::Decimal::parse(t);
}

void RequireCardBalance(db::Connection& connection, int memberId, const db::Decimal& amount, const QString& refusal) {
    db::Query q(connection, QStringLiteral("TagsagiEgyenleg"));
    // The lock holds the row until the transaction ends, so the balance compared here is still the
    // one the following debit works on.
    q.setSql(QStringLiteral("select OSSZEG from TAGOK where AZON = :T with lock"));
    q.setParam(QStringLiteral("T"), memberId);
    q.open();
    if (q.eof()) {
        // A payer who is not there has no card to be short on.
        db::DbError missing(QStringLiteral("Nincs ilyen tag!"));
        missing.setException(QStringLiteral("E_TAGOK_NEM_LETEZIK"), QStringLiteral("Nincs ilyen tag!"));
        throw missing;
    }
    // The verdict is taken before close, while the row can still be read. A balance of 5000 covers
    // an amount of 5000.
    const bool covered = !(AmountOf(q.field(0)) < amount);
    q.close();
    if (!covered) throw db::DbError(refusal);
}

}  // namespace kelvora
