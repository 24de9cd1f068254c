#pragma once
// The staged member photo: each workstation keeps its own TEMP_KEP row, so two desks
// taking pictures at once never swap them. The photo windows put a picture there and
// the member procedures move it into the member's row.
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class QImage;
class QLabel;

namespace db {
class Connection;
}

namespace kelvora {

class Session;

// Who works where: the workstation's settings row (IBINI.AZON), the operator on duty and
// the workstation's seller.
struct DeskKeys {
    int workstation = 0;
    int operatorKey = 0;
    int sellerKey = 0;
};
using DeskKeysSource = std::function<DeskKeys()>;

// The running front desk's keys, from its session as they are at each call: the operator on
// duty changes at a switch.
DeskKeysSource SessionDeskKeys(const Session& session);

// Whose photo a photo window takes: the member's name and his "no photo" wish (NEFENYKEP).
struct PhotoSubject {
    QString name;
    bool noPhotoWanted = false;
};

// The member's stored photo (TAGOK.KEP), for a window that stages none; empty when there is none.
QByteArray StoredMemberPhoto(db::Connection& connection, int memberId);

class PhotoStaging {
public:
    PhotoStaging(db::Connection& connection, const DeskKeys& desk) : conn_(connection), desk_(desk) {}

    // Statements only: the caller's action guard commits.
    void stage(const QByteArray& jpeg);
    void clear();
    QByteArray staged();
    // PROC_TAGOK_MODOSITAS_KEP: the staged picture becomes the member's photo. True when
    // a picture was there to move.
    bool moveToMember(int memberId);

    // The member's stored photo (TAGOK.KEP); empty when there is none.
    QByteArray memberPhoto(int memberId);
    // The member has no photo any more.
    void clearMemberPhoto(int memberId);
    // The member's name and wish; empty for a member not found.
    PhotoSubject photoSubject(int memberId);
    // Statement only: the member wants no photo (true) or does (false).
    void storeNoPhotoWanted(int memberId, bool noPhoto);
    // The folder this workstation last loaded a photo from (IBINI.FENYKEPPATH).
    QString photoFolder();

private:
    db::Connection& conn_;
    DeskKeys desk_;
};

// A picture as the member row stores it: JPEG.
QByteArray JpegBytes(const QImage& image);

// A stored photo in a picture view; an empty view stands for no photo.
void ShowPhoto(QLabel* view, const QByteArray& photo);

// The folder of a loaded photo to keep as the workstation's (IBINI.FENYKEPPATH, through the
// session's writer): none when it is kept already, or when it is longer than the column holds,
// since a folder kept cut would open somewhere else.
std::optional<QString> PhotoFolderToRemember(const QString& folder, const QString& kept);

}  // namespace kelvora
