/*
 * Reads and writes sellers on two levels: the program's shared list, whose current row decides
 * which seller is printed, and direct statements on single picture columns. Whatever changes the
 * stored data has to be followed by a re-read of the shared list, which otherwise keeps its old
 * rows. storePicture() does this itself; other changes need rereadProgramSellers().
 */
#include "frontdesk/cashdesk/SellerData.h"

#include "core/MemberLists.h"
#include "core/ProgramRows.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Query.h"
#include "database/RunAgain.h"

namespace kelvora {

db::Dataset& SellerData::programSellers() { return MemberLists(dm_).sellers(); }

QVariant SellerData::currentSeller() { return CurrentKey(MemberLists(dm_).findSellers()); }

QVariant SellerData::programSeller() {
    db::Dataset& sellers = programSellers();
    if (!sellers.isOpen()) sellers.open();
    return currentSeller();
}

void SellerData::rereadProgramSellers(const QVariant& seller) {
    db::Dataset& sellers = programSellers();
    if (!sellers.isOpen()) return;
    sellers.close();
    sellers.open();
    // Reopening does not keep the row, so the caller passes the key it wants to stand on; an
    // invalid key skips the search.
    if (seller.isValid()) sellers.locate(QStringLiteral("AZON"), seller);
}

QString SellerData::sellersSql(bool activeOnes) {
    return activeOnes ? QStringLiteral("select * from ELADO where AKTIV = 'T'")
                      : QStringLiteral("select * from ELADO where AKTIV = 'F'");
}

std::unique_ptr<db::Dataset> SellerData::sellerList(const db::DatasetOptions& options) {
    return std::make_unique<db::Dataset>(dm_.connection(), programSellers().name(), sellersSql(true), options);
}

QByteArray SellerData::picture(const QVariant& seller, const QString& column) {
    db::Query q(dm_.connection());
    // A column name cannot be bound as a parameter, so it is put into the text, while the key
    // stays bound.
    q.setSql(QStringLiteral("select %1 from ELADO where AZON = :AZON").arg(column));
    q.setParam(QStringLiteral("AZON"), seller);
    q.open();
    // A missing seller and a null picture both end as an empty array.
    const QByteArray picture = q.eof() ? QByteArray() : q.field(0).toByteArray();
    q.close();
    return picture;
}

void SellerData::storePicture(const QVariant& seller, const QString& column, const QVariant& picture) {
    {
        db::ActionGuard guard(dm_.connection());
        db::Query q(dm_.connection());
        q.setSql(QStringLiteral("update ELADO set %1 = :KEP where AZON = :AZON").arg(column));
        q.setParam(QStringLiteral("KEP"), picture);
        q.setParam(QStringLiteral("AZON"), seller);
        // The values stay bound to the query, so a repeated run writes the same picture to the
        // same seller.
        db::runAgainWhenADeskCommitted(dm_.connection(), [&q] { q.execSql(); });
        guard.commit();
    }
    // The program prints from its seller row: it reads the picture again, on the same seller.
    programSellers().reopenKeepPosition();
}

}  // namespace kelvora
