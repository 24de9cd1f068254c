/*
 * Keeps the small lists of operator data (education, working time, pension fund, children,
 * vacation bands) through one shared path. A table of LookupListMode entries names each list's
 * labels, columns, dataset and procedures; lookupListMode picks the entry, and AddLookupRow and
 * RemoveLookupRow take their procedure from it. After a successful change the list's dataset is
 * read again. Only the checking of typed values differs by list, in the switch of AddLookupRow.
 */
#include "staff/LookupLists.h"

#include "database/ActionGuard.h"
#include "database/DataModule.h"

#include <array>

namespace zovoza {

namespace {

const QString kName = QStringLiteral("Megnevezés :");
const QString kRemark = QStringLiteral("Megjegyzés :");

// The entries are filled by position, and many neighbouring members are strings, so two swapped
// values would still compile. The table is built on the first call and uses kName and kRemark, so
// it must not be called from another file's static initialiser, which may run before those two
// exist.
const std::array<LookupListMode, 5>& modes() {
    static const std::array<LookupListMode, 5> all = {{
        {LookupList::Education,
         QStringLiteral("Kezelő végzettség"),
         QStringLiteral("Új kezelő végzettség"),
         QStringLiteral("Végzettség :"),
         QStringLiteral("MEGNEV"),
         QStringLiteral("Alkvegzettseg"),
         {kName, kRemark},
         {QStringLiteral("MEGNEV"), QStringLiteral("MEGJEGY")},
         kName,
         kRemark,
         false,
         QStringLiteral("Proc_Alkvegzettseg_Beszuras"),
         QStringLiteral("Proc_Alkvegzettseg_Torles"),
         QString()},
        {LookupList::WorkingTime,
         QStringLiteral("Kezelő munkaidő"),
         QStringLiteral("Új kezelő munkaidő"),
         QStringLiteral("Munkaidő :"),
         QStringLiteral("MEGNEV"),
         QStringLiteral("Alkmunkaido"),
         {kName, kRemark, QStringLiteral("Max túlóra :"), QStringLiteral("Óraszám :")},
         {QStringLiteral("MEGNEV"), QStringLiteral("MEGJEGY"), QStringLiteral("MAXTULORA"), QStringLiteral("ORASZAM")},
         kName,
         kRemark,
         true,
         QStringLiteral("Proc_Alkmunkaido_Beszuras"),
         QStringLiteral("Proc_Alkmunkaido_Torles"),
         QString()},
        {LookupList::PensionFund,
         QStringLiteral("Kezelő magányugdíjpénztár"),
         QStringLiteral("Új kezelő magányugdíjpénztár"),
         QStringLiteral("Mnyp :"),
         QStringLiteral("MEGNEV"),
         QStringLiteral("Alkmnyp"),
         {kName, kRemark},
         {QStringLiteral("MEGNEV"), QStringLiteral("MEGJEGY")},
         kName,
         kRemark,
         false,
         QStringLiteral("Proc_Alkmnyp_Beszuras"),
         QStringLiteral("Proc_Alkmnyp_Torles"),
         QString()},
        {LookupList::Children,
         QStringLiteral("Kezelő gyermek"),
         QStringLiteral("Új kezelő gyermek"),
         QStringLiteral("Gyermek :"),
         QStringLiteral("SZAMA"),
         QStringLiteral("Alkgyermek"),
         {QStringLiteral("Gyermek :"), QStringLiteral("Szabadnap :")},
         {QStringLiteral("SZAMA"), QStringLiteral("SZABADNAPJAR")},
         QStringLiteral("Gyermek :"),
         QStringLiteral("Szabadnap :"),
         false,
         QStringLiteral("Proc_Alkgyermek_Beszuras"),
         QStringLiteral("Proc_Alkgyermek_Torles"),
         QString()},
        {LookupList::VacationBands,
         QStringLiteral("Kezelő szabadság"),
         QStringLiteral("Új kezelő szabadság"),
         QStringLiteral("Kortól :"),
         QStringLiteral("KORTOL"),
         QStringLiteral("Alkszabadnap"),
         {QStringLiteral("Kortól - ig :"), QStringLiteral("-"), QStringLiteral("Szabadnap :")},
         {QStringLiteral("KORTOL"), QStringLiteral("KORIG"), QStringLiteral("SZABADNAPJAR")},
         QStringLiteral("Kortól :"),
         QStringLiteral("Korig :"),
         false,
         QStringLiteral("Proc_Alkszabadnap_Beszuras"),
         QStringLiteral("Proc_Alkszabadnap_Torles"),
         QStringLiteral("Szabadnap :")},
    }};
    return all;
}

// Spaces around the number are accepted, so " 12 " gives 12. Empty text, "1.5" and a number too
// large for int give nothing.
std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// A count of the list: a whole number, not negative.
std::optional<QString> countRefusal(const std::optional<int>& value, const QString& what) {
    // The missing value is tested first because the next line dereferences it. Returns the message
    // when the value is refused and nothing when it is fine; 0 is accepted.
    if (!value) return what + QStringLiteral(" nem egész szám!");
    if (*value < 0) return what + QStringLiteral(" nem lehet negatív!");
    return std::nullopt;
}

// The lists' names and remarks are VARCHAR(30).
constexpr int kTextLength = 30;

// An open list keeps its position over the refresh, so the user's place in it is not lost; a
// closed one is simply opened.
void reopenList(db::DataModule& dm, const LookupListMode& mode) {
    db::Dataset& list = dm.dataset(mode.dataset);
    if (list.isOpen())
        list.reopenKeepPosition();
    else
        list.open();
}

}  // namespace

// A number that matches no list gives a null pointer, which the caller must check. A found entry
// lives in the static table, so the pointer stays valid.
const LookupListMode* lookupListMode(int mode) {
    for (const LookupListMode& m : modes())
        if (static_cast<int>(m.list) == mode) return &m;
    return nullptr;
}

// Returns the message to show when the input is refused, or nothing when the row was written. The
// checks all come before execute(), so refused input writes nothing; database errors are not
// turned into messages here.
std::optional<QString> AddLookupRow(db::DataModule& dm, const LookupListMode& mode, const LookupListEntry& entry,
                                    int recorder) {
    if (mode.insertProc.isEmpty()) return QStringLiteral("Ehhez a listához nem lehet sort felvenni!");
    db::StoredProc& p = dm.proc(mode.insertProc);
    // Also drops values left by an attempt that was refused after some parameters had been set, as
    // can happen with WorkingTime below.
    p.clearParams();
    switch (mode.list) {
    case LookupList::Children: {
        const auto children = wholeNumber(entry.first);
        const auto days = wholeNumber(entry.second);
        if (auto why = countRefusal(children, QStringLiteral("A gyermekek száma"))) return why;
        if (auto why = countRefusal(days, QStringLiteral("A szabadnapok száma"))) return why;
        p.setParam(QStringLiteral("SZAMA"), *children);
        p.setParam(QStringLiteral("SZABADNAPJAR"), *days);
        break;
    }
    case LookupList::VacationBands: {
        const auto from = wholeNumber(entry.first);
        const auto to = wholeNumber(entry.second);
        // The first two fields hold the ages, so the number of days arrives in maxOvertime for
        // this list.
        const auto days = wholeNumber(entry.maxOvertime);
        if (auto why = countRefusal(from, QStringLiteral("A kortól"))) return why;
        if (auto why = countRefusal(to, QStringLiteral("A korig"))) return why;
        if (auto why = countRefusal(days, QStringLiteral("A szabadnapok száma"))) return why;
        // Equal ages are allowed: 30 to 30 is a band of one year of age, while 30 to 25 is
        // refused. The earlier checks guarantee that both values exist.
        if (*to < *from) return QStringLiteral("A korig nem lehet kisebb a kortólnál!");
        p.setParam(QStringLiteral("KORTOL"), *from);
        p.setParam(QStringLiteral("KORIG"), *to);
        p.setParam(QStringLiteral("SZABADNAPJAR"), *days);
        break;
    }
    case LookupList::WorkingTime: {
        const auto overtime = wholeNumber(entry.maxOvertime);
        const auto hours = wholeNumber(entry.hours);
        if (auto why = countRefusal(overtime, QStringLiteral("A max túlóra"))) return why;
        if (auto why = countRefusal(hours, QStringLiteral("Az óraszám"))) return why;
        p.setParam(QStringLiteral("MAXTULORA"), *overtime);
        p.setParam(QStringLiteral("ORASZAM"), *hours);
        // This list has a name and a remark as well, so it goes on into the shared checks below.
        // The numbers are therefore checked first, and a wrong number is reported before a missing
        // name.
        [[fallthrough]];
    }
    default:
        // Education and PensionFund start here. A list added to LookupList without its own case
        // would also be treated as one with only a name and a remark.
        if (entry.first.trimmed().isEmpty()) return QStringLiteral("A megnevezést meg kell adni!");
        // The length is taken from the text as typed, spaces included, so the trimmed name sent
        // below cannot exceed the limit.
        if (entry.first.size() > kTextLength)
            return QStringLiteral("A megnevezés legfeljebb %1 karakter lehet!").arg(kTextLength);
        if (entry.second.size() > kTextLength)
            return QStringLiteral("A megjegyzés legfeljebb %1 karakter lehet!").arg(kTextLength);
        p.setParam(QStringLiteral("MEGNEV"), entry.first.trimmed());
        p.setParam(QStringLiteral("MEGJEGY"), entry.second);
        break;
    }
    // Sent for each list, whichever case ran, to record who added the row.
    p.setParam(QStringLiteral("ALKAZON"), recorder);
    db::Connection& conn = dm.connection();
    // The action begins only once the input has passed, so the early returns above never leave one
    // open.
    db::ActionGuard action(conn);
    p.execute();
    conn.commitRetaining();
    action.commit();
    // Read again after the commits, so that the list includes the new row.
    reopenList(dm, mode);
    return std::nullopt;
}

// Hands out the same dataset that reopenList refreshes. It is not opened here, so the caller has
// to make sure it is open.
db::Dataset& LookupRows(db::DataModule& dm, const LookupListMode& mode) { return dm.dataset(mode.dataset); }

void RemoveLookupRow(db::DataModule& dm, const LookupListMode& mode, int key) {
    // A list without a delete procedure is left as it is, and the caller gets no sign of it;
    // AddLookupRow returns a message in the matching case.
    if (mode.deleteProc.isEmpty()) return;
    db::Connection& conn = dm.connection();
    {
        // The inner block ends the guard before the list is read again. If execute() throws, the
        // list is not reopened.
        db::ActionGuard action(conn);
        db::StoredProc& p = dm.proc(mode.deleteProc);
        p.clearParams();
        p.setParam(QStringLiteral("MELYIK"), key);
        p.execute();
        conn.commitRetaining();
        action.commit();
    }
    reopenList(dm, mode);
}

}  // namespace zovoza
