#pragma once
// The till window on a real database: a workstation, an operator with a till day of
// today, the window over the front desk's data module as it is shown, and recording
// doubles for the windows, the mailing and the program exit it reaches.
#include "core/Session.h"
#include "database/DbError.h"
#include "database/Decimal.h"
#include "frontdesk/cashdesk/Kassza.h"
#include "shared/Messages.h"
#include "tests/frontdesk/FrontDeskTest.h"

#include <QLineEdit>
#include <QTest>

namespace tilltest {

// The till window's controls, by their designer names (the closing total by its form name).
inline constexpr char kTillExit[] = "BitBtn1";
inline constexpr char kTillQuery[] = "BitBtn2";
inline constexpr char kTillRoll80[] = "BitBtn3";
inline constexpr char kTillDifference[] = "BitBtn4";
inline constexpr char kTillOpen[] = "BitBtn5";
inline constexpr char kTillClose[] = "BitBtn6";
inline constexpr char kTillA4[] = "BitBtn7";
inline constexpr char kTillAgain[] = "BitBtn8";
inline constexpr char kTillMail[] = "BitBtn9";
inline constexpr char kTillRoll56[] = "BitBtn10";
inline constexpr char kTillDeposit[] = "BitBtn11";
inline constexpr char kTillWithdrawal[] = "BitBtn12";
inline constexpr char kTillProducts[] = "BitBtn13";
inline constexpr char kTillFirstDate[] = "DateTimePicker1";
inline constexpr char kTillLastDate[] = "DateTimePicker2";
inline constexpr char kTillReport[] = "DBGrid1";
inline constexpr char kTillOperators[] = "DBLookupComboBox1";
inline constexpr char kTillPaymentModes[] = "DBLookupComboBox2";
inline constexpr char kTillAmount[] = "Edit2";
inline constexpr char kTillMainBox[] = "GroupBox1";
inline constexpr char kTillChangeBox[] = "GroupBox2";
inline constexpr char kTillCurrency[] = "Label42";
inline constexpr char kTillMainOpening[] = "RadioButton1";
inline constexpr char kTillMainClosing[] = "RadioButton2";
inline constexpr char kTillMainChoice[] = "RadioButton3";
inline constexpr char kTillChangeChoice[] = "RadioButton4";
inline constexpr char kTillChangeOpening[] = "RadioButton5";
inline constexpr char kTillChangeClosing[] = "RadioButton6";
inline constexpr char kTillIncomeFlag[] = "MyDBCheckBox1";
inline constexpr char kTillPassesFlag[] = "MyDBCheckBox3";
inline constexpr char kTillFoodFlag[] = "MyDBCheckBox5";
inline constexpr char kTillLastMainClosingCount[] = "DBEdit15";
inline constexpr char kTillRemark[] = "DBEdit65";
inline constexpr char kTillMainCloseTotal[] = "mainCloseTotal";

inline const QDate kToday(2026, 3, 10);

struct RecordingSide : kelvora::TillSideWindows {
    QStringList* calls;
    explicit RecordingSide(QStringList* c) : calls(c) {}
    void openMainTillCash(const QString& sign) override { *calls << QStringLiteral("cash ") + sign; }
    void openTillProducts(const QDate& first, const QDate& last) override {
        *calls << QStringLiteral("products ") + first.toString(Qt::ISODate) + u' ' + last.toString(Qt::ISODate);
    }
};

struct RecordingMail : kelvora::TillReportMail {
    int sent = 0;
    void mailTillReport() override { ++sent; }
};

// The main window's exit: it completes, stops short, or fails.
struct RecordingExit : kelvora::ProgramExit {
    enum { Completes, StopsShort, Fails } outcome = Completes;
    int runs = 0;
    bool runProgramExit() override {
        ++runs;
        if (outcome == Fails) throw db::DbError(QStringLiteral("Az adatbázis nem érhető el."), -902, 335544721);
        return outcome == Completes;
    }
};

class TillWindowTest : public frontdesktest::FrontDeskTest {
protected:
    // Columns of the workstation row, the operator and today's till day.
    virtual testsupport::Row workstationColumns() const {
        return {{"VALUTAAZON", 1},     {"KASSZAUZENET", "T"}, {"KASSZAUZENETOSSZEG", 30000},
                {"KASSZABERLET", "T"}, {"KASSZAKAJA", "F"},   {"KASSZAFIZMOD", 14}};
    }
    virtual testsupport::Row operatorColumns() const { return {}; }
    virtual testsupport::Row dayColumns() const {
        return {{"KASSZANYITVA", "F"},
                {"KASSZAVNYITVA", "F"},
                {"KASSZAZARVA", "F"},
                {"KASSZAVZARVA", "F"},
                {"KASSZAREZER", 20}};
    }

    void SetUp() override {
        FrontDeskTest::SetUp();
        clock.setNow(QDateTime(kToday, QTime(18, 0)));
        frontdesktest::addWorkstation(harness(), 1, workstationColumns());
        testsupport::Row op = operatorColumns();
        op.insert("NEV", "Kovács Éva");
        eva = frontdesktest::addOperator(harness(), op);
        testsupport::Row day = dayColumns();
        day.insert("ALKAZON", eva);
        day.insert("BELEPDATUM", kToday);
        day.insert("EGYSEGAZON", 1);
        day.insert("VALUTAAZON", 1);
        dayRow = insert("ASTAT", day);
        dm = frontdesktest::frontDeskModule(db());
        for (const char* name : {"Alk", "Egyseg", "Ibini", "Astat"}) dm->dataset(QString::fromLatin1(name)).open();
        dm->dataset("Alk").locate("AZON", eva);
        dm->dataset("Ibini").locate("AZON", 1);
        dm->dataset("Egyseg").locate("AZON", 1);
        dm->dataset("Astat").locate("AZON", dayRow);
        session.takeFrom(*dm);
        window =
            std::make_unique<kelvora::TKassza>(*dm, session, std::make_unique<RecordingSide>(&calls), nullptr, clock);
        testedWindow = window.get();
        window->setReportMail(&mail);
        window->setProgramExit(&exit);
        window->FormShow();
    }
    void TearDown() override {
        window.reset();
        dm.reset();
        FrontDeskTest::TearDown();
    }
    testsupport::Row day() { return row("select * from ASTAT where AZON = :A", {{"A", dayRow}}); }
    static QString plain(const QVariant& v) {
        return v.isNull() ? QStringLiteral("null") : kelvora::PlainAmount(v.value<db::Decimal>());
    }
    // A pass sold today for cash by the operator, which the till report counts.
    void sellCashPass(int amount, const QTime& at) {
        insert("BTORZS", {{"AZON", ++saleKey},
                          {"BERLETEKAZON", 1},
                          {"TAGOKAZON", 5},
                          {"FIZMODAZON", 1},
                          {"BERLETAR", amount},
                          {"MENNYISEG", 1},
                          {"VASMODAZON", 1},
                          {"ALKAZON", eva},
                          {"DATUM", QDateTime(kToday, at)}});
    }
    // Types a count and presses Enter, which writes it (typing alone writes nothing).
    void type(int slot, kelvora::TillCount count, const QString& text) {
        typeOnly(slot, count, text);
        QTest::keyClick(window->countField(slot, count), Qt::Key_Return);
    }
    void typeOnly(int slot, kelvora::TillCount count, const QString& text) {
        QLineEdit* f = window->countField(slot, count);
        f->selectAll();
        QTest::keyClick(f, Qt::Key_Backspace);
        QTest::keyClicks(f, text);
    }

    int eva = 0;
    int dayRow = 0;
    int saleKey = 9000;
    QStringList calls;
    RecordingMail mail;
    RecordingExit exit;
    std::unique_ptr<db::DataModule> dm;
    kelvora::Session session;
    std::unique_ptr<kelvora::TKassza> window;
};

}  // namespace tilltest
