#pragma once
// What the front desk's start-up and exit tests share: a clock the test moves, a
// keyboard whose lock toggles the test reads, an operator who may log in, and the
// front desk's data module on the test's database.
#include "core/KeyState.h"
#include "core/StartupSteps.h"
#include "database/Catalogue.h"
#include "database/DataModule.h"
#include "database/Decimal.h"
#include "frontdesk/app/KelvoraDataRules.h"
#include "tests/support/ProcedureHarness.h"
#include "tests/support/TestClock.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace frontdesktest {

// The test run's day: the database's day, read once per test process.
inline QDate testDay() { return testsupport::processDay(); }

using testsupport::TestClock;

// The keyboard as the test sees it: the toggles and every switch the component made.
struct Keyboard {
    std::map<kelvora::LockKey, bool> on;
    std::vector<std::pair<kelvora::LockKey, bool>> switches;
};

class TestLockKeys : public kelvora::LockKeyBackend {
public:
    explicit TestLockKeys(std::shared_ptr<Keyboard> keyboard) : keyboard_(std::move(keyboard)) {}
    bool isOn(kelvora::LockKey key) const override { return keyboard_->on[key]; }
    void switchTo(kelvora::LockKey key, bool on) override {
        keyboard_->on[key] = on;
        keyboard_->switches.emplace_back(key, on);
    }

private:
    std::shared_ptr<Keyboard> keyboard_;
};

// An operator of unit 1 who may log in; `changes` overrides columns.
inline int addOperator(testsupport::ProcedureHarness& h, const testsupport::Row& changes = {}) {
    testsupport::Row r{{"NEV", "Recepció Teszt"}, {"AKTIV", "T"},         {"BELEPHET", "T"},
                       {"EGYSEGAZON", 1},         {"KASSZAELLENOR", "F"}, {"CAPSLOCK", "F"},
                       {"RAKTARAZON", 1},         {"ALKAZON", 1},         {"DATUM", QDateTime(testDay(), QTime(8, 0))}};
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) r.insert(it.key(), it.value());
    return h.insert(QStringLiteral("ALK"), r);
}

// A workstation settings row as PROC_IBINI_BESZURAS makes it, then `changes`.
inline void addWorkstation(testsupport::ProcedureHarness& h, int number, const testsupport::Row& changes = {}) {
    h.call(QStringLiteral("PROC_IBINI_BESZURAS"),
           {{"MEGNEV", QStringLiteral("%1.gép").arg(number)},
            {"MEGJEGY", QStringLiteral("%1.gép default beállítások").arg(number)},
            {"ALKAZON", 1}});
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it)
        h.exec(QStringLiteral("update IBINI set %1 = :V where AZON = :A").arg(it.key()),
               {{"V", it.value()}, {"A", number}});
}

// The till report's switches of a workstation: every section, every operator, the totals.
inline testsupport::Row allTillSections() {
    testsupport::Row r;
    for (const char* column : {"KASSZABERLET", "KASSZANAPIJEGY", "KASSZAKAJA", "KASSZATANFOLYAM", "KASSZAOKTATOK",
                               "KASSZAEGYEB", "KASSZADOLGOZO", "KASSZAKASSZA", "KASSZAVALTOKASSZA", "KASSZABEVETEL",
                               "KASSZAKIADAS", "KASSZAMIND", "KASSZAOSSZESEN"})
        r.insert(QString::fromLatin1(column), QStringLiteral("T"));
    return r;
}

// What the till report of workstation 1 adds up for `day` in payment mode `mode` (null: every
// mode), in whole forints; "none" when it lists nothing.
inline std::string tillTotal(testsupport::ProcedureHarness& h, const QDate& day, int op, const QVariant& mode) {
    h.exec(QStringLiteral("update IBINI set KASSZAFIZMOD = :M where AZON = 1"), {{"M", mode}});
    const testsupport::Rows rows =
        h.select(QStringLiteral("PROC_KASSZA"),
                 {{"DATUMTOL", day}, {"DATUMIG", day.addDays(1)}, {"IBINIAZON", 1}, {"ALKAZON", op}});
    return rows.isEmpty() ? "none" : rows.last()["OSSZEG"].value<db::Decimal>().rescaled(0).toString().toStdString();
}

// A stand-in for an outside program: a shell script that writes its arguments, one
// line, into `record` once it has run.
inline bool writeRecordingProgram(const QString& path, const QString& record) {
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly)) return false;
    script.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1.tmp' && mv '%1.tmp' '%1'\n").arg(record).toLocal8Bit());
    script.close();
    return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

inline std::unique_ptr<db::DataModule> frontDeskModule(db::Connection& conn) {
    return std::make_unique<db::DataModule>(conn, QStringLiteral("Kelvora"), db::Catalogue::load(),
                                            kelvora::DataRules());
}

// The front desk's data module as the start-up leaves it for operator `op` at workstation 1:
// the operator and unit loaded, the workstation's row current, the loading steps run.
inline std::unique_ptr<db::DataModule> startedFrontDesk(db::Connection& conn, int op) {
    auto dm = frontDeskModule(conn);
    kelvora::startup::LoadOperatorAndUnit(*dm, op);
    kelvora::startup::OpenGroupsStockAndCurrencies(*dm);
    kelvora::startup::LocateSettingsRow(*dm, 1, "1");
    for (int step = 1; step <= kelvora::startup::kLoadingSteps; ++step) kelvora::startup::RunLoadingStep(*dm, step, op);
    return dm;
}

}  // namespace frontdesktest
