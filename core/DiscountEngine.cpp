/*
 * Prices a sale line in two steps: fetchFacts reads what the requested groups need, then
 * PriceSaleLine turns those rows into a price without touching the connection. ComputeDiscountRate
 * joins the two, keeps the result in last_ and passes the member's rate on to the rate list. Rates
 * and fixed amounts are gathered separately for passes and for products, and percentages come off
 * before fixed amounts. Statements are built at first use and kept by the engine, so later
 * pricings only set parameters and reopen them.
 */
#include "core/DiscountEngine.h"

#include "database/Connection.h"
#include "database/Query.h"

#include <algorithm>

namespace kelvora {

// Asked twice, by fetchFacts before it reads the surcharge and by PriceSaleLine before it adds it,
// so both follow the same tabs.
bool TabCarriesSurcharge(int tab) { return tab == 1 || tab == 5 || tab == 6; }

namespace {

// A null column, or a sum over no rows, becomes zero here, so the arithmetic never meets a null.
db::Decimal dec(const QVariant& v) { return v.isNull() ? db::Decimal() : v.value<db::Decimal>(); }

// A pass rule counts for a regular pass type when it is meant for regular passes, for a
// course pass type when it is meant for course passes; product rules always count.
bool passesFilter(const PricingRule& r, const PricingRequest& q) {
    return q.context.passMainGroup == 1 ? r.regular : r.course;
}

// A pass lacking either date does not count as valid.
bool validNow(const MemberPass& p, const QDateTime& now) {
    if (!p.validFrom.isValid() || !p.validTo.isValid()) return false;
    return p.validFrom.startOfDay() <= now && p.validTo.startOfDay() >= now;
}

db::Decimal rateFactor(double rate) { return db::Decimal::fromDouble(1.0 - std::clamp(rate, 0.0, 1.0), 6); }

}  // namespace

// P and Q add up the rates for passes and for products, S and T hold their fixed amounts, R the
// surcharge. The groups only fill these five; the price is worked out from them at the end, so the
// order of the groups does not matter.
PricingResult PriceSaleLine(const PricingRequest& q, const PricingFacts& f) {
    const bool product = q.kind != SaleKind::PassOrDayTicket;
    const SaleContext& c = q.context;
    double P = 0, Q = 0;
    db::Decimal S, T, R;
    PricingResult out;

    // Works group by group because fetchFacts may load rows of a group that was not asked for (2
    // and 5 share a branch, as do 3 and 7); those rows stay unused here.
    auto rulesOf = [&](int group, auto&& fn) {
        for (const PricingRule& r : f.rules)
            if (r.group == group) fn(r);
    };

    // Adds to P alone, so a product's price is not touched by this group. Both time limits are
    // inclusive. On a special day the weekday's rules still count: 0.1 for the weekday and 0.2 for
    // the special day give 0.3. The test against 0 keeps a rule without a day from matching on
    // ordinary days.
    if (q.groups.g1) {
        const QTime now = f.now.time();
        rulesOf(1, [&](const PricingRule& r) {
            if (!r.hasRate || r.passTypeId != c.passTypeId) return;
            if (!r.from.isValid() || !r.to.isValid() || r.from > now || r.to < now) return;
            if (r.dayId == f.weekday || (f.specialDayId != 0 && r.dayId == f.specialDayId)) P += r.rate;
        });
    }
    // Groups 2, 3 and 7 give only their highest rate, for a product or for a pass the filter lets through.
    auto addHighestRate = [&](int group, auto&& applies) {
        // Starting at 0 means a group without a fitting rule adds nothing. Rates of 0.1 and 0.15
        // in one group give 0.15, not 0.25; the groups themselves are then summed.
        double maxP = 0, maxQ = 0;
        rulesOf(group, [&](const PricingRule& r) {
            if (!r.hasRate || !applies(r)) return;
            if (product)
                maxQ = std::max(maxQ, r.rate);
            else if (passesFilter(r, q))
                maxP = std::max(maxP, r.rate);
        });
        P += maxP;
        Q += maxQ;
    };
    if (q.groups.g2 && !f.memberPasses.empty()) {
        // A rule marked fromSale counts for any pass of its type the member has, whatever its
        // dates; the others need one valid at this moment.
        addHighestRate(2, [&](const PricingRule& r) {
            return std::any_of(f.memberPasses.begin(), f.memberPasses.end(), [&](const MemberPass& p) {
                return r.passTypeId == p.passTypeId && (r.fromSale || validNow(p, f.now));
            });
        });
    }
    // The test also records the rate for the rate list: the first rule of the member that has a
    // rate. As rows come ordered by AZON, that is the one with the lowest id, which need not be
    // the highest rate, and it is recorded even when passesFilter then keeps the rule out of the
    // price.
    if (q.groups.g3) {
        addHighestRate(3, [&](const PricingRule& r) {
            if (r.memberId != c.memberId) return false;
            if (!out.memberRateId) out.memberRateId = r.rateId;
            return true;
        });
    }
    if (q.groups.g4) {
        rulesOf(4, [&](const PricingRule& r) {
            if (!r.hasRate) return;
            // A period without an entry counts as zero turnover, so a band starting at 0 still
            // applies. Both limits are inclusive: at a turnover of 10000 the bands 0 to 10000 and
            // 10000 to 20000 both add their rate.
            const auto it = f.turnoverByDays.find(r.days);
            const db::Decimal turnover = it == f.turnoverByDays.end() ? db::Decimal() : it->second;
            if (turnover < r.turnoverFrom || turnover > r.turnoverTo) return;
            if (product)
                Q += r.rate;
            else if (passesFilter(r, q))
                P += r.rate;
        });
    }
    // The amounts stand in the rule row itself, so hasRate is not asked. Across all passes and
    // rules only the largest amount remains: 200 and 500 give 500.
    if (q.groups.g5 && !f.memberPasses.empty()) {
        S = T = db::Decimal();
        for (const MemberPass& p : f.memberPasses)
            rulesOf(5, [&](const PricingRule& r) {
                if (r.passTypeId != p.passTypeId) return;
                if (product)
                    T = std::max(T, r.productAmount);
                else if (passesFilter(r, q))
                    S = std::max(S, q.dayTicket ? r.dayTicketAmount : r.passAmount);
            });
    }
    if (q.groups.g7) {
        addHighestRate(7,
                       [&](const PricingRule& r) { return r.memberId == c.memberId && r.passTypeId == c.passTypeId; });
    }
    if (TabCarriesSurcharge(c.activeTab)) R = f.surcharge;

    // Stacked rates and fixed amounts must never make a price negative.
    db::Decimal price;
    if (product) {
        out.rate = std::clamp(Q, 0.0, 1.0);
        out.fixedDiscount = T;
        // The percentage goes first: 1000 at a rate of 0.1 with 50 fixed gives 900 - 50 = 850.
        price = q.basePrice * rateFactor(Q) - T;
    } else {
        out.rate = std::clamp(P, 0.0, 1.0);
        out.fixedDiscount = S;
        // A type without occasions prices the line at its base price.
        db::Decimal line = q.basePrice;
        // The base price covers all the type's occasions, so a line pays for its share: 10000 for
        // 10 occasions makes 3 occasions 3000. The test above also keeps the division from meeting
        // a zero.
        if (c.passTypeOccasions > 0)
            line = q.basePrice * db::Decimal::fromInt(q.occasions) / db::Decimal::fromInt(c.passTypeOccasions);
        price = line * rateFactor(P) - S;
        // Added after the discounts, so no rate reduces it: 1000 at 0.1 less 50 is 850, and a
        // surcharge of 200 makes 1050.
        if (q.dayTicket) {
            out.surcharge = R;
            price += R;
        }
    }
    // Comes after the surcharge, so an excess discount uses that up first: 500 - 700 + 300 gives
    // 100, not 300. fixedDiscount in the result keeps the full amount even when the price stops at
    // zero.
    if (price < db::Decimal()) price = db::Decimal();
    out.price = price.rescaled(4);
    return out;
}

// Rule statements are kept per combination of groups, since the SQL text differs with each; the
// others have one fixed text.
struct DiscountEngine::Statements {
    std::unique_ptr<db::Query> now, specialDay, passes, surcharge, turnover;
    std::map<int, std::unique_ptr<db::Query>> rules;  // by the groups asked for
};

DiscountEngine::DiscountEngine(db::Connection& connection, const Clock* clock)
    : conn_(connection), clock_(clock), s_(std::make_unique<Statements>()) {}

// Defined here because unique_ptr needs the complete Statements to delete it, and the header only
// declares that type.
DiscountEngine::~DiscountEngine() = default;

namespace {

std::unique_ptr<db::Query> make(db::Connection& conn, const QString& name, const QString& sql) {
    auto q = std::make_unique<db::Query>(conn, name);
    q->setSql(sql);
    return q;
}

// Without a member only the time-of-day branch is possible; with no branch at all the text is
// empty and fetchFacts skips the read. The columns of the head are read by position in fetchFacts,
// so a change here must be made there too.
QString rulesSql(const RuleGroups& g, bool member) {
    // One statement for every rule that can apply: each branch reaches its rules by an index.
    QStringList branches;
    const QString head = QStringLiteral(
        "select D.AZON, D.DIJSZABASCSOPAZON, D.BERLETKEDVKAMATAZON, KB.ERTEK, D.KAJAKEDVKAMATAZON, KK.ERTEK, "
        "D.TOL, D.IG, D.NAPOKAZON, D.BERLETEKAZON, D.TAGOKAZON, D.NAPSZAM, D.OSSZEGTOL, D.OSSZEGIG, "
        "D.ELADASTOL, D.ALLANDO, D.TANFOLYAMI, D.BERLETKEDVOSSZEG, D.NAPIJEGYKEDVOSSZEG, D.KAJAKEDVOSSZEG "
        "from DIJSZABAS D left join KAMAT KB on KB.AZON = D.BERLETKEDVKAMATAZON "
        "left join KAMAT KK on KK.AZON = D.KAJAKEDVKAMATAZON where D.AKTIV = 'T' and ");
    if (g.g1) branches << head + QStringLiteral("D.BERLETEKAZON = :PT and D.DIJSZABASCSOPAZON = 1");
    // Holders' rules are few; the member's pass types pick among them afterwards.
    if (member && (g.g2 || g.g5)) branches << head + QStringLiteral("D.DIJSZABASCSOPAZON in (2, 5)");
    // The "+ 0" keeps Firebird from using an index on the group column, leaving the member's
    // column to lead the search.
    if (member && (g.g3 || g.g7))
        branches << head + QStringLiteral("D.TAGOKAZON = :M and D.DIJSZABASCSOPAZON + 0 in (3, 7)");
    if (member && g.g4) branches << head + QStringLiteral("D.DIJSZABASCSOPAZON = 4");
    if (branches.isEmpty()) return {};
    // Sorting by AZON fixes which group 3 rule comes first, and with it the rate the list moves
    // to.
    return branches.join(QStringLiteral(" union all ")) + QStringLiteral(" order by 1");
}

}  // namespace

// The order counts: the time is needed for the weekday and the turnover period, and the rules
// decide whether the special day and the turnover are read at all.
PricingFacts DiscountEngine::fetchFacts(const PricingRequest& q) {
    PricingFacts f;
    const SaleContext& c = q.context;
    // Today's special day comes with the database's time, in the same read.
    bool haveSpecialDay = false;
    if (clock_) {
        f.now = clock_->now();
    } else {
        if (!s_->now)
            s_->now = make(conn_, QStringLiteral("DijszabasMost"),
                           QStringLiteral("select current_timestamp, (select first 1 AZON from NAPOK where AKTIV = 'T' "
                                          "and MEGNEV = lpad(extract(month from current_date), 2, '0') || '.' || "
                                          "lpad(extract(day from current_date), 2, '0') || '.') from RDB$DATABASE"));
        s_->now->open();
        f.now = s_->now->field(0).toDateTime();
        f.specialDayId = s_->now->field(1).toInt();
        s_->now->close();
        haveSpecialDay = true;
    }
    // Sunday is 7 % 7 + 1 = 1, Saturday 6 % 7 + 1 = 7, as the rules number their days.
    f.weekday = f.now.date().dayOfWeek() % 7 + 1;  // Qt: 1 Monday … 7 Sunday
    const bool member = c.memberId > 0;

    // One bit for each thing that changes the text from rulesSql. The member bit belongs to it,
    // because the same groups give fewer branches without a member.
    const int key = (q.groups.g1 ? 1 : 0) | (q.groups.g2 ? 2 : 0) | (q.groups.g3 ? 4 : 0) | (q.groups.g4 ? 8 : 0) |
                    (q.groups.g5 ? 16 : 0) | (q.groups.g7 ? 32 : 0) | (member ? 64 : 0);
    const QString sql = rulesSql(q.groups, member);
    if (!sql.isEmpty()) {
        auto& rq = s_->rules[key];
        if (!rq) rq = make(conn_, QStringLiteral("DijszabasQuery1"), sql);
        if (q.groups.g1) rq->setParam(QStringLiteral("PT"), c.passTypeId);
        if (member) rq->setParam(QStringLiteral("M"), c.memberId);
        const bool product = q.kind != SaleKind::PassOrDayTicket;
        for (rq->open(); !rq->eof(); rq->next()) {
            PricingRule r;
            r.id = rq->field(0).toInt();
            r.group = rq->field(1).toInt();
            // Group 1 takes the pass rate whatever is sold.
            const bool passRate = !product || r.group == 1;
            r.rateId = rq->field(passRate ? 2 : 4).toInt();
            const QVariant rate = rq->field(passRate ? 3 : 5);
            // A rule whose joined rate is missing is told apart from one with a rate of 0: the
            // first is passed over by the rate groups, the second can still move the rate list.
            r.hasRate = !rate.isNull();
            r.rate = rate.toDouble();
            r.from = rq->field(6).toTime();
            r.to = rq->field(7).toTime();
            r.dayId = rq->field(8).toInt();
            r.passTypeId = rq->field(9).toInt();
            r.memberId = rq->field(10).toInt();
            r.days = rq->field(11).toInt();
            r.turnoverFrom = dec(rq->field(12));
            r.turnoverTo = dec(rq->field(13));
            r.fromSale = rq->field(14).toString() == QLatin1String("T");
            r.regular = rq->field(15).toString() == QLatin1String("T");
            r.course = rq->field(16).toString() == QLatin1String("T");
            r.passAmount = dec(rq->field(17));
            r.dayTicketAmount = dec(rq->field(18));
            r.productAmount = dec(rq->field(19));
            f.rules.push_back(r);
        }
        rq->close();
    }

    // Reached only with a supplied clock, whose date may differ from the database's. The day is
    // looked up in the same form as above, such as "12.24.", and only if a time-of-day rule could
    // use it.
    if (!haveSpecialDay && q.groups.g1 &&
        std::any_of(f.rules.begin(), f.rules.end(), [](const PricingRule& r) { return r.group == 1; })) {
        if (!s_->specialDay)
            s_->specialDay = make(conn_, QStringLiteral("NapokUnnep"),
                                  QStringLiteral("select first 1 AZON from NAPOK where AKTIV = 'T' and MEGNEV = :MD"));
        s_->specialDay->setParam(QStringLiteral("MD"), f.now.date().toString(QStringLiteral("MM.dd.")));
        s_->specialDay->open();
        f.specialDayId = s_->specialDay->eof() ? 0 : s_->specialDay->field(0).toInt();
        s_->specialDay->close();
    }

    // Expired passes are read too; PriceSaleLine decides where validity matters.
    if (member && (q.groups.g2 || q.groups.g5)) {
        if (!s_->passes)
            s_->passes =
                make(conn_, QStringLiteral("BTorzsTag"),
                     QStringLiteral("select BERLETEKAZON, ERVDATUM, ERVDATUMIG from BTORZS where TAGOKAZON = :M"));
        s_->passes->setParam(QStringLiteral("M"), c.memberId);
        for (s_->passes->open(); !s_->passes->eof(); s_->passes->next())
            f.memberPasses.push_back(
                {s_->passes->field(0).toInt(), s_->passes->field(1).toDate(), s_->passes->field(2).toDate()});
        s_->passes->close();
    }

    if (member && q.groups.g4) {
        // -1 stands for no usable rule, because 0 days is a real period: today alone.
        int longest = -1;
        for (const PricingRule& r : f.rules)
            if (r.group == 4 && r.hasRate) longest = std::max(longest, r.days);
        if (longest >= 0) {
            if (!s_->turnover)
                // Passes and day tickets bought, not-faulty deleted ones, and the product movements
                // paid from the member's card or taken on the member's credit (not those taken back
                // with a pass sold in error); one read for the longest period, each rule's period
                // summed from it.
                s_->turnover = make(
                    conn_, QStringLiteral("Forgalom"),
                    QStringLiteral("select cast(DATUM as date), BERLETAR from BTORZS "
                                   "where (TAGOKAZON = :M or NAPIJEGYTAGOKAZON = :M) and cast(DATUM as date) >= :D "
                                   "union all select cast(DATUM as date), BERLETAR from BTOROL "
                                   "where (TAGOKAZON = :M or NAPIJEGYTAGOKAZON = :M) and HIBAS = 'F' and cast(DATUM as "
                                   "date) >= :D "
                                   "union all select cast(DATUM as date), KAJAAR from KTORZS "
                                   "where (TAGSAGIAZON = :M or HITELTAGAZON = :M) and cast(DATUM as date) >= :D "
                                   "union all select cast(DATUM as date), KAJAAR from KTOROL "
                                   "where (TAGSAGIAZON = :M or HITELTAGAZON = :M) and cast(DATUM as date) >= :D "
                                   "and coalesce(HIBAS, 'F') <> 'T'"));
            const QDate today = f.now.date();
            s_->turnover->setParam(QStringLiteral("M"), c.memberId);
            s_->turnover->setParam(QStringLiteral("D"), today.addDays(-longest));
            std::vector<std::pair<QDate, db::Decimal>> amounts;
            for (s_->turnover->open(); !s_->turnover->eof(); s_->turnover->next())
                amounts.emplace_back(s_->turnover->field(0).toDate(), dec(s_->turnover->field(1)));
            s_->turnover->close();
            for (const PricingRule& r : f.rules) {
                // Rules sharing a period share one sum, so each period is added up once.
                if (r.group != 4 || !r.hasRate || f.turnoverByDays.count(r.days)) continue;
                // The first day is included: 30 days reach from today - 30 up to today.
                const QDate from = today.addDays(-r.days);
                db::Decimal sum;
                for (const auto& [day, amount] : amounts)
                    if (day >= from) sum += amount;
                f.turnoverByDays[r.days] = sum;
            }
        }
    }

    // The sum returns one row even when nothing matches, so the field is read without an eof test
    // and its null becomes zero.
    if (q.kind == SaleKind::PassOrDayTicket && q.dayTicket && TabCarriesSurcharge(c.activeTab)) {
        if (!s_->surcharge)
            s_->surcharge = make(conn_, QStringLiteral("Berletrerafizet"),
                                 QStringLiteral("select sum(OSSZEG) from BERLETRERAFIZET "
                                                "where BERLETEKAZON = :PT and EDZESTIPUSAZON = :ET"));
        s_->surcharge->setParam(QStringLiteral("PT"), c.passTypeId);
        s_->surcharge->setParam(QStringLiteral("ET"), c.classTypeId);
        s_->surcharge->open();
        f.surcharge = dec(s_->surcharge->field(0));
        s_->surcharge->close();
    }
    return f;
}

db::Decimal DiscountEngine::ComputeDiscountRate(SaleKind kind, int occasions, const db::Decimal& basePrice,
                                                RuleGroups groups, bool dayTicket, const SaleContext& context) {
    PricingRequest q;
    q.kind = kind;
    q.occasions = occasions;
    q.basePrice = basePrice;
    q.groups = groups;
    q.dayTicket = dayTicket;
    q.context = context;
    // Stored before the callback runs, so onRateListMove can already read lastResult().
    last_ = PriceSaleLine(q, fetchFacts(q));
    if (groups.g3 && last_.memberRateId && onRateListMove) onRateListMove(*last_.memberRateId);
    return last_.price;
}

}  // namespace kelvora
