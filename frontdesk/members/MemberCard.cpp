/*
 * Prints membership cards and keeps the seller's logo pictures. PrintCurrentMemberCard finds the
 * member, the seller and the workstation's printer, lets ReadMemberCard collect the data and
 * PrepareMemberCard fill the report, then passes the result to the output function it was given.
 * The logo functions read or write the picture columns of the seller row, and ReadMemberCard takes
 * the card's background from the front one.
 */
#include "frontdesk/members/MemberCard.h"

#include "core/MemberLists.h"
#include "core/ProgramRows.h"
#include "core/ReportRows.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Query.h"
#include "database/RunAgain.h"
#include "report/Report.h"
#include "report/ReportPrinter.h"

#include <QDir>
#include <QFileInfo>

namespace kelvora {

// Each source row becomes a column of the result, filled from the bottom up. In a picture 3 wide
// and 2 high, pixel (0, 0) goes to row 3 - 1 - 0 = 2, column 0, the bottom left, and pixel (2, 0)
// goes to row 0, column 0, the top left. A null picture gives a null picture.
QImage RotateQuarterLeft(const QImage& source) {
    if (source.isNull()) return {};
    // The pixel loop reads each line as an array of QRgb, which is valid only with 32 bits per
    // pixel; photos come in other formats too.
    const QImage in = source.convertToFormat(QImage::Format_ARGB32);
    const int w = in.width();
    const int h = in.height();
    // The new image starts uninitialised; the loop writes each of its pixels exactly once.
    QImage out(h, w, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(in.constScanLine(y));
        for (int x = 0; x < w; ++x) reinterpret_cast<QRgb*>(out.scanLine(w - 1 - x))[y] = line[x];
    }
    return out;
}

QString LogoKindOf(const QString& fileName) {
    // Only the part after the last dot counts: "Logo.JPEG" gives "jpg", while "logo.bmp.png" gives
    // an empty kind.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) return QStringLiteral("jpg");
    if (suffix == QLatin1String("bmp")) return QStringLiteral("bmp");
    return {};
}

QImage NoPhotoPicture(const QString& programFolder) {
    return QImage(QDir(programFolder).filePath(QStringLiteral("Free4.jpg")));
}

// When the report form can't be loaded, the result is an empty report and the reason goes to
// `warnings`, if the caller passed a list.
report::PreparedReport PrepareMemberCard(const MemberCardData& data, QStringList* warnings) {
    report::Report r;
    QString error;
    if (!r.load(QStringLiteral(":/reports/tagsagi_kartya.xml"), &error)) {
        if (warnings) *warnings << error;
        return {};
    }
    QVariantMap member;
    member.insert(QStringLiteral("NEV"), data.name);
    member.insert(QStringLiteral("EAN"), data.code);
    // The report is given the address of this local, so prepare() has to run before the function
    // returns.
    RowSource tagok(QStringLiteral("frxDBTagok"), member);
    r.setDataSource(&tagok);
    r.setText(QStringLiteral("Memo5"), data.web);
    r.setPicture(QStringLiteral("Picture1"), data.photo);
    r.setBackground(data.background);
    report::PreparedReport prepared = r.prepare();
    // Collected after prepare(), so that what comes up while the pages are made is included.
    if (warnings) *warnings << r.warnings();
    return prepared;
}

MemberCardData ReadMemberCard(db::Connection& connection, int member, int seller, const QImage& placeholder) {
    MemberCardData card;
    const QVariantMap row =
        FirstRow(connection, QStringLiteral("select NEV, EAN, KEP from TAGOK where AZON = :A"), member);
    card.name = row.value(QStringLiteral("NEV")).toString();
    card.code = row.value(QStringLiteral("EAN")).toString();
    QImage photo = QImage::fromData(row.value(QStringLiteral("KEP")).toByteArray());
    // A missing photo and one that can't be decoded both arrive here as a null image. The
    // placeholder goes in before the turn; if it is null as well, the card has no picture.
    if (photo.isNull()) photo = placeholder;
    card.photo = RotateQuarterLeft(photo);
    const QVariantMap sellerRow = SellerRow(connection, seller);
    card.web = sellerRow.value(QStringLiteral("WEB")).toString();
    // Only a logo stored as a JPEG or a bitmap is the card's background.
    const QString kind = sellerRow.value(QStringLiteral("TAGSAGILOGOEKIT")).toString().trimmed().toLower();
    // With another kind, or none, the background stays null.
    if (kind == QLatin1String("jpg") || kind == QLatin1String("bmp"))
        card.background = QImage::fromData(sellerRow.value(QStringLiteral("TAGSAGILOGOE")).toByteArray());
    return card;
}

MemberCardOutput CardPreviewOutput() {
    return [](const report::PreparedReport& prepared, const QString& printer) {
        report::previewReport(prepared, printer);
    };
}

// The steps run from the cheapest check on: without a current member nothing is output and a null
// image comes back. The returned photo is the turned one, just as it went onto the card.
QImage PrintCurrentMemberCard(db::DataModule& dm, const ui::WindowRegistry& windows, const QString& programFolder,
                              const MemberCardOutput& output) {
    // A null key converts to 0, so the test below covers it too.
    const int member = CurrentKey(MemberLists(dm).findMembers()).toInt();
    if (member <= 0) return {};
    db::Dataset& elado = MemberLists(dm).sellers();
    if (!elado.isOpen()) elado.open();
    const int seller = CurrentKey(&elado).toInt();
    const QVariantMap workstation =
        FirstRow(dm.connection(), QStringLiteral("select PRINTERKARTYA from IBINI where AZON = :A"),
                 ProgramWorkstation(windows));
    const MemberCardData card = ReadMemberCard(dm.connection(), member, seller, NoPhotoPicture(programFolder));
    output(PrepareMemberCard(card), workstation.value(QStringLiteral("PRINTERKARTYA")).toString().trimmed());
    return card.photo;
}

namespace {

// The columns are the fixed logo columns, never input.
QString logoColumn(CardLogo logo) {
    // A column name can't be bound as a parameter, so it is put into the statement's text;
    // choosing between two literals keeps that text fixed.
    return logo == CardLogo::Front ? QStringLiteral("TAGSAGILOGOE") : QStringLiteral("TAGSAGILOGOH");
}

QString kindColumn(CardLogo logo) {
    return logo == CardLogo::Front ? QStringLiteral("TAGSAGILOGOEKIT") : QStringLiteral("TAGSAGILOGOHKIT");
}

// One update of the seller row, as one action.
void updateSeller(db::Connection& connection, const QVariant& seller, const QString& assignments,
                  const QVariant& picture = {}, const QVariant& kind = {}) {
    // The commit is reached only if the update went through; an exception leaves the function
    // before it.
    db::ActionGuard guard(connection);
    db::Query q(connection);
    q.setSql(QStringLiteral("update ELADO set %1 where AZON = :A").arg(assignments));
    // Only values that were passed are bound, because the clearing statement has no :KEP or :KIT.
    // An empty byte array or string still makes a valid QVariant and is bound.
    if (picture.isValid()) q.setParam(QStringLiteral("KEP"), picture);
    if (kind.isValid()) q.setParam(QStringLiteral("KIT"), kind);
    q.setParam(QStringLiteral("A"), seller);
    // The statement and its parameters are complete before this call, so the lambda can be run
    // more than once.
    db::runAgainWhenADeskCommitted(connection, [&q] { q.execSql(); });
    guard.commit();
}

}  // namespace

// No seller row and a null picture both give an empty array; a caller can't tell them apart.
QByteArray StoredCardLogo(db::Connection& connection, const QVariant& seller, CardLogo logo) {
    db::Query q(connection);
    q.setSql(QStringLiteral("select %1 from ELADO where AZON = :A").arg(logoColumn(logo)));
    q.setParam(QStringLiteral("A"), seller);
    q.open();
    QByteArray stored;
    if (!q.eof()) stored = q.field(0).toByteArray();
    q.close();
    return stored;
}

// Picture and kind go into a single update because ReadMemberCard uses the picture only when the
// kind fits.
void StoreCardLogo(db::Connection& connection, const QVariant& seller, CardLogo logo, const QByteArray& picture,
                   const QString& kind) {
    updateSeller(connection, seller, QStringLiteral("%1 = :KEP, %2 = :KIT").arg(logoColumn(logo), kindColumn(logo)),
                 picture, kind);
}

// The null is written in the statement itself, so the seller's key is the only parameter.
void ClearCardLogo(db::Connection& connection, const QVariant& seller, CardLogo logo) {
    updateSeller(connection, seller, QStringLiteral("%1 = null").arg(logoColumn(logo)));
}

}  // namespace kelvora
