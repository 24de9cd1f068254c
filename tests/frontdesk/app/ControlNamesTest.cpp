// The rights catalogue finds a component by its window's and its own designer name. Every
// name the catalogue is known to refer to is still a component of that window in the
// program's own windows, so a right stored in the database keeps reaching its control.
// Every window of each program is created first, also those no test opens. Each window also
// opens on a program just started, on its own.
#include "query/VaduvProgram.h"
#include "shared/Rights.h"
#include "staff/ZovozaProgram.h"
#include "tests/frontdesk/FrontDeskGuiTest.h"
#include "tests/frontdesk/app/FreshPrograms.h"

#include <QTemporaryDir>
#include <vector>

namespace {

enum class Program { FrontDesk, Staff, Query };

struct CatalogueEntry {
    Program program;
    const char* window;     // FORMNAME
    const char* component;  // KOMPNAME
};

// The entries the programs' actions ask the database about, that their windows switch by the
// operator's rights, or that the change log of sold passes is tied to. The launcher keeps no
// catalogue.
const std::vector<CatalogueEntry> kEntries = {
    // The main window's buttons that test the operator's rights themselves.
    {Program::FrontDesk, "Form1", "BitBtn16"},
    {Program::FrontDesk, "Form1", "BitBtn18"},
    {Program::FrontDesk, "Form1", "BitBtn22"},
    {Program::FrontDesk, "Form1", "BitBtn23"},
    {Program::FrontDesk, "Form1", "BitBtn25"},
    {Program::FrontDesk, "Form1", "BitBtn62"},
    {Program::FrontDesk, "Form1", "BitBtn112"},
    {Program::FrontDesk, "Form1", "GroupBox2"},
    // The main window's buttons whose changes of a sold pass are logged under their names.
    {Program::FrontDesk, "Form1", "BitBtn17"},
    {Program::FrontDesk, "Form1", "BitBtn20"},
    {Program::FrontDesk, "Form1", "BitBtn21"},
    {Program::FrontDesk, "Form1", "BitBtn67"},
    {Program::FrontDesk, "Form1", "BitBtn68"},
    {Program::FrontDesk, "Form1", "BitBtn91"},
    {Program::FrontDesk, "Form1", "BitBtn92"},
    {Program::FrontDesk, "Form1", "BitBtn107"},
    {Program::FrontDesk, "Form1", "BitBtn108"},
    {Program::FrontDesk, "Form1", "BitBtn125"},
    {Program::FrontDesk, "Form1", "BitBtn126"},
    {Program::FrontDesk, "Form1", "BitBtn143"},
    {Program::FrontDesk, "Form1", "BitBtn157"},
    // Single controls enabled by the database's answer for one right.
    {Program::FrontDesk, "Kassza", "BitBtn2"},
    {Program::FrontDesk, "Kassza", "BitBtn4"},
    {Program::FrontDesk, "Berleteladas", "RadioButton1"},
    {Program::FrontDesk, "Berleteladas", "RadioButton2"},
    {Program::FrontDesk, "Berleteladas", "RadioButton3"},
    {Program::FrontDesk, "Berleteladas", "RadioButton4"},
    {Program::FrontDesk, "Berleteladas", "CheckBox1"},
    {Program::FrontDesk, "Berleteladas", "CheckBox2"},
    {Program::FrontDesk, "Berleteladas", "CheckBox3"},
    {Program::FrontDesk, "Berletnyomtatas", "BitBtn2"},
    {Program::FrontDesk, "Kajabevetelezes", "RadioButton3"},
    {Program::FrontDesk, "Kajabevetelezes", "RadioButton4"},
    {Program::FrontDesk, "Kajabevetelezes", "RadioButton10"},
    {Program::FrontDesk, "Kajabevetelezes", "RadioButton11"},
    // The pre-order list's order, line and receipt buttons.
    {Program::FrontDesk, "Kajarendeles", "BitBtn4"},
    {Program::FrontDesk, "Kajarendeles", "BitBtn7"},
    {Program::FrontDesk, "Kajarendeles", "BitBtn8"},
    {Program::FrontDesk, "Kajarendeles", "BitBtn9"},
    {Program::FrontDesk, "Kajarendeles", "BitBtn10"},
    {Program::FrontDesk, "Kajarendeles", "BitBtn11"},
    {Program::FrontDesk, "Kajarendeles", "BitBtn14"},
    {Program::FrontDesk, "Tanfolyamtagok", "BitBtn4"},
    {Program::FrontDesk, "Tanfolyamtagok", "BitBtn5"},
    {Program::FrontDesk, "Tanfolyamtagok", "BitBtn6"},
    {Program::FrontDesk, "Tanfolyamtagok", "BitBtn7"},
    {Program::FrontDesk, "Tanfolyamtagok", "BitBtn8"},
    {Program::FrontDesk, "Tanfolyamtagok", "BitBtn11"},
    // The staff and query programs' "Jogok" buttons, which register their catalogues.
    {Program::Staff, "Zovozamodosit", "BitBtn29"},
    {Program::Query, "Lekerdezes", "BitBtn5"},
};

class ControlNamesTest : public frontdesktest::FrontDeskGuiTest {
protected:
    // Every entry of the program whose window it has (a window not built yet joins the check
    // when it is declared), then every catalogue row stored for the program.
    void expectFound(Program program, db::DataModule& programDm, ui::WindowRegistry& programWindows) {
        programWindows.everyWindow();
        const ui::RightsRegistry rights(programDm, programWindows, ui::RightsRegistry::kNobody);
        int checked = 0;
        for (const CatalogueEntry& e : kEntries) {
            if (e.program != program || !programWindows.isDeclared(QString::fromLatin1(e.window))) continue;
            ++checked;
            EXPECT_NE(rights.FindComponentByName(QString::fromLatin1(e.window), QString::fromLatin1(e.component)),
                      nullptr)
                << e.window << "." << e.component;
        }
        EXPECT_GT(checked, 0) << "no window of the program is in the table";
        for (const testsupport::Row& stored :
             rows("select FORMNAME, KOMPNAME from JOGOK where upper(EXE) = :Prg", {{"Prg", rights.programKey()}}))
            EXPECT_NE(rights.FindComponentByName(stored["FORMNAME"].toString(), stored["KOMPNAME"].toString()), nullptr)
                << stored["FORMNAME"].toString().toStdString() << "." << stored["KOMPNAME"].toString().toStdString();
    }
};

TEST_F(ControlNamesTest, EveryCatalogueNameIsAComponentOfItsWindowInEveryProgram) {
    expectFound(Program::FrontDesk, *dm, *windows);

    zovoza::ZovozaProgram staff;
    staff.create();
    expectFound(Program::Staff, staff.dm(), staff.windows());

    vaduv::VaduvProgram query;
    query.create();
    expectFound(Program::Query, query.dm(), query.windows());
}

// Names used by more than one control of a window (the windows it owns and Qt's own inner
// widgets aside): a right stored under such a name reaches only the first of them.
QStringList sharedNames(QWidget* window) {
    QHash<QString, int> uses;
    for (QWidget* c : ui::ownedComponents(window))
        if (!c->objectName().isEmpty() && !c->objectName().startsWith(QLatin1String("qt_"))) ++uses[c->objectName()];
    QStringList shared;
    for (auto it = uses.constBegin(); it != uses.constEnd(); ++it)
        if (it.value() > 1) shared << it.key();
    shared.sort();
    return shared;
}

void expectNamesUnique(ui::WindowRegistry& programWindows) {
    for (QWidget* w : programWindows.everyWindow())
        EXPECT_EQ(sharedNames(w), QStringList()) << w->objectName().toStdString();
}

TEST_F(ControlNamesTest, NoTwoControlsOfAWindowShareAName) {
    expectNamesUnique(*windows);
    zovoza::ZovozaProgram staff;
    staff.create();
    expectNamesUnique(staff.windows());
    vaduv::VaduvProgram query;
    query.create();
    expectNamesUnique(query.windows());
}

// A name the catalogue does not hold is not found: the check above can fail.
TEST_F(ControlNamesTest, ANameNoWindowHasIsNotFound) {
    const ui::RightsRegistry rights(*dm, *windows, ui::RightsRegistry::kNobody);
    EXPECT_EQ(rights.FindComponentByName("Kassza", "NoSuchButton"), nullptr);
    EXPECT_EQ(rights.FindComponentByName("NoSuchWindow", "BitBtn2"), nullptr);
}

// Windows whose showing is an action of its own, with why they are not opened here.
QString openingLeftOutBecause(kelvoratest::ProgramKind program, const QString& window) {
    using kelvoratest::ProgramKind;
    if (program == ProgramKind::FrontDesk) {
        if (window == QLatin1String("Betoltes"))
            return QStringLiteral("the loading window connects from the arguments");
        if (window == QLatin1String("Backup")) return QStringLiteral("showing it writes the backup");
    }
    return {};
}

class EveryWindowOnAFreshProgram : public ControlNamesTest,
                                   public ::testing::WithParamInterface<kelvoratest::ProgramPart> {
protected:
    // The demo's rows: a list that is empty moves no row and so reads nothing else.
    void prepareDatabase() override {
        db().commitRetaining();
        const QString failed = kelvoratest::addDemoRows(databasePath());
        ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    }
    std::unique_ptr<kelvoratest::FreshProgram> fresh() {
        auto program = kelvoratest::freshProgram(GetParam().program, db(), op, clock, databasePath(), folder.path());
        EXPECT_TRUE(program->started()) << ui::Messages::shownTexts().join('|').toStdString();
        return program;
    }
    QTemporaryDir folder;
};

// Each window opened on its own program just started, as the first window the operator opens:
// a window that reads a list only another window opens shows an error, and is caught here.
TEST_P(EveryWindowOnAFreshProgram, OpensWithoutAnError) {
    const kelvoratest::ProgramPart& c = GetParam();
    QStringList names;
    {
        auto counted = fresh();
        names = kelvoratest::windowNames(*counted);
    }
    ASSERT_FALSE(names.isEmpty());
    int opened = 0;
    for (int i = c.part; i < names.size(); i += c.parts) {
        const QString& name = names[i];
        if (!openingLeftOutBecause(c.program, name).isEmpty()) continue;
        auto program = fresh();
        ui::Messages::clearShown();
        QWidget* window = program->windows().find(name);
        ASSERT_NE(window, nullptr) << name.toStdString();
        {
            kelvoratest::OtherDialogsCloser closer(window);
            window->show();
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            // Hidden, not left through its own exit: a window's exit belongs to its own opening.
            window->hide();
            QCoreApplication::processEvents();
        }
        ++opened;
        QStringList errors;
        for (const ui::ShownMessage& m : ui::Messages::shown())
            if (m.kind == ui::ShownMessage::Error) errors << m.text + QStringLiteral(" (") + m.details + ')';
        EXPECT_TRUE(errors.isEmpty()) << kelvoratest::programName(c.program) << " " << name.toStdString() << ": "
                                      << errors.join('|').toStdString();
    }
    EXPECT_GT(opened, 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, EveryWindowOnAFreshProgram, ::testing::ValuesIn(kelvoratest::programParts()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
