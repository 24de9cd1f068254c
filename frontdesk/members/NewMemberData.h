#pragma once
// What the new-member form reads: the workstation's switches for it, the PE days it offers,
// and whether an active member already has the name or the code typed; and the member it
// writes (PROC_TAGOK_BESZURAS).
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

namespace db {
class Connection;
}

namespace kelvora {

// The workstation's settings row (IBINI) as the form uses it.
struct NewMemberStation {
    bool generateCodes = false;  // VONALKODGENTAG
    bool printCard = false;      // NYOMTATTAGSAGI
    QString photoFolder;         // FENYKEPPATH
};

// A new member as the form has it; texts as typed, flags as ticked.
struct NewMember {
    QString name, address, phone, mobile, fax, email, taxNumber, taxId, code, warning, remark;
    QString studentCard, mothersName, doctor, faculty, course, schoolYear, ehaCode, sport;
    QString taj;  // as shown, its mask's blanks kept
    QDate birthDate, studentCardExpiry;
    bool hasCredit = false, employee = false, student = false, female = false, foreign = false;
    bool peCertificate = false, guest = false, newsletter = false, mothersNewsletter = false;
    bool signUpSheet = false, schoolPeDay = false;
    QVariant peDay, secondPeDay;  // NAPOK keys, null when none is chosen
    QVariant creditLimit;         // the seller's, null when it has none
    QVariant operatorKey;
    QVariant workstation;
};

// The written member's key and the code it was stored with.
struct AddedMember {
    int id = 0;
    QString code;
};

class NewMemberData {
public:
    explicit NewMemberData(db::Connection& connection) : conn_(connection) {}

    // All off for a workstation not found.
    NewMemberStation station(int workstation);
    // The active weekdays: key (as stored) and name, by key.
    QList<std::pair<QVariant, QString>> peDays();
    // A member of the list (active, key above 2) has this name, letter case aside.
    bool nameTaken(const QString& name);
    // The name of the member of the list with this code, letter case aside; empty for none.
    QString memberWithCode(const QString& code);
    // Written and committed as one action; throws db::DbError and writes nothing then.
    AddedMember add(const NewMember& member);

private:
    db::Connection& conn_;
};

}  // namespace kelvora
