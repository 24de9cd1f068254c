/*
 * Reads and writes the database for the cash windows, through the data module it holds by
 * reference. The two list methods hand the caller a dataset of its own that is not opened here,
 * while single values come back as plain results. The two writes commit differently: one wraps its
 * procedure in an action guard, the other commits retaining on the data module, so one can't
 * simply stand in for the other. Nothing is kept between calls, so an object may be made for a
 * single call and dropped.
 */
#include "frontdesk/cashdesk/CashDeskData.h"

#include "core/MemberLists.h"
#include "core/ProcedureModes.h"
#include "core/ReportRows.h"
#include "core/RowValues.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/Query.h"
#include "database/StoredProc.h"

namespace kelvora {

QString CashDeskData::paymentModeName(int mode) {
    return FirstRow(dm_.connection(), QStringLiteral("select MEGNEV from FIZMOD where AZON = :A"), mode)
        .value(QStringLiteral("MEGNEV"))
        .toString();
}

// "+0": the receipt's few parts sorted, not a walk along every part's key.
std::unique_ptr<db::Dataset> CashDeskData::splitLinesList() {
    // A null AKTIV is taken as 'T', so such a line stays in the list. The caller sets :azon before
    // opening.
    db::DatasetOptions options;
    options.readOnly = true;
    return std::make_unique<db::Dataset>(
        dm_.connection(), QStringLiteral("EFTorzs"),
        QStringLiteral(
            "select EFT.AZON, EFT.OSSZEG, F.ROVIDMEGNEV, EFT.FIZMODAZON from EFTORZS EFT join FIZMOD F on F.AZON = "
            "EFT.FIZMODAZON where EFT.RENDJEGYAZON = :azon and coalesce(EFT.AKTIV, 'T') = 'T' order by EFT.AZON + 0"),
        options);
}

std::unique_ptr<db::Dataset> CashDeskData::splitMemberList() {
    const db::Dataset& members = MemberLists(dm_).members();
    return std::make_unique<db::Dataset>(dm_.connection(), members.name(), members.sql(), members.options());
}

QVariant CashDeskData::receiptSeller(int unit) {
    // A missing, closed or empty seller list falls through to ELADOAZON of the EGYSEG row;
    // otherwise AZON comes from the list's current row.
    db::Dataset* seller = MemberLists(dm_).findSellers();
    // Without the seller list the unit's own seller.
    return seller && seller->isOpen() && seller->recordCount() > 0
               ? seller->field(QStringLiteral("AZON"))
               : ReadRowByKey(dm_.connection(), QStringLiteral("EGYSEG"), unit).value(QStringLiteral("ELADOAZON"));
}

std::optional<CardHolder> CashDeskData::cardHolder(int member) {
    db::Query q(dm_.connection(), QStringLiteral("TagsagiKartya"));
    q.setSql(QStringLiteral("select OSSZEG, NEV, EAN from TAGOK where AZON = :T"));
    q.setParam(QStringLiteral("T"), member);
    q.open();
    if (q.eof()) return std::nullopt;
    // Read by position: 0 is OSSZEG, 1 NEV, 2 EAN, so the select and this line change together.
    return CardHolder{q.field(0), q.field(1).toString(), q.field(2).toString()};
}

int CashDeskData::writeOtherEntry(const OtherTillEntry& entry) {
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& p = dm_.proc(QStringLiteral("Proc_TTorzs_Beszuras"));
    // The procedure object belongs to the data module, so values set by an earlier use are dropped
    // first.
    p.clearParams();
    p.setParam(QStringLiteral("OSSZEG"), QVariant::fromValue(entry.amount));
    p.setParam(QStringLiteral("EGYEBMEGNEV"), entry.name);
    p.setParam(QStringLiteral("MEGJEGY"), entry.remark);
    p.setParam(QStringLiteral("BEKIFIZMODAZON"), entry.kind);
    p.setParam(QStringLiteral("FIZMODAZON"), entry.paymentMode);
    p.setParam(QStringLiteral("EGYSEGAZON"), entry.unit);
    p.setParam(QStringLiteral("ALKAZON"), entry.operatorKey);
    p.execute();
    const int made = p.output(QStringLiteral("AZONOSITO")).toInt();
    // Reached only when execute() did not throw; the key was read before the action ends.
    guard.commit();
    return made;
}

int CashDeskData::writeDepositFee(const OtherTillEntry& entry, int productMovement) {
    db::StoredProc& p = dm_.proc(QStringLiteral("Proc_TTorzs_Beszuras_Betet"));
    p.clearParams();
    p.setParam(QStringLiteral("OSSZEG"), QVariant::fromValue(entry.amount));
    p.setParam(QStringLiteral("EGYEBMEGNEV"), entry.name);
    p.setParam(QStringLiteral("MEGJEGY"), entry.remark);
    // entry.kind is not read here: the kind is fixed, whatever the caller filled in.
    p.setParam(QStringLiteral("BEKIFIZMODAZON"), procmode::ledger::kOther);
    p.setParam(QStringLiteral("KTORZSAZON"), productMovement);
    p.setParam(QStringLiteral("FIZMODAZON"), entry.paymentMode);
    p.setParam(QStringLiteral("EGYSEGAZON"), entry.unit);
    p.setParam(QStringLiteral("ALKAZON"), entry.operatorKey);
    p.execute();
    dm_.commitRetaining();
    return p.output(QStringLiteral("AZONOSITO")).toInt();
}

}  // namespace kelvora
