/*
 * Reads and writes member pictures in two places: the workstation's TEMP_KEP row, where a new
 * picture waits, and the KEP column of the member's TAGOK row. A picture is staged as raw bytes
 * under the workstation key, and a stored procedure later moves it to a member. PhotoStaging works
 * with the desk keys copied into it at construction, so a later operator switch does not reach an
 * existing object. The free functions convert between images, JPEG bytes and picture views.
 */
#include "frontdesk/members/PhotoStaging.h"

#include "core/Session.h"
#include "database/ActionGuard.h"
#include "database/Query.h"
#include "database/RunAgain.h"
#include "database/StoredProc.h"
#include "shared/FlagColumn.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace kelvora {

// The lambda holds a reference to the session, not a copy, so the session must outlive every
// source made here.
DeskKeysSource SessionDeskKeys(const Session& session) {
    return [&session] { return DeskKeys{session.workstation(), session.operatorKey(), session.sellerKey()}; };
}

QByteArray StoredMemberPhoto(db::Connection& connection, int memberId) {
    db::Query q(connection);
    q.setSql(QStringLiteral("select KEP from TAGOK where AZON = :A"));
    q.setParam(QStringLiteral("A"), memberId);
    q.open();
    QByteArray photo;
    if (!q.eof()) photo = q.field(0).toByteArray();
    q.close();
    return photo;
}

// Updates the workstation's row first and inserts one only when the update touched nothing, so
// repeated stagings reuse the same row instead of piling up.
void PhotoStaging::stage(const QByteArray& jpeg) {
    db::Query q(conn_);
    q.setSql(
        QStringLiteral("update TEMP_KEP set KEP = :KEP, ALKAZON = :ALK, DATUM = current_timestamp "
                       "where IBINIAZON = :GEP"));
    q.setParam(QStringLiteral("KEP"), jpeg);
    q.setParam(QStringLiteral("ALK"), desk_.operatorKey);
    q.setParam(QStringLiteral("GEP"), desk_.workstation);
    q.execSql();
    if (q.rowsAffected() > 0) return;
    db::Query add(conn_);
    add.setSql(
        QStringLiteral("insert into TEMP_KEP (AZON, IBINIAZON, ALKAZON, KEP, DATUM) "
                       "values (gen_id(GEN_TEMP_KEP_AZON, 1), :GEP, :ALK, :KEP, current_timestamp)"));
    add.setParam(QStringLiteral("GEP"), desk_.workstation);
    add.setParam(QStringLiteral("ALK"), desk_.operatorKey);
    add.setParam(QStringLiteral("KEP"), jpeg);
    add.execSql();
}

// Empties the picture but keeps the row, so the next stage() finds it and takes the update path.
void PhotoStaging::clear() {
    db::Query q(conn_);
    q.setSql(QStringLiteral("update TEMP_KEP set KEP = null where IBINIAZON = :GEP"));
    q.setParam(QStringLiteral("GEP"), desk_.workstation);
    q.execSql();
}

QByteArray PhotoStaging::staged() {
    db::Query q(conn_);
    q.setSql(QStringLiteral("select KEP from TEMP_KEP where IBINIAZON = :GEP"));
    q.setParam(QStringLiteral("GEP"), desk_.workstation);
    q.open();
    return q.eof() ? QByteArray() : q.field(0).toByteArray();
}

// No picture bytes are passed: the workstation key tells the procedure whose staged picture is
// meant. Any MODOSITVA value other than "T" counts as nothing moved.
bool PhotoStaging::moveToMember(int memberId) {
    db::StoredProc p(conn_, QStringLiteral("Proc_Tagok_Modositas_Kep"));
    p.setParam(QStringLiteral("TAG"), memberId);
    p.setParam(QStringLiteral("ZOVOZA"), desk_.operatorKey);
    p.setParam(QStringLiteral("IBINIAZON"), desk_.workstation);
    p.execute();
    return p.output(QStringLiteral("MODOSITVA")).toString() == QLatin1String("T");
}

QByteArray PhotoStaging::memberPhoto(int memberId) { return StoredMemberPhoto(conn_, memberId); }

// The statement goes in as a lambda so that the helper can execute it again. A repeat ends in the
// same null, so running it twice changes nothing more.
void PhotoStaging::clearMemberPhoto(int memberId) {
    db::Query q(conn_);
    q.setSql(QStringLiteral("update TAGOK set KEP = null where AZON = :A"));
    q.setParam(QStringLiteral("A"), memberId);
    db::runAgainWhenADeskCommitted(conn_, [&q] { q.execSql(); });
}

PhotoSubject PhotoStaging::photoSubject(int memberId) {
    db::Query q(conn_);
    q.setSql(QStringLiteral("select NEV, NEFENYKEP from TAGOK where AZON = :A"));
    q.setParam(QStringLiteral("A"), memberId);
    q.open();
    PhotoSubject subject;
    // Without a row the default subject stays: an empty name and no "no photo" wish. A flag value
    // other than "T" also reads as false.
    if (!q.eof()) subject = {q.field(0).toString(), q.field(1).toString() == QLatin1String("T")};
    q.close();
    return subject;
}

void PhotoStaging::storeNoPhotoWanted(int memberId, bool noPhoto) {
    db::Query q(conn_);
    q.setSql(QStringLiteral("update TAGOK set NEFENYKEP = :V where AZON = :A"));
    q.setParam(QStringLiteral("V"), flagText(noPhoto));
    q.setParam(QStringLiteral("A"), memberId);
    db::runAgainWhenADeskCommitted(conn_, [&q] { q.execSql(); });
}

QString PhotoStaging::photoFolder() {
    db::Query q(conn_);
    q.setSql(QStringLiteral("select FENYKEPPATH from IBINI where AZON = :A"));
    q.setParam(QStringLiteral("A"), desk_.workstation);
    q.open();
    QString folder;
    if (!q.eof()) folder = q.field(0).toString();
    q.close();
    return folder;
}

// The length is counted in QString characters: a new folder of exactly 100 is returned, one of 101
// is not.
std::optional<QString> PhotoFolderToRemember(const QString& folder, const QString& kept) {
    constexpr qsizetype kPhotoFolderColumn = 100;
    if (folder.isEmpty() || folder == kept || folder.size() > kPhotoFolderColumn) return std::nullopt;
    return folder;
}

// The buffer writes straight into the array while the image is encoded. A null image cannot be
// encoded, so the result is then empty.
QByteArray JpegBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// Bytes that do not decode as an image are treated like no photo: the view is cleared rather than
// left with the previous member's picture.
void ShowPhoto(QLabel* view, const QByteArray& photo) {
    QImage image;
    if (!photo.isEmpty()) image.loadFromData(photo);
    if (image.isNull())
        view->clear();
    else
        view->setPixmap(QPixmap::fromImage(image));
}

}  // namespace kelvora
