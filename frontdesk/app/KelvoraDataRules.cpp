#include "frontdesk/app/KelvoraDataRules.h"

#include "core/CourseLists.h"
#include "core/FrontDeskTabs.h"
#include "core/MemberLists.h"
#include "core/StoredPasswords.h"

namespace kelvora {
namespace {

// Lookup tables edited in grids: a post is committed at once.
const QStringList kCommitAfterPost = {"Alkcsop", "Raktar", "Raktar2", "Fizmod", "Merteke"};

void installHandlers(db::DataModule& dm) {
    auto commitAfterPost = [&dm](const QString& name) {
        if (db::Dataset* ds = dm.findDataset(name)) ds->afterPost = [&dm](db::Dataset&) { dm.commitRetaining(); };
    };
    for (const QString& name : kCommitAfterPost) commitAfterPost(name);
    // The boards' called-back tick is the one thing written through a booking list (TELOK
    // alone, so a row another desk entered meanwhile keeps its entry); it lands at once.
    for (int page = 0; page < kFrontDeskTabCount; ++page)
        for (int n = 1; n <= TabInfo(page).listCount; ++n)
            commitAfterPost(QString::fromLatin1(TabInfo(page).bookingLists) + QString::number(n));
    if (db::Dataset* members = CourseLists(dm).findEnrolments())
        members->beforePost = [&dm](db::Dataset& ds) { SyncCourseMemberEmail(dm, ds); };
    // The settings windows' mail and FTP passwords are stored sealed from the first save.
    if (db::Dataset* settings = dm.findDataset(QStringLiteral("Ibini"))) settings->beforePost = SealPasswordFields;
}

}  // namespace

db::ProgramRules DataRules() {
    db::ProgramRules rules;
    rules.installHandlers = installHandlers;
    return rules;
}

void SyncCourseMemberEmail(db::DataModule& dm, db::Dataset& courseMembers) {
    db::Dataset* tagok = MemberLists(dm).findMembers();
    if (!tagok || !tagok->isOpen()) return;
    // Inactive members and the pseudo-members 1 and 2 are not in Tagok: nothing is written.
    if (!tagok->locate(QStringLiteral("AZON"), courseMembers.field(QStringLiteral("TAGOKAZON")))) return;
    const QVariant wanted = courseMembers.field(QStringLiteral("EMAIL"));
    const QVariant current = tagok->field(QStringLiteral("EMAIL"));
    // Exact comparison: a change of letter case is a change.
    if (wanted.toString() == current.toString() && wanted.isNull() == current.isNull()) return;
    tagok->edit();
    tagok->setField(QStringLiteral("EMAIL"), wanted);
    tagok->post();
}

}  // namespace kelvora
