/*
 * Turns the visits of members flagged with TESIIGAZOLAS into lists, a workbook and printed
 * certificates. VisitListSql only builds the select; the caller binds and opens it, and
 * ExportVisits writes out the dataset that results. For printing, ReadCertificateMembers gathers
 * members with their visits and PrepareCertificates lays them out without touching the database. A
 * visit with no recorded exit counts there as a stay of zero, so FillMissingExitTimes has to run
 * before the reading if such visits are to add time. PeCertificateData keeps a member list of its
 * own beside the data module's shared datasets and carries the current member across in open() and
 * close().
 */
#include "frontdesk/members/PeCertificates.h"

#include "core/MemberLists.h"
#include "core/ReportRows.h"
#include "database/ActionGuard.h"
#include "database/Connection.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/Query.h"
#include "database/RunAgain.h"
#include "report/Report.h"
#include "shared/DatasetModel.h"
#include "shared/Workbook.h"

namespace kelvora {

namespace {

constexpr int kDayMs = 24 * 3600 * 1000;

// The rows of an opened query by upper-cased field names.
QList<QVariantMap> readRows(db::Query& q) {
    // The rows are copied out and the query closed, so a caller can bind new parameters and open
    // the same query again, as ReadCertificateMembers does for each member.
    QList<QVariantMap> rows;
    for (; !q.eof(); q.next()) {
        QVariantMap row;
        for (const db::FieldInfo& f : q.fields()) row.insert(f.name.toUpper(), q.field(f.name));
        rows << row;
    }
    q.close();
    return rows;
}

// The fragment brings its own leading "and", so it must follow an existing condition. Without
// onlyGroup the parameter :Berletcsoport is not in the SQL, which is why callers bind it only
// under the same flag. The alias must be the one the surrounding select gives BERLETCSOPTAGSAG.
QString groupCondition(bool onlyGroup, const char* alias) {
    return onlyGroup ? QStringLiteral(" and %1.BERLETCSOPAZON = :Berletcsoport").arg(QLatin1String(alias)) : QString();
}

}  // namespace

// For 1 to 31 March this gives 1 March 00:00 to 1 April 00:00, so visits made during the last day
// are inside the window.
VisitWindow VisitWindowOf(const QDate& first, const QDate& last) {
    return {QDateTime(first, QTime(0, 0)), QDateTime(last.addDays(1), QTime(0, 0))};
}

// The parameters to bind depend on the kind: the university select takes four and reads the same
// whatever onlyGroup is, the others take the two dates, :tagokazon for a single member and
// :Berletcsoport with onlyGroup. The member's name must stay the first column and the first sort
// key, because ExportVisits separates members by it.
QString VisitListSql(VisitKind kind, bool onlyGroup) {
    if (kind == VisitKind::University)
        return QStringLiteral("select * from Proc_Tesi_Lekerdez(:Datumtol,:Datumig,:Berletcsopazon,:Mind)");
    return QStringLiteral(
               "select t.nev,bst.datum,bst.regidobe,bst.regidoki,bst.azon,b.megnev "
               "from tagok t,bstattorol bst, berletcsoptagsag bcst, berletek b "
               "where t.azon=bst.tagokazon %1and t.tesiigazolas='T' "
               "and bst.berletekazon=bcst.berletekazon and bst.berletekazon=b.azon%2 "
               "and bst.datum between :datumtol and :Datumig order by t.nev,bst.datum")
        .arg(kind == VisitKind::Member ? QStringLiteral("and t.azon=:tagokazon ") : QString(),
             groupCondition(onlyGroup, "BCST"));
}

// An entry at 10:00:00 with 30 minutes and 45 seconds gives 11:30:45.045. An entry at 23:30 would
// pass midnight, where milliseconds of the day no longer make a valid QTime, so it is held at
// 23:59:59.999.
QTime FilledExitTime(const QDateTime& entry, int minutes, int seconds) {
    const int start = entry.time().msecsSinceStartOfDay();
    const int exit = start + 3600 * 1000 + minutes * 60 * 1000 + seconds * 1000 + seconds;
    // A late entry leaves at the end of its own day, never "before" it came in.
    return QTime::fromMSecsSinceStartOfDay(std::min(exit, kDayMs - 1));
}

// The two draws are separate statements to fix their order, minutes first. Drawn inside the
// argument list their order would be up to the compiler, and one seed could give different times.
QTime ExitTimeFiller::next(const QDateTime& entry) {
    const int minutes = int(random_.bounded(90));
    const int seconds = int(random_.bounded(120));
    return FilledExitTime(entry, minutes, seconds);
}

// An invalid variant is also what a row map returns for a column it lacks. Midnight counts as not
// recorded, so a visit that ended exactly at 00:00 is treated as missing too.
bool ExitMissing(const QVariant& exit) { return exit.isNull() || !exit.isValid() || exit.toTime() == QTime(0, 0); }

// The visits are read completely and the select closed before the first update. Their fixed order
// by AZON matters as well: with the same seed and the same visits, each visit gets the same time
// again. The caller must commit.
int FillMissingExitTimes(db::Connection& connection, const VisitWindow& window, const QVariant& passGroup,
                         bool onlyGroup, ExitTimeFiller& filler) {
    db::Query visits(connection);
    // Each visit once, however many pass groups its pass type belongs to.
    visits.setSql(QStringLiteral("select distinct bst.azon, bst.datum, bst.regidoki "
                                 "from tagok t, bstattorol bst, berletcsoptagsag bcst "
                                 "where t.azon=bst.tagokazon and t.tesiigazolas='T' and t.azon>2 "
                                 "and bst.berletekazon=bcst.berletekazon%1 "
                                 "and bst.datum between :datumtol and :Datumig "
                                 "order by bst.azon")
                      .arg(groupCondition(onlyGroup, "bcst")));
    visits.setParam(QStringLiteral("datumtol"), window.from);
    visits.setParam(QStringLiteral("Datumig"), window.to);
    if (onlyGroup) visits.setParam(QStringLiteral("Berletcsoport"), passGroup);
    visits.open();
    const QList<QVariantMap> rows = readRows(visits);
    db::Query update(connection);
    // Marked, so that reports and later readers tell a filled time from a recorded one.
    update.setSql(QStringLiteral("update bstattorol set regidoki=:Ujido, regidokipotolva='T' where azon=:Melyik"));
    int filled = 0;
    for (const QVariantMap& visit : rows) {
        // Recorded exits are skipped before anything is drawn, so they use up no random numbers.
        if (!ExitMissing(visit.value(QStringLiteral("REGIDOKI")))) continue;
        // The time is drawn and bound outside the repeated call below, so running the update again
        // writes the same time and leaves the sequence of draws unchanged.
        update.setParam(QStringLiteral("Ujido"), filler.next(visit.value(QStringLiteral("DATUM")).toDateTime()));
        update.setParam(QStringLiteral("Melyik"), visit.value(QStringLiteral("AZON")));
        db::runAgainWhenADeskCommitted(connection, [&update] { update.execSql(); });
        ++filled;
    }
    return filled;
}

bool ExportVisits(const QString& path, VisitKind kind, db::Dataset& visits, const VisitExportTitles& titles,
                  const QDate& first, const QDate& last, const QString& operatorName, const QDateTime& now,
                  QString* error) {
    xlsx::Workbook book(path);
    xlsx::Sheet& sheet = book.addSheet();
    switch (kind) {
    case VisitKind::Member: sheet.setText(0, 0, QStringLiteral("Tag belépései:")); break;
    case VisitKind::AllMembers: sheet.setText(0, 0, QStringLiteral("Tagok belépései:")); break;
    case VisitKind::University:
        sheet.setText(0, 0, QStringLiteral("Regisztráció helye: ") + titles.sellerName);
        sheet.setText(
            0, 1, QStringLiteral("Bérletcsoport: ") + (titles.onlyGroup ? titles.passGroup : QStringLiteral("Mind")));
        break;
    }
    // A closed list gives no columns and no visits; the title and the closing lines are still
    // written.
    const int columns = visits.isOpen() ? int(visits.fields().size()) : 0;
    for (int c = 0; c < columns; ++c) {
        sheet.setText(2, c, visits.fields()[size_t(c)].name);
        sheet.setColumnWidth(c, 40);
    }
    const bool byMember = kind != VisitKind::University;
    // Counts the sheet rows used below the column names, empty ones included. With two visits of
    // one member and one of the next, the visits land on zero-based rows 3, 4 and 6 and the count
    // ends at 4; the two extra rows make it 6, so the period goes to row 10.
    int advanced = 0;
    if (visits.isOpen()) {
        // The loop runs to recordCount(), so all rows have to be fetched first.
        visits.fetchAll();
        for (int r = 0; r < visits.recordCount(); ++r) {
            // A member's visits stand apart from the previous member's.
            if (byMember && r > 0 && visits.value(r, 0) != visits.value(r - 1, 0)) ++advanced;
            for (int c = 0; c < columns; ++c) sheet.setValue(3 + advanced, c, visits.value(r, c));
            ++advanced;
        }
    }
    if (byMember) advanced += 2;
    sheet.setText(advanced + 4, 0, xlsx::PeriodText(first, last));
    sheet.setText(advanced + 5, 0, QStringLiteral("Kezelő: ") + operatorName);
    sheet.setText(advanced + 6, 0, xlsx::StampText(QStringLiteral("Lekérdezve: "), now));
    return book.close(error);
}

// A negative stay becomes "00:00"; 5430 seconds give "01:30".
QString StayText(int seconds) {
    const int s = std::max(0, seconds);
    return QStringLiteral("%1:%2").arg(s / 3600, 2, 10, QLatin1Char('0')).arg(s % 3600 / 60, 2, 10, QLatin1Char('0'));
}

// 135 minutes read "2 óra 15 perc"; hours are not split into days.
QString TotalStayText(int minutes) { return QStringLiteral("%1 óra %2 perc").arg(minutes / 60).arg(minutes % 60); }

// A member asked for by number is read whatever his certificate flag and print mark say; those
// conditions apply only to the list of all. A member without visits in the window stays in the
// result with an empty list.
QList<CertificateMember> ReadCertificateMembers(db::Connection& connection, int member, const VisitWindow& window,
                                                const QVariant& passGroup, bool onlyGroup) {
    QList<CertificateMember> out;
    // The holders by their flag and sorted, as the window's list is, not walked along every name.
    const QList<QVariantMap> members =
        member > 0 ? AllRows(connection, QStringLiteral("select * from TAGOK where AZON = :A"), member)
                   : AllRows(connection, QStringLiteral("select * from TAGOK where AZON + 0 > 2 and TESIIGAZOLAS = 'T' "
                                                        "and NYOMTATNI = 'T' order by NEV || ''"));
    db::Query visits(connection);
    // A visit counts once, whichever of its pass type's groups it came through.
    visits.setSql(QStringLiteral("select BST.DATUM, BST.REGIDOBE, BST.REGIDOKI from BSTATTOROL BST "
                                 "where BST.TAGOKAZON = :Tag and BST.DATUM between :Datumtol and :Datumig "
                                 "and exists (select 1 from BERLETCSOPTAGSAG BCST "
                                 "where BCST.BERLETEKAZON = BST.BERLETEKAZON%1) order by BST.DATUM")
                      .arg(groupCondition(onlyGroup, "BCST")));
    for (const QVariantMap& row : members) {
        visits.setParam(QStringLiteral("Tag"), row.value(QStringLiteral("AZON")));
        visits.setParam(QStringLiteral("Datumtol"), window.from);
        visits.setParam(QStringLiteral("Datumig"), window.to);
        if (onlyGroup) visits.setParam(QStringLiteral("Berletcsoport"), passGroup);
        visits.open();
        out << CertificateMember{row, readRows(visits)};
    }
    return out;
}

// The form is loaded afresh for each member, so no text or data source carries over to the next.
// If loading fails, the pages already made are dropped and an empty report is returned, with the
// reason in the warnings.
report::PreparedReport PrepareCertificates(const QList<CertificateMember>& members, const CertificatePrint& print,
                                           const QDateTime& now, QStringList* warnings) {
    report::PreparedReport all;
    all.background = print.background;
    for (const CertificateMember& m : members) {
        report::Report r;
        QString error;
        if (!r.load(QStringLiteral(":/reports/tesi_igazolas.xml"), &error)) {
            if (warnings) *warnings << error;
            return {};
        }
        QList<QVariantMap> lines;
        int minutes = 0;
        for (const QVariantMap& v : m.visits) {
            const QVariant in = v.value(QStringLiteral("REGIDOBE"));
            const QVariant out = v.value(QStringLiteral("REGIDOKI"));
            // Zero when either time is missing. An exit earlier than the entry gives a negative
            // number, which the total and StayText both raise to zero.
            const int stay = in.isNull() || ExitMissing(out) ? 0 : in.toTime().secsTo(out.toTime());
            // Seconds are dropped per visit, before adding, so the total agrees with the printed
            // lines: two stays of 1:00:30 make 120 minutes, not 121.
            minutes += std::max(0, stay) / 60;
            QVariantMap line;
            line.insert(QStringLiteral("DATUM"), v.value(QStringLiteral("DATUM")).toDateTime().date());
            line.insert(QStringLiteral("BE"), in.isNull() ? QString() : in.toTime().toString(QStringLiteral("HH:mm")));
            line.insert(QStringLiteral("KI"),
                        out.isNull() ? QString() : out.toTime().toString(QStringLiteral("HH:mm")));
            line.insert(QStringLiteral("IDO"), StayText(stay));
            // A stay shorter than an hour is marked.
            line.insert(QStringLiteral("JEL"), stay < 3600 ? QStringLiteral("*") : QString());
            line.insert(QStringLiteral("ALKALOM"), 1);
            lines << line;
        }
        RowSource member(QStringLiteral("frxDBTagok"), m.row);
        report::RowsDataSource visits(QStringLiteral("frxDBBStattorol"), lines,
                                      {QStringLiteral("DATUM"), QStringLiteral("BE"), QStringLiteral("KI"),
                                       QStringLiteral("IDO"), QStringLiteral("JEL"), QStringLiteral("ALKALOM")});
        // The report receives pointers to these two local objects, so they have to live until
        // prepare() has run.
        r.setDataSource(&member);
        r.setDataSource(&visits);
        r.setPicture(QStringLiteral("Picture2"), print.logo);
        r.setText(QStringLiteral("Memo9"), print.text1);
        // Fourteen ellipsis characters form the dotted line, and the text starts on the line below
        // it.
        r.setText(QStringLiteral("Memo10"), QString(14, QChar(0x2026)) + u'\n' + print.text2);
        r.setText(QStringLiteral("Memo23"), print.passGroup);
        r.setText(QStringLiteral("Memo24"), QString::number(m.visits.size()));
        r.setText(QStringLiteral("Memo25"), TotalStayText(minutes));
        r.setText(QStringLiteral("Memo26"), ui::DatasetModel::displayText(now.date()));
        report::PreparedReport one = r.prepare(now);
        if (warnings) *warnings << r.warnings();
        // The joined report takes the first title that is not empty.
        if (all.title.isEmpty()) all.title = one.title;
        for (report::PreparedPage& page : one.pages) all.pages.push_back(std::move(page));
    }
    return all;
}

namespace {

// The certificate holders found by their flag's index and sorted ("|| ''": the same byte order
// as the name's index), instead of a walk along every member's name to pick them out.
const QString kCertificateMembersSql = QStringLiteral(
    "select * from TAGOK T, Alk A where T.azon+0>2 and T.alkazon=A.azon and T.tesiigazolas='T' order by T.nev || ''");

// Null stands for "no row": the list is closed or has no current row. Callers test for it before
// locating.
QVariant currentKey(const db::Dataset& list) {
    return list.isOpen() && list.currentIndex() >= 0 ? list.field(QStringLiteral("AZON")) : QVariant();
}

}  // namespace

// The list takes the data module's Tagok options (the balance and credit are never written).
PeCertificateData::PeCertificateData(db::DataModule& dm)
    : dm_(dm), members_(std::make_unique<db::Dataset>(dm.connection(), MemberLists(dm).members().name(),
                                                      kCertificateMembersSql, MemberLists(dm).members().options())) {}

// Defined here because the header only declares db::Dataset, and unique_ptr needs the complete
// type to delete it.
PeCertificateData::~PeCertificateData() = default;

db::Dataset& PeCertificateData::members() { return *members_; }
db::Dataset& PeCertificateData::peDays() { return dm_.dataset(QStringLiteral("Napok")); }
db::Dataset& PeCertificateData::passGroups() { return dm_.dataset(QStringLiteral("Berletcsop")); }
db::Connection& PeCertificateData::connection() { return dm_.connection(); }

// The shared lists are opened only when closed, which keeps their current rows. The certificate
// list is always read again, since flags may have changed since the last showing.
void PeCertificateData::open() {
    const MemberLists lists(dm_);
    for (db::Dataset* d : {&lists.sellers(), &lists.memberGroups(), &passGroups(), &peDays()})
        if (!d->isOpen()) d->open();
    const QVariant member = currentKey(lists.members());
    members_->close();
    members_->open();
    if (!member.isNull()) members_->locate(QStringLiteral("AZON"), member);
}

// With no current member, as after clearCertificates(), the shared list keeps its own position.
void PeCertificateData::close() {
    const QVariant member = currentMember();
    db::Dataset& shared = MemberLists(dm_).members();
    if (!shared.isOpen()) shared.open();
    if (!member.isNull()) shared.locate(QStringLiteral("AZON"), member);
}

QVariant PeCertificateData::currentMember() const { return currentKey(*members_); }

// The chosen group is the current row of the data module's shared dataset, so moving that row
// changes what this returns.
QVariant PeCertificateData::passGroup() const { return currentKey(dm_.dataset(QStringLiteral("Berletcsop"))); }

QString PeCertificateData::passGroupName() const {
    const db::Dataset& groups = dm_.dataset(QStringLiteral("Berletcsop"));
    return groups.isOpen() && groups.currentIndex() >= 0 ? groups.field(QStringLiteral("MEGNEV")).toString()
                                                         : QString();
}

// Does nothing while the list is closed or only browsed. The commit is reached only if post() did
// not throw.
void PeCertificateData::storeMember() {
    if (!members_->isOpen() || members_->state() == db::Dataset::State::Browse) return;
    db::ActionGuard guard(dm_.connection());
    members_->post();
    guard.commit();
}

// The list is closed during the update and opened again only after the commit, so it is read with
// the flags already cleared.
void PeCertificateData::clearCertificates() {
    members_->close();
    db::ActionGuard guard(dm_.connection());
    db::Query clear(dm_.connection(), QStringLiteral("Query2"));
    clear.setSql(QStringLiteral("UPDATE TAGOK Set TESIIGAZOLAS='F' where TESIIGAZOLAS='T'"));
    db::runAgainWhenADeskCommitted(dm_.connection(), [&clear] { clear.execSql(); });
    guard.commit();
    members_->open();
}

QVariantMap PeCertificateData::seller(const QVariant& unit) { return CurrentSellerRow(dm_, unit); }

}  // namespace kelvora
