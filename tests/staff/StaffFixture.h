#pragma once
// What the staff program's tests share: operators and financial years on the test's
// database, and the program itself started with an argument string as the launcher
// hands it over.
#include "shared/LauncherArguments.h"
#include "shared/OperatorCode.h"
#include "staff/DolgozoTab.h"
#include "staff/ZovozaProgram.h"
#include "staff/Zovozamodosit.h"
#include "tests/support/GuiTest.h"

#include <QDateTime>
#include <QTemporaryDir>

namespace stafftest {

// An operator of unit 1 who may log in; `changes` overrides columns.
inline int addOperator(testsupport::ProcedureHarness& h, const testsupport::Row& changes = {}) {
    testsupport::Row r{{"NEV", "Dolgozó Teszt"}, {"AKTIV", "T"},
                       {"BELEPHET", "T"},        {"EGYSEGAZON", 1},
                       {"RAKTARAZON", 1},        {"ALKAZON", 1},
                       {"JELSZO", QString()},    {"DATUM", QDateTime(QDate(2026, 1, 5), QTime(8, 0))}};
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) r.insert(it.key(), it.value());
    return h.insert(QStringLiteral("ALK"), r);
}

// A financial year as the "Új év" dialog makes it.
inline int addYear(testsupport::ProcedureHarness& h, int year) {
    h.call(QStringLiteral("PROC_EVEK_BESZURAS"), {{"ALKAZON", 1}, {"MEGNEV", QString::number(year)}});
    return h.value(QStringLiteral("select AZON from EVEK where MEGNEV = :M"), {{"M", QString::number(year)}}).toInt();
}

class StaffProgramTest : public testsupport::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        setDay(QDate(2026, 12, 14), QTime(9, 0));
        op = addOperator(harness(), {{"NEV", "Személyzetis Zita"}, {"JELSZO", HashOperatorCode("ZITA")}});
        program = std::make_unique<zovoza::ZovozaProgram>();
        program->create();
        program->setClock(clock);
        testedWindow = program->mainWindow();
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override {
        program.reset();
        GuiTest::TearDown();
    }
    QStringList arguments(int operatorKey = -1) const {
        return {"SYSDBA",      "*", "WIN1250", "1", "0", QString::number(operatorKey < 0 ? op : operatorKey),
                databasePath()};
    }
    static QProcessEnvironment withPassword() {
        QProcessEnvironment env;
        env.insert(kDatabasePasswordVariable, "masterkey");
        return env;
    }
    QString programFile() const { return folder.filePath("Club/Main/Zovoza"); }
    bool start(const QStringList& args, const QProcessEnvironment& env = withPassword()) {
        return program->start(ParseLauncherArguments(args, env), programFile());
    }
    zovoza::TZovozamodosit& main() { return *program->mainWindow(); }
    zovoza::TDolgozoTab& page() { return *main().dolgozo(); }
    db::Dataset& dataset(const char* name) { return program->dm().dataset(QString::fromLatin1(name)); }

    int op = 0;
    QTemporaryDir folder;
    std::unique_ptr<zovoza::ZovozaProgram> program;
};

}  // namespace stafftest
