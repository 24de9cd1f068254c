#pragma once
// The member card: a card-sized print (53.6 × 85.5 mm) with the seller's front logo as its
// background, the member's photo turned a quarter, his name, his code as a GS1-128 bar code
// and the seller's web address. The member editor and the card-logo window print it the same
// way, for the current member of Tagok, into the preview from which the operator prints.
#include "report/PreparedReport.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace db {
class Connection;
class DataModule;
}  // namespace db
namespace ui {
class WindowRegistry;
}

namespace kelvora {

// A quarter turn counter-clockwise: the top edge becomes the left edge. The source pixel
// (x, y) of a W × H picture lands on (y, W − 1 − x) of the H × W result.
QImage RotateQuarterLeft(const QImage& source);

// The kind a logo file is stored with: its extension in small letters ("jpeg" is "jpg");
// empty for anything but a JPEG or a bitmap.
QString LogoKindOf(const QString& fileName);

// The seller's card logos: the front one is the card's background, the back one is kept
// though the card has no printed back. Each is a picture with its kind (LogoKindOf).
enum class CardLogo { Front, Back };
// The stored picture of the seller's logo; empty when there is none.
QByteArray StoredCardLogo(db::Connection& connection, const QVariant& seller, CardLogo logo);
// The logo with its kind stored, or removed, on the seller row as one action.
void StoreCardLogo(db::Connection& connection, const QVariant& seller, CardLogo logo, const QByteArray& picture,
                   const QString& kind);
void ClearCardLogo(db::Connection& connection, const QVariant& seller, CardLogo logo);

struct MemberCardData {
    QString name;       // Memo1, turned
    QString code;       // BarCode1
    QImage photo;       // Picture1, already turned
    QImage background;  // the seller's front logo; null: a white card
    QString web;        // Memo5
};

report::PreparedReport PrepareMemberCard(const MemberCardData& data, QStringList* warnings = nullptr);

// What a card of `member` prints: his name, code and photo (turned; the placeholder, turned
// alike, for a member without one) and the front logo and web address of `seller` (0: the
// first active seller).
MemberCardData ReadMemberCard(db::Connection& connection, int member, int seller, const QImage& placeholder);

// Where a prepared card goes, with the workstation's card printer ("-" or empty: the default
// printer): the preview in the program, a recording double in tests.
using MemberCardOutput = std::function<void(const report::PreparedReport&, const QString& printer)>;
MemberCardOutput CardPreviewOutput();

// Prints the card of the current member of Tagok with the seller the program prints with, on
// the workstation's card printer; returns the turned photo, which the printing window shows.
// Nothing is printed while no member is current.
QImage PrintCurrentMemberCard(db::DataModule& dm, const ui::WindowRegistry& windows, const QString& programFolder,
                              const MemberCardOutput& output);

// The picture that stands for a member without a photo: "Free4.jpg" of the program folder.
QImage NoPhotoPicture(const QString& programFolder);

}  // namespace kelvora
