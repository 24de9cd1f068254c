/*
 * Turns one check-in into stored procedure calls made under a single database action. The main
 * write takes the occasions off the pass, stores the entry row, books a surcharge, then adds the
 * board row and the message, and commits last. The order matters because the surcharge and the
 * board row carry the key the entry row has just received. The request overloads copy a check-in
 * into the row structs, whose own overloads set the parameters and open no action, so a caller
 * using them alone must hold one. All of them share one cache of procedure objects.
 */
#include "frontdesk/members/EntryWriter.h"

#include "core/EntryRules.h"
#include "core/FrontDeskTabs.h"
#include "core/ProcedureModes.h"
#include "database/ActionGuard.h"
#include "database/Query.h"
#include "database/StoredProc.h"
#include "frontdesk/members/PassCheckInData.h"
#include "shared/FlagColumn.h"

namespace kelvora {

namespace {

// An unset value goes to the database as null, so that it stays distinct from a real key 0.
QVariant orNull(const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(); }

}  // namespace

QString EntryWriter::boardProcedure(int tab) { return QString::fromLatin1(TabInfo(tab).insertProc); }

// The tab's board kind decides whose choice counts. A timetable row of an earlier day uses the
// frozen pair when it has one, so yesterday's entry keeps yesterday's trainer even if the
// timetable has changed since. With today's or a later day, or with nothing frozen, the current
// pair is used. On the remaining kinds the board has no trainer and the caller's pair passes
// through.
std::pair<int, int> EntryWriter::trainerAndClass(int tab, const BoardSelection& b, const QDate& day, int instructor,
                                                 int classType, const QDate& today) {
    switch (TabInfo(tab).kind) {
    case BoardKind::Timetable:
        if (day < today && b.hasFrozen) return {b.frozenInstructor, b.frozenClassType};
        return {b.instructor, b.classType};
    case BoardKind::Course: return {b.instructor, b.classType};
    default: return {instructor, classType};
    }
}

std::pair<int, int> EntryWriter::trainerAndClass(const EntryRequest& r, const QDate& today) {
    return trainerAndClass(r.tab, r.board, r.entryDate.date(), r.instructor, r.classType, today);
}

EntryWriter::EntryWriter(db::Connection& connection, const Clock& clock) : conn_(connection), clock_(clock) {}
EntryWriter::~EntryWriter() = default;

// Creates the procedure object on first use and keeps it under its name. Parameters are cleared on
// each call, so nothing from the previous member leaks into the next row. The reference stays
// valid while the writer lives, but asking for the same name again wipes the parameters set so
// far.
db::StoredProc& EntryWriter::proc(const QString& procedure) {
    auto& slot = procs_[procedure];
    if (!slot) slot = std::make_unique<db::StoredProc>(conn_, procedure, procedure);
    slot->clearParams();
    return *slot;
}

// The query object is kept but opened and closed on each call, so the procedure runs again and no
// earlier number is handed out from an old result.
QString EntryWriter::nextTicketNumber() {
    if (!next_) {
        next_ = std::make_unique<db::Query>(conn_);
        next_->setSql(QStringLiteral("select EAN2 from PROC_BSTAT_BELEPOJEGY_KOV"));
    }
    next_->open();
    const QString number = next_->field(0).toString();
    next_->close();
    return number;
}

int EntryWriter::writeEntryRow(const EntryRow& r) {
    db::StoredProc& p = proc(QStringLiteral("PROC_BSTAT_BESZURAS_REGIDOBE"));
    // Without a trainer the pair is 1 and 1, whatever the board or the dialog holds. With one, the
    // day weighed against the clock is the row's valid date.
    const auto [instructor, classType] =
        r.withTrainer ? trainerAndClass(r.tab, r.board, r.validDate, r.instructor, r.classType, clock_.now().date())
                      : std::pair{1, 1};
    p.setParam(QStringLiteral("TAGOKAZON"), r.memberId);
    p.setParam(QStringLiteral("BERLETEKAZON"), r.passTypeId);
    p.setParam(QStringLiteral("BTORZSAZON"), r.passId);
    p.setParam(QStringLiteral("ALKALOM"), r.occasions);
    // No locker key handed out is stored as null, not as an empty text.
    p.setParam(QStringLiteral("KULCS"), r.key.isEmpty() ? QVariant() : QVariant(r.key));
    p.setParam(QStringLiteral("ERVDATUM"), r.validDate);
    p.setParam(QStringLiteral("LEJARDATUM"), r.expiry);
    p.setParam(QStringLiteral("ERVIDOTOL"), r.from);
    p.setParam(QStringLiteral("ERVIDOIG"), r.until);
    p.setParam(QStringLiteral("REGIDOKI"), r.until);
    p.setParam(QStringLiteral("EAN"), r.code);
    p.setParam(QStringLiteral("EAN2"), r.code2);
    p.setParam(QStringLiteral("BELEPESIVNK"), flagText(r.entryTicket));
    p.setParam(QStringLiteral("KAPUAZON"), orNull(r.gate));
    p.setParam(QStringLiteral("BERLETCSOPAZON"), PassCheckInData::passGroupForTab(r.tab));
    p.setParam(QStringLiteral("EPULETAZON"), orNull(r.building));
    p.setParam(QStringLiteral("OKTATOKAZON"), instructor);
    p.setParam(QStringLiteral("EDZESTIPUSAZON"), classType);
    p.setParam(QStringLiteral("SZEMELYIEDZO"), flagText(r.withTrainer));
    p.setParam(QStringLiteral("TAGOKEANOKAZON"), orNull(r.extraCode));
    p.setParam(QStringLiteral("EGYSEGAZON"), r.unitId);
    p.setParam(QStringLiteral("ALKAZON"), r.operatorId);
    p.execute();
    return p.output(QStringLiteral("BSTATAZON")).toInt();
}

// Builds the row of a pass entry, which is valid on the entry day only: valid date and expiry are
// the same day. The ticket goes back through the reference as well, so that the result reports
// exactly the code stored in EAN2.
int EntryWriter::writeEntryRow(const EntryRequest& r, QString& ticket) {
    EntryRow row;
    row.tab = r.tab;
    row.board = r.board;
    row.memberId = r.memberId;
    row.passTypeId = r.passTypeId;
    row.passId = r.passId;
    row.occasions = r.occasions;
    row.key = r.key;
    row.validDate = r.entryDate.date();
    row.expiry = r.entryDate.date();
    row.from = r.from;
    row.until = r.until;
    row.code = r.memberCode;
    // With entry printing the entry gets its own ticket number, else the scanned code, so
    // that the check-out finds it by either.
    ticket = r.printsEntries ? nextTicketNumber() : r.scannedCode;
    row.code2 = ticket;
    row.entryTicket = r.printsEntries;
    row.gate = r.gate;
    row.building = r.building;
    row.withTrainer = r.withTrainer;
    row.instructor = r.instructor;
    row.classType = r.classType;
    row.extraCode = r.extraCode;
    row.unitId = r.unitId;
    row.operatorId = r.operatorId;
    return writeEntryRow(row);
}

void EntryWriter::writeBoardRow(const BoardRow& r) {
    const QString procedure = boardProcedure(r.tab);
    // A tab without a board procedure has nothing to book, so callers need not check the tab
    // first.
    if (procedure.isEmpty()) return;
    const BoardSelection& b = r.board;
    db::StoredProc& p = proc(procedure);
    p.setParam(QStringLiteral("NEV"), r.name);
    p.setParam(QStringLiteral("EAN"), r.code);
    p.setParam(QStringLiteral("TAGOKAZON"), r.memberId);
    p.setParam(QStringLiteral("ERVDATUM"), r.day);
    p.setParam(QStringLiteral("TOL"), r.from);
    p.setParam(QStringLiteral("IG"), r.until);
    p.setParam(QStringLiteral("BSTATAZON"), r.entryId ? QVariant(r.entryId) : QVariant());
    p.setParam(QStringLiteral("BERLETEKAZON"), r.passTypeId);
    p.setParam(QStringLiteral("ALKALOM"), r.occasions);
    p.setParam(QStringLiteral("TEL"), r.mobile);
    p.setParam(QStringLiteral("KUPONOS"), flagText(r.coupon));
    p.setParam(QStringLiteral("INGYENES"), flagText(r.free));
    p.setParam(QStringLiteral("ALKAZON"), r.operatorId);
    const FrontDeskTabInfo& tab = TabInfo(r.tab);
    // The common parameters are set above; here each board kind adds its own. The names of the
    // resource and group parameters come from the tab's table entry, because they differ between
    // the procedures.
    switch (tab.kind) {
    case BoardKind::Timetable: {
        // This is the same test as in trainerAndClass. Keep the two in step, or the entry row and
        // the board row of a past timetable class would name different trainers.
        const bool past = r.day < clock_.now().date() && b.hasFrozen;
        p.setParam(QStringLiteral("EDZESTIPUSAZON"), past ? b.frozenClassType : b.classType);
        p.setParam(QStringLiteral("OKTATOKAZON"), past ? b.frozenInstructor : b.instructor);
        p.setParam(QLatin1String(tab.resourceParam), b.resource);
        p.setParam(QStringLiteral("SORSZAM"), b.slot);
        break;
    }
    case BoardKind::ResourceGroup:
        p.setParam(QLatin1String(tab.resourceParam), b.resource);
        p.setParam(QLatin1String(tab.groupParam), b.group);
        p.setParam(QStringLiteral("SORSZAM"), b.slot);
        break;
    case BoardKind::Course:
        p.setParam(QStringLiteral("EDZESTIPUSAZON"), b.classType);
        p.setParam(QStringLiteral("OKTATOKAZON"), b.instructor);
        p.setParam(QLatin1String(tab.resourceParam), b.resource);
        p.setParam(QStringLiteral("TANFOLYAMIDOPONTAZON"), b.courseDate);
        break;
    case BoardKind::None: break;
    }
    p.execute();
}

// Coupon and free keep their default false here; only callers that fill a BoardRow themselves can
// set them.
void EntryWriter::writeBoardRow(const EntryRequest& r, int entryId) {
    BoardRow row;
    row.tab = r.tab;
    row.board = r.board;
    row.name = r.memberName;
    row.code = r.memberCode;
    row.memberId = r.memberId;
    row.day = r.entryDate.date();
    row.from = r.from;
    row.until = r.until;
    row.entryId = entryId;
    row.passTypeId = r.passTypeId;
    row.occasions = r.occasions;
    row.mobile = r.mobile;
    row.operatorId = r.operatorId;
    writeBoardRow(row);
}

EntryResult EntryWriter::write(const EntryRequest& r) {
    EntryResult result;
    // If any step below throws, the commit at the end is not reached and none of the steps is
    // kept.
    db::ActionGuard guard(conn_);
    // A pre-booking uses no occasion, makes no entry and takes no surcharge. Its entry key stays
    // 0, which the board row stores as null.
    if (!r.preBooking) {
        db::StoredProc& use = proc(QStringLiteral("PROC_BTORZS_MODOSITAS_ALKALOM"));
        use.setParam(QStringLiteral("MELYIK"), r.passId);
        // The procedure receives a change, not a new balance: an entry for 3 occasions passes -3.
        // The three day parameters are set to 0, so the occasions are the only change asked for.
        use.setParam(QStringLiteral("ALKALOM"), -r.occasions);
        use.setParam(QStringLiteral("LEJARNAP"), 0);
        use.setParam(QStringLiteral("ERVNAP"), 0);
        use.setParam(QStringLiteral("ERVNAPTOL"), 0);
        use.execute();

        // This must come before the surcharge and the board row, since both refer to the entry by
        // this key.
        result.entryId = writeEntryRow(r, result.ticketNumber);

        if (r.surcharge) {
            db::StoredProc& t = proc(QStringLiteral("PROC_TTORZS_BESZURAS"));
            // The amount is dereferenced only inside the check that it is set. An unset surcharge
            // writes no ledger row, while a set one of zero still does.
            t.setParam(QStringLiteral("OSSZEG"), QVariant::fromValue(*r.surcharge));
            t.setParam(QStringLiteral("TAGOKAZON"), r.memberId);
            t.setParam(QStringLiteral("EGYEBMEGNEV"), r.memberName.left(40));
            t.setParam(QStringLiteral("MEGJEGY"), QStringLiteral("BELÉPÉS RÁFIZETÉS!"));
            t.setParam(QStringLiteral("BEKIFIZMODAZON"), procmode::ledger::kOther);
            t.setParam(QStringLiteral("FIZMODAZON"), r.paymentMode);
            t.setParam(QStringLiteral("BSTATAZON"), result.entryId);
            t.setParam(QStringLiteral("BTORZSAZON"), r.passId);
            t.setParam(QStringLiteral("EGYSEGAZON"), r.unitId);
            t.setParam(QStringLiteral("ALKAZON"), r.operatorId);
            t.execute();
            result.surchargeCharged = r.surcharge;
        }
    }
    // An entry made from a booking already has its board row, and a second call would book the
    // place twice.
    if (!r.fromBooking) writeBoardRow(r, result.entryId);
    if (!r.message.isEmpty()) {
        db::StoredProc& m = proc(QStringLiteral("PROC_UZENETEK_BESZURAS"));
        // Longer messages are cut at 40 characters, so a text of 45 loses its last 5.
        m.setParam(QStringLiteral("UZENET"), r.message.left(40));
        m.setParam(QStringLiteral("TAGOKAZON"), r.memberId);
        m.setParam(QStringLiteral("ALKAZON"), r.operatorId);
        m.execute();
    }
    guard.commit();
    return result;
}

}  // namespace kelvora
