// Every right of a program's catalogue reaches its own control: with each right refused to
// the operator, the control it names, and no other of any window, is switched off; in the
// front desk the refusals hold after an operator switch to someone who has them all and
// back again. The staff and query programs are swept the same way, started by the operator.
#include "core/OperatorSwitch.h"
#include "query/QueryRightsKinds.h"
#include "query/VaduvProgram.h"
#include "shared/LauncherArguments.h"
#include "shared/RadioGroup.h"
#include "shared/Rights.h"
#include "staff/StaffRightsKinds.h"
#include "staff/ZovozaProgram.h"
#include "tests/frontdesk/app/PreparedFrontDesk.h"

#include <QRadioButton>
#include <QSet>
#include <QTabBar>

using namespace kelvora;

namespace {

// One program's windows and catalogue, swept right by right.
class RightsSweep {
public:
    // The rights are those of operator `who`.
    RightsSweep(testsupport::ProcedureHarness& h, db::DataModule& dm, ui::WindowRegistry& windows, int who,
                ui::RightsKinds kinds)
        : h_(h), dm_(dm), windows_(windows), who_(who), kinds_(kinds) {
        windows_.everyWindow();
        rights().RebuildRightsCatalogue();
        rights().ReleaseRights();
        rememberState();
    }

    // What every control shows now is what a right refused to no one leaves.
    void rememberState() {
        before_.clear();
        for (QWidget* w : windows_.windows())
            for (QWidget* c : ui::ownedComponents(w)) {
                // A tab bar's scroll buttons follow the tabs shown: Qt's own, not a control.
                if (qobject_cast<QTabBar*>(c->parentWidget())) continue;
                before_.insert(c, switchedOff(c));
                if (auto* group = qobject_cast<ui::TRadioGroup*>(c))
                    for (int i = 0; i < group->count(); ++i)
                        before_.insert(group->button(i), switchedOff(group->button(i)));
            }
    }

    ui::RightsRegistry rights() { return ui::RightsRegistry(dm_, windows_, who_, kinds_); }

    // The control each catalogue entry names, found by walking its window: exactly one. Kinds
    // the program registers but does not switch are left out.
    QSet<QWidget*> catalogued() {
        QSet<QWidget*> controls;
        QHash<QString, QMultiHash<QString, QWidget*>> byName;  // window, then component
        for (QWidget* w : windows_.windows())
            for (QWidget* c : ui::ownedComponents(w)) byName[w->objectName()].insert(c->objectName(), c);
        for (const testsupport::Row& e :
             h_.rows("select FORMNAME, KOMPNAME, BUTTONS from JOGOK where EXE = :P", {{"P", rights().programKey()}})) {
            const QString form = e["FORMNAME"].toString(), name = e["KOMPNAME"].toString();
            const std::string where = (form + u'.' + name).toStdString();
            EXPECT_TRUE(byName.contains(form)) << where;
            const QList<QWidget*> named = byName.value(form).values(name);
            EXPECT_EQ(named.size(), 1) << where;
            if (named.size() != 1 || !kinds_.applies(ui::componentKind(named.front()))) continue;
            QWidget* control = named.front();
            if (!e["BUTTONS"].isNull()) {
                auto* group = qobject_cast<ui::TRadioGroup*>(control);
                EXPECT_NE(group, nullptr) << where;
                control = group ? group->button(e["BUTTONS"].toInt()) : nullptr;
                EXPECT_NE(control, nullptr) << where << " item " << e["BUTTONS"].toInt();
                if (!control) continue;
            }
            controls.insert(control);
        }
        return controls;
    }

    void refuseEveryRightTo(int who) {
        h_.exec(
            "insert into ALKJOGOK (AZON, JOGOKAZON, ALKAZON, ENGEDELY, DATUM, EXE) "
            "select gen_id(GEN_ALKJOGOK_AZON, 1), AZON, :A, 'F', current_timestamp, EXE from JOGOK where EXE = :P",
            {{"A", who}, {"P", rights().programKey()}});
    }

    // Every catalogued control switched off when `refused`, every other one as before.
    void expectSwitchedOff(const QSet<QWidget*>& controls, bool refused) {
        int off = 0;
        for (auto it = before_.constBegin(); it != before_.constEnd(); ++it) {
            QWidget* c = it.key();
            const std::string where = (c->window()->objectName() + u'.' + c->objectName()).toStdString();
            if (refused && controls.contains(c)) {
                ++off;
                EXPECT_TRUE(switchedOff(c)) << where << " is refused and still on";
            } else {
                EXPECT_EQ(switchedOff(c), it.value()) << where << " changed, no right of it is refused";
            }
        }
        if (refused) {
            EXPECT_EQ(off, controls.size());
        }
    }

private:
    // Set by the rights (or the window) itself, not inherited from a box around it.
    static bool switchedOff(const QWidget* c) { return c->testAttribute(Qt::WA_ForceDisabled); }

    testsupport::ProcedureHarness& h_;
    db::DataModule& dm_;
    ui::WindowRegistry& windows_;
    int who_;
    ui::RightsKinds kinds_;
    QHash<QWidget*, bool> before_;  // switched off with no right refused
};

class RightsReach : public kelvoratest::PreparedFrontDesk {};

TEST_F(RightsReach, EachRefusedRightSwitchesOffItsOwnControlAndNoOther) {
    RightsSweep sweep(harness(), program->dm(), program->windows(), op, ui::RightsKinds::all());
    const QSet<QWidget*> controls = sweep.catalogued();
    ASSERT_GT(controls.size(), 500);
    sweep.refuseEveryRightTo(op);
    sweep.rights().ApplyRights();
    sweep.expectSwitchedOff(controls, true);
}

// The windows follow the operator on duty too (a board without active items switches its
// code field off): what the next operator sees is taken as it stands after the switch.
TEST_F(RightsReach, RefusalsHoldAfterAnOperatorSwitchAndBack) {
    RightsSweep sweep(harness(), program->dm(), program->windows(), op, ui::RightsKinds::all());
    const QSet<QWidget*> controls = sweep.catalogued();
    sweep.refuseEveryRightTo(op);
    sweep.rights().ApplyRights();
    const int next = frontdesktest::addOperator(harness(), {{"NEV", "Pénztáros Pál"}});
    const QDateTime start = form->SessionStart();
    SwitchOperator(program->dm(), program->windows(), form->session(), next, start.addSecs(3600));
    sweep.rememberState();
    SwitchOperator(program->dm(), program->windows(), form->session(), op, start.addSecs(7200));
    sweep.expectSwitchedOff(controls, true);
    SwitchOperator(program->dm(), program->windows(), form->session(), next, start.addSecs(10800));
    sweep.expectSwitchedOff(controls, false);
}

TEST_F(RightsReach, EveryRightOfTheStaffAndQueryProgramsReachesItsControl) {
    const int group = insert("ALKCSOP", {{"MEGNEV", "Személyzet"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
    insert("ALKCSOPTAGSAG", {{"ALKAZON", op}, {"ALKCSOPAZON", group}, {"JOG", "T"}});
    QProcessEnvironment env;
    env.insert(QString::fromLatin1(kDatabasePasswordVariable), QStringLiteral("masterkey"));
    const QStringList args{"SYSDBA", "*", "WIN1250", "1", "0", QString::number(op), databasePath()};

    zovoza::ZovozaProgram staff;
    staff.create();
    ASSERT_TRUE(staff.start(ParseLauncherArguments(args, env), folder.filePath(QStringLiteral("Club/Main/Zovoza"))));
    {
        RightsSweep sweep(harness(), staff.dm(), staff.windows(), op, zovoza::StaffRightsKinds());
        const QSet<QWidget*> controls = sweep.catalogued();
        ASSERT_GT(controls.size(), 50);
        sweep.refuseEveryRightTo(op);
        sweep.rights().ApplyRights();
        sweep.expectSwitchedOff(controls, true);
    }

    vaduv::VaduvProgram query(clock);
    QStringList queryArgs = args;
    queryArgs[1] = QStringLiteral("masterkey");
    ASSERT_TRUE(query.start(queryArgs, QStringLiteral("/nincs/ilyen/Vaduv")));
    RightsSweep sweep(harness(), query.dm(), query.windows(), op, vaduv::QueryRightsKinds());
    const QSet<QWidget*> controls = sweep.catalogued();
    ASSERT_GT(controls.size(), 5);
    sweep.refuseEveryRightTo(op);
    sweep.rights().ApplyRights();
    sweep.expectSwitchedOff(controls, true);
}

}  // namespace
