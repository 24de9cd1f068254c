// The workstation settings editor against a real database: every kind of control stores
// what the operator sets, "Kilépés" keeps edits it could not store, and the own
// workstation's and operator's rows are current again whatever happened.
#include "core/Backup.h"
#include "frontdesk/settings/Emailcimek.h"
#include "frontdesk/settings/Napokfelvetel.h"
#include "frontdesk/settings/Rendszer.h"
#include "shared/DBControls.h"
#include "shared/RequiredFields.h"
#include "shared/StoredSecret.h"
#include "tests/frontdesk/settings/SettingsFixture.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <functional>

using namespace kelvora;
using settingstest::typeInto;

namespace {

// The backup settings' FTP password, by its designer name.
constexpr char kBackupFtpPassword[] = "DBEdit7";

// Runs the settings editor on the fixture's rows, with workstation 5 and Anna as the own ones.
// Tests reach a control by its "TABLE.COLUMN" name, act on it as the operator would, and then read
// the database through stored(), so that what the window shows and what is really kept are checked
// separately.
class RendszerTest : public settingstest::SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        makeWindows([this](ui::WindowRegistry& w) {
            w.add(QStringLiteral("Rendszer"), [this, &w] {
                // The editor works on the fixture's own Ibini and Alk datasets, so moving to
                // another row in the window also moves what currentKey() reports.
                return new TRendszer(*dm, w, kelvora::DeskSession(w), {ds("Ibini"), ds("Alk")});
            });
            // Needed by RequiredMarkIsStoredAtOnceAndPaintedOnKilepes, which marks a field of this
            // window and looks at its colour.
            w.add(QStringLiteral("Napokfelvetel"), [this, &w] { return new TNapokfelvetel(*dm, w); });
        });
        form = windows->get<TRendszer>(QStringLiteral("Rendszer"));
        // Fixed names keep the tests independent of the printers installed on the machine; the
        // second argument is the default printer.
        form->fillPrinterLists({QStringLiteral("HP A4"), QStringLiteral("Blokk 80")}, QStringLiteral("HP A4"));
    }
    template <typename T>
    T* control(const char* column) {
        // An unknown column and a control of another type both end as null here, and the failure
        // message then names the column.
        auto* w = qobject_cast<T*>(form->control(QString::fromLatin1(column)));
        EXPECT_NE(w, nullptr) << column;
        return w;
    }
    QVariant stored(const QString& sql) { return committedValue(sql); }
    TRendszer* form = nullptr;
};

TEST_F(RendszerTest, EachKindOfControlStoresItsSetting) {
    form->show();
    ASSERT_EQ(form->ownWorkstation(), 5);

    typeInto(control<QLineEdit>("IBINI.FUTOSZOVEG"), QStringLiteral("Nyári nyitvatartás: 6-22"));  // text
    typeInto(control<QLineEdit>("IBINI.LCDTOROLIDO"), QStringLiteral("15"));                       // integer
    typeInto(control<QLineEdit>("IBINI.KASSZAUZENETOSSZEG"), QStringLiteral("250000"));            // money
    typeInto(control<QLineEdit>("IBINI.FULL3"), QStringLiteral("Szauna"));                         // tab caption
    typeInto(control<QLineEdit>("ELADO.TESISZOVEG1"), QStringLiteral("Igazoljuk a részvételt."));
    auto* currency = control<QComboBox>("IBINI.VALUTAAZON");  // lookup list
    // The signal is emitted by hand because QComboBox sends activated only for a user's choice,
    // not when the index is set from code.
    emit currency->activated(currency->findText(QStringLiteral("Euró")));
    control<QCheckBox>("IBINI.KULCSKOTELEZO")->click();    // check box
    control<QCheckBox>("RENDSZER.KILEPES")->click();       // system row
    control<QCheckBox>("ALK.VISSZABELEPTETHET")->click();  // operator switch

    // A check box is stored the moment it is ticked, seen from another workstation.
    EXPECT_EQ(stored(QStringLiteral("select KULCSKOTELEZO from IBINI where AZON = 5")).toString(), "T");
    EXPECT_EQ(stored(QStringLiteral("select KILEPES from RENDSZER")).toString(), "T");

    // Typed texts and numbers are checked after this call, unlike the check boxes above, which are
    // already in the database before it.
    ASSERT_TRUE(form->onExitClicked());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(stored(QStringLiteral("select FUTOSZOVEG from IBINI where AZON = 5")).toString(),
              QStringLiteral("Nyári nyitvatartás: 6-22"));
    EXPECT_EQ(stored(QStringLiteral("select LCDTOROLIDO from IBINI where AZON = 5")).toInt(), 15);
    // The cast turns the money column into a whole number, so the comparison does not depend on
    // how its decimals are delivered.
    EXPECT_EQ(stored(QStringLiteral("select cast(KASSZAUZENETOSSZEG as integer) from IBINI where AZON = 5")).toInt(),
              250000);
    EXPECT_EQ(stored(QStringLiteral("select FULL3 from IBINI where AZON = 5")).toString(), QStringLiteral("Szauna"));
    // The list shows names but stores keys: "Euró" was chosen and 2 is what the row holds.
    EXPECT_EQ(stored(QStringLiteral("select VALUTAAZON from IBINI where AZON = 5")).toInt(), 2);
    EXPECT_EQ(stored(QStringLiteral("select TESISZOVEG1 from ELADO where AZON = 1")).toString(),
              QStringLiteral("Igazoljuk a részvételt."));
    EXPECT_EQ(stored(QStringLiteral("select VISSZABELEPTETHET from ALK where AZON = %1").arg(anna)).toString(), "T");
    // The other workstation kept its own values.
    EXPECT_EQ(stored(QStringLiteral("select LCDTOROLIDO from IBINI where AZON = 6")).toInt(), 4);
}

TEST_F(RendszerTest, PrinterChoiceIsStoredAtOnceAndDashMeansDefault) {
    form->show();
    QComboBox* receipt = form->printerList(1);
    // The dash comes after the real printers, so the last index can be used to choose it.
    ASSERT_EQ(receipt->itemText(receipt->count() - 1), QStringLiteral("-"));
    EXPECT_EQ(receipt->currentText(), QStringLiteral("HP A4"));  // nothing stored: the default printer
    emit receipt->activated(receipt->count() - 1);
    EXPECT_EQ(stored(QStringLiteral("select PRINTERBLOKK from IBINI where AZON = 5")).toString(), QStringLiteral("-"));
    // The index selects the column: 0 is PRINTERKARTYA, 1 PRINTERBLOKK and 2 PRINTERA4.
    QComboBox* card = form->printerList(0);
    emit card->activated(card->findText(QStringLiteral("Blokk 80")));
    EXPECT_EQ(stored(QStringLiteral("select PRINTERKARTYA from IBINI where AZON = 5")).toString(),
              QStringLiteral("Blokk 80"));

    // A printer another workstation stored shows as stored, though not installed here.
    exec(QStringLiteral("update IBINI set PRINTERA4 = 'Iroda lézer' where AZON = 6"));
    // The update went past the dataset, which still holds the rows it read earlier, so it has to
    // be reopened before the editor can show the new printer.
    ds("Ibini").reopenKeepPosition();
    form->chooseWorkstation(6);
    EXPECT_EQ(form->printerList(2)->currentText(), QStringLiteral("Iroda lézer"));
    // Workstation 6 has no receipt printer stored, so the default shows again and not the dash
    // that was chosen for workstation 5.
    EXPECT_EQ(form->printerList(1)->currentText(), QStringLiteral("HP A4"));
}

TEST_F(RendszerTest, AnotherWorkstationAndOperatorAreEditedThenTheOwnRowsReturn) {
    form->show();
    // The list entries carry the workstation's key as their data, so the entry is found by key and
    // not by its caption.
    emit form->workstationList()->activated(form->workstationList()->findData(6));
    EXPECT_EQ(currentKey("Ibini"), 6);
    typeInto(control<QLineEdit>("IBINI.LCDTOROLIDO"), QStringLiteral("9"));
    emit form->operatorList()->activated(form->operatorList()->findData(bela));
    EXPECT_EQ(currentKey("Alk"), bela);
    control<QCheckBox>("ALK.CAPSLOCK")->click();

    ASSERT_TRUE(form->onExitClicked());
    EXPECT_EQ(stored(QStringLiteral("select LCDTOROLIDO from IBINI where AZON = 6")).toInt(), 9);
    // Still the 3 from the fixture: the typed 9 went to the workstation that was chosen and not to
    // the own one.
    EXPECT_EQ(stored(QStringLiteral("select LCDTOROLIDO from IBINI where AZON = 5")).toInt(), 3);
    EXPECT_EQ(stored(QStringLiteral("select CAPSLOCK from ALK where AZON = %1").arg(bela)).toString(), "T");
    EXPECT_EQ(stored(QStringLiteral("select CAPSLOCK from ALK where AZON = %1").arg(anna)).toString(), "F");
    // Both datasets are shared with the rest of the program, so leaving them on 6 and Béla would
    // make other windows read the wrong settings and operator.
    EXPECT_EQ(currentKey("Ibini"), 5);
    EXPECT_EQ(currentKey("Alk"), anna);
}

// Closing hands the session the own rows as stored; another workstation's edits leave it alone.
TEST_F(RendszerTest, ClosingHandsTheSessionTheOwnRowsItStored) {
    Session& session = *FindSession(*windows);
    // Set up after makeWindows() has loaded the session, so that first load is not counted and the
    // spy sees just what the editor causes.
    QSignalSpy settingsAnnounced(&session, &Session::settingsChanged);
    form->show();
    typeInto(control<QLineEdit>("IBINI.LCDTOROLIDO"), QStringLiteral("11"));
    control<QCheckBox>("ALK.KASSZAELLENOR")->click();
    // Moving on stores the 11 in row 5 first; the 8 typed next belongs to row 6.
    emit form->workstationList()->activated(form->workstationList()->findData(6));
    typeInto(control<QLineEdit>("IBINI.LCDTOROLIDO"), QStringLiteral("8"));
    EXPECT_EQ(session.settings().displayClearMinutes(), 3) << "nothing handed out while the window is open";

    ASSERT_TRUE(form->onExitClicked());
    EXPECT_EQ(session.settings().key(), 5);
    // The values tell the two edits apart: 3 was the start, 11 the own row's edit and 8 the other
    // workstation's. An 8 here would mean that the session was taken before the own row was
    // current again.
    EXPECT_EQ(session.settings().displayClearMinutes(), 11);
    EXPECT_TRUE(session.operatorTillControlled());
    EXPECT_EQ(session.operatorName(), QStringLiteral("Anna"));
    // One closing gives one announcement, however many rows and controls were edited before it.
    EXPECT_EQ(settingsAnnounced.count(), 1);
}

TEST_F(RendszerTest, RowsLeftElsewhereBeforeShowingAreNotTakenForTheOwnOnes) {
    // A dialog left another workstation's and operator's rows current.
    ASSERT_TRUE(ds("Ibini").locate(QStringLiteral("AZON"), 6));
    ASSERT_TRUE(ds("Alk").locate(QStringLiteral("AZON"), bela));
    form->show();
    EXPECT_EQ(form->ownWorkstation(), 5);
    EXPECT_EQ(form->ownOperator(), anna);
    EXPECT_EQ(currentKey("Ibini"), 5);  // the editor starts on the own row
    typeInto(control<QLineEdit>("IBINI.LCDTOROLIDO"), QStringLiteral("12"));
    ASSERT_TRUE(form->onExitClicked());
    EXPECT_EQ(stored(QStringLiteral("select LCDTOROLIDO from IBINI where AZON = 5")).toInt(), 12);
    // Had the editor taken the row it found for the own one, the 12 would have landed here in
    // place of the fixture's 4.
    EXPECT_EQ(stored(QStringLiteral("select LCDTOROLIDO from IBINI where AZON = 6")).toInt(), 4);
    EXPECT_EQ(currentKey("Ibini"), 5);
    EXPECT_EQ(currentKey("Alk"), anna);
}

// A setting that cannot be stored is named by its own label, never by the row above nor by
// its designer name, and nothing of the refusal is English, its details neither.
TEST_F(RendszerTest, ARefusedSettingIsNamedByItsOwnLabel) {
    form->show();
    // Pairs each column with the label the operator sees beside it. A caption changed in the
    // window has to be changed here as well.
    const struct {
        const char* column;
        const char* caption;
    } fields[] = {{"IBINI.KUPONKIADHATO", "Kupon kiadható"},
                  {"IBINI.ROTATETAGPICTURE", "Tagságifoto"},
                  {"IBINI.LCDTOROLIDO", "Lcd idő"},
                  {"IBINI.URESIDO", "Üresidő"},
                  {"IBINI.KAJAINAKTIVNAP", "Termék inaktív"},
                  {"IBINI.SZAMLAFIZHATIDO", "Számla fiz.hat.i."},
                  {"IBINI.CSAKUJTAGNAKNAP", "Bérl.csak új tag"},
                  {"IBINI.BERLETLEJAROSSZEG", "B.Lejár"},
                  {"IBINI.KULCSAR", "Kulcsár"},
                  {"IBINI.KASSZAUZENETOSSZEG", "Összegnél"}};
    for (const auto& f : fields) {
        SCOPED_TRACE(f.column);
        QLineEdit* edit = control<QLineEdit>(f.column);
        ASSERT_NE(edit, nullptr);
        const QString before = edit->text();
        // Messages pile up from one pass to the next; without clearing, first() would still be the
        // complaint about an earlier field.
        ui::Messages::clearShown();
        // Twenty digits, about 1.2e19, are more than even a signed 64-bit integer can hold (about
        // 9.2e18), so the same text is refused by every field in the table.
        typeInto(edit, QStringLiteral("12345678901234567890"));
        EXPECT_FALSE(form->onExitClicked());  // the question is answered No
        EXPECT_TRUE(form->isVisible());
        ASSERT_FALSE(ui::Messages::shown().isEmpty());
        EXPECT_TRUE(ui::Messages::shown().first().text.contains(QStringLiteral("\"%1\"").arg(f.caption)))
            << ui::Messages::shown().first().text.toStdString();
        for (const ui::ShownMessage& m : ui::Messages::shown())
            EXPECT_FALSE(m.details.contains(QStringLiteral("refused"))) << m.details.toStdString();
        // The window stays open with the bad text in it. Putting the old text back keeps this
        // field from being refused again when the next one is tested.
        typeInto(edit, before);
    }
}

TEST_F(RendszerTest, FailingPostIsReportedAndKeepsTheWindowAndTheEdits) {
    form->show();
    emit form->workstationList()->activated(form->workstationList()->findData(6));
    typeInto(control<QLineEdit>("IBINI.LCDTOROLIDO"), QStringLiteral("8"));
    const QString tooLong(41, QLatin1Char('x'));  // FULL1 holds 40 characters
    // The row now holds one edit that would fit, the 8, and one that cannot, 41 characters for a
    // column of 40. They belong to the same record, so neither may be stored without the other.
    typeInto(control<QLineEdit>("IBINI.FULL1"), tooLong);

    EXPECT_FALSE(form->onExitClicked());  // the question is answered No
    EXPECT_TRUE(form->isVisible());
    // The field says by name what it cannot hold, then the storing is reported as not done.
    ASSERT_GE(ui::Messages::shown().size(), 2);
    EXPECT_EQ(ui::Messages::shown().at(0).kind, ui::ShownMessage::Warning);
    EXPECT_EQ(ui::Messages::shown().at(0).text, QStringLiteral("\"1\" legfeljebb 40 karakter lehet!"));
    EXPECT_EQ(ui::Messages::shown().at(1).kind, ui::ShownMessage::Error);
    EXPECT_EQ(ui::Messages::shown().at(1).text, QStringLiteral("A beállítások mentése nem sikerült."));
    // The record is still being edited, which is what keeps the typed values alive for a
    // correction.
    EXPECT_EQ(ds("Ibini").state(), db::Dataset::State::Edit);
    EXPECT_EQ(control<QLineEdit>("IBINI.FULL1")->text(), tooLong);
    EXPECT_EQ(control<QLineEdit>("IBINI.LCDTOROLIDO")->text(), QStringLiteral("8"));
    // The 8 was valid, yet the table still has the fixture's 4, because the whole row waits for
    // the text that does not fit.
    EXPECT_EQ(stored(QStringLiteral("select LCDTOROLIDO from IBINI where AZON = 6")).toInt(), 4);

    // Esc is no way out that loses the edits either.
    ui::Messages::clearShown();
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    // Esc goes through the same attempt to store as "Kilépés": the warning, the error and the
    // question appear once more.
    EXPECT_EQ(ui::Messages::shown().size(), 3);

    // Corrected, the next "Kilépés" stores everything and returns the own row.
    typeInto(control<QLineEdit>("IBINI.FULL1"), QStringLiteral("Recepció"));
    // The 8 typed before the failure is stored now without being typed again.
    ASSERT_TRUE(form->onExitClicked());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(stored(QStringLiteral("select LCDTOROLIDO from IBINI where AZON = 6")).toInt(), 8);
    EXPECT_EQ(stored(QStringLiteral("select FULL1 from IBINI where AZON = 6")).toString(), QStringLiteral("Recepció"));
    EXPECT_EQ(currentKey("Ibini"), 5);
}

TEST_F(RendszerTest, ChoosingAnotherWorkstationWhenTheEditsCannotBeStoredStaysOnTheRow) {
    form->show();
    const QString tooLong(41, QLatin1Char('z'));
    typeInto(control<QLineEdit>("IBINI.FULL1"), tooLong);
    // Choosing another entry stores the current row's edits first, and the move depends on that
    // having worked.
    emit form->workstationList()->activated(form->workstationList()->findData(6));
    // A single message: unlike "Kilépés", this path does not go on to ask whether the edits should
    // be dropped.
    EXPECT_EQ(ui::Messages::shown().size(), 1);
    EXPECT_EQ(currentKey("Ibini"), 5);
    // The list has to jump back as well, otherwise it would name workstation 6 above the values of
    // workstation 5.
    EXPECT_EQ(form->workstationList()->currentData().toInt(), 5);
    EXPECT_EQ(control<QLineEdit>("IBINI.FULL1")->text(), tooLong);
    EXPECT_TRUE(stored(QStringLiteral("select FULL1 from IBINI where AZON = 5")).isNull());
}

TEST_F(RendszerTest, FailingPostDroppedOnRequestStillReturnsTheOwnRows) {
    form->show();
    emit form->workstationList()->activated(form->workstationList()->findData(6));
    emit form->operatorList()->activated(form->operatorList()->findData(bela));
    typeInto(control<QLineEdit>("IBINI.FULL2"), QString(41, QLatin1Char('y')));
    // Yes to the question means giving up the edits; with nothing queued, the other tests get No.
    ui::Messages::queueAnswer(ui::Answer::Yes);
    // The result tells whether the edits were stored, not whether the window closed: here it is
    // false although the window goes away.
    EXPECT_FALSE(form->onExitClicked());
    EXPECT_FALSE(form->isVisible());
    // Back in Browse, the refused text is gone from the record, so the dataset is free to move to
    // the own row.
    EXPECT_EQ(ds("Ibini").state(), db::Dataset::State::Browse);
    EXPECT_EQ(currentKey("Ibini"), 5);
    EXPECT_EQ(currentKey("Alk"), anna);
    EXPECT_TRUE(stored(QStringLiteral("select FULL2 from IBINI where AZON = 6")).isNull());
}

TEST_F(RendszerTest, FtpPasswordOfTheBackupSettingsIsMaskedToo) {
    // Made directly and not through the registry, but on the same data module and the registry's
    // session.
    TBackup backup(*dm, *FindSession(*windows));
    auto* ftp = widget<QLineEdit>(kBackupFtpPassword, &backup);
    ASSERT_NE(ftp, nullptr);
    EXPECT_EQ(ftp->echoMode(), QLineEdit::Password);
}

// A password typed into a settings window is stored sealed by that save, not at the next start:
// what a saved query of the row reads holds no clear text, and the programs still open it.
TEST_F(RendszerTest, APasswordSavedInASettingsWindowIsStoredSealedAtOnce) {
    TBackup backup(*dm, *FindSession(*windows));
    struct Case {
        const char* column;
        QString password;
        std::function<QLineEdit*()> edit;
        std::function<void()> save;
    };
    // Each case brings its own way to find the field and to save it, as the two passwords live in
    // different windows: the editor saves on "Kilépés", the backup settings by their button. The
    // field is looked up by a function so that this happens after the window is shown. An ASSERT
    // inside a lambda leaves just that lambda, not the test.
    const Case cases[] = {
        {"SMTPPASSWORD", QStringLiteral("smtp-Titok-1"), [this] { return control<QLineEdit>("IBINI.SMTPPASSWORD"); },
         [this] { ASSERT_TRUE(form->onExitClicked()); }},
        {"BACKUPPASSWORD", QStringLiteral("ftp-Titok-2"),
         [this, &backup] { return widget<QLineEdit>(kBackupFtpPassword, &backup); },
         [this, &backup] { click("BitBtn2", &backup); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // Shown in every pass, since saving the first case closes the editor and the second pass
        // uses its check box again.
        form->show();
        auto* auth = control<QCheckBox>("IBINI.SMTPAUTH");
        // A click toggles, so it is made only when the box is off; clicking blindly would switch
        // authentication off in the second pass.
        if (!auth->isChecked()) auth->click();
        QCoreApplication::processEvents();  // the tick is stored before the typing starts
        QLineEdit* edit = c.edit();
        ASSERT_NE(edit, nullptr);
        typeInto(edit, c.password);
        c.save();
        const QString stored =
            committedValue(QStringLiteral("select %1 from IBINI where AZON = 5").arg(QString::fromLatin1(c.column)))
                .toString();
        EXPECT_FALSE(stored.isEmpty());
        EXPECT_FALSE(stored.contains(c.password)) << stored.toStdString();
        EXPECT_TRUE(isSealed(stored));
        // Sealing has to be reversible: the stored text differs from the password but opens to
        // exactly what was typed.
        EXPECT_EQ(openSecret(stored), c.password);
        // A saved query sees the same: it reads what the row stores.
        const QString queried =
            committedValue(QStringLiteral("select cast(%1 as varchar(500)) || '' from IBINI where AZON = 5")
                               .arg(QString::fromLatin1(c.column)))
                .toString();
        EXPECT_FALSE(queried.contains(c.password));
    }
    // Whoever uses the backup settings gets the clear password, although the column holds the
    // sealed one.
    EXPECT_EQ(backup.settings().ftpPassword, QStringLiteral("ftp-Titok-2"));
}

// A password whose seal the column cannot hold is refused by name, and the clear text is not stored.
TEST_F(RendszerTest, APasswordTooLongToStoreSealedIsRefused) {
    form->show();
    auto* auth = control<QCheckBox>("IBINI.SMTPAUTH");
    if (!auth->isChecked()) auth->click();
    QCoreApplication::processEvents();
    const QString before = committedValue(QStringLiteral("select SMTPPASSWORD from IBINI where AZON = 5")).toString();
    // The limit is tested from both sides: 33 characters are refused here and 32 are stored below.
    // The sealed text takes more room than the password, so the column's width is not the limit
    // for what may be typed.
    typeInto(control<QLineEdit>("IBINI.SMTPPASSWORD"), QString(33, QLatin1Char('x')));
    ui::Messages::clearShown();
    EXPECT_FALSE(form->onExitClicked());  // the question is answered No
    ASSERT_FALSE(ui::Messages::shown().isEmpty());
    EXPECT_TRUE(ui::Messages::shown().first().details.contains(QStringLiteral("A jelszó túl hosszú")));
    // The refusal leaves the earlier value untouched; a cut or unsealed password must not take its
    // place.
    EXPECT_EQ(committedValue(QStringLiteral("select SMTPPASSWORD from IBINI where AZON = 5")).toString(), before);
    typeInto(control<QLineEdit>("IBINI.SMTPPASSWORD"), QString(32, QLatin1Char('x')));
    EXPECT_TRUE(form->onExitClicked());
    EXPECT_EQ(openSecret(committedValue(QStringLiteral("select SMTPPASSWORD from IBINI where AZON = 5")).toString()),
              QString(32, QLatin1Char('x')));
}

TEST_F(RendszerTest, SmtpPasswordIsMaskedAndFollowsAuthentication) {
    form->show();
    auto* password = control<QLineEdit>("IBINI.SMTPPASSWORD");
    auto* user = control<QLineEdit>("IBINI.SMTPUSER");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    auto* auth = control<QCheckBox>("IBINI.SMTPAUTH");
    // The row may come with authentication on or off, so the box is brought to a known state
    // before the fields are checked.
    if (!auth->isChecked()) auth->click();
    EXPECT_TRUE(password->isEnabled());
    EXPECT_TRUE(user->isEnabled());
    typeInto(password, QStringLiteral("smtp-titok"));
    EXPECT_NE(password->displayText(), QStringLiteral("smtp-titok"));
    auth->click();  // unticked: greyed out at once
    EXPECT_FALSE(password->isEnabled());
    EXPECT_FALSE(user->isEnabled());
    EXPECT_EQ(ui::fieldColour(password), ui::kSilver);
    // The password was typed before the box was unticked. A greyed field still keeps its text, and
    // the check below expects it to be stored.
    ASSERT_TRUE(form->onExitClicked());
    // Stored sealed (APasswordSavedInASettingsWindowIsStoredSealedAtOnce).
    EXPECT_EQ(openSecret(stored(QStringLiteral("select SMTPPASSWORD from IBINI where AZON = 5")).toString()),
              QStringLiteral("smtp-titok"));
    // No message shown on the way may repeat the password, neither in its text nor in its details.
    for (const ui::ShownMessage& m : ui::Messages::shown()) {
        EXPECT_FALSE(m.text.contains(QStringLiteral("smtp-titok")));
        EXPECT_FALSE(m.details.contains(QStringLiteral("smtp-titok")));
    }
}

TEST_F(RendszerTest, CreditLimitButtonSetsEveryMember) {
    const int before = count(QStringLiteral("TAGOK"));
    // Without members the later comparisons would be 0 against 0 and pass whatever the button did.
    ASSERT_GT(before, 0);
    form->show();
    typeInto(control<QLineEdit>("ELADO.HITELKERET"), QStringLiteral("15000"));
    ui::Messages::queueAnswer(ui::Answer::No);
    // The button takes the limit from what was typed, before "Kilépés" has been used; answering No
    // leaves every member as before.
    form->HClick();
    EXPECT_EQ(count(QStringLiteral("TAGOK"), QStringLiteral("HITELKERET = 15000")), 0);

    ui::Messages::queueAnswer(ui::Answer::Yes);
    form->HClick();
    EXPECT_EQ(ui::Messages::shown().last().text, QStringLiteral("Valóban beállítsuk az összes tag hitelkeretét?"));
    // Compared with the full count from the start, so a single member left out makes the test
    // fail.
    EXPECT_EQ(count(QStringLiteral("TAGOK"), QStringLiteral("HITELKERET = 15000")), before);

    typeInto(control<QLineEdit>("ELADO.HITELKERET"), QString());  // empty gives 0
    ui::Messages::queueAnswer(ui::Answer::Yes);
    form->HClick();
    EXPECT_EQ(count(QStringLiteral("TAGOK"), QStringLiteral("HITELKERET = 0")), before);
    // An empty limit must not block closing either.
    ASSERT_TRUE(form->onExitClicked());
}

TEST_F(RendszerTest, RequiredMarkIsStoredAtOnceAndPaintedOnKilepes) {
    // A window and its fields are two levels: JOGOKCSOP has the row for the window, and the JOGOK
    // row points to it through JOGOKCSOPAZON. KITOLTENDO starts as "F", so one click is enough to
    // turn it to "T".
    const int window = insert(QStringLiteral("JOGOKCSOP"),
                              {{"MEGNEV", "Napok felvétel"}, {"FORMNAME", "Napokfelvetel"}, {"EXE", "KELVORA.EXE"}});
    const int field = insert(QStringLiteral("JOGOK"), {{"MEGNEV", "Megjegyzés"},
                                                       {"FORMNAME", "Napokfelvetel"},
                                                       {"KOMPNAME", "Edit1"},
                                                       {"KOMPTIPUSEN", "TEdit"},
                                                       {"JOGOKCSOPAZON", window},
                                                       {"KITOLTENDO", "F"},
                                                       {"EXE", "KELVORA.EXE"}});
    form->show();
    emit form->windowList()->activated(form->windowList()->findData(window));
    ASSERT_EQ(form->fieldList()->count(), 1);
    // The field is current as soon as its window is chosen, so the tick below applies to it
    // without a choice in the field list.
    EXPECT_EQ(form->requiredFields().field(QStringLiteral("AZON")).toInt(), field);
    form->requiredBox()->click();
    EXPECT_EQ(stored(QStringLiteral("select KITOLTENDO from JOGOK where AZON = %1").arg(field)).toString(), "T");

    auto* remark = widget<QLineEdit>("Edit1", windows->get<TNapokfelvetel>(QStringLiteral("Napokfelvetel")));
    remark->clear();
    // The mark is already in the database, but the other window takes its colour from it only when
    // this one closes; the field is emptied first, since the colour checked is the one for a
    // required field left empty.
    ASSERT_TRUE(form->onExitClicked());
    EXPECT_EQ(ui::fieldColour(remark), ui::kRequiredEmpty);
}

TEST_F(RendszerTest, OtherSitesPasswordsAreNotReadIntoTheFrontDesk) {
    // A second building, not the local one, with a password that occurs nowhere else, so finding
    // this text in a dataset can only mean that this row was read.
    insert(QStringLiteral("EPULET"), {{"AZON", 2},
                                      {"MEGNEV", "Fiók"},
                                      {"HELYI", "F"},
                                      {"FELHASZNALO", "FIOK"},
                                      {"JELSZO", "masik-titok"},
                                      {"ADATBAZIS", "fiok:/data/klub.fdb"}});
    for (const QString& name : dm->datasetNames()) {
        db::Dataset& d = dm->dataset(name);
        // The data module is searched by SQL text and not by a list of names, so a dataset added
        // later that mentions the table is checked too.
        if (!d.sql().contains(QStringLiteral("EPULET"), Qt::CaseInsensitive)) continue;
        // A query with parameters depends on values from its master and is not opened here, so its
        // SQL is examined instead: neither the password column nor a star that would bring it
        // along.
        if (!d.paramNames().isEmpty()) {
            // A detail over buildings names the columns it reads.
            EXPECT_FALSE(d.sql().contains(QStringLiteral("JELSZO"), Qt::CaseInsensitive)) << name.toStdString();
            EXPECT_FALSE(d.sql().contains(QStringLiteral("E.*"), Qt::CaseInsensitive)) << name.toStdString();
            continue;
        }
        d.open();
        // Rows may arrive in portions, and the loops below have to see the last one as well.
        d.fetchAll();
        for (int r = 0; r < d.recordCount(); ++r)
            for (int c = 0; c < int(d.fields().size()); ++c)
                EXPECT_NE(d.value(r, c).toString(), QStringLiteral("masik-titok")) << name.toStdString();
        d.close();
    }
    db::Dataset& epulet = ds("Epulet");
    epulet.open();
    epulet.fetchAll();
    // The table now has the inserted building besides the local one, yet the dataset gives one
    // row, and HELYI shows that it is the local one.
    ASSERT_EQ(epulet.recordCount(), 1);
    EXPECT_EQ(epulet.field(QStringLiteral("HELYI")).toString(), "T");
}

}  // namespace
