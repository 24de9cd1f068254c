#pragma once
// Physical-education certificates: the visit lists of the certificate members in a date
// window (one member, all of them, or the university summary), their workbook, the missing
// exit times filled, and the certificate print of a member's visits.
#include "report/PreparedReport.h"

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QVariantMap>
#include <memory>

namespace db {
class Connection;
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

enum class VisitKind { Member = 1, AllMembers = 2, University = 3 };

// The visits counted: from the start of the first day to the start of the day after the last,
// both ends included.
struct VisitWindow {
    QDateTime from;
    QDateTime to;
};
VisitWindow VisitWindowOf(const QDate& first, const QDate& last);

// The select of a visit list; `onlyGroup` keeps the visits made with pass types of the chosen
// pass group (":Berletcsoport"). Without it a visit is listed once for each pass group of its
// pass type.
QString VisitListSql(VisitKind kind, bool onlyGroup);

// Where a missing exit time is filled from: the entry's time of day plus one hour, the random
// minutes (0…89) and seconds (0…119, which also give as many milliseconds), never past the
// end of the entry's day.
QTime FilledExitTime(const QDateTime& entry, int minutes, int seconds);

// Draws the random parts of the filled exit times; a seed makes the draws repeatable.
class ExitTimeFiller {
public:
    explicit ExitTimeFiller(quint32 seed) : random_(seed) {}
    QTime next(const QDateTime& entry);

private:
    QRandomGenerator random_;
};

// An exit time that was not recorded: null or midnight.
bool ExitMissing(const QVariant& exit);

// Fills the missing exit times of the certificate members' visits in the window (each visit
// once); the number filled. No commit.
int FillMissingExitTimes(db::Connection& connection, const VisitWindow& window, const QVariant& passGroup,
                         bool onlyGroup, ExitTimeFiller& filler);

// The workbook of a visit list just read: the kind's title row, the list's column names in
// row 3 (40 wide), the visits from row 4 (a member's visits after an empty row for the kinds
// of members, two rows more after the last), then the period, the operator and the query time.
struct VisitExportTitles {
    QString sellerName;  // kind 3: "Regisztráció helye: "
    QString passGroup;   // kind 3 with onlyGroup; empty: "Mind"
    bool onlyGroup = false;
};
bool ExportVisits(const QString& path, VisitKind kind, db::Dataset& visits, const VisitExportTitles& titles,
                  const QDate& first, const QDate& last, const QString& operatorName, const QDateTime& now,
                  QString* error = nullptr);

// A stay as "hh:mm" (seconds dropped), and the total of stays as hours and minutes.
QString StayText(int seconds);
QString TotalStayText(int minutes);

struct CertificatePrint {
    QImage logo;        // the seller's TESILOGOKEP
    QImage background;  // the seller's TESIHATLAPKEP; null: none
    QString text1;      // Memo9: the seller's TESISZOVEG1
    QString text2;      // Memo10: TESISZOVEG2 under the signature line
    QString passGroup;  // Memo23: the pass-group text field
};

// The certificate members to print, in name order: `member` alone (0: every certificate
// member whose print mark is set), each with his visits in the window.
struct CertificateMember {
    QVariantMap row;
    QList<QVariantMap> visits;
};
QList<CertificateMember> ReadCertificateMembers(db::Connection& connection, int member, const VisitWindow& window,
                                                const QVariant& passGroup, bool onlyGroup);

// One page (or more) per member.
report::PreparedReport PrepareCertificates(const QList<CertificateMember>& members, const CertificatePrint& print,
                                           const QDateTime& now, QStringList* warnings = nullptr);

// The certificate window's lists: the certificate members, read apart from the data module's
// Tagok (check-in and the sales keep listing the active members), whose study data and print
// mark the window edits; the PE days and the pass groups it chooses from.
class PeCertificateData {
public:
    explicit PeCertificateData(db::DataModule& dm);
    ~PeCertificateData();

    db::Dataset& members();
    db::Dataset& peDays();
    db::Dataset& passGroups();
    db::Connection& connection();

    // The window is shown: the lists opened, the members on the data module's current member.
    void open();
    // Leaving: the member shown made the data module's current member where it lists him.
    void close();
    QVariant currentMember() const;
    QVariant passGroup() const;
    QString passGroupName() const;
    // Posts the member row when it is being edited; throws when it cannot be stored.
    void storeMember();
    // Every member's certificate flag cleared, the list read again (empty).
    void clearCertificates();
    // The seller the certificates and the workbook name (of `unit`, the program's, when no
    // seller row is current).
    QVariantMap seller(const QVariant& unit);

private:
    db::DataModule& dm_;
    std::unique_ptr<db::Dataset> members_;
};

}  // namespace kelvora
