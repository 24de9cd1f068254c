/*
 * Declares the till, unit and takings windows as named factories and ties the till to the main
 * window. The factories run only when the registry needs a window, and they fetch the session and
 * any partner windows at that moment. ConnectTill gives the main window its till and leaves a
 * callback that equips the real till once it is created. The registry, the data module and the
 * main window are captured by reference, so they must outlive these factories and callbacks.
 */
#include "frontdesk/app/TillWiring.h"

#include "core/CodeFieldRegistry.h"
#include "database/DataModule.h"
#include "database/EarlyAttach.h"
#include "frontdesk/app/KelvoraProgram.h"
#include "frontdesk/app/RolesOnFirstUse.h"
#include "frontdesk/cashdesk/Egyebbekifizetesek.h"
#include "frontdesk/cashdesk/Egyebfizetes.h"
#include "frontdesk/cashdesk/Egysegbevetel.h"
#include "frontdesk/cashdesk/Egysegcsopfelvetel.h"
#include "frontdesk/cashdesk/Egysegcsopmodosit.h"
#include "frontdesk/cashdesk/Egysegcsoptagsagfelvetel.h"
#include "frontdesk/cashdesk/Egysegfelvetel.h"
#include "frontdesk/cashdesk/Egysegmodosit.h"
#include "frontdesk/cashdesk/Havikassza.h"
#include "frontdesk/cashdesk/Kassza.h"
#include "frontdesk/cashdesk/Kasszakaja.h"
#include "frontdesk/cashdesk/Kasszarendjegy.h"
#include "frontdesk/cashdesk/TillCashWindows.h"
#include "frontdesk/mainwindow/FomenuTab.h"
#include "frontdesk/mainwindow/MainWindow.h"
#include "report/ReportPrinter.h"
#include "shared/Clock.h"
#include "shared/WindowRegistry.h"

namespace kelvora {

namespace {

// The main window's "Kilépés" as the till window runs it to end the program.
class MainWindowExit : public QObject, public ProgramExit {
public:
    // Made a child of the main window, which therefore deletes it and outlives the reference kept
    // here.
    explicit MainWindowExit(MainWindow& form) : QObject(&form), form_(form) {}
    // Runs the main window's own exit handler first and only then asks whether the exit went
    // through; false tells the caller that the program has not ended.
    bool runProgramExit() override {
        form_.onExitClicked();
        return form_.exitCompleted();
    }

private:
    MainWindow& form_;
};

}  // namespace

void DeclareTillWindows(ui::WindowRegistry& windows, db::DataModule& dm) {
    windows.add(QStringLiteral("Egyebbekifizetesek"),
                [&] { return new TEgyebbekifizetesek(dm, DeskSession(windows)); });
    windows.add(QStringLiteral("Kasszakaja"), [&] { return new TKasszakaja(dm, DeskSession(windows)); });
    // Building the till also fetches the two cash windows from the registry. Both results are
    // dereferenced at once, so both names must be declared and yield a window of the expected
    // type. The helper holding them is handed over to the till, which owns it from then on.
    windows.add(QStringLiteral("Kassza"), [&] {
        auto side =
            std::make_unique<TillCashWindows>(*windows.get<TEgyebbekifizetesek>(QStringLiteral("Egyebbekifizetesek")),
                                              *windows.get<TKasszakaja>(QStringLiteral("Kasszakaja")));
        return new TKassza(dm, DeskSession(windows), std::move(side),
                           DeskRightCheck(dm, windows, QStringLiteral("Kassza")));
    });
    windows.add(QStringLiteral("Egyebfizetes"), [&] { return new TEgyebfizetes(dm); });
    // The window gets its preview as a function, so it passes on a prepared report and a printer
    // name without calling the report printer itself.
    windows.add(QStringLiteral("Kasszarendjegy"), [&] {
        return new TKasszarendjegy(dm, DeskSession(windows),
                                   [](const report::PreparedReport& prepared, const QString& printer) {
                                       report::previewReport(prepared, printer);
                                   });
    });
}

void DeclareUnitWindows(ui::WindowRegistry& windows, db::DataModule& dm) {
    windows.add(QStringLiteral("Egysegmodosit"), [&] { return new TEgysegmodosit(dm, windows); });
    windows.add(QStringLiteral("Egysegfelvetel"), [&] { return new TEgysegfelvetel(dm, windows); });
    windows.add(QStringLiteral("Egysegcsopmodosit"), [&] { return new TEgysegcsopmodosit(dm); });
    windows.add(QStringLiteral("Egysegcsopfelvetel"), [&] { return new TEgysegcsopfelvetel(dm, windows); });
    windows.add(QStringLiteral("Egysegcsoptagsagfelvetel"), [&] { return new TEgysegcsoptagsagfelvetel(dm, windows); });
    windows.add(QStringLiteral("Egysegbevetel"), [&] { return new TEgysegbevetel(dm, windows, Clock::system()); });
    windows.add(QStringLiteral("Havikassza"), [&] { return new THavikassza(dm, windows, Clock::system()); });
}

// "Kassza" of the main window and the "Főmenü" tab; its "Kilépés" ends the program.
void ConnectTill(ui::WindowRegistry& windows, db::DataModule& dm, MainWindow& form, TFomenuTab& fomenu) {
    form.setTillWindow(new TillOnFirstUse<TKassza>(windows, QStringLiteral("Kassza"), &form));
    // The till may not exist yet, so its exit and its report mailer are attached when it is
    // created. That way it has both whichever button opened it first. The form and the data module
    // are named in the capture because the callback runs after this function has returned.
    windows.whenCreated<TKassza>(QStringLiteral("Kassza"), [&form, &dm](TKassza* till) {
        till->setProgramExit(new MainWindowExit(form));
        till->setReportMail(new TillReportMailer(*till, dm));
    });
    fomenu.setButtonAction(QStringLiteral("BitBtn5"),
                           [&windows] { windows.get<TKassza>(QStringLiteral("Kassza"))->showTill(); });
}

}  // namespace kelvora
