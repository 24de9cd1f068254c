/*
 * Drives the launcher's code change dialog from the log-in window against a real test database.
 * Each test chooses an operator, opens the dialog with its button, fills it from a timer while it
 * is open, and then looks at the messages, the log-in window and the stored JELSZO value. The
 * refusal cases run through the same steps from a table and must leave that value untouched. A
 * successful change is followed through to a log-in that starts a probe program.
 */
#include "database/Query.h"
#include "launcher/DM.h"
#include "launcher/Jelszocsere.h"
#include "launcher/Password.h"
#include "tests/launcher/LauncherFixture.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace launchertest;
using verevo::TDM;
using verevo::TJelszocsere;
using verevo::TPassword;

namespace {

// Gives each test two operators, an installation with one marked database section and a probe in
// place of the front desk, and a log-in window already standing on Nagy Béla.
class CodeChangeTest : public testsupport::GuiTest {
protected:
    void SetUp() override {
        // Lives only for the length of SetUp; a test that checks messages creates a log of its own
        // afterwards.
        MessageLog quiet;
        GuiTest::SetUp();
        anna = insertOperator(db(), QStringLiteral("Kovács Anna"), QStringLiteral("ALMA1"));
        bela = insertOperator(db(), QStringLiteral("Nagy Béla"), QStringLiteral("KORTE2"));
        insertExe(db(), QStringLiteral("Kelvora.exe"));
        IbIniSection s = section(QStringLiteral("Teszt"), databasePath());
        // The ini file holds the master code hashed, in the same form as the operators' codes.
        s.keys.append({QStringLiteral("MESTERKOD"), HashOperatorCode(QStringLiteral("482730"))});
        ASSERT_TRUE(install.writeIni({s}));
        ASSERT_TRUE(installProbe(install.path(QStringLiteral("Teszt/Kelvora"))));
        login = std::make_unique<TPassword>(dm, install.root(), QString());
        login->show();
        choose(QStringLiteral("Nagy Béla"));
    }
    // The window goes first, while the database that the base class takes down still exists.
    void TearDown() override {
        login.reset();
        GuiTest::TearDown();
    }
    // findText gives -1 for an unknown name, which would leave the list with nothing chosen.
    void choose(const QString& name) {
        auto* list = widget<QComboBox>(QStringLiteral("DBLookupComboBox1"), login.get());
        list->setCurrentIndex(list->findText(name));
    }
    // Opens the dialog with "M", types the three codes and presses "OK".
    void changeCode(const QString& current, const QString& first, const QString& second) {
        TJelszocsere* d = login->jelszocsere();
        // The click below returns only once the dialog is closed, so the typing has to be queued
        // beforehand and runs inside the dialog's own event loop. The lambda copies the three
        // codes.
        QTimer::singleShot(0, d, [=] {
            d->findChild<QLineEdit*>(QString::fromLatin1(kChangeCurrent))->setText(current);
            d->findChild<QLineEdit*>(QString::fromLatin1(kChangeFirst))->setText(first);
            d->findChild<QLineEdit*>(QString::fromLatin1(kChangeSecond))->setText(second);
            d->findChild<QPushButton*>(QString::fromLatin1(kChangeOk))->click();
        });
        widget<QPushButton>(kLoginChangeCode, login.get())->click();
        // The dialog closes after OK whether the change was accepted or refused, so this holds for
        // the refusal cases too.
        EXPECT_FALSE(d->isVisible());
    }
    QString storedCode(int azon) {
        db().commit();  // a fresh view of the launcher's commit
        db::Query q(db());
        q.setSql(QStringLiteral("select JELSZO from ALK where AZON = :A"));
        q.setParam(QStringLiteral("A"), azon);
        q.open();
        return q.field(QStringLiteral("JELSZO")).toString();
    }

    Installation install;
    int anna = 0;
    int bela = 0;
    // Declared before login, which is built on it, so it is destroyed after the window.
    TDM dm;
    std::unique_ptr<TPassword> login;
};

// The stored code is KORTE2 but korte2 is accepted as the current one. The new code is typed as
// szilva, verified as SZILVA and used as SzIlVa.
TEST_F(CodeChangeTest, TheNewCodeIsStoredHashedAndLogsInInEitherCase) {
    MessageLog messages;
    changeCode(QStringLiteral("korte2"), QStringLiteral("szilva"), QStringLiteral("szilva"));
    EXPECT_EQ(messages.texts(), QStringList({"A megadott kódot lecseréltük az új kódra !"}));
    const QString stored = storedCode(bela);
    EXPECT_TRUE(stored.startsWith(QLatin1String("$argon2id$")));
    EXPECT_TRUE(VerifyOperatorCode(QStringLiteral("SZILVA"), stored));
    EXPECT_FALSE(VerifyOperatorCode(QStringLiteral("KORTE2"), stored));
    // The log-in goes on with the same operator and the new code.
    EXPECT_EQ(login->findChild<QComboBox*>(QStringLiteral("DBLookupComboBox1"))->currentText(),
              QStringLiteral("Nagy Béla"));
    EXPECT_EQ(dm.currentAlk()->azon, bela);
    login->findChild<QLineEdit*>(QString::fromLatin1(kLoginCode))->setText(QStringLiteral("SzIlVa"));
    login->findChild<QPushButton*>(QString::fromLatin1(kLoginOk))->click();
    ASSERT_EVENTUALLY(readProbe(install.path(QStringLiteral("Teszt/Kelvora"))).written, 10000);
    // The sixth argument, at index 5, is the operator's key, so the program starts for the
    // operator whose code was changed.
    EXPECT_EQ(readProbe(install.path(QStringLiteral("Teszt/Kelvora"))).arguments.value(5), QString::number(bela));
}

struct RefusalCase {
    const char* name;
    QString current, first, second;
    QString message;
    // True when the log-in window's OK button must be disabled after the refusal.
    bool holdsTheLogIn;
};

class CodeChangeRefusalTest : public CodeChangeTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CodeChangeRefusalTest, LeavesTheStoredCodeAsItWas) {
    // The stored text itself is compared, and not merely checked against the old code, so a
    // rewrite that alters it shows as well.
    const QString before = storedCode(bela);
    MessageLog messages;
    changeCode(GetParam().current, GetParam().first, GetParam().second);
    EXPECT_EQ(messages.texts(), QStringList({GetParam().message}));
    EXPECT_EQ(storedCode(bela), before);
    EXPECT_EQ(login->findChild<QPushButton*>(QString::fromLatin1(kLoginOk))->isEnabled(), !GetParam().holdsTheLogIn);
}

// alma1 is the other operator's valid code, so matching somebody is not enough, and the master
// code does not count either. New codes must agree in case although the log-in ignores it.
// "szilva12345" has 11 characters, one over the limit. Only a wrong current code blocks the
// log-in.
INSTANTIATE_TEST_SUITE_P(
    Table, CodeChangeRefusalTest,
    ::testing::Values(
        RefusalCase{"WrongCurrentCode", "alma1", "uj", "uj", "A megadott régi kód hibás !", true},
        RefusalCase{"MasterCodeIsNoCurrentCode", "482730", "uj", "uj", "A megadott régi kód hibás !", true},
        RefusalCase{"NewCodesDifferInCase", "korte2", "uj", "UJ", "A megadott új kódok nem egyezznek !", false},
        RefusalCase{"EmptyNewCode", "KORTE2", "", "", "Az új kód nem lehet üres !", false},
        RefusalCase{"NewCodeLongerThanTen", "korte2", "szilva12345", "szilva12345",
                    "\"Kezelő új kódja\": legfeljebb 10 karakter lehet!", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CodeChangeTest, CancelChangesNothing) {
    const QString before = storedCode(bela);
    TJelszocsere* d = login->jelszocsere();
    // The three entries would make a valid change, so only Cancel can be what keeps the stored
    // code.
    QTimer::singleShot(0, d, [d] {
        d->findChild<QLineEdit*>(QString::fromLatin1(kChangeCurrent))->setText(QStringLiteral("korte2"));
        d->findChild<QLineEdit*>(QString::fromLatin1(kChangeFirst))->setText(QStringLiteral("uj"));
        d->findChild<QLineEdit*>(QString::fromLatin1(kChangeSecond))->setText(QStringLiteral("uj"));
        d->findChild<QPushButton*>(QString::fromLatin1(kChangeCancel))->click();
    });
    widget<QPushButton>(kLoginChangeCode, login.get())->click();
    EXPECT_EQ(storedCode(bela), before);
}

TEST_F(CodeChangeTest, TheDialogOpensEmptyForTheChosenOperator) {
    TJelszocsere* d = login->jelszocsere();
    QString shownName;
    QStringList fields;
    // The captured locals stay valid because the click further down does not return before this
    // has run and closed the dialog.
    QTimer::singleShot(0, d, [&, d] {
        shownName = d->findChild<QLabel*>(QString::fromLatin1(kChangeOperatorName))->text();
        for (const char* n : {kChangeCurrent, kChangeFirst, kChangeSecond}) {
            auto* e = d->findChild<QLineEdit*>(QString::fromLatin1(n));
            fields << e->text();
            EXPECT_EQ(e->echoMode(), QLineEdit::Password);
            // Nothing typed is cut: a code too long is refused by name.
            EXPECT_GT(e->maxLength(), 10);
        }
        // Without this the dialog would stay open and the click that opened it would never return.
        d->reject();
    });
    // A leftover is put into the field before opening, so the empty texts seen later prove that
    // the dialog clears itself.
    d->findChild<QLineEdit*>(QString::fromLatin1(kChangeFirst))->setText(QStringLiteral("maradek"));
    widget<QPushButton>(kLoginChangeCode, login.get())->click();
    EXPECT_EQ(shownName, QStringLiteral("Nagy Béla"));
    EXPECT_EQ(fields, QStringList({"", "", ""}));
}

}  // namespace
