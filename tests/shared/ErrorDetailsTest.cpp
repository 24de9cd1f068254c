// What the error box shows of a database failure, against the real engine: a refusal of one of
// our procedures and an error of the engine itself. The box's text and its details are
// Hungarian; the engine's own (English) text is never shown, only logged.
#include "database/DbError.h"
#include "shared/Messages.h"
#include "tests/support/ProcedureHarness.h"

#include <QRegularExpression>
#include <functional>

namespace {

// Words of the engine's messages ("exception 14 E_OSSZEG_HIBAS … At procedure 'PROC_…' line: 3,
// col: 5", "arithmetic exception, numeric overflow, or string truncation").
const QRegularExpression kEngineWords(
    QStringLiteral("\\b(exception|procedure|block|line|col|At|arithmetic|numeric|overflow|"
                   "string|truncation|conversion|error|Integer|divide|zero|SQL|Dynamic)\\b"),
    QRegularExpression::CaseInsensitiveOption);

struct EngineFailure : testsupport::NamedCase {
    std::function<void(testsupport::ProcedureHarness&)> fail;
    const char* text;  // what the operator reads
};

class ErrorDetailsTest : public testsupport::ProcedureTest, public ::testing::WithParamInterface<EngineFailure> {};

TEST_P(ErrorDetailsTest, TextAndDetailsAreHungarianOnly) {
    QString engineText;
    try {
        GetParam().fail(harness());
        FAIL() << "the engine took it";
    } catch (const db::DbError& e) {
        engineText = e.message();
    }
    ASSERT_TRUE(kEngineWords.match(engineText).hasMatch()) << engineText.toStdString();

    ui::Messages::setTestMode(true);
    EXPECT_FALSE(ui::runGuarded([&] { GetParam().fail(harness()); }));
    ASSERT_EQ(ui::Messages::shown().size(), 1);
    const ui::ShownMessage& shown = ui::Messages::shown()[0];
    EXPECT_EQ(shown.text, QString::fromUtf8(GetParam().text));
    for (const QString& said : {shown.text, shown.details}) {
        EXPECT_FALSE(kEngineWords.match(said).hasMatch()) << said.toStdString();
        // Every line of the engine's text but our procedure's own Hungarian sentence.
        for (const QString& line : engineText.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (line.trimmed() != shown.text) {
                EXPECT_FALSE(said.contains(line.trimmed())) << said.toStdString();
            }
    }
    // Where it happened and its codes stay behind the message for whoever is called.
    EXPECT_TRUE(shown.details.contains(QStringLiteral("Hibakód: "))) << shown.details.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ErrorDetailsTest,
    ::testing::Values(
        EngineFailure{{"ProcedureRefusal"},
                      [](testsupport::ProcedureHarness& h) {
                          h.call(QStringLiteral("PROC_KTORZS_ELADAS"), {{"MENNYISEG", 1}, {"KAJAAR", -350}});
                      },
                      "Hibás összeg!"},
        EngineFailure{{"EngineError"},
                      [](testsupport::ProcedureHarness& h) {
                          h.value(QStringLiteral("select cast('12345678901' as integer) from RDB$DATABASE"));
                      },
                      "Az adatbázis művelet nem sikerült."}),
    testsupport::CaseName());

}  // namespace
