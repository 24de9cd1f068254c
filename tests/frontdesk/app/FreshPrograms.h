#pragma once
// Each program as its start leaves it, made anew for one window: the front desk's data module
// after its loading steps with every window declared and wired and only the main window
// created, the staff and query programs started on the test's database. A window opened on it
// finds only what the start opened, never a list another window opened before it.
#include "club_source_root.h"
#include "frontdesk/app/KelvoraProgram.h"
#include "frontdesk/mainwindow/MainWindow.h"
#include "query/VaduvProgram.h"
#include "shared/Messages.h"
#include "shared/WindowRegistry.h"
#include "staff/ZovozaProgram.h"
#include "tests/core/FrontDeskFixture.h"
#include "tests/frontdesk/app/StaffTour.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelvoratest {

enum class ProgramKind { FrontDesk, Staff, Query };

inline const char* programName(ProgramKind kind) {
    switch (kind) {
    case ProgramKind::FrontDesk: return "Kelvora";
    case ProgramKind::Staff: return "Zovoza";
    case ProgramKind::Query: return "Vaduv";
    }
    return "";
}

// One program just started; its windows by name.
class FreshProgram {
public:
    virtual ~FreshProgram() = default;
    virtual ui::WindowRegistry& windows() = 0;
    // False when the start ended the program at once (its messages shown).
    virtual bool started() const { return true; }
};

class FreshFrontDesk : public FreshProgram {
public:
    FreshFrontDesk(db::Connection& connection, int op, const kelvora::Clock& clock) {
        dm_ = frontdesktest::startedFrontDesk(connection, op);
        windows_ = std::make_unique<ui::WindowRegistry>();
        kelvora::DeclareWindows(*windows_, *dm_);
        kelvora::ConnectWindows(*windows_, *dm_);
        auto* form = windows_->get<kelvora::MainWindow>(QStringLiteral("Form1"));
        form->setClock(clock);
        form->setSessionStart(clock.now());
        form->session().takeFrom(*dm_);
    }
    ~FreshFrontDesk() override {
        windows_.reset();
        dm_.reset();
    }
    ui::WindowRegistry& windows() override { return *windows_; }

private:
    std::unique_ptr<db::DataModule> dm_;
    std::unique_ptr<ui::WindowRegistry> windows_;
};

class FreshStaff : public FreshProgram {
public:
    FreshStaff(const QString& database, const QString& folder) { started_ = startStaff(staff_, database, folder); }
    ~FreshStaff() override {
        if (started_) staff_.mainWindow()->hide();
    }
    bool started() const override { return started_; }
    ui::WindowRegistry& windows() override { return staff_.windows(); }

private:
    zovoza::ZovozaProgram staff_;
    bool started_ = false;
};

class FreshQuery : public FreshProgram {
public:
    FreshQuery(const QString& database, const QString& folder) {
        QDir(folder).mkpath(QStringLiteral("Club/Main"));
        query_.create();
        started_ = query_.start({"SYSDBA", "x", "WIN1250", "1", "0", "2", database},
                                QDir(folder).filePath(QStringLiteral("Club/Main/Vaduv")));
    }
    ~FreshQuery() override {
        for (QWidget* w : query_.windows().windows()) w->hide();
    }
    bool started() const override { return started_; }
    ui::WindowRegistry& windows() override { return query_.windows(); }

private:
    vaduv::VaduvProgram query_;
    bool started_ = false;
};

// The demo installation's rows (members, passes, products, courses, the shop, the year, the
// saved queries) added to `database`, so the windows' lists have rows to show and type into.
// An empty string when they went in, else what the script said.
inline QString addDemoRows(const QString& database) {
    QString script = QStringLiteral("SET SQL DIALECT 3;\nCONNECT '%1' USER 'SYSDBA';\n")
                         .arg(QString(database).replace(QLatin1Char('\''), QLatin1String("''")));
    for (const char* name : {"demo_data", "demo_shop", "demo_year", "demo_queries"}) {
        QFile demo(QStringLiteral(CLUB_SOURCE_ROOT "/database/demo/%1.sql").arg(QLatin1String(name)));
        if (!demo.open(QIODevice::ReadOnly)) return demo.fileName() + QStringLiteral(": not found");
        script += QString::fromUtf8(demo.readAll()) + QStringLiteral("\nCOMMIT;\n");
    }
    QTemporaryFile file;
    if (!file.open()) return QStringLiteral("no temporary file");
    file.write(script.toUtf8());
    file.flush();
    QProcess isql;
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStringLiteral("isql-fb"), {"-ch", "UTF8", "-q", "-b", "-m", "-i", file.fileName()});
    if (!isql.waitForFinished(120000) || isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0)
        return QString::fromUtf8(isql.readAll());
    return {};
}

// The program of that kind just started: the front desk on the test's connection for operator
// `op`, the staff and query programs on `database` with their files in `folder`.
inline std::unique_ptr<FreshProgram> freshProgram(ProgramKind kind, db::Connection& connection, int op,
                                                  const kelvora::Clock& clock, const QString& database,
                                                  const QString& folder) {
    switch (kind) {
    case ProgramKind::FrontDesk: return std::make_unique<FreshFrontDesk>(connection, op, clock);
    case ProgramKind::Staff: return std::make_unique<FreshStaff>(database, folder);
    case ProgramKind::Query: return std::make_unique<FreshQuery>(database, folder);
    }
    return nullptr;
}

// A test's share of a program's windows: those whose place in the program's list leaves `part`
// by `parts`.
struct ProgramPart {
    const char* name;
    ProgramKind program;
    int part;
    int parts;
};

// The front desk's many windows in a few parts; the others' few in one.
inline std::vector<ProgramPart> programParts() {
    static std::deque<std::string> names;
    std::vector<ProgramPart> cases;
    for (const ProgramKind program : {ProgramKind::FrontDesk, ProgramKind::Staff, ProgramKind::Query}) {
        const int parts = program == ProgramKind::FrontDesk ? 6 : 1;
        for (int part = 0; part < parts; ++part) {
            names.push_back(std::string(programName(program)) + "Part" + std::to_string(part));
            cases.push_back({names.back().c_str(), program, part, parts});
        }
    }
    return cases;
}

// The names of a program's windows, from one made for the purpose.
inline QStringList windowNames(FreshProgram& program) {
    QStringList names;
    for (QWidget* w : program.windows().everyWindow()) names << w->objectName();
    return names;
}

// Modal dialogs other than the window under test, opened by it while it is shown, are named
// and closed as they come up.
class OtherDialogsCloser {
public:
    explicit OtherDialogsCloser(QWidget* kept) {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this, kept] {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!modal || modal == kept) return;
            closed << modal->objectName();
            modal->reject();
        });
        timer_.start();
    }
    QStringList closed;

private:
    QTimer timer_;
};

}  // namespace kelvoratest
