#pragma once
// The query program against a fresh database: an operator, a query group with saved
// queries, and the program started in this process as the launcher would start it.
#include "database/Dataset.h"
#include "query/Lekerdezes.h"
#include "query/VaduvProgram.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/LauncherArguments.h"
#include "tests/core/FrontDeskFixture.h"
#include "tests/support/GuiTest.h"
#include "tests/support/Wait.h"

#include <QDialog>
#include <QPushButton>
#include <QRegularExpression>

namespace querytest {

using testsupport::Row;

// The query window's controls, by their designer names.
constexpr char kRun[] = "BitBtn1";
constexpr char kExit[] = "BitBtn2";
constexpr char kExcel[] = "BitBtn3";
constexpr char kRights[] = "BitBtn5";
constexpr char kQueryActive[] = "DBCheckBox1";
constexpr char kQueryCode[] = "DBEdit1";
constexpr char kGroupId[] = "DBEdit2";
constexpr char kMemberBarcode[] = "DBEdit3";
constexpr char kGroupList[] = "DBLookupComboBox1";
constexpr char kPaymentModeList[] = "DBLookupComboBox10";
constexpr char kDateFrom[] = "DateTimePicker1";
constexpr char kDateTo[] = "DateTimePicker2";
constexpr char kInactiveQueriesOnly[] = "RadioButton2";

class QueryProgramTest : public testsupport::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        anna = frontdesktest::addOperator(harness(), {{"NEV", "Kovács Anna"}});
        group = insert("LEKERDEZESCSOP", {{"MEGNEV", "Teszt csoport"}, {"AKTIV", "T"}, {"BELSO", "F"}, {"ALKAZON", 1}});
        db().commitRetaining();
    }
    void TearDown() override {
        program.reset();
        ui::Messages::clearShown();
        GuiTest::TearDown();
    }

    // A saved query of the test group; `changes` sets further columns (flags 'T').
    int addQuery(const QString& name, const QString& select, const Row& changes = {}) {
        Row r{{"MEGNEV", name},   {"SZELEKT", select}, {"AKTIV", "T"}, {"BELSO", "F"}, {"LEKERDEZESCSOPAZON", group},
              {"EGYEDIKOD", 700}, {"ALKAZON", 1}};
        for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) r.insert(it.key(), it.value());
        const int key = insert(QStringLiteral("LEKERDEZES"), r);
        db().commitRetaining();
        return key;
    }

    QStringList arguments(int operatorKey = 0) const {
        return LauncherArguments{
            "SYSDBA", "titok", "WIN1250", "1", "0", QString::number(operatorKey ? operatorKey : anna), databasePath()}
            .toArgumentVector()
            .replaceInStrings(QRegularExpression(QStringLiteral("^\\*$")), QStringLiteral("titok"));
    }

    // The program as the launcher starts it (with these arguments instead when given).
    bool startProgram(const QStringList& args = {}) {
        program = std::make_unique<vaduv::VaduvProgram>(clock);
        QObject::connect(program.get(), &vaduv::VaduvProgram::ended, [this] { ended = true; });
        const bool started = program->start(args.isEmpty() ? arguments() : args, QStringLiteral("/nincs/ilyen/Vaduv"));
        if (started) testedWindow = &window();
        return started;
    }

    vaduv::TLekerdezes& window() { return program->queryWindow(); }
    db::DataModule& dm() { return program->dm(); }
    template <typename T = QWidget>
    T* control(const char* name) {
        return widget<T>(QString::fromLatin1(name), &window());
    }
    // The test group, then the query, as the operator picks them.
    void chooseGroup() {
        auto* groups = control<ui::DBLookupComboBox>(kGroupList);
        const int at = groups->findData(group);
        ASSERT_GE(at, 0);
        groups->setCurrentIndex(at);
        emit groups->activated(at);
    }
    void choose(int queryKey) {
        chooseGroup();
        db::Dataset& queries = dm().dataset(QStringLiteral("Lekerdezes"));
        ASSERT_TRUE(queries.locate(QStringLiteral("AZON"), queryKey));
        window().ShowQueryParameters();
    }
    // Picks the entry of a parameter list by its text.
    void pick(const char* comboName, const QString& text) {
        auto* combo = control<ui::DBLookupComboBox>(comboName);
        ASSERT_TRUE(combo) << comboName;
        const int at = combo->findText(text);
        ASSERT_GE(at, 0) << text.toStdString();
        combo->setCurrentIndex(at);
        emit combo->activated(at);
    }
    void clickRun() { click(kRun, &window()); }
    db::Dataset& result() { return window().result(); }
    QVariant resultValue(int row, int column) {
        result().fetchAll();
        return result().value(row, column);
    }

    int anna = 0;
    int group = 0;
    bool ended = false;
    std::unique_ptr<vaduv::VaduvProgram> program;
};

}  // namespace querytest
