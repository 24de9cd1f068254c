// What type-ahead costs in the front desk's member list ("Tagok", ordered by name) on the
// scale-10 members (1,000,000; CLUB_LARGE_DB_10, made once next to this program otherwise):
//  - BM_TypeAheadAsTyped: "var", found by the usual capitalisations through the name index;
//  - BM_TypeAheadInnerCapitals: "mcd", a name with a capital inside a word ("McDonald"), which
//    only the index on the upper-cased name finds after the usual capitalisations found nothing;
//  - BM_TypeAheadNobody: "xqz", which no name begins with: every look-up, the upper-cased one too;
//  - BM_PrefixRowsInnerCapitals: the first 50 rows of "mcd" for a completer.
// Each run opens the list at the typed text as the list does. The names with inner capitals are
// added in the benchmark's own transaction and never committed.
#include "bench/LargeDatabase.h"
#include "database/Connection.h"
#include "database/Dataset.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdio>
#include <memory>

namespace {

constexpr int kInnerCapitalNames = 20;

struct MemberList {
    db::Connection connection;
    std::unique_ptr<db::Dataset> members;
    bool ready = false;

    MemberList() {
        const QString path =
            bench::largeDatabase(QStringLiteral(CLUB_SOURCE_ROOT), QStringLiteral(CLUB_LARGE_DB_DEFAULT), 10);
        if (path.isEmpty()) return;
        connection.attach({path, QStringLiteral("SYSDBA"), QString(), QStringLiteral("WIN1250")});
        connection.executeImmediate(
            QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                           "insert into TAGOK (AZON, NEV, AKTIV, ALKAZON) values (9000000 + :i, 'McDonald ' || :i, "
                           "'T', 1); i = i + 1; end end")
                .arg(kInnerCapitalNames));
        db::DatasetOptions options;
        options.seek = db::SeekColumns::parse(QStringLiteral("NEV:T.nev:T.azon"));
        members = std::make_unique<db::Dataset>(
            connection, QStringLiteral("Tagok"),
            QStringLiteral("select * from TAGOK T, Alk A where T.azon+0>2 and T.alkazon=A.azon and T.Aktiv='T' "
                           "order by T.nev"),
            options);
        members->open();
        ready = true;
    }
    ~MemberList() {
        members.reset();
        if (connection.isAttached()) connection.rollback();
    }
};

MemberList& list() {
    static MemberList l;
    return l;
}

void typeAhead(benchmark::State& state, const char* typed, bool found) {
    MemberList& l = list();
    if (!l.ready) {
        state.SkipWithError("no large database");
        return;
    }
    const QString text = QString::fromUtf8(typed);
    for (auto _ : state) {
        if (l.members->locatePrefix(QStringLiteral("NEV"), text) != found) {
            state.SkipWithError("unexpected result");
            return;
        }
    }
}

void BM_TypeAheadAsTyped(benchmark::State& state) { typeAhead(state, "var", true); }
void BM_TypeAheadInnerCapitals(benchmark::State& state) { typeAhead(state, "mcd", true); }
void BM_TypeAheadNobody(benchmark::State& state) { typeAhead(state, "xqz", false); }

void BM_PrefixRowsInnerCapitals(benchmark::State& state) {
    MemberList& l = list();
    if (!l.ready) {
        state.SkipWithError("no large database");
        return;
    }
    for (auto _ : state) {
        const auto rows = l.members->prefixRows(QStringLiteral("mcd"), 50);
        if (rows.size() != static_cast<size_t>(kInnerCapitalNames)) {
            state.SkipWithError("unexpected rows");
            return;
        }
    }
}

BENCHMARK(BM_TypeAheadAsTyped)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_TypeAheadInnerCapitals)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_TypeAheadNobody)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_PrefixRowsInnerCapitals)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
