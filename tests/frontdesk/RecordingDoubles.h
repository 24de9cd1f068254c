#pragma once
// Recording doubles of the roles the front-desk windows reach, one of each for every test
// folder: each records what it was asked, in order, and answers as the test sets it.
#include "core/MainWindowServices.h"
#include "core/MemberRoles.h"
#include "core/PassChangeWriter.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/passes/PassChangeHost.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <optional>

namespace frontdesktest {

// The pass entry of a booking's "B": "member(code,day)", "guest(tab,slot,code,name,phone)".
class RecordingBookedEntry : public kelvora::BookedPersonEntry {
public:
    std::optional<Entered> EnterBookedMember(const QString& code, const QDate& day) override {
        calls << QStringLiteral("member(%1,%2)").arg(code, day.toString(Qt::ISODate));
        return answer;
    }
    std::optional<Entered> EnterBookedGuest(int tab, int slot, const QString& code, const QString& name,
                                            const QString& phone, const QDate&) override {
        calls << QStringLiteral("guest(%1,%2,%3,%4,%5)").arg(tab).arg(slot).arg(code, name, phone);
        return guestAnswer;
    }
    QStringList calls;
    std::optional<Entered> answer;
    std::optional<Entered> guestAnswer;
};

// The workstation's idle time, as long as the test says.
class TestIdle : public kelvora::IdleSource {
public:
    double idleMinutes() const override { return minutes; }
    double minutes = 0.0;
};

// The main window as a pass change sees it: the operator, what went to the customer display
// and the passes whose list was read again (the list really is read again on `dm`).
class RecordingPassChangeHost : public kelvora::PassChangeHost {
public:
    RecordingPassChangeHost(db::DataModule*& dm, int op) : dm_(dm), op_(op) {}
    int operatorId() const override { return op_; }
    int unitId() const override { return 1; }
    void showOnCustomerDisplay(const db::Decimal& amount) override { display << amount; }
    void passListChanged(int passKey) override {
        reloadedOn << passKey;
        kelvora::ReloadPassListOn(*dm_, passKey);
    }
    QList<db::Decimal> display;
    QList<int> reloadedOn;

private:
    db::DataModule*& dm_;
    int op_;
};

// The card-balance dialog: each showing as its direction and the member current then ("+12").
class RecordingCardBalance : public kelvora::CardBalanceDialog {
public:
    explicit RecordingCardBalance(db::DataModule& dm) : dm_(dm) {}
    void SetDirection(const QString& sign) override { sign_ = sign; }
    void showCardBalance() override {
        shown << sign_ + dm_.dataset(QStringLiteral("Tagok")).field(QStringLiteral("AZON")).toString();
    }
    QStringList shown;

private:
    db::DataModule& dm_;
    QString sign_;
};

}  // namespace frontdesktest
