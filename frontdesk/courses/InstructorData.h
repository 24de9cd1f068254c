#pragma once
// The instructors' reads and writes: the instructor list (the data module's shared
// Oktatok), their pay-table assignments, the pay tables and their bands, the pay the
// database computes for a period, the items waiting for settlement and the settled ones,
// and the manual pay-ins and pay-outs of instructors and employees. Each write is one action.
#include "core/PaymentMode.h"
#include "database/Decimal.h"
#include "frontdesk/courses/InstructorPayRules.h"
#include "shared/Clock.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

class Session;

struct NewInstructor {
    QString name;
    QString remark;
    QString fullName;
    QString address;
    QString email;
    QString phone;
    bool active = true;
};

// One class's pay as the database computed it (a row of PROC_OKTATOKKIFIZ_LEKERDEZ).
struct ComputedPay {
    int instructor = 0;
    int headcount = 0;
    int room = 0;
    int classType = 0;
    QDate day;
    int slot = 0;
    db::Decimal amount;
    QString classKind;  // ORATIPUS
    QString remark;     // MEGJEGY
};

// A manual pay-in or pay-out: one cash-ledger entry.
struct StaffPayEntry {
    StaffPayKind kind = StaffPayKind::Instructor;
    db::Decimal signedAmount;
    QVariant instructor;  // OKTATOKAZON; null for an employee
    QString personName;   // EGYEBMEGNEV
    QString note;
    int paymentMode = paymentKey(PaymentMode::Cash);
    QDate from;
    QDate to;
};

class InstructorData {
public:
    InstructorData(db::DataModule& dm, const Session& session, const Clock& clock = Clock::system());
    ~InstructorData();

    db::Dataset& instructors();  // the shared Oktatok
    db::Dataset& assignments();  // the selected instructor's OKTATOKBER rows, with names
    db::Dataset& payTables();    // BERTABLAFEJ
    db::Dataset& bands();        // the selected pay table's bands, by head count from
    db::Dataset& rates();        // KAMAT by value
    db::Dataset& classTypes();   // active EDZESTIPUS by name
    db::Dataset& computed();     // the pay computed for the period (after computePay)
    db::Dataset& waiting();      // the selected instructor's items waiting for settlement
    db::Dataset& settled();      // the selected instructor's settled items (after listSettled)
    db::Dataset& employees();    // operators who may log in, by name

    // Opens what is still closed.
    void openLists();
    // Active or inactive instructors (keys above 1), back on the selected one when listed.
    void filterInstructors(bool active);
    int selectedInstructor();
    QString selectedInstructorName();
    int operatorKey();
    QDate today() const { return clock_.now().date(); }

    void addInstructor(const NewInstructor& instructor);
    bool hasAssignment(int instructor, int classType);
    void assign(int instructor, int classType, int payTable, const CommissionChoice& commission);
    void removeAssignment(const QVariant& key);

    void addPayTable(const QString& name, const QString& remark);
    void removePayTable(const QVariant& key);
    void addBand(int from, int to, const db::Decimal& fixedPay, const QVariant& rate, int payTable);
    void removeBand(const QVariant& key);

    // The pay of the selected instructor's classes from `from` to `to`, as the workstation
    // counts coupon and free entries.
    void computePay(const QDate& from, const QDate& to);
    ComputedPay computedRow(int index);
    // Moves one class with the amount typed; all classes at their amounts to the forint.
    void moveToWaiting(const ComputedPay& pay, const db::Decimal& amount, const QString& note, int paymentMode);
    void moveAllToWaiting(int paymentMode);
    void removeWaiting(const QVariant& key);
    void removeAllWaiting();
    // The payment mode, amount and note of a waiting item.
    void correctWaiting(const QVariant& key, const db::Decimal& amount, const QString& note, int paymentMode);
    void toggleChecked(const QVariant& key);
    // Every waiting item of the selected instructor paid out and marked paid, all or none.
    // The number settled (0 when another desk settled them first).
    int settle();

    // All waiting items of the instructor, whatever their date.
    db::Decimal waitingTotal(int instructor);
    // What was settled from `from` to `to` (settlement time, midnight to midnight) with the
    // manual pay-outs to the instructor in that window; nothing when there is neither.
    std::optional<db::Decimal> settledTotal(int instructor, const QDate& from, const QDate& to);
    void listSettled(const QDate& from, const QDate& to);

    void recordStaffPay(const StaffPayEntry& entry);

private:
    db::Dataset& shared(const QString& name, const QString& sql, bool readOnly, db::Dataset* master);
    db::Dataset& own(std::unique_ptr<db::Dataset>& slot, const QString& name, const QString& sql);
    void writeWaiting(const ComputedPay& pay, const db::Decimal& amount, const QString& note, int paymentMode);
    void reopenWaiting();
    QVariant workstation(const QString& column);
    QVariant currentUnit();

    db::DataModule& dm_;
    const Session& session_;
    const Clock& clock_;
    std::unique_ptr<db::Dataset> computed_;
    std::unique_ptr<db::Dataset> settled_;
    std::unique_ptr<db::Dataset> employees_;
};

}  // namespace kelvora
