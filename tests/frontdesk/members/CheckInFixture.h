#pragma once
// A club ready for pass check-ins: an operator, a workstation, pass types in the main
// groups, members with codes and sold passes, and a recording main window.
#include "frontdesk/members/Napijegyesbelepes.h"
#include "frontdesk/members/PassCheckInHost.h"
#include "report/ReportPrinter.h"
#include "shared/Messages.h"
#include "tests/frontdesk/FrontDeskTest.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace checkintest {

using testsupport::Row;

// The main window as the check-in sees it, recording what was asked of it.
class HostDouble : public kelvora::PassCheckInHost {
public:
    int tab = 0;
    kelvora::BoardSelection board;
    bool makeUp = false;
    int op = 0;
    int unit = 1;
    int workstation = 1;
    bool savesNewMember = false;
    QStringList calls;
    QList<db::Decimal> display;

    int activeTab() const override { return tab; }
    kelvora::BoardSelection boardSelection(int) const override { return board; }
    bool courseMakeUp() const override { return makeUp; }
    void clearCourseMakeUp() override {
        makeUp = false;
        calls << QStringLiteral("clearCourseMakeUp");
    }
    void refreshBoard(int t) override { calls << QStringLiteral("refreshBoard %1").arg(t); }
    // Each closing of the pass check-in: "tab row" when a board row was written, "tab" otherwise.
    QStringList closings;
    void checkInClosed(int t, bool boardRowWritten) override {
        closings << (boardRowWritten ? QStringLiteral("%1 row").arg(t) : QString::number(t));
        PassCheckInHost::checkInClosed(t, boardRowWritten);
    }
    void showOnCustomerDisplay(const db::Decimal& amount) override { display << amount; }
    bool newMemberForCode(const QString& code) override {
        calls << QStringLiteral("newMember %1").arg(code);
        return savesNewMember;
    }
    void startPassSale() override { calls << QStringLiteral("startPassSale"); }
    bool photoTaken = false;
    int photoFor = 0;
    bool takeMemberPhoto(int memberId) override {
        calls << QStringLiteral("takeMemberPhoto");
        photoFor = memberId;
        return photoTaken;
    }
    int operatorId() const override { return op; }
    int unitId() const override { return unit; }
    int workstationId() const override { return workstation; }
};

// The day ticket's sale checks: passes unless told otherwise, and records what it was asked.
class RecordingSaleRules : public kelvora::DayTicketSaleRules {
public:
    bool pass = true;
    QList<kelvora::DayTicketSaleCheck> asked;
    bool CheckSaleRules(const kelvora::DayTicketSaleCheck& sale, QStringList& notices) override {
        asked << sale;
        if (!pass) notices << QStringLiteral("Elutasítva!");
        return pass;
    }
};

// A receipt written as PDF and read back as text.
inline QString pdfText(const report::PreparedReport& prepared) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("receipt.pdf"));
    if (!report::exportPdf(prepared, pdf)) return {};
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class CheckInTest : public frontdesktest::FrontDeskTest {
protected:
    void SetUp() override {
        FrontDeskTest::SetUp();
        clock.setNow(at(10, 0));
        host.op = frontdesktest::addOperator(harness(), {{"VISSZABELEPTETHET", "F"}});
        frontdesktest::addWorkstation(harness(), 1, {{"NYOMTATBELEPES", "F"}, {"KULCSKOTELEZO", "F"}});
    }

    // A pass type in the pass groups given (their keys are their main-group numbers).
    int passType(const QString& name, QList<int> groups, const Row& changes = {}) {
        Row r{{"MEGNEV", name},       {"AR", 10000},       {"ALKALOM", 10},      {"PERC", 1},
              {"NAPIJEGY", "F"},      {"AKTIV", "T"},      {"TANFOLYAM", "F"},   {"CSAK1X1NAP", "F"},
              {"CSAKEGYSEGNEK", "F"}, {"EGYENISZIN", "F"}, {"IG", QTime(22, 0)}, {"EGYSEGAZON", 1},
              {"ALKAZON", 1}};
        for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) r.insert(it.key(), it.value());
        const int id = insert(QStringLiteral("BERLETEK"), r);
        for (int g : groups)
            insert(QStringLiteral("BERLETCSOPTAGSAG"), {{"BERLETEKAZON", id}, {"BERLETCSOPAZON", g}, {"ALKAZON", 1}});
        return id;
    }

    int member(const QString& name, const QString& code, const Row& changes = {}) {
        Row r{{"NEV", name},
              {"EAN", code},
              {"AKTIV", "T"},
              {"ALKAZON", 1},
              {"MOBIL", "+36301234567"},
              {"FIGYELMEZTETESVAN", "F"},
              {"HITELOSSZEG", 0},
              {"NEFENYKEP", "T"},
              {"TORZSVASARLO", "F"},
              {"DATUM", clock.now()}};
        for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) r.insert(it.key(), it.value());
        return insert(QStringLiteral("TAGOK"), r);
    }

    // A sold pass of a member, valid from a week ago for a month, 10 occasions.
    int pass(int memberId, int type, const Row& changes = {}) {
        Row r{{"AZON", ++lastPass},
              {"TAGOKAZON", memberId},
              {"BERLETEKAZON", type},
              {"ALKALOM", 10},
              {"EALK", 10},
              {"BERLETAR", 10000},
              {"DATUM", clock.now().addSecs(-3600 + lastPass)},
              {"ERVDATUM", today.addDays(-7)},
              {"LEJARDATUM", today.addDays(30)},
              {"ERVDATUMIG", today.addDays(30)},
              {"EAN", QStringLiteral("P%1").arg(lastPass)},
              {"FIZMODAZON", 1},
              {"VASMODAZON", 1},
              {"ALKAZON", 1},
              {"EGYSEGAZON", 1}};
        for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) r.insert(it.key(), it.value());
        return insert(QStringLiteral("BTORZS"), r);
    }

    HostDouble host;
    int lastPass = 1000;
};

}  // namespace checkintest
