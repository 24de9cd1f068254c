#pragma once
// A pass check-in without the dialog: the classes the check-in dialog calls, in the order it
// calls them, from the scanned code to the committed entry (first valid pass of the main tab).
#include "core/EntryRules.h"
#include "database/Connection.h"
#include "frontdesk/members/EntryWriter.h"
#include "frontdesk/members/PassCheckInData.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>

namespace benchsupport {

class CheckInRoad {
public:
    CheckInRoad(db::Connection& conn, int operatorId, int unitId)
        : data_(std::make_unique<kelvora::PassCheckInData>(conn)),
          writer_(std::make_unique<kelvora::EntryWriter>(conn)), operatorId_(operatorId), unitId_(unitId) {}

    // The entry written; nullopt with `refusal` set when the member has no pass or the rules
    // refuse him. Throws db::DbError when the database refuses; nothing is written then.
    std::optional<kelvora::EntryResult> enter(const QString& code, QString& refusal) {
        const QDateTime now = QDateTime::currentDateTime();
        const kelvora::Identification found = data_->identify(code);
        const kelvora::CheckInMember member = data_->member(found.memberId);
        const QList<kelvora::ExtraCode> extra = data_->extraCodes(member.id);
        const QList<kelvora::ValidPass> passes =
            data_->validPasses(kelvora::TabFomenu, member.id, now.date(), false, 0);
        if (passes.isEmpty()) {
            refusal = QStringLiteral("no pass for ") + code;
            return std::nullopt;
        }
        const kelvora::ValidPass& pass = passes.first();
        const kelvora::EntryRuleInput in =
            data_->ruleInput(pass, member, kelvora::TabFomenu, {}, now, now, operatorId_, unitId_);
        const kelvora::EntryDecision d = kelvora::EntryRules::evaluate(in);
        if (!d.allowed) {
            refusal = code + QStringLiteral(": ") + d.messages.join(QLatin1String(" | "));
            return std::nullopt;
        }
        kelvora::EntryRequest r;
        r.passId = pass.passId;
        r.passTypeId = pass.passTypeId;
        r.memberId = member.id;
        r.memberName = member.name;
        r.memberCode = member.code;
        r.mobile = member.mobile;
        r.entryDate = now;
        r.from = d.windowFrom.time();
        r.until = d.windowUntil.time();
        r.scannedCode = code;
        r.printsEntries = true;
        r.gate = 1;
        r.building = 1;
        if (!extra.isEmpty()) r.extraCode = extra.first().id;
        r.unitId = unitId_;
        r.operatorId = operatorId_;
        lastPassId_ = pass.passId;
        return writer_->write(r);
    }
    // The pass the last entry was written on.
    int lastPassId() const { return lastPassId_; }

private:
    std::unique_ptr<kelvora::PassCheckInData> data_;
    std::unique_ptr<kelvora::EntryWriter> writer_;
    int operatorId_;
    int unitId_;
    int lastPassId_ = 0;
};

}  // namespace benchsupport
