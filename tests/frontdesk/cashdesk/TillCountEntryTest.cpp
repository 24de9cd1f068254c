// Till counts typed into the count fields: typing writes nothing; Enter, leaving the field or an
// action of the window writes the count, or refuses by the field's name (till, column and
// denomination) what the count cannot be: letters, a sign, decimals, more than a till holds.
// A refused text stays in the field for correction and nothing of it is stored. Escape leaves
// the till as "Kilépés" does from whichever field has the keyboard.
#include "tests/frontdesk/cashdesk/TillFixture.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>

using namespace kelvora;
using namespace tilltest;
using testsupport::Row;

namespace {

const QString kClosing20000 = QStringLiteral("\"Főkassza Záró, 20000 Ft darab\"");

struct CountCase {
    const char* name;
    const char* typed;
    QString refusal;  // empty: taken
    QVariant stored;  // KASSZAHUSZEZER afterwards (4 was stored before)
    const char* shown;
};

class TillCountEntry : public TillWindowTest, public ::testing::WithParamInterface<CountCase> {
protected:
    void SetUp() override {
        TillWindowTest::SetUp();
        widget<QRadioButton>(kTillMainClosing)->click();
        window->show();
        QApplication::setActiveWindow(window.get());
        type(14, TillCount::MainClosing, "4");
        ASSERT_EQ(day()["KASSZAHUSZEZER"].toInt(), 4);
        ui::Messages::clearShown();
    }
};

TEST_P(TillCountEntry, EnterWritesATakenCountAndRefusesTheRestByName) {
    const CountCase& c = GetParam();
    QLineEdit* field = window->countField(14, TillCount::MainClosing);
    typeOnly(14, TillCount::MainClosing, QString::fromUtf8(c.typed));
    // Typing alone writes nothing.
    EXPECT_EQ(day()["KASSZAHUSZEZER"].toInt(), 4);
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty());

    QTest::keyClick(field, Qt::Key_Return);
    const Row r = day();
    EXPECT_EQ(r["KASSZAHUSZEZER"], c.stored);
    EXPECT_EQ(field->text(), QString::fromUtf8(c.shown));
    if (c.refusal.isEmpty()) {
        EXPECT_TRUE(ui::Messages::shownTexts().isEmpty());
        EXPECT_EQ(plain(r["KASSZAZARO"]), kelvora::PlainAmount(db::Decimal::fromInt(c.stored.toLongLong() * 20000)));
        EXPECT_EQ(window->amountLabel(14, TillCount::MainClosing)->text(), plain(r["KASSZAZARO"]));
    } else {
        EXPECT_EQ(ui::Messages::shownTexts(), QStringList{c.refusal});
        EXPECT_EQ(plain(r["KASSZAZARO"]), "80000");
        EXPECT_EQ(QApplication::focusWidget(), field);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Counts, TillCountEntry,
    ::testing::Values(CountCase{"Good", "7", {}, 7, "7"}, CountCase{"LeadingZeros", "007", {}, 7, "7"},
                      CountCase{"Empty", "", {}, QVariant(), ""},
                      CountCase{"Letters", "12ab", kClosing20000 + ": \"12ab\" nem érvényes szám!", 4, "12ab"},
                      CountCase{"Negative", "-3", kClosing20000 + " nem lehet negatív!", 4, "-3"},
                      CountCase{"Decimal", "1,5", kClosing20000 + " csak egész szám lehet!", 4, "1,5"},
                      CountCase{"TwentyDigits", "12345678901234567890", kClosing20000 + " legfeljebb 999999 lehet!", 4,
                                "12345678901234567890"},
                      CountCase{"ScannedBarcode", "5999000000028", kClosing20000 + " legfeljebb 999999 lehet!", 4,
                                "5999000000028"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TillWindowTest, ARefusedOpeningCountStopsTheOpeningAndWritesNothing) {
    exec("update ASTAT set KASSZANYITVA = 'T' where AZON = :A", {{"A", dayRow}});
    session.rereadTillDay(dm->connection());
    window->FormShow();
    ASSERT_TRUE(widget<QPushButton>(kTillOpen)->isEnabled());
    const Row before = day();
    typeOnly(14, TillCount::MainOpening, "12ab");
    click(kTillOpen);
    EXPECT_EQ(ui::Messages::shownTexts(),
              QStringList{"\"Főkassza Nyitó, 20000 Ft darab\": \"12ab\" nem érvényes szám!"});
    EXPECT_EQ(day(), before);
    EXPECT_EQ(window->countField(14, TillCount::MainOpening)->text(), "12ab");
    EXPECT_TRUE(widget<QPushButton>(kTillOpen)->isEnabled());

    // Corrected, the count goes in with the opening.
    ui::Messages::clearShown();
    typeOnly(14, TillCount::MainOpening, "12");
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(kTillOpen);
    const Row after = day();
    EXPECT_EQ(after["KASSZAREZER"].toInt(), 20);  // untouched
    EXPECT_EQ(after["KASSZARHUSZEZER"].toInt(), 12);
    EXPECT_EQ(plain(after["KASSZANYITO"]), "260000");
    EXPECT_EQ(after["KASSZANYITVA"].toString(), "F");
    EXPECT_EQ(window->countField(14, TillCount::MainOpening)->text(), "12");
}

TEST_F(TillWindowTest, ARefusedCountKeepsItsTillInViewAndTheWindowOpen) {
    widget<QRadioButton>(kTillMainClosing)->click();
    window->show();
    const Row before = day();
    typeOnly(13, TillCount::MainClosing, "3x");
    // Choosing the change till, the other column, or leaving: the refusal, the main till's closing stays.
    widget<QRadioButton>(kTillChangeChoice)->click();
    EXPECT_TRUE(widget<QRadioButton>(kTillMainChoice)->isChecked());
    widget<QRadioButton>(kTillMainOpening)->click();
    EXPECT_TRUE(widget<QRadioButton>(kTillMainClosing)->isChecked());
    click(kTillExit);
    EXPECT_EQ(ui::Messages::shownTexts(),
              QStringList(3, "\"Főkassza Záró, 10000 Ft darab\": \"3x\" nem érvényes szám!"));
    EXPECT_EQ(day(), before);
    EXPECT_EQ(window->countField(13, TillCount::MainClosing)->text(), "3x");
    EXPECT_TRUE(window->isVisible());
}

}  // namespace

// Escape leaves the till as "Kilépés" does, wherever the keyboard is in it.
class TillEscape : public TillWindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TillEscape, ClosesTheWindowFromEveryKindOfField) {
    widget<QRadioButton>(kTillMainClosing)->click();
    window->show();
    QApplication::setActiveWindow(window.get());
    QWidget* focused = widget<QWidget>(GetParam());
    focused->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == focused; }, 5000));
    QTest::keyClick(focused, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 5000));
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

INSTANTIATE_TEST_SUITE_P(Focus, TillEscape,
                         ::testing::Values(kTillFirstDate, kTillLastDate, kTillReport, kTillLastMainClosingCount,
                                           kTillRemark, kTillMainCloseTotal, kTillMainChoice, kTillMainClosing,
                                           kTillOperators, kTillPaymentModes, kTillIncomeFlag, kTillQuery),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(TillWindowTest, EscapeOverARefusedCountShowsTheRefusalAndStays) {
    widget<QRadioButton>(kTillMainClosing)->click();
    window->show();
    QApplication::setActiveWindow(window.get());
    QLineEdit* field = window->countField(14, TillCount::MainClosing);
    field->setFocus();
    typeOnly(14, TillCount::MainClosing, "12ab");
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(ui::Messages::shownTexts(),
              QStringList{"\"Főkassza Záró, 20000 Ft darab\": \"12ab\" nem érvényes szám!"});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(field->text(), "12ab");
    EXPECT_TRUE(day()["KASSZAHUSZEZER"].isNull());
}
