/*
 * Does the database work behind the course dialogs: enrolling a member, taking or refunding a
 * payment, and keeping the e-mail ticks and saved letters. The dialogs share the datasets of the
 * data module, and the current row of the course and enrolment lists decides what a call works on.
 * Writes run inside a guarded action and are committed before the affected list is read again, so
 * the window shows what was stored. Payment facts are gathered here but judged by
 * CoursePaymentRefusals, and recordPayment does not repeat that judgement.
 */
#include "frontdesk/courses/CourseDialogsData.h"

#include "core/CourseLists.h"
#include "core/MemberLists.h"
#include "core/ReportRows.h"
#include "core/SaleChecks.h"
#include "core/Session.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/Query.h"
#include "database/RunAgain.h"
#include "database/StoredProc.h"
#include "frontdesk/courses/CourseSignUpData.h"
#include "shared/FlagColumn.h"

namespace kelvora {

namespace {

// A closed list or one without a current row gives an invalid QVariant. The callers rely on this:
// toInt() turns it into 0 for a key, and isNull() is true for it.
QVariant currentField(db::Dataset& d, const char* field) {
    return d.isOpen() && d.currentIndex() >= 0 ? d.field(QLatin1String(field)) : QVariant();
}

// True while a row of the list holds changes that have not been posted.
bool editing(db::Dataset& d) {
    return d.isOpen() && (d.state() == db::Dataset::State::Edit || d.state() == db::Dataset::State::Insert);
}

// A date column copied as it is: a member without one gives none, not a made-up day.
QVariant dateOf(const QVariantMap& row, const char* column) {
    const QDate day = row.value(QLatin1String(column)).toDate();
    return day.isValid() ? QVariant(day) : QVariant();
}

}  // namespace

db::Dataset& CourseDialogsData::members() { return MemberLists(dm_).members(); }
db::Dataset& CourseDialogsData::enrolments() { return CourseLists(dm_).enrolments(); }
db::Dataset& CourseDialogsData::letters() { return dm_.dataset(QStringLiteral("Emailki")); }
int CourseDialogsData::selectedCourse() { return currentField(CourseLists(dm_).courses(), "AZON").toInt(); }
int CourseDialogsData::selectedEnrolment() { return currentField(enrolments(), "AZON").toInt(); }
// Null has two sources, no current enrolment or an enrolment without a member, and paymentFacts
// treats both as having no member.
QVariant CourseDialogsData::enrolmentMember() { return currentField(enrolments(), "TAGOKAZON"); }
int CourseDialogsData::operatorKey() { return session_.operatorKey(); }

// ---- enrolment --------------------------------------------------------------------------

bool CourseDialogsData::isEnrolled(int course, int member) {
    db::Query q(dm_.connection());
    q.setSql(QStringLiteral("select count(*) from TANFOLYAMTAGOK where TANFOLYAMAZON = :C and TAGOKAZON = :M"));
    q.setParam(QStringLiteral("C"), course);
    q.setParam(QStringLiteral("M"), member);
    q.open();
    const bool found = !q.eof() && q.field(0).toInt() > 0;
    q.close();
    return found;
}

// Returns false, with nothing added, when the member is already on the course. Edits pending on
// the member list are committed before that check, so they stay stored even then.
bool CourseDialogsData::enrol(int course, int member, const QDateTime& now) {
    if (editing(members())) {
        // The member's data as shown, edits included.
        db::ActionGuard action(dm_.connection());
        members().post();
        dm_.commitRetaining();
        action.commit();
    }
    if (isEnrolled(course, member)) return false;
    {
        db::ActionGuard action(dm_.connection());
        // The row is read from the database after the edits were posted, so the enrolment copies
        // the values the operator has just typed.
        const QVariantMap m =
            FirstRow(dm_.connection(), QStringLiteral("select * from TAGOK where AZON = :A"), QVariant(member));
        db::StoredProc& proc = dm_.proc(QStringLiteral("Proc_Tanfolyamtagok_Beszuras"));
        proc.clearParams();
        proc.setParam(QStringLiteral("TANFOLYAMAZON"), course);
        proc.setParam(QStringLiteral("TAGOKAZON"), member);
        // Each name serves both as a column of TAGOK and as a parameter of the procedure, so a
        // name added here must exist in both. The enrolment gets its own copy of these values.
        for (const char* column : {"NEV",
                                   "EAN",
                                   "CIM",
                                   "TEL",
                                   "MOBIL",
                                   "FAX",
                                   "EMAIL",
                                   "ADOSZAM",
                                   "ADOAZONOSITO",
                                   "DIAKIGSZAM",
                                   "DOLGOZO",
                                   "DIAK",
                                   "NEME",
                                   "KULFOLDI",
                                   "TESIIGAZOLAS",
                                   "TAJ",
                                   "ANYJANEVE",
                                   "SULIKAR",
                                   "SULIEVF",
                                   "SULISZAK",
                                   "SULIEHAKOD",
                                   "SULISPORTAG",
                                   "ALTALANOSHIRLEVEL",
                                   "SPECIALISHIRLEVEL",
                                   "JELENTKEZESILAP"})
            proc.setParam(QLatin1String(column), m.value(QLatin1String(column)));
        // The note belongs to the enrolment and starts empty; the member's own note is not carried
        // over.
        proc.setParam(QStringLiteral("MEGJEGY"), QString());
        proc.setParam(QStringLiteral("SZULDATUM"), dateOf(m, "SZULDATUM"));
        proc.setParam(QStringLiteral("DIAKDATUM"), dateOf(m, "DIAKDATUM"));
        // Worked out from the same row that is copied, so the flag agrees with the student data
        // stored beside it. A missing card date gives an invalid QDate, which means no discount.
        proc.setParam(QStringLiteral("KEDVEZMENYES"),
                      DiscountedFlag(m.value(QStringLiteral("DIAK")).toString() == QLatin1String("T"),
                                     m.value(QStringLiteral("DIAKDATUM")).toDate(), now));
        proc.setParam(QStringLiteral("ALKAZON"), operatorKey());
        proc.execute();
        dm_.commitRetaining();
        action.commit();
    }
    // Read again after the commit so that the new enrolment appears. The position is not kept, and
    // the new row is not searched for.
    db::Dataset& list = enrolments();
    list.close();
    list.open();
    return true;
}

// ---- payment ----------------------------------------------------------------------------

std::optional<CardOwner> CourseDialogsData::cardOwner(const QString& code) {
    // Trimming serves only this blank check; the query gets the code as it was passed in,
    // surrounding spaces included.
    if (code.trimmed().isEmpty()) return std::nullopt;
    db::Query q(dm_.connection());
    // enrolmentMemberCode filters members by the same AKTIV and AZON conditions, so a change to
    // one belongs in the other too.
    q.setSql(QStringLiteral("select AZON, NEV, EAN, OSSZEG from TAGOK where EAN = :E and AKTIV = 'T' and AZON > 2"));
    q.setParam(QStringLiteral("E"), code);
    q.open();
    std::optional<CardOwner> owner;
    if (!q.eof())
        owner = CardOwner{q.field(0).toInt(), q.field(1).toString(), q.field(2).toString(), AmountOf(q.field(3))};
    q.close();
    return owner;
}

// No value means there is no member, or none that passes the filter. A member who passes but has
// no code gives an empty string instead, so the two cases can be told apart.
std::optional<QString> CourseDialogsData::enrolmentMemberCode() {
    const QVariant member = enrolmentMember();
    if (member.isNull()) return std::nullopt;
    const QVariantMap row = FirstRow(
        dm_.connection(), QStringLiteral("select EAN from TAGOK where AZON = :A and AKTIV = 'T' and AZON > 2"), member);
    if (row.isEmpty()) return std::nullopt;
    return row.value(QStringLiteral("EAN")).toString();
}

// Fills in the fees, the enrolment's total and what was paid so far. The amount, the mode and the
// payer's balance keep their defaults and are left for the caller to set.
CoursePaymentFacts CourseDialogsData::paymentFacts() {
    CoursePaymentFacts f;
    f.fees = CourseSignUpData(dm_, session_).feeTerms();
    f.enrolmentTotal = AmountOf(currentField(enrolments(), "OSSZEG"));
    const QVariant member = enrolmentMember();
    db::Query q(dm_.connection());
    // Without a member the payments of the selected enrolment alone are summed; with one, those of
    // all the member's enrolments on the selected course.
    if (member.isNull()) {
        q.setSql(QStringLiteral("select sum(OSSZEG) from TANFOLYAMBEFIZETES where TANFOLYAMTAGOKAZON = :E"));
        q.setParam(QStringLiteral("E"), selectedEnrolment());
    } else {
        // From the member's sign-ups to their payments: as a join the engine read every course
        // payment of the club when the index statistics were those of empty tables.
        q.setSql(
            QStringLiteral("select sum((select sum(tbf.osszeg) from Tanfolyambefizetes tbf "
                           "where tbf.Tanfolyamtagokazon = tt.azon))\nfrom Tanfolyamtagok tt\n"
                           "where tt.tagokazon=:Tagokazon\nand tt.tanfolyamazon=:Tanfolyamazon"));
        q.setParam(QStringLiteral("Tagokazon"), member);
        q.setParam(QStringLiteral("Tanfolyamazon"), selectedCourse());
    }
    q.open();
    // A sum over no rows is null and leaves paidForCourse empty, which the checks read as nothing
    // paid. An enrolment without payments does not spoil the member's sum, because the outer sum
    // skips nulls: 8000 on one and none on another gives 8000.
    if (!q.eof() && !q.field(0).isNull()) f.paidForCourse = AmountOf(q.field(0));
    q.close();
    return f;
}

// Card movement and payment row belong to one action with one commit, so the card is not changed
// without a payment to show for it. A payment without cardOwner skips the card steps.
void CourseDialogsData::recordPayment(const CoursePayment& p) {
    // Declared outside the block because the key is still needed after the action has ended.
    QVariant written;
    {
        db::ActionGuard action(dm_.connection());
        if (p.cardOwner) {
            // The balance is checked inside the same action as the booking. A refund takes nothing
            // off the card and skips the check.
            if (p.amount > db::Decimal())
                RequireCardBalance(dm_.connection(), *p.cardOwner, p.amount,
                                   QStringLiteral("A tag kártyáján nincs elég összeg, a befizetés nem történt meg!"));
            db::StoredProc& card = dm_.proc(QStringLiteral("Proc_Tagsagi_Osszeg"));
            card.clearParams();
            card.setParam(QStringLiteral("TAGOKAZON"), *p.cardOwner);
            card.setParam(QStringLiteral("BERLETEKAZON"), QVariant());
            // The card gets the opposite sign: a payment of 5000 passes -5000, and a refund of
            // -3000 passes 3000.
            card.setParam(QStringLiteral("OSSZEG"), QVariant::fromValue(-p.amount));
            card.execute();
        }
        db::StoredProc& pay = dm_.proc(QStringLiteral("Proc_Tanfolyambefizetes_B"));
        pay.clearParams();
        pay.setParam(QStringLiteral("TANFOLYAMTAGOKAZON"), p.enrolment);
        pay.setParam(QStringLiteral("OSSZEG"), QVariant::fromValue(p.amount));
        pay.setParam(QStringLiteral("FIZMODAZON"), paymentKey(p.mode));
        pay.setParam(QStringLiteral("MEGJEGY"), p.note);
        pay.setParam(QStringLiteral("ALKALMATFIZET"), QStringLiteral("F"));
        pay.setParam(QStringLiteral("ALKAZON"), operatorKey());
        pay.execute();
        // The procedure returns the key of the new payment, so no query is needed to find it.
        written = pay.output(QStringLiteral("AZONOSITO"));
        dm_.commitRetaining();
        action.commit();
    }
    if (editing(enrolments())) enrolments().post();
    enrolments().reopenKeepPosition();
    // The receipt prints the payment the list stands on: the new one.
    db::Dataset& payments = CourseLists(dm_).payments();
    // A payment list that is closed stays closed. For an open one the kept position would be the
    // earlier payment, hence the locate().
    if (payments.isOpen()) {
        payments.reopenKeepPosition();
        payments.locate(QStringLiteral("AZON"), written);
    }
}

// ---- e-mail -----------------------------------------------------------------------------

QList<CourseMailRecipient> CourseDialogsData::mailRecipients() {
    // Returns every row of the enrolment list with its tick, including those unticked or without
    // an address; choosing among them is left to the caller. Rows are read by index, so the list's
    // current row stays where it was.
    db::Dataset& list = enrolments();
    QList<CourseMailRecipient> out;
    if (!list.isOpen()) return out;
    // Must come before the loop, so that the count covers the whole list and not just the rows
    // loaded so far.
    list.fetchAll();
    const int key = list.fieldIndex(QStringLiteral("AZON"));
    const int name = list.fieldIndex(QStringLiteral("NEV"));
    const int address = list.fieldIndex(QStringLiteral("EMAIL"));
    const int tick = list.fieldIndex(QStringLiteral("EMAILKULDES"));
    for (int r = 0; r < list.recordCount(); ++r)
        out << CourseMailRecipient{list.value(r, key).toInt(), list.value(r, name).toString(),
                                   list.value(r, address).toString(),
                                   list.value(r, tick).toString() == QLatin1String("T")};
    return out;
}

// One statement sets the tick for the whole course in the table, without stepping through the
// list.
void CourseDialogsData::tickAllForMail(bool ticked) {
    {
        db::ActionGuard action(dm_.connection());
        db::Query q(dm_.connection());
        q.setSql(QStringLiteral("update TANFOLYAMTAGOK set EMAILKULDES = :T where TANFOLYAMAZON = :C"));
        q.setParam(QStringLiteral("T"), flagText(ticked));
        q.setParam(QStringLiteral("C"), selectedCourse());
        // The statement may run more than once, so the lambda holds nothing but the update.
        // Setting a fixed value gives the same result each time.
        db::runAgainWhenADeskCommitted(dm_.connection(), [&q] { q.execSql(); });
        dm_.commitRetaining();
        action.commit();
    }
    enrolments().reopenKeepPosition();
}

void CourseDialogsData::toggleMailTick() {
    const int enrolment = selectedEnrolment();
    // Key 0 means that no enrolment is current, so there is nothing to flip.
    if (enrolment == 0) return;
    {
        db::ActionGuard action(dm_.connection());
        db::Query q(dm_.connection());
        // The new value comes from the stored one, not from what the list shows, so a stale row on
        // screen cannot decide it. A null tick fails the comparison and becomes 'T'.
        q.setSql(
            QStringLiteral("update TANFOLYAMTAGOK set EMAILKULDES = iif(EMAILKULDES = 'T', 'F', 'T') "
                           "where AZON = :E"));
        q.setParam(QStringLiteral("E"), enrolment);
        db::runAgainWhenADeskCommitted(dm_.connection(), [&q] { q.execSql(); });
        dm_.commitRetaining();
        action.commit();
    }
    enrolments().reopenKeepPosition();
}

// Pending changes of both lists are posted and committed together, payments first. With nothing
// pending the commit still runs, and the lists are not read again.
void CourseDialogsData::postEdits() {
    db::ActionGuard action(dm_.connection());
    for (db::Dataset* d : {&CourseLists(dm_).payments(), &enrolments()})
        if (editing(*d)) d->post();
    dm_.commitRetaining();
    action.commit();
}

void CourseDialogsData::saveLetter(const SavedLetter& letter) {
    ExecuteAsOneAction(dm_, QStringLiteral("Proc_Emailki_Beszuras"),
                       {{QStringLiteral("TARGY"), letter.subject},
                        {QStringLiteral("SZOVEG"), letter.text},
                        {QStringLiteral("CSATOLMANY"), letter.attachment},
                        {QStringLiteral("ALKAZON"), operatorKey()}});
    // The letter list is read again to include the new letter. Unlike recordPayment, nothing moves
    // the list to it.
    letters().close();
    letters().open();
}

// The key comes from the caller and need not be that of the current letter.
void CourseDialogsData::deleteLetter(int key) {
    ExecuteAsOneAction(dm_, QStringLiteral("Proc_Emailki_Torles"), {{QStringLiteral("MELYIK"), key}});
    letters().close();
    letters().open();
}

// Gives no value when the list is closed or has no current row, as after the last letter was
// deleted. The result is a copy and does not follow the list when it moves.
std::optional<SavedLetter> CourseDialogsData::currentLetter() {
    db::Dataset& list = letters();
    if (!list.isOpen() || list.currentIndex() < 0) return std::nullopt;
    return SavedLetter{list.field(QStringLiteral("TARGY")).toString(), list.field(QStringLiteral("SZOVEG")).toString(),
                       list.field(QStringLiteral("CSATOLMANY")).toString()};
}

}  // namespace kelvora
