/*
 * Reads the till entries of one finance list into a read-only dataset and deletes single entries
 * through a stored procedure. The list chosen by the caller selects a row of kShapes, which
 * settles the joined tables, the columns and the sign of the amount; entriesSql() puts the
 * statement together from that, and financeListTitles() gives the headings for the same columns.
 * readEntries() then binds the period and the unit and opens the result. A new list needs its row
 * in kShapes and, where its kind is new, a case in the functions that build the text.
 */
#include "frontdesk/mainwindow/FinanceListData.h"

#include "core/ProcedureModes.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/StoredProc.h"

namespace kelvora {

namespace {

// The column layout of a list: who or what the entry is for, and whether it has a period.
enum class Shape { Other, Instructor, MemberCard, Employee, Credit };

// amount is a piece of SQL that starts with "and", so it can only follow a statement that already
// has its where clause.
struct ListShape {
    Shape shape;
    const char* amount;
};

// By FinanceList; the instructors' pay-outs take the zero amounts too.
const ListShape kShapes[kFinanceListCount] = {
    {Shape::Other, "and T.Osszeg>0"},      {Shape::Other, "and T.Osszeg<0"},
    {Shape::Instructor, "and T.Osszeg>0"}, {Shape::Instructor, "and T.Osszeg<=0"},
    {Shape::MemberCard, "and T.Osszeg>0"}, {Shape::MemberCard, "and T.Osszeg<0"},
    {Shape::Other, "and T.Osszeg>0"},      {Shape::Other, "and T.Osszeg<0"},
    {Shape::Other, "and T.Osszeg>0"},      {Shape::Other, "and T.Osszeg<0"},
    {Shape::Employee, "and T.Osszeg>0"},   {Shape::Employee, "and T.Osszeg<0"},
    {Shape::Credit, "and T.Osszeg<0"},     {Shape::Credit, "and T.Osszeg>0"},
};

// The list's number is the index, so the rows of kShapes must stand in the order of the
// FinanceList values. A row too few would still compile, leaving the last list as Shape::Other
// with a null amount. The two credit rows have their signs the other way round: the first of them
// takes the negative amounts.
const ListShape& shapeOf(FinanceList list) { return kShapes[static_cast<int>(list)]; }

// The date of an other pay-out, null for any other entry: the expression of
// IX_TTORZS_EGYEBKI_DATUM (database/sql/2797_*), which the engine walks only when it is the same.
static_assert(procmode::ledger::kOther == 1 && procmode::ledger::kDeposit == 8);
// With the numbers asserted above, the text reads "iif(T.Bekifizmodazon in (1, 8) and T.Osszeg <
// 0, T.Datum, null)". Building it in one place keeps the filter and the sorting on the same
// expression.
QString otherPayOutDate() {
    return QStringLiteral("iif(T.Bekifizmodazon in (%1, %2) and T.Osszeg < 0, T.Datum, null)")
        .arg(procmode::ledger::kOther)
        .arg(procmode::ledger::kDeposit);
}

QString ofKind(int kind) { return QStringLiteral("and T.Bekifizmodazon=%1").arg(kind); }

// The "other" lists tell their kind apart by the entry's way of payment (Bekifizmodazon).
QStringList otherKind(FinanceList list) {
    // Called for lists of Shape::Other alone. The two "or" lines form one bracketed condition,
    // without which the later "and" filters would bind to the second kind only. The default takes
    // any remaining list as the change till, so another list of this shape needs its own case.
    switch (list) {
    case FinanceList::OtherIn:
    case FinanceList::OtherOut:
        return {QStringLiteral("and ((T.Bekifizmodazon=%1)").arg(procmode::ledger::kOther),
                QStringLiteral("or (T.Bekifizmodazon=%1))").arg(procmode::ledger::kDeposit)};
    case FinanceList::MainTillIn:
    case FinanceList::MainTillOut: return {ofKind(procmode::ledger::kMainTill)};
    default: return {ofKind(procmode::ledger::kChangeTill)};
    }
}

QString entriesSql(FinanceList list) {
    const ListShape& l = shapeOf(list);
    QStringList s;
    // The pieces are joined with line breaks at the end, so each must be a whole fragment. The
    // joins are inner ones: an entry with no matching operator or way of payment, or no matching
    // instructor or member where one is joined, does not show in the list. The columns stand in
    // the order of financeListTitles() and must be changed together with it.
    switch (l.shape) {
    case Shape::Other:
        s << QStringLiteral("select T.Egyebmegnev, T.Osszeg, F.Megnev, T.Megjegy, A.Nev, T.Datum, T.Azon, A.Azon")
          << QStringLiteral("from TTorzs T, Alk A, Fizmod F") << QStringLiteral("where T.Alkazon=A.Azon")
          << otherKind(list) << QStringLiteral("and T.Fizmodazon=F.Azon");
        break;
    case Shape::Instructor:
        s << QStringLiteral(
                 "select O.Nev, T.Osszeg, F.Megnev, T.Megjegy, T.Datumtol, T.Datumig, A.Nev, T.Datum, T.Azon, A.Azon")
          << QStringLiteral("from TTorzs T, OKTATOK O, Alk A, Fizmod F") << QStringLiteral("where T.Oktatokazon=O.Azon")
          << ofKind(procmode::ledger::kInstructor) << QStringLiteral("and T.Alkazon=A.Azon")
          << QStringLiteral("and T.Fizmodazon=F.Azon");
        break;
    case Shape::MemberCard:
        s << QStringLiteral("select TA.Nev, T.Osszeg, F.Megnev, T.Megjegy, A.Nev, T.Datum, T.Azon, A.Azon")
          << QStringLiteral("from TTorzs T, TAGOK TA, Alk A, Fizmod F") << QStringLiteral("where T.Tagokazon=TA.Azon")
          << ofKind(procmode::ledger::kMemberCard) << QStringLiteral("and T.Alkazon=A.Azon")
          << QStringLiteral("and T.Fizmodazon=F.Azon");
        break;
    case Shape::Employee:
        s << QStringLiteral(
                 "select T.Egyebmegnev, T.Osszeg, F.Megnev, T.Megjegy, T.Datumtol, T.Datumig, A.Nev, T.Datum, T.Azon, "
                 "A.Azon")
          << QStringLiteral("from TTorzs T, Alk A, Fizmod F") << QStringLiteral("where T.Alkazon=A.Azon")
          << ofKind(procmode::ledger::kEmployee) << QStringLiteral("and T.Fizmodazon=F.Azon");
        break;
    case Shape::Credit:
        // This shape selects no A.Azon, so its rows have seven columns and end with the entry's
        // key.
        s << QStringLiteral("select TA.Nev, T.Osszeg, F.Megnev, T.Megjegy, A.Nev, T.Datum, T.Azon")
          << QStringLiteral("from TTorzs T, TAGOK TA, Alk A, Fizmod F") << QStringLiteral("where T.Tagokazon=TA.Azon")
          << ofKind(procmode::ledger::kCredit) << QStringLiteral("and T.Alkazon=A.Azon")
          << QStringLiteral("and T.Fizmodazon=F.Azon");
        break;
    }
    // The unit is a filter, not an index: its index holds every entry the unit ever wrote. The
    // period is read by the date, a list in date order down IX_TTORZS_DATUM_D from the newest,
    // stopping at a screenful; the other pay-outs, few among the day's entries, down their own.
    s << QString::fromLatin1(l.amount) << QStringLiteral("and T.Egysegazon+0=:Unit");
    // The expression is null for entries that are not other pay-outs, and null is never between
    // two dates, so the period filter drops them by itself. The sorting is added here as well,
    // which is why the chain below leaves this list out.
    if (list == FinanceList::OtherOut)
        s << QStringLiteral("and %1 between :Datumtol and :Datumig").arg(otherPayOutDate())
          << QStringLiteral("order by %1 desc").arg(otherPayOutDate());
    else
        s << QStringLiteral("and T.Datum between :Datumtol and :Datumig");
    // Instructors and member cards are grouped by name, the newest first within each name. The
    // credit list also joins the members but falls to the last branch and is sorted by date alone.
    if (l.shape == Shape::Instructor)
        s << QStringLiteral("order by O.Nev,T.Datum desc");
    else if (l.shape == Shape::MemberCard)
        s << QStringLiteral("order by TA.Nev,T.Datum desc");
    else if (list != FinanceList::OtherOut)
        s << QStringLiteral("order by T.Datum desc");
    return s.join(QLatin1Char('\n'));
}

}  // namespace

QStringList financeListTitles(FinanceList list) {
    const QString name = QStringLiteral("MEGNEVEZÉS"), amount = QStringLiteral("ÖSSZEG"),
                  mode = QStringLiteral("FIZETÉSI MÓD"), remark = QStringLiteral("MEGJEGYZÉS"),
                  op = QStringLiteral("KEZELŐ"), when = QStringLiteral("DÁTUM"), key = QStringLiteral("AZONOSÍTÓ"),
                  opKey = QStringLiteral("KEZELŐ AZ."), from = QStringLiteral("DÁTUMTÓL"),
                  until = QStringLiteral("DÁTUMIG");
    // Headings match the select list by position. For an instructor the period takes places 4 and
    // 5, counted from 0, which moves the entry's key to place 8; without a period it stands at 6.
    switch (shapeOf(list).shape) {
    case Shape::Other: return {name, amount, mode, remark, op, when, key, opKey};
    case Shape::Instructor: return {QStringLiteral("OKTATÓ"), amount, mode, remark, from, until, op, when, key, opKey};
    case Shape::MemberCard: return {QStringLiteral("TAG"), amount, mode, remark, op, when, key, opKey};
    case Shape::Employee: return {name, amount, mode, remark, from, until, op, when, key, opKey};
    case Shape::Credit: break;
    }
    return {QStringLiteral("TAG"), amount, mode, remark, op, when, key};
}

// The dataset starts without a statement, since the text depends on the list and is set by
// readEntries(). It is read-only because entries are removed through deleteEntry().
FinanceListData::FinanceListData(db::DataModule& dm) : dm_(dm) {
    db::DatasetOptions readOnly;
    readOnly.readOnly = true;
    entries_ = std::make_unique<db::Dataset>(dm.connection(), QStringLiteral("QueryPenzugy"), QString(), readOnly);
}

FinanceListData::~FinanceListData() = default;

// Closed first, because the next list may have other columns. The three parameters occur in each
// statement that entriesSql() builds, whatever the list. "between" takes both ends, so an `until`
// at midnight also brings in an entry stamped exactly at that moment.
void FinanceListData::readEntries(FinanceList list, const QDateTime& from, const QDateTime& until,
                                  const QVariant& unit) {
    db::Dataset& rows = *entries_;
    rows.close();
    rows.setSql(entriesSql(list));
    rows.setParam(QStringLiteral("Datumtol"), from);
    rows.setParam(QStringLiteral("Datumig"), until);
    rows.setParam(QStringLiteral("Unit"), unit);
    rows.open();
}

// The commit comes after the procedure has returned; an exception from it skips the commit. The
// open list is not read again here, so the caller must call readEntries() to see the entry gone.
void FinanceListData::deleteEntry(const QVariant& entry) {
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& p = dm_.proc(QStringLiteral("P_TTorzs_Torles"));
    p.clearParams();
    p.setParam(QStringLiteral("MELYIK"), entry);
    p.execute();
    guard.commit();
}

}  // namespace kelvora
