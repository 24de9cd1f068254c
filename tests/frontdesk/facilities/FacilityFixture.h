/*
 * Before each test, makes business unit 1 current and registers a factory for each facility window
 * under its string name. The factories for editors and room windows ask the same registry for the
 * dialogs they depend on and hand them over before returning, so a test reaches an editor and its
 * add dialog through one set of names. Room windows get a print callback that stores the prepared
 * report and the printer name in the fixture instead of printing. Tests derive from the class,
 * fetch windows with window() and read chooser contents with offered().
 */
#pragma once
// What the facility windows' tests share: the settings windows' fixture with business unit 1
// current and the facility windows declared as the program declares them.
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/facilities/Edzestipus.h"
#include "frontdesk/facilities/Edzestipusfelvetel.h"
#include "frontdesk/facilities/FacilityGroupAddDialog.h"
#include "frontdesk/facilities/FacilityGroupEditor.h"
#include "frontdesk/facilities/RoomAddDialogs.h"
#include "frontdesk/facilities/RoomTimetableWindow.h"
#include "frontdesk/facilities/Szolicsocsere.h"
#include "frontdesk/facilities/Szolicsocsereidopont.h"
#include "tests/frontdesk/settings/SettingsFixture.h"

#include <QComboBox>

namespace facilitytest {

class FacilityTest : public settingstest::SettingsTest {
protected:
    // The base set-up runs first because ds() and the window registry come from it. If unit 1 is
    // not found, the assertion leaves this method before any window is registered, and the test
    // body does not run.
    void SetUp() override {
        SettingsTest::SetUp();
        ds("Egyseg").open();
        ASSERT_TRUE(ds("Egyseg").locate(QStringLiteral("AZON"), 1));
        // The factories keep `this` and a reference to the registry after this callback has
        // returned, so both must outlive any later get().
        makeWindows([this](ui::WindowRegistry& w) {
            using namespace kelvora;
            w.add(QStringLiteral("Szolicsocsereidopont"),
                  [this, &w] { return new TSzolicsocsereidopont(*dm, w, clock); });
            w.add(QStringLiteral("Szolicsocsere"), [this, &w] {
                auto* log = new TSzolicsocsere(*dm);
                // The name and type given here must match the registration above; a renamed window
                // has to be changed in both places.
                log->setDateDialog(w.get<TSzolicsocsereidopont>(QStringLiteral("Szolicsocsereidopont")));
                return log;
            });
            w.add(QStringLiteral("Szoligepfelvetel"), [this, &w] { return new TSzoligepfelvetel(*dm, w); });
            w.add(QStringLiteral("Fallpalyafelvetel"), [this, &w] { return new TFallpalyafelvetel(*dm, w); });
            w.add(QStringLiteral("Agyakfelvetel"), [this, &w] { return new TAgyakfelvetel(*dm, w); });
            w.add(QStringLiteral("Szoligepek"), [this, &w] {
                auto* editor = new TSzoligepek(*dm, w);
                editor->setAddDialog(w.get<TSzoligepfelvetel>(QStringLiteral("Szoligepfelvetel")));
                // Only the sunbed editor takes a second dependency. Fetching it leads on to the
                // log, whose own factory fetches the date dialog.
                editor->setTubeLog(w.get<TSzolicsocsere>(QStringLiteral("Szolicsocsere")));
                return editor;
            });
            w.add(QStringLiteral("Fallpalyak"), [this, &w] {
                auto* editor = new TFallpalyak(*dm, w);
                editor->setAddDialog(w.get<TFallpalyafelvetel>(QStringLiteral("Fallpalyafelvetel")));
                return editor;
            });
            w.add(QStringLiteral("Agyak"), [this, &w] {
                auto* editor = new TAgyak(*dm, w);
                editor->setAddDialog(w.get<TAgyakfelvetel>(QStringLiteral("Agyakfelvetel")));
                return editor;
            });
            w.add(QStringLiteral("Edzestipusfelvetel"), [this, &w] { return new TEdzestipusfelvetel(*dm, w); });
            w.add(QStringLiteral("Edzestipus"), [this, &w] {
                auto* types = new TEdzestipus(*dm);
                types->setAddDialog(w.get<TEdzestipusfelvetel>(QStringLiteral("Edzestipusfelvetel")));
                return types;
            });
            w.add(QStringLiteral("Aerobicteremfelvetel"), [this, &w] { return new TAerobicteremfelvetel(*dm, w); });
            w.add(QStringLiteral("Teremcsopfelvetel"), [this, &w] { return new TTeremcsopfelvetel(*dm, w); });
            w.add(QStringLiteral("Medencefelvetel"), [this, &w] { return new TMedencefelvetel(*dm, w); });
            w.add(QStringLiteral("Medencecsopfelvetel"), [this, &w] { return new TMedencecsopfelvetel(*dm, w); });
            // Shared wiring of the two room windows: it looks up their dialogs by name and
            // redirects printing. The factories below copy this lambda, since the local variable
            // is gone by the time they may run.
            const auto rooms = [this, &w](RoomTimetableWindow* window, const char* add, const char* group) {
                RoomTimetableWindow::Dialogs dialogs;
                dialogs.room = w.get<ListRowAddDialog>(QString::fromLatin1(add));
                dialogs.group = w.get<ListRowAddDialog>(QString::fromLatin1(group));
                dialogs.trainingTypes = w.get<TEdzestipus>(QStringLiteral("Edzestipus"));
                window->setDialogs(dialogs);
                // Both lists grow by one entry per print, so printed[i] went to printers[i].
                window->setPrintOutput([this](const report::PreparedReport& prepared, const QString& printer) {
                    printed.push_back(prepared);
                    printers << printer;
                });
                return window;
            };
            w.add(QStringLiteral("Aerobictermek"), [this, &w, rooms] {
                return rooms(new TAerobictermek(*dm, w), "Aerobicteremfelvetel", "Teremcsopfelvetel");
            });
            w.add(QStringLiteral("Medencek"),
                  [this, &w, rooms] { return rooms(new TMedencek(*dm, w), "Medencefelvetel", "Medencecsopfelvetel"); });
        });
    }
    // The plain QWidget default is enough for finding controls; name the concrete type, such as
    // QDialog, when a test needs its own methods, for example reject().
    template <typename T = QWidget>
    T* window(const char* name) {
        return windows->get<T>(QString::fromLatin1(name));
    }
    // The names a chooser offers.
    QStringList offered(const char* chooser, QWidget* in) {
        auto* box = widget<QComboBox>(QString::fromLatin1(chooser), in);
        QStringList names;
        // Items are taken in display order, so comparing the result with a list checks the sorting
        // as well as the contents.
        for (int i = 0; i < box->count(); ++i) names << box->itemText(i);
        return names;
    }

    std::vector<report::PreparedReport> printed;
    QStringList printers;
};

}  // namespace facilitytest
