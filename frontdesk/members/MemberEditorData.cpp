/*
 * Gives the member editor its own member, extra-code and membership lists beside the data module's
 * shared ones, and runs the editor's writes on them. The two detail lists follow the editor's
 * member list as their master. open() starts on the shared list's current member and switches the
 * shared pass types to day tickets; close() relies on the member and statement kept there to put
 * both back. Dialogs that work on the shared list run inside withSharedMember, which moves that
 * list and restores it afterwards. Each write commits through an ActionGuard once its last step
 * has returned.
 */
#include "frontdesk/members/MemberEditorData.h"

#include "core/MemberLists.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/Query.h"
#include "database/StoredProc.h"

namespace kelvora {

namespace {

// The statement has to name its parameter :V and return the count in its first column; a result
// without a row counts as 0.
int countOf(db::Connection& connection, const QString& sql, const QVariant& value) {
    db::Query q(connection);
    q.setSql(sql);
    q.setParam(QStringLiteral("V"), value);
    q.open();
    const int count = q.eof() ? 0 : q.field(0).toInt();
    q.close();
    return count;
}

}  // namespace

// Two fixed statements rather than one with a parameter: the active one is the data module's
// own member list word for word, which the seek over NEV reads ("+0" keeps the key's index
// out, so the list is read along the name's).
QString MemberListSql(bool inactive) {
    // Keys 1 and 2 fail the test (2+0>2 is false) and key 3 is the first listed. The join with Alk
    // also drops a member whose alkazon has no row there.
    return inactive ? QStringLiteral(
                          "select * from TAGOK T, Alk A where T.azon+0>2 and T.alkazon=A.azon and "
                          "T.Aktiv='F' order by T.nev")
                    : QStringLiteral(
                          "select * from TAGOK T, Alk A where T.azon+0>2 and T.alkazon=A.azon and "
                          "T.Aktiv='T' order by T.nev");
}

QString ExtraCodeListSql(bool inactive) {
    return inactive ? QStringLiteral("select * from TAGOKEANOK where tagokazon=:azon and aktiv='F'")
                    : QStringLiteral("select * from TAGOKEANOK where tagokazon=:azon and aktiv='T'");
}

QString PassTypeListSql(bool dayTickets) {
    return dayTickets ? QStringLiteral("select * from BERLETEK where napijegy='T' and aktiv='T' order by megnev")
                      : QStringLiteral("select * from BERLETEK where napijegy='F' and aktiv='T' order by megnev");
}

int MembersWithCode(db::Connection& connection, const QString& code) {
    // Aktiv is not tested, so an inactive member's code counts too. The codes in TAGOKEANOK are
    // not searched.
    return countOf(connection, QStringLiteral("select count(*)\nfrom Tagok\nwhere Ean=:V"), code);
}

int MembersNamed(db::Connection& connection, const QString& name) {
    return countOf(connection, QStringLiteral("select count(*)\nfrom Tagok\nwhere Nev=:V"), name);
}

QVariant SellerCreditLimit(db::Connection& connection, const QVariant& seller) {
    db::Query q(connection);
    q.setSql(QStringLiteral("select HITELKERET from ELADO where AZON = :A"));
    q.setParam(QStringLiteral("A"), seller);
    q.open();
    // No row gives an invalid QVariant, while a stored limit comes back as the field holds it, so
    // 0 stays distinct from a missing seller.
    const QVariant limit = q.eof() ? QVariant() : q.field(0);
    q.close();
    return limit;
}

namespace {

const QString kKey = QStringLiteral("AZON");

bool isKey(const QVariant& key) { return key.isValid() && !key.isNull(); }

// The editor's own list over a shared one: its name and options, a statement of its own.
std::unique_ptr<db::Dataset> ownCopy(db::Connection& connection, const db::Dataset& shared, const QString& sql) {
    // Only the name and the options come from the shared list; the new dataset starts closed, with
    // its own statement and position.
    return std::make_unique<db::Dataset>(connection, shared.name(), sql, shared.options());
}

}  // namespace

// The lists take the data module's own options (the seek along the name, the card balance
// and credit only their procedures write) and its statements.
MemberEditorData::MemberEditorData(db::DataModule& dm)
    : dm_(dm), members_(ownCopy(dm.connection(), MemberLists(dm).members(), MemberListSql(false))),
      extraCodes_(ownCopy(dm.connection(), MemberLists(dm).extraCodes(), ExtraCodeListSql(false))),
      memberships_(
          ownCopy(dm.connection(), MemberLists(dm).groupMemberships(), MemberLists(dm).groupMemberships().sql())) {
    // The details are declared after members_, so they are destroyed before the master they refer
    // to.
    extraCodes_->setMaster(members_.get());
    memberships_->setMaster(members_.get());
    // CSOPORT is looked up by TAGOKCSOPAZON in the shared group list, which is why open() sees to
    // it that this list is open.
    memberships_->addLookupField(QStringLiteral("CSOPORT"), QStringLiteral("TAGOKCSOPAZON"),
                                 &MemberLists(dm).memberGroups(), kKey, QStringLiteral("MEGNEV"));
}

// Defined here because the header only forward-declares db::Dataset, and the unique_ptrs need the
// complete type to delete it.
MemberEditorData::~MemberEditorData() = default;

db::Dataset& MemberEditorData::shared(const QString& name) { return dm_.dataset(name); }

db::Dataset& MemberEditorData::members() { return *members_; }
db::Dataset& MemberEditorData::extraCodes() { return *extraCodes_; }
db::Dataset& MemberEditorData::memberships() { return *memberships_; }
db::Dataset& MemberEditorData::peDays() { return shared(QStringLiteral("Napok")); }
db::Dataset& MemberEditorData::sellers() { return MemberLists(dm_).sellers(); }
db::Connection& MemberEditorData::connection() { return dm_.connection(); }

QVariant MemberEditorData::sharedMember() {
    db::Dataset& list = MemberLists(dm_).members();
    return list.isOpen() && list.currentIndex() >= 0 ? list.field(kKey) : QVariant();
}

QVariant MemberEditorData::currentMember() const {
    return members_->isOpen() && members_->currentIndex() >= 0 ? members_->field(kKey) : QVariant();
}

void MemberEditorData::open() {
    for (db::Dataset* list : {&MemberLists(dm_).memberGroups(), &sellers(), &peDays()})
        if (!list->isOpen()) list->open();
    // Kept for close() as well, which returns the editor's list to this member whatever was shown
    // in between.
    memberAtOpening_ = sharedMember();
    inactive_ = false;
    members_->close();
    members_->setSql(MemberListSql(false));
    members_->open();
    showMember(memberAtOpening_);
    // The day-ticket types, for the balance dialog, while the editor is open.
    db::Dataset& types = shared(QStringLiteral("Berletek"));
    const QString dayTickets = PassTypeListSql(true);
    // A second open() without a close() finds the day-ticket statement already set; keeping that
    // one would lose the statement to restore.
    if (types.sql() != dayTickets) keptPassTypes_ = types.sql();
    types.close();
    types.setSql(dayTickets);
    types.open();
}

void MemberEditorData::close() {
    // Also resets inactive_, so a later withSharedMember leaves the shared list on its own
    // statement.
    listMembers(false);
    showMember(memberAtOpening_);
    db::Dataset& passes = MemberLists(dm_).passList();
    if (passes.isOpen()) passes.reopenKeepPosition();
    db::Dataset& types = shared(QStringLiteral("Berletek"));
    types.close();
    types.setSql(keptPassTypes_.isEmpty() ? PassTypeListSql(false) : keptPassTypes_);
    types.open();
}

bool MemberEditorData::showMember(const QVariant& member) {
    if (!isKey(member) || !members_->isOpen()) return false;
    // The locate is skipped when the member is already current.
    return currentMember() == member || members_->locate(kKey, member);
}

void MemberEditorData::listMembers(bool inactive) {
    inactive_ = inactive;
    members_->close();
    members_->setSql(MemberListSql(inactive));
    members_->open();
}

void MemberEditorData::listExtraCodes(bool inactive) {
    extraCodes_->close();
    extraCodes_->setSql(ExtraCodeListSql(inactive));
    extraCodes_->open();
}

void MemberEditorData::reloadMembers() {
    // The key has to be read before the close, since currentMember() gives nothing for a closed
    // list. A member who has left the list is simply not found again.
    const QVariant member = currentMember();
    members_->close();
    members_->open();
    showMember(member);
}

void MemberEditorData::reloadMemberships() {
    memberships_->close();
    memberships_->open();
}

void MemberEditorData::reloadExtraCodes() {
    extraCodes_->close();
    extraCodes_->open();
}

void MemberEditorData::storeMember() {
    // In Browse state there is no pending change to post.
    if (!members_->isOpen() || members_->state() == db::Dataset::State::Browse) return;
    db::ActionGuard guard(dm_.connection());
    members_->post();
    guard.commit();
}

void MemberEditorData::setDefaultCreditLimit(const QVariant& seller) {
    // Read before the row goes into edit. For an unknown seller the limit is empty, and the
    // member's field is set to that.
    const QVariant limit = SellerCreditLimit(dm_.connection(), seller);
    db::ActionGuard guard(dm_.connection());
    members_->edit();
    members_->setField(QStringLiteral("HITELKERET"), limit);
    members_->post();
    guard.commit();
}

void MemberEditorData::deleteRow(const QString& procedure, const QVariant& key) {
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& p = dm_.proc(procedure);
    p.clearParams();
    p.setParam(QStringLiteral("MELYIK"), key);
    p.execute();
    guard.commit();
}

// While the editor lists the inactive members, the dialog's list is theirs too (a search finds
// among them, the balance dialog reaches an inactive member's card); it is the active list
// again as soon as the dialog is closed.
QVariant MemberEditorData::withSharedMember(const QVariant& member, const std::function<void()>& action) {
    db::Dataset& list = MemberLists(dm_).members();
    const QString sql = list.sql();
    const QVariant before = sharedMember();
    // Closes the list only when its statement differs from the one found on entry; otherwise
    // moving back to the earlier row is enough.
    const auto putBack = [&] {
        if (list.sql() != sql) {
            list.close();
            list.setSql(sql);
        }
        if (!list.isOpen()) list.open();
        if (isKey(before)) list.locate(kKey, before);
    };
    if (inactive_) {
        list.close();
        list.setSql(MemberListSql(true));
    }
    if (!list.isOpen()) list.open();
    // Without a key the dialog starts on whatever row the list stands on.
    if (isKey(member)) list.locate(kKey, member);
    QVariant after;
    try {
        action();
        // Has to be read before putBack(), which moves the list off the row the dialog left.
        after = sharedMember();
    } catch (...) {
        // A failing dialog must not leave the shared list on the inactive members, so it is
        // restored before the exception goes on.
        putBack();
        throw;
    }
    putBack();
    return after;
}

}  // namespace kelvora
