// Every set of radio buttons in the windows of the front desk, the staff program and the query
// program picks one thing: each radio belongs to one exclusive button group, exactly one radio
// of a group is ticked when its window opens, and clicking any radio (again too) leaves that one
// ticked and no other. The windows are found from the programs themselves, so a window that
// gains radios is checked without a line here.
#include "database/DataModule.h"
#include "query/VaduvProgram.h"
#include "shared/LauncherArguments.h"
#include "shared/OperatorCode.h"
#include "staff/ZovozaProgram.h"
#include "tests/frontdesk/FrontDeskGuiTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>

namespace {

enum class Program { FrontDesk, Staff, Query };

struct ProgramCase : testsupport::NamedCase {
    Program program;
};

// The sets a window is known to hold, by the radios' designer names: the walk must find them as
// these groups, neither merged with a neighbour nor split.
struct KnownSets {
    const char* window;
    QList<QStringList> sets;
};

const QList<KnownSets>& knownSets() {
    static const QList<KnownSets> known{
        {"Kajarendelesfelvetel",
         {{"RadioButton1", "RadioButton2", "RadioButton3"}, {"RadioButton4", "RadioButton5", "RadioButton6"}}},
        {"Kajarendeleseloleg", {{"RadioButton1", "RadioButton2", "RadioButton3"}, {"RadioButton4", "RadioButton5"}}},
        {"Tanfolyamtagok",
         {{"RadioButton1", "RadioButton2"},
          {"RadioButton3", "RadioButton4", "RadioButton5", "RadioButton6"},
          {"RadioButton7", "RadioButton8"}}},
    };
    return known;
}

QStringList namesOf(const QList<QAbstractButton*>& buttons) {
    QStringList names;
    for (QAbstractButton* b : buttons) names << b->objectName();
    std::sort(names.begin(), names.end());
    return names;
}

class RadioGroupWalk : public frontdesktest::FrontDeskGuiTest, public ::testing::WithParamInterface<ProgramCase> {
protected:
    void prepareDatabase() override {
        // A course with all four fee options, so that the sign-up window offers them.
        const int group = insert(QStringLiteral("TANFOLYAMCSOP"), {{"MEGNEV", "Felnőtt"}});
        insert(QStringLiteral("TANFOLYAM"), {{"MEGNEV", "Jóga kezdő"},
                                             {"TANFOLYAMCSOPAZON", group},
                                             {"AKTIV", "T"},
                                             {"EGYSEGAZON", 1},
                                             {"LETSZAM", 2},
                                             {"MEGJEGY2", ""},
                                             {"DIJ", 20000},
                                             {"KEDVDIJ", 15000},
                                             {"AFASDIJ", 25400},
                                             {"EGYEBDIJ", 10000},
                                             {"ALAPBERLET", "T"},
                                             {"KEDVBERLET", "T"},
                                             {"AFASBERLET", "T"},
                                             {"EGYEBBERLET", "T"}});
    }
    void SetUp() override {
        FrontDeskGuiTest::SetUp();
        // A modal window a click opens is closed again; the window walked stays.
        modalCloser.setInterval(10);
        QObject::connect(&modalCloser, &QTimer::timeout, [this] {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (modal && modal != walking) modal->reject();
        });
        modalCloser.start();
    }
    void TearDown() override {
        modalCloser.stop();
        FrontDeskGuiTest::TearDown();
    }

    void fail(const QWidget* window, const QString& what) {
        findings << window->objectName() + QStringLiteral(": ") + what;
    }

    // The window's radios by the group they belong to; a radio in none is a finding.
    QMap<QButtonGroup*, QList<QAbstractButton*>> groupsOf(QWidget* window) {
        QMap<QButtonGroup*, QList<QAbstractButton*>> groups;
        for (QRadioButton* radio : window->findChildren<QRadioButton*>()) {
            QButtonGroup* group = radio->group();
            if (!group) {
                fail(window, radio->objectName() + QStringLiteral(" (") + radio->text() +
                                 QStringLiteral(") belongs to no button group"));
                continue;
            }
            if (!group->exclusive()) fail(window, radio->objectName() + QStringLiteral("'s group is not exclusive"));
            groups[group] << radio;
        }
        return groups;
    }

    static QStringList ticked(const QList<QAbstractButton*>& set) {
        QStringList names;
        for (QAbstractButton* b : set)
            if (b->isChecked()) names << b->objectName();
        return names;
    }

    void walk(QWidget* window) {
        if (!window || window->findChildren<QRadioButton*>().isEmpty()) return;
        walking = window;
        window->show();
        QCoreApplication::processEvents();
        const auto groups = groupsOf(window);
        QList<QStringList> sets;
        for (auto it = groups.begin(); it != groups.end(); ++it) {
            const QList<QAbstractButton*>& set = it.value();
            sets << namesOf(set);
            // A set the window does not offer now (all hidden or greyed) has nothing to pick.
            const bool offered = std::any_of(set.begin(), set.end(), [window](QAbstractButton* b) {
                return b->isVisibleTo(window) && b->isEnabled();
            });
            if (!offered) continue;
            const QStringList atOpening = ticked(set);
            if (atOpening.size() != 1)
                fail(window, namesOf(set).join(u',') + QStringLiteral(" open with ") +
                                 QString::number(atOpening.size()) + QStringLiteral(" ticked"));
            for (int round = 0; round < 2; ++round)
                for (QAbstractButton* b : set) {
                    if (!window->isVisible()) break;
                    if (!b->isVisibleTo(window) || !b->isEnabled()) continue;
                    b->click();
                    QCoreApplication::processEvents();
                    // A click that changes what the window offers (another course) ends the set.
                    if (!b->isVisibleTo(window) || !b->isEnabled()) break;
                    if (ticked(set) != QStringList{b->objectName()})
                        fail(window, QStringLiteral("clicking ") + b->objectName() + QStringLiteral(" leaves ") +
                                         ticked(set).join(u',') + QStringLiteral(" ticked"));
                }
        }
        std::sort(sets.begin(), sets.end());
        seen[window->objectName()] = sets;
        window->hide();
        walking = nullptr;
        QCoreApplication::processEvents();
    }

    QTimer modalCloser;
    QPointer<QWidget> walking;
    QStringList findings;
    QMap<QString, QList<QStringList>> seen;
};

TEST_P(RadioGroupWalk, EverySetOfRadiosIsOneExclusiveGroupWithOneTicked) {
    QTemporaryDir folder;
    QProcessEnvironment env;
    env.insert(kDatabasePasswordVariable, "masterkey");
    const QStringList args{"SYSDBA", "*", "WIN1250", "1", "0", QString::number(op), databasePath()};
    std::unique_ptr<zovoza::ZovozaProgram> staff;
    std::unique_ptr<vaduv::VaduvProgram> query;
    QList<QWidget*> every;
    switch (GetParam().program) {
    case Program::FrontDesk: every = windows->everyWindow(); break;
    case Program::Staff:
        exec(QStringLiteral("update ALK set JELSZO = :J where AZON = :A"),
             {{"J", HashOperatorCode("TESZT")}, {"A", op}});
        db().commitRetaining();
        staff = std::make_unique<zovoza::ZovozaProgram>();
        staff->create();
        staff->setClock(clock);
        ASSERT_TRUE(staff->start(ParseLauncherArguments(args, env), folder.filePath("Club/Main/Zovoza")));
        every = staff->windows().everyWindow();
        break;
    case Program::Query: {
        query = std::make_unique<vaduv::VaduvProgram>(clock);
        QStringList queryArgs = args;
        queryArgs[1] = QStringLiteral("masterkey");
        ASSERT_TRUE(query->start(queryArgs, QStringLiteral("/nincs/ilyen/Vaduv")));
        every = query->windows().everyWindow();
        break;
    }
    }
    for (QWidget* w : every) walk(w);
    EXPECT_FALSE(seen.isEmpty()) << "no window with radios found";
    for (const KnownSets& known : knownSets()) {
        if (!seen.contains(QString::fromLatin1(known.window))) continue;
        QList<QStringList> expected = known.sets;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(seen.value(QString::fromLatin1(known.window)), expected) << known.window;
    }
    if (GetParam().program == Program::FrontDesk) {
        for (const KnownSets& known : knownSets())
            EXPECT_TRUE(seen.contains(QString::fromLatin1(known.window))) << known.window << " was not walked";
    }
    for (const QString& f : findings) ADD_FAILURE() << f.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Programs, RadioGroupWalk,
                         ::testing::Values(ProgramCase{{"FrontDesk"}, Program::FrontDesk},
                                           ProgramCase{{"Staff"}, Program::Staff},
                                           ProgramCase{{"Query"}, Program::Query}),
                         testsupport::CaseName());

}  // namespace
