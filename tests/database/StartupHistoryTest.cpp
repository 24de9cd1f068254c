// What the front desk reads at every start, on a real database: the pass list read in
// name order from its index gives the rows and order of the join sorted by the
// member's name, whatever happened to members and passes; the server workstation's
// archives move exactly the rows that are due; the start's shift row comes first.
#include "database/Catalogue.h"
#include "tests/support/ProcedureHarness.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <string>
#include "club_source_root.h"

using testsupport::Row;
using testsupport::Rows;

namespace {

// The pass list sorted by the member's own name, as every desk expects it.
const char* const kSortedByMemberName =
    "select T.Nev, BT.Ean, BT.Azon from BERLETEK B, BTORZS BT, TAGOK T, ALK A, FIZMOD F, VASMOD V "
    "where BT.tagokazon=T.azon and BT.alkazon=A.azon and BT.Fizmodazon=F.azon and BT.Vasmodazon=V.azon "
    "and BT.Berletekazon=B.azon order by T.Nev, BT.Ean";

// Loads the catalogue anew at each call and copies the statement out, since the entry found
// belongs to `all`, which ends with the function. A name that is not in the catalogue gives a null
// string, not a null pointer read.
QString catalogueStatement(const QString& name) {
    const db::Catalogue all = db::Catalogue::load(QStringLiteral(CLUB_SOURCE_ROOT "/database/catalogue"));
    const db::CatalogueEntry* e = all.find(QStringLiteral("Kelvora"), name);
    return e ? e->statement : QString();
}

// "name/code, name/code, …" in the order of the rows.
std::string listed(const Rows& rows) {
    // A member without a name has a NULL NEV, which turns into an empty text, so such a pass is
    // listed as "/0500".
    QStringList out;
    for (const Row& r : rows) out << r["NEV"].toString() + QLatin1Char('/') + r["EAN"].toString();
    return out.join(QStringLiteral(", ")).toStdString();
}

// Compares the catalogue's pass list with `kSortedByMemberName` on the same rows. That query joins
// five other tables to each pass and would drop a pass lacking a match in one of them, so `SetUp`
// makes the pass type and `pass` fills in every reference.
class PassListOrderTest : public ProcedureTest {
protected:
    void SetUp() override {
        ProcedureTest::SetUp();
        type_ = insert("BERLETEK", {{"MEGNEV", "Havi"}, {"NAPIJEGY", "F"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
    }
    int member(const QVariant& name) { return insert("TAGOK", {{"NEV", name}, {"AKTIV", "T"}, {"ALKAZON", 1}}); }
    int pass(int who, const char* ean) {
        return insert("BTORZS", {{"AZON", ++passKey_},
                                 {"TAGOKAZON", who},
                                 {"BERLETEKAZON", type_},
                                 {"EAN", ean},
                                 {"FIZMODAZON", 1},
                                 {"VASMODAZON", 1},
                                 {"ALKAZON", 1},
                                 {"ALKALOM", 5}});
    }
    // Two comparisons, because `listed` shows names and codes but not keys. The first holds the
    // order; the second holds that the same passes are there, each as often. The keys are sorted
    // first, so passes that tie on name and code may come in either order.
    void expectSameAsSortedByMemberName() {
        const Rows expected = rows(QString::fromLatin1(kSortedByMemberName));
        const Rows actual = rows(catalogueStatement(QStringLiteral("BTorzsQuery1")));
        EXPECT_EQ(listed(actual), listed(expected));
        QList<int> a, e;
        for (const Row& r : actual) a << r["AZON"].toInt();
        for (const Row& r : expected) e << r["AZON"].toInt();
        std::sort(a.begin(), a.end());
        std::sort(e.begin(), e.end());
        EXPECT_EQ(a, e);
    }
    int type_ = 0;
    int passKey_ = 500;  // pass keys come from an identity column, not a generator
};

TEST_F(PassListOrderTest, FollowsTheMembersNamesThroughRenamesMovesAndRestores) {
    const int kiss = member("Kiss Anna");
    const int kiss2 = member("Kiss Anna");  // a namesake: the passes of both go by code
    const int nagy = member("Nagy Béla");
    const int papp = member("Papp Csaba");
    // A NULL name, not an empty one: its pass is expected at the head of the list, before every
    // named member.
    const int nameless = member(QVariant());
    pass(kiss, "0300");
    pass(kiss2, "0100");
    pass(kiss, "0200");
    pass(nagy, "0050");
    // The key is kept because this pass is given to another member below.
    const int moved = pass(papp, "0400");
    pass(nameless, "0500");
    expectSameAsSortedByMemberName();
    EXPECT_EQ(listed(rows(catalogueStatement(QStringLiteral("BTorzsQuery1")))),
              "/0500, Kiss Anna/0100, Kiss Anna/0200, Kiss Anna/0300, Nagy Béla/0050, Papp Csaba/0400");

    // Renamed, moved to another member, the member deleted and restored under a new name.
    exec("update TAGOK set NEV = 'Ábel Dóra' where AZON = :A", {{"A", nagy}});
    // Papp's one pass goes to the second Kiss Anna before Papp is deleted further down, so the
    // deletion leaves no pass pointing at a missing member. In the final list it stands as "Kiss
    // Anna/0400", after that member's own 0100.
    exec("update BTORZS set TAGOKAZON = :T where AZON = :A", {{"T", kiss2}, {"A", moved}});
    // A name can also be taken away: passes 0200 and 0300 move from the Kiss Anna group to the
    // head of the list, while the namesake's stay where they are.
    exec("update TAGOK set NEV = NULL where AZON = :A", {{"A", kiss}});
    exec("update TAGOK set NEV = 'Zala Ede' where AZON = :A", {{"A", nameless}});
    exec("delete from TAGOK where AZON = :A", {{"A", papp}});
    expectSameAsSortedByMemberName();
    // The key is given by hand so that the restored member is the same one as before, under
    // another name. A list still holding on to the old name would put pass 0600 under P and not
    // under B.
    insert("TAGOK", {{"AZON", papp}, {"NEV", "Bakos Pál"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
    pass(papp, "0600");
    expectSameAsSortedByMemberName();
    // The names compare as the database's character set orders them: "Á" after "Z".
    EXPECT_EQ(listed(rows(catalogueStatement(QStringLiteral("BTorzsQuery1")))),
              "/0200, /0300, Bakos Pál/0600, Kiss Anna/0100, Kiss Anna/0400, Zala Ede/0500, Ábel Dóra/0050");
}

// ---------------------------------------------------------------------------
// The server workstation's archives: due rows move, the rest stay.

struct DueCase : NamedCase {
    // The base's name comes first in each case, in braces of its own, and `CaseName` makes the
    // test's name from it.
    const char* table;  // where the row is written
    Row values;
    const char* archive;  // where a due row goes
    const char* procedure;
    Row inputs;
    bool due;
};

class StartupHistoryTest : public ProcedureTest {};

// Takes the database helpers from `ProcedureTest` and the case from gtest's parameter interface.
// `TestWithParam` would bring in a second `Test` base, so the interface is used without it.
class ArchiveDueTest : public ProcedureTest, public ::testing::WithParamInterface<DueCase> {};

// The case rows are dated relative to this day; the test moves them to the database's day.
const QDate kCaseDay(2026, 12, 14);

// Midnight at the start of a day counted from `kCaseDay`: `dayStart(0).addSecs(-1)` is 23:59:59 on
// 13 December 2026, the last second that is still yesterday.
QDateTime dayStart(int daysFromToday) { return QDateTime(kCaseDay.addDays(daysFromToday), QTime(0, 0)); }

// `values` with every date moved by `days`.
Row movedBy(Row values, qint64 days) {
    // Works on its own copy, as the case's row is const and shared. Just dates and date-times are
    // moved, by whole days, so a time such as 23:59:59 is kept; numbers, texts and NULLs pass
    // through untouched.
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it->typeId() == QMetaType::QDate) *it = it->toDate().addDays(days);
        if (it->typeId() == QMetaType::QDateTime) *it = it->toDateTime().addDays(days);
    }
    return values;
}

TEST_P(ArchiveDueTest, MovesExactlyWhatIsDue) {
    const DueCase& c = GetParam();
    // The procedures go by the database's current day, so a fixed date would be right on one day
    // only. On 1 January 2027 the shift is 18 days, and an expiry of 13 December becomes 31
    // December, again yesterday.
    Row values = movedBy(c.values, kCaseDay.daysTo(today()));
    // A pass also needs a member and a pass type to refer to. Their keys are known only once they
    // are inserted, so they can't be written into the static cases.
    if (QString::fromLatin1(c.table) == QLatin1String("BTORZS")) {
        const int who = insert("TAGOK", {{"NEV", "Tag"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
        values.insert("AZON", 501);  // pass keys come from an identity column, not a generator
        values.insert("TAGOKAZON", who);
        values.insert("BERLETEKAZON",
                      insert("BERLETEK", {{"MEGNEV", "Havi"}, {"NAPIJEGY", "F"}, {"AKTIV", "T"}, {"ALKAZON", 1}}));
    }
    const int key = insert(QString::fromLatin1(c.table), values);
    call(QString::fromLatin1(c.procedure), c.inputs);
    // The row keeps its key in the archive, so both tables are asked for the same one. Checking
    // both tells a move from a copy left behind and from a row deleted without being archived.
    EXPECT_EQ(count(QString::fromLatin1(c.table), "AZON = :A", {{"A", key}}), c.due ? 0 : 1);
    EXPECT_EQ(count(QString::fromLatin1(c.archive), "AZON = :A", {{"A", key}}), c.due ? 1 : 0);
}

// A null `paid` stands for a receipt without a payment date. The cases built from this show which
// date decides: FIZDATUM when there is one, otherwise DATUM. Made yesterday but paid today stays;
// made today but paid yesterday goes.
Row receipt(const char* aktiv, const char* hibas, const QVariant& paid, const QDateTime& made) {
    return {{"AKTIV", aktiv},  {"HIBAS", hibas},   {"SABLON", "F"},
            {"RENDELES", "T"}, {"FIZDATUM", paid}, {"DATUM", made}};
}

// The cases come in pairs around each limit. An entry of 13 December 23:59:59 is due and one of 14
// December 00:00 is not. For passes, TOROLNULLALK decides whether a used-up one with nine days
// left goes. A receipt with HIBAS or AKTIV set to 'T' stays even after 400 days.
INSTANTIATE_TEST_SUITE_P(
    Archives, ArchiveDueTest,
    ::testing::Values(DueCase{{"EntryOfTheLastSecondOfYesterday"},
                              "BSTAT",
                              {{"DATUM", dayStart(0).addSecs(-1)}, {"ALKAZON", 1}},
                              "BSTATTOROL",
                              "PROC_BSTATTOROL_BESZURAS_MIND",
                              {},
                              true},
                      DueCase{{"EntryOfMidnight"},
                              "BSTAT",
                              {{"DATUM", dayStart(0)}, {"ALKAZON", 1}},
                              "BSTATTOROL",
                              "PROC_BSTATTOROL_BESZURAS_MIND",
                              {},
                              false},
                      DueCase{{"PassExpiredYesterday"},
                              "BTORZS",
                              {{"LEJARDATUM", kCaseDay.addDays(-1)}, {"ALKALOM", 3}, {"ALKAZON", 1}},
                              "BTOROL",
                              "PROC_BTOROL_BESZURAS_MIND",
                              {{"TOROLNULLALK", "N"}},
                              true},
                      DueCase{{"PassUsedUpWithTheSwitchOn"},
                              "BTORZS",
                              {{"LEJARDATUM", kCaseDay.addDays(9)}, {"ALKALOM", -1}, {"ALKAZON", 1}},
                              "BTOROL",
                              "PROC_BTOROL_BESZURAS_MIND",
                              {{"TOROLNULLALK", "Y"}},
                              true},
                      DueCase{{"PassUsedUpWithTheSwitchOff"},
                              "BTORZS",
                              {{"LEJARDATUM", kCaseDay.addDays(9)}, {"ALKALOM", 0}, {"ALKAZON", 1}},
                              "BTOROL",
                              "PROC_BTOROL_BESZURAS_MIND",
                              {{"TOROLNULLALK", "N"}},
                              false},
                      DueCase{{"ProductMovementOfYesterday"},
                              "KTORZS",
                              {{"DATUM", dayStart(0).addSecs(-1)}, {"KAJAAZON", 1}, {"ALKAZON", 1}},
                              "KTOROL",
                              "PROC_KTOROL_BESZURAS_MIND",
                              {},
                              true},
                      DueCase{{"ProductMovementOfToday"},
                              "KTORZS",
                              {{"DATUM", dayStart(0)}, {"KAJAAZON", 1}, {"ALKAZON", 1}},
                              "KTOROL",
                              "PROC_KTOROL_BESZURAS_MIND",
                              {},
                              false},
                      DueCase{{"ReceiptUnpaidDateOfYesterday"},
                              "RENDJEGY",
                              receipt("F", "F", QVariant(), dayStart(-1)),
                              "RENDJEGYT",
                              "PROC_RENDJEGYT_BESZURAS_MIND",
                              {},
                              true},
                      DueCase{{"ReceiptMadeYesterdayPaidToday"},
                              "RENDJEGY",
                              receipt("F", "F", dayStart(0), dayStart(-1)),
                              "RENDJEGYT",
                              "PROC_RENDJEGYT_BESZURAS_MIND",
                              {},
                              false},
                      DueCase{{"ReceiptMadeTodayPaidYesterday"},
                              "RENDJEGY",
                              receipt("F", "F", dayStart(-1), dayStart(0)),
                              "RENDJEGYT",
                              "PROC_RENDJEGYT_BESZURAS_MIND",
                              {},
                              true},
                      DueCase{{"ReceiptDeletedLongAgo"},
                              "RENDJEGY",
                              receipt("F", "T", dayStart(-400), dayStart(-400)),
                              "RENDJEGYT",
                              "PROC_RENDJEGYT_BESZURAS_MIND",
                              {},
                              false},
                      DueCase{{"OrderOpenLongAgo"},
                              "RENDJEGY",
                              receipt("T", "F", QVariant(), dayStart(-400)),
                              "RENDJEGYT",
                              "PROC_RENDJEGYT_BESZURAS_MIND",
                              {},
                              false}),
    CaseName());

// The receipt with key 1 is already in the database, so it is updated and not inserted. Closed and
// dated 400 days back, it meets the conditions that move other receipts, so its key is what has to
// keep it in place.
TEST_F(StartupHistoryTest, ThePatternReceiptStaysThoughSettledLongAgo) {
    exec("update RENDJEGY set AKTIV = 'F', HIBAS = 'F', FIZDATUM = :D, DATUM = :D where AZON = 1",
         {{"D", QDateTime(today().addDays(-400), QTime(0, 0))}});
    call("PROC_RENDJEGYT_BESZURAS_MIND");
    EXPECT_EQ(count("RENDJEGY", "AZON = 1"), 1);
    EXPECT_EQ(count("RENDJEGYT", "AZON = 1"), 0);
}

// The front desk's shift list starts with the newest row, so the start finds the row it
// has just written without reading the shifts of earlier years.
TEST_F(StartupHistoryTest, ShiftListStartsWithTheNewestRow) {
    // Counts down from three days ago to yesterday, so the row inserted last has both the latest
    // date and the highest key.
    for (int day = 3; day >= 1; --day)
        insert(
            "ASTAT",
            {{"BELEP", "F"}, {"ALKAZON", 1}, {"BELEPDATUM", today().addDays(-day)}, {"DATUM", today().addDays(-day)}});
    const int newest = value("select max(AZON) from ASTAT").toInt();
    const Rows list = rows(catalogueStatement(QStringLiteral("Astat")));
    // Fatal on purpose: `first()` on an empty list is undefined, so the test must stop here.
    ASSERT_FALSE(list.isEmpty());
    EXPECT_EQ(list.first()["AZON"].toInt(), newest);
    // Starting with the newest row must not shorten the list; the older shifts still follow it.
    EXPECT_EQ(list.size(), count("ASTAT"));
}

}  // namespace
