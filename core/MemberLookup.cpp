/*
 * Finds the member behind a scanned or typed code, and closes a member's open visit entry at
 * check-out. A lookup normalises the code, rejects what cannot be a code, and then tries card,
 * student card and extra code in that order, the first hit deciding. Its three queries are set up
 * once and used again, so each search closes the one it opened. Check-out does not go through the
 * lookup: it searches the entries by the code itself, asks about open credit, and only then runs
 * the procedure that signs the member out.
 */
#include "core/MemberLookup.h"

#include "core/SaleChecks.h"
#include "core/ScannedCode.h"
#include "database/ActionGuard.h"
#include "database/Connection.h"
#include "database/Query.h"
#include "database/StoredProc.h"
#include "shared/Messages.h"

#include <algorithm>

namespace kelvora {

namespace {

// Runs one of the prepared queries and closes it whether or not a row came. The select must return
// AZON, NEV and EAN in this order, as the fields are read by position. The code is raised to upper
// case because the SQL compares it with UPPER of the column.
std::optional<MemberRecord> firstMember(db::Query& q, const QString& code, MemberRecord::FoundBy by) {
    q.setParam(QStringLiteral("C"), code.toUpper());
    q.open();
    std::optional<MemberRecord> out;
    if (!q.eof()) {
        MemberRecord m;
        m.id = q.field(0).toInt();
        // The record carries the stored card code from EAN, even when the student card number was
        // what matched.
        m.name = q.field(1).toString();
        m.code = q.field(2).toString();
        m.foundBy = by;
        out = m;
    }
    q.close();
    return out;
}

}  // namespace

bool CodeCanBeAnyones(const QString& code) {
    if (code.isEmpty() || code.size() > kLongestStoredCode) return false;
    // Control characters, such as a carriage return left by a reader, rule a code out before any
    // query runs.
    return std::none_of(code.begin(), code.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

MemberLookup::MemberLookup(db::Connection& connection) : conn_(connection) {
    // Members as the member list holds them: active, above the two placeholder buyers.
    byCard_ = std::make_unique<db::Query>(conn_, QStringLiteral("TagokByEan"));
    // Codes are matched as whole values whatever the letter case stored or typed (indexed on UPPER).
    byCard_->setSql(QStringLiteral(
        "select first 1 AZON, NEV, EAN from TAGOK where UPPER(EAN) = :C and AKTIV = 'T' and AZON + 0 > 2"));
    // The "+ 0" on AZON keeps Firebird from using the key's index for the range, so the index on
    // the upper-case code can serve the search.
    byStudentCard_ = std::make_unique<db::Query>(conn_, QStringLiteral("TagokByDiakigszam"));
    byStudentCard_->setSql(QStringLiteral(
        "select first 1 AZON, NEV, EAN from TAGOK where UPPER(DIAKIGSZAM) = :C and AKTIV = 'T' and AZON + 0 > 2"));
    // Only an extra code in use identifies its member: a withdrawn card must not pay.
    byExtraCode_ = std::make_unique<db::Query>(conn_, QStringLiteral("TagokeanokByEan"));
    // The ordering puts a usable member first when several hold the same extra code: between
    // inactive member 15 and active member 40, the first row is 40. Inactive ones are still
    // returned, so that lookup can tell them from an unknown code.
    byExtraCode_->setSql(QStringLiteral(
        "select T.AZON, T.NEV, T.EAN, T.AKTIV from TAGOKEANOK TE left join TAGOK T on T.AZON = TE.TAGOKAZON "
        "where UPPER(TE.EAN) = :C and TE.AKTIV = 'T' order by IIF(T.AKTIV = 'T' and T.AZON > 2, 0, 1), TE.AZON"));
}

MemberLookup::~MemberLookup() = default;

std::optional<MemberRecord> MemberLookup::findByCardCode(const QString& code) {
    // Takes the code as given: unlike lookup, it does not normalise it first.
    if (code.isEmpty() || code.size() > kLongestBarcode || !CodeCanBeAnyones(code)) return std::nullopt;
    return firstMember(*byCard_, code, MemberRecord::FoundBy::CardCode);
}

std::optional<MemberRecord> MemberLookup::findByStudentCard(const QString& code) {
    if (!CodeCanBeAnyones(code)) return std::nullopt;
    return firstMember(*byStudentCard_, code, MemberRecord::FoundBy::StudentCard);
}

std::optional<MemberRecord> MemberLookup::lookup(const QString& rawCode, Miss* miss) {
    const QString code = NormaliseScannedCode(rawCode);
    *miss = Miss::NoCode;
    if (!CodeCanBeAnyones(code)) return std::nullopt;
    // A code longer than a barcode can only be a student card number, so the card and extra code
    // searches are left out for it.
    const bool barcode = code.size() <= kLongestBarcode;
    if (barcode)
        if (auto m = firstMember(*byCard_, code, MemberRecord::FoundBy::CardCode)) return m;
    if (auto m = firstMember(*byStudentCard_, code, MemberRecord::FoundBy::StudentCard)) return m;
    if (!barcode) return std::nullopt;
    byExtraCode_->setParam(QStringLiteral("C"), code.toUpper());
    byExtraCode_->open();
    if (byExtraCode_->eof()) {
        byExtraCode_->close();
        return std::nullopt;
    }
    const int id = byExtraCode_->field(0).toInt();
    // Tested again here because the extra code query only ranks unusable members last and does not
    // exclude them. A row whose member is gone gives id 0 and fails too.
    const bool active = byExtraCode_->field(3).toString() == QLatin1String("T") && id > 2;
    MemberRecord m;
    m.id = id;
    m.name = byExtraCode_->field(1).toString();
    m.code = byExtraCode_->field(2).toString();
    m.foundBy = MemberRecord::FoundBy::ExtraCode;
    // Closed only after the fields have been read, and before either return, so the next lookup
    // can open it again.
    byExtraCode_->close();
    if (active) return m;
    *miss = Miss::InactiveMember;
    return std::nullopt;
}

std::optional<MemberRecord> MemberLookup::find(const QString& code) {
    // Needs no initial value, since lookup sets it before its first return.
    Miss miss;
    return lookup(code, &miss);
}

bool MemberLookup::FindMemberByCode(const QString& code) {
    ui::BusyCursor busy;
    Miss miss = Miss::NoCode;
    const auto m = lookup(code, &miss);
    if (m) {
        if (onMemberFound) onMemberFound(*m);
        return true;
    }
    // The message is for codes that match nobody; an extra code of an inactive member returns
    // false without it.
    if (miss == Miss::NoCode) ui::Messages::warning(kNoMemberWithCode);
    return false;
}

CheckOutService::CheckOutService(db::Connection& connection, CheckOutNotice* notice)
    : conn_(connection), notice_(notice) {}

CheckOutService::~CheckOutService() = default;

bool CheckOutService::CheckOutMember(const QString& code) {
    // Unticks the box on every way out, early returns and exceptions included. It refers to the
    // callback itself, so an unset one is simply passed over.
    struct Untick {
        std::function<void()>& f;
        ~Untick() {
            if (f) f();
        }
    } untick{untickCheckOutBox};

    auto show = [this](int kind, int ms, const QString& debt = {}, const QString& name = {}) {
        // Without a notice window the check-out still runs, only silently.
        if (!notice_) return;
        notice_->ShowCheckOutResult(kind, debt, name);
        // The closing time is set before ShowModal, which returns only once the notice is closed.
        notice_->SetCloseAfter(ms);
        notice_->ShowModal();
    };
    // Entries carry barcodes only: a longer code has no entry to close.
    if (code.isEmpty() || code.size() > kLongestBarcode || !CodeCanBeAnyones(code)) {
        show(CheckOutNotice::NotSignedOut, 2000);
        return false;
    }

    db::Query open(conn_, QStringLiteral("BstatOpenByEan"));
    // The earliest open entry: an entry left open on an earlier day comes first.
    open.setSql(
        QStringLiteral("select first 1 AZON from BSTAT where (EAN = :Ean or EAN2 = :Ean) "
                       "and KIJELENTKEZVE = 'F' order by DATUM, REGIDOBE, AZON"));
    open.setParam(QStringLiteral("Ean"), code);
    open.open();
    // 0 stands for no open entry.
    const int entry = open.eof() ? 0 : open.field(0).toInt();
    open.close();

    if (!entry) {
        show(CheckOutNotice::NotSignedOut, 2000);
        return false;
    }

    db::Query credit(conn_, QStringLiteral("HitelByEan"));
    credit.setSql(QStringLiteral(
        "select T.NEV, sum(HT.OSSZEG * HT.MENNYISEG) from TAGOK T join HTORZS HT on HT.TAGOKAZON = T.AZON "
        "where T.EAN = :Ean and HT.HITELRENDEZVE = 'F' group by T.AZON, T.NEV"));
    credit.setParam(QStringLiteral("Ean"), code);
    credit.open();
    QString debt, name;
    // The join yields a row only for a member with unsettled items, so the mere presence of a row
    // means a debt. The amount is price times quantity summed: 2 at 500 and 1 at 300 make 1300.
    const bool owes = !credit.eof();
    if (owes) {
        name = credit.field(0).toString();
        debt = OperatorAmountText(credit.field(1).value<db::Decimal>());
    }
    // Closed before the question, which may wait a long time for the operator. A "no" leaves the
    // entry open and shows no notice.
    credit.close();
    if (owes && !ui::Messages::question(debt + QStringLiteral(" Ft. tartozása van a tagnak (") + name +
                                        QStringLiteral(") Valóban kilépteti?")))
        return false;

    {
        // The block ends the guard before the callback and the notice run; if the procedure
        // throws, commit is never reached.
        db::ActionGuard guard(conn_);
        db::StoredProc proc(conn_, QStringLiteral("Proc_Bstat_Modositas_Regidoki"));
        proc.setParam(QStringLiteral("MELYIK"), entry);
        proc.execute();
        guard.commit();
    }
    // Called after the commit, so lists that reread now find the entry closed.
    if (onEntriesChanged) onEntriesChanged();
    if (owes)
        show(CheckOutNotice::SignedOutOwing, 1000, debt, name);
    else
        show(CheckOutNotice::SignedOut, 1000);
    return true;
}

}  // namespace kelvora
