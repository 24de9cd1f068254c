#include "frontdesk/app/KelvoraProgram.h"

#include "core/About.h"
#include "core/AmountDisplay.h"
#include "core/Backup.h"
#include "core/Backupuzenet.h"
#include "core/CardReader.h"
#include "core/CodeFieldRegistry.h"
#include "core/Egysegvaltas.h"
#include "core/FrontDeskTabs.h"
#include "core/Keres.h"
#include "core/Kijelentkezes.h"
#include "core/Kilepes.h"
#include "core/StandIn.h"
#include "database/Catalogue.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/EarlyAttach.h"
#include "frontdesk/app/BoardWiring.h"
#include "frontdesk/app/FacilityWindows.h"
#include "frontdesk/app/GoodsReceiptWiring.h"
#include "frontdesk/app/InstructorWindows.h"
#include "frontdesk/app/KelvoraDataRules.h"
#include "frontdesk/app/RolesOnFirstUse.h"
#include "frontdesk/app/SettingsTabWiring.h"
#include "frontdesk/cashdesk/Egyebbekifizetesek.h"
#include "frontdesk/cashdesk/Egyebfizetes.h"
#include "frontdesk/cashdesk/Egyebfizmod.h"
#include "frontdesk/cashdesk/Egysegbevetel.h"
#include "frontdesk/cashdesk/Egysegcsopfelvetel.h"
#include "frontdesk/cashdesk/Egysegcsopmodosit.h"
#include "frontdesk/cashdesk/Egysegcsoptagsagfelvetel.h"
#include "frontdesk/cashdesk/Egysegfelvetel.h"
#include "frontdesk/cashdesk/Egysegmodosit.h"
#include "frontdesk/cashdesk/Eladomodosit.h"
#include "frontdesk/cashdesk/Havikassza.h"
#include "frontdesk/cashdesk/Kajaeladas2fizetes.h"
#include "frontdesk/cashdesk/Kassza.h"
#include "frontdesk/cashdesk/Kasszakaja.h"
#include "frontdesk/cashdesk/Kasszarendjegy.h"
#include "frontdesk/cashdesk/Nyomtatasrendben.h"
#include "frontdesk/cashdesk/Nyomtatdbszamla.h"
#include "frontdesk/cashdesk/PenzugyCashDialogs.h"
#include "frontdesk/cashdesk/Szamlacikkfelvetel.h"
#include "frontdesk/cashdesk/Szamlara.h"
#include "frontdesk/cashdesk/Szamlatelkeszit.h"
#include "frontdesk/cashdesk/Szamlatetel.h"
#include "frontdesk/cashdesk/Tesilogo.h"
#include "frontdesk/cashdesk/TillCashWindows.h"
#include "frontdesk/cashdesk/Vevofelvetel.h"
#include "frontdesk/courses/Emailkibeolvas.h"
#include "frontdesk/courses/FrontDeskCourseActions.h"
#include "frontdesk/courses/Oktatokbekifizetese.h"
#include "frontdesk/courses/Orarendvalt.h"
#include "frontdesk/courses/Tanfolyam.h"
#include "frontdesk/courses/Tanfolyambefizetes.h"
#include "frontdesk/courses/Tanfolyamcsopfelvetel.h"
#include "frontdesk/courses/Tanfolyamcsopmodosit.h"
#include "frontdesk/courses/Tanfolyamemail.h"
#include "frontdesk/courses/Tanfolyamfelvetel.h"
#include "frontdesk/courses/Tanfolyammegjegyzesmodosit.h"
#include "frontdesk/courses/TanfolyamokTab.h"
#include "frontdesk/courses/Tanfolyamtagok.h"
#include "frontdesk/courses/Tanfolyamtagokfelvetel.h"
#include "frontdesk/facilities/RoomTimetableWindow.h"
#include "frontdesk/invoices/Szamlacikkmodosit.h"
#include "frontdesk/invoices/Szamlak.h"
#include "frontdesk/invoices/Vevomodosit.h"
#include "frontdesk/mainwindow/FomenuCodeHandling.h"
#include "frontdesk/mainwindow/FomenuTab.h"
#include "frontdesk/mainwindow/MainWindow.h"
#include "frontdesk/mainwindow/PenzugyTab.h"
#include "frontdesk/mainwindow/TimetableBoard.h"
#include "frontdesk/members/Belepesek.h"
#include "frontdesk/members/Berletesbelepes.h"
#include "frontdesk/members/Elojegyzesesbelepes.h"
#include "frontdesk/members/Foto.h"
#include "frontdesk/members/FrontDeskCheckInHost.h"
#include "frontdesk/members/Hitelfelvetel.h"
#include "frontdesk/members/Hitelosszeg.h"
#include "frontdesk/members/Kapumodosit.h"
#include "frontdesk/members/Kulcs.h"
#include "frontdesk/members/MemberCreditWindows.h"
#include "frontdesk/members/Napijegyesbelepes.h"
#include "frontdesk/members/Tagfelvetel.h"
#include "frontdesk/members/Tagkijelentkezes.h"
#include "frontdesk/members/Tagokcsopbelepes.h"
#include "frontdesk/members/Tagokcsopfelvetel.h"
#include "frontdesk/members/Tagokcsopmodosit.h"
#include "frontdesk/members/Tagokcsoptagsagfelvetel.h"
#include "frontdesk/members/Tagokcsoptagsagfelvetel2.h"
#include "frontdesk/members/Tagokegyebeanfelvetel.h"
#include "frontdesk/members/Tagokkeres.h"
#include "frontdesk/members/Tagokmodosit.h"
#include "frontdesk/members/Tagokpaciens.h"
#include "frontdesk/members/Tagokpaciensfelvetel.h"
#include "frontdesk/members/Tagsagikartya.h"
#include "frontdesk/members/Tagsagiraosszeg.h"
#include "frontdesk/members/Tesi.h"
#include "frontdesk/passes/Berletalkalomnovel.h"
#include "frontdesk/passes/Berletbeleptetfelvetel.h"
#include "frontdesk/passes/Berletcsopfelvetel.h"
#include "frontdesk/passes/Berletcsopmodosit.h"
#include "frontdesk/passes/Berletcsoptagsagfelvetel.h"
#include "frontdesk/passes/Berletekmodosit.h"
#include "frontdesk/passes/Berleteladas.h"
#include "frontdesk/passes/Berletepulet.h"
#include "frontdesk/passes/Berletetervenyesit.h"
#include "frontdesk/passes/Berletethosszabbit.h"
#include "frontdesk/passes/Berletfelvetel.h"
#include "frontdesk/passes/Berlethezkaja.h"
#include "frontdesk/passes/Berletkulcs.h"
#include "frontdesk/passes/Berletnyomtatas.h"
#include "frontdesk/passes/Berletrerafizet.h"
#include "frontdesk/passes/Berletreszlet.h"
#include "frontdesk/passes/Berletszunetel.h"
#include "frontdesk/passes/Diakothosszabbit.h"
#include "frontdesk/passes/Dijszabas.h"
#include "frontdesk/passes/Dijszabasfelvetel.h"
#include "frontdesk/passes/Fuggoberletfelvetel.h"
#include "frontdesk/passes/Kuponok.h"
#include "frontdesk/passes/Kuponokervenyesit.h"
#include "frontdesk/passes/Kuponokfelvetel.h"
#include "frontdesk/passes/Modositasok.h"
#include "frontdesk/passes/Torlesoka.h"
#include "frontdesk/preorders/Kajagyartas.h"
#include "frontdesk/preorders/Kajagyartaskalk.h"
#include "frontdesk/preorders/Kajagyartasosszkalk.h"
#include "frontdesk/preorders/Kajarendeles.h"
#include "frontdesk/preorders/Kajarendeleseloleg.h"
#include "frontdesk/preorders/Kajarendelesfelvetel.h"
#include "frontdesk/preorders/Kajarendelesgyartas.h"
#include "frontdesk/preorders/Kajarendelesgyartasmennyiseg.h"
#include "frontdesk/preorders/Kajarendelesgyartasnyomtatas.h"
#include "frontdesk/preorders/Kajarendelesmunkalap.h"
#include "frontdesk/preorders/Kajarendelespotegyseg.h"
#include "frontdesk/preorders/Kajarendelespottetelek.h"
#include "frontdesk/preorders/Kajasablonmentes.h"
#include "frontdesk/products/Kajaasztal.h"
#include "frontdesk/products/Kajaasztalcsere.h"
#include "frontdesk/products/Kajacsopfelvetel.h"
#include "frontdesk/products/Kajacsopmodosit.h"
#include "frontdesk/products/Kajadobozbont.h"
#include "frontdesk/products/Kajaeanokfelvetel.h"
#include "frontdesk/products/Kajaeladas.h"
#include "frontdesk/products/Kajaeladas2.h"
#include "frontdesk/products/Kajafelvetel.h"
#include "frontdesk/products/Kajagyartascsop.h"
#include "frontdesk/products/Kajagyartascsopfelvetel.h"
#include "frontdesk/products/Kajagyartasposzt.h"
#include "frontdesk/products/Kajagyartasposztfelvetel.h"
#include "frontdesk/products/Kajagyarto.h"
#include "frontdesk/products/Kajagyartomodosit.h"
#include "frontdesk/products/Kajaimport.h"
#include "frontdesk/products/Kajamennyiseg.h"
#include "frontdesk/products/Kajamennyisegopcio.h"
#include "frontdesk/products/Kajamixtemp.h"
#include "frontdesk/products/Kajamodosit.h"
#include "frontdesk/products/Kajaopciomennyiseg.h"
#include "frontdesk/products/Kajaraktarkeszlet.h"
#include "frontdesk/products/Kajararafizetbetoltes.h"
#include "frontdesk/products/Kajararafizetfelvetel.h"
#include "frontdesk/products/Kajararafizetmodosit.h"
#include "frontdesk/products/Kajarendelestetelek.h"
#include "frontdesk/products/Kajatapanyag.h"
#include "frontdesk/products/Kajaturmix.h"
#include "frontdesk/products/Kajaturmixfelvetel.h"
#include "frontdesk/products/Kajaturmixmodosit.h"
#include "frontdesk/products/Meroeszkoz.h"
#include "frontdesk/products/Meroeszkozfelvetel.h"
#include "frontdesk/products/MixComposerLinks.h"
#include "frontdesk/products/Raktarfelvetel.h"
#include "frontdesk/products/StockMoveWindows.h"
#include "frontdesk/products/Szekrenybeki.h"
#include "frontdesk/products/Szekrenyfelvetel.h"
#include "frontdesk/products/Szekrenykeszlet.h"
#include "frontdesk/products/Szekrenykeszletmodosit.h"
#include "frontdesk/products/Szekrenymodosit.h"
#include "frontdesk/settings/Emailcimek.h"
#include "frontdesk/settings/Emailcimekfelvetel.h"
#include "frontdesk/settings/Frissites.h"
#include "frontdesk/settings/Logok.h"
#include "frontdesk/settings/Napokfelvetel.h"
#include "frontdesk/settings/Rendszer.h"
#include "report/Nyomtatas.h"
#include "report/ReportPrinter.h"
#include "shared/Clock.h"
#include "shared/Connect.h"
#include "shared/DBGrid.h"
#include "shared/DateFieldWidth.h"
#include "shared/Rights.h"

#include <QCoreApplication>
#include <QLayout>
#include <QLineEdit>
#include <optional>

namespace kelvora {

namespace {

// The amount a sale or an entry charged goes to the "Főmenü" tab's customer display (the unit
// price shows it, the running total grows by it), once the tab is placed.
std::function<void(const db::Decimal&)> CustomerDisplay(const ui::WindowRegistry& windows) {
    return [&windows](const db::Decimal& amount) {
        if (AmountDisplay* display = FindAmountDisplay(windows)) display->AddSoldAmount(amount, true);
    };
}

// The main window's "Kilépés" as the till window runs it to end the program.
class MainWindowExit : public QObject, public ProgramExit {
public:
    explicit MainWindowExit(MainWindow& form) : QObject(&form), form_(form) {}
    bool runProgramExit() override {
        form_.onExitClicked();
        return form_.exitCompleted();
    }

private:
    MainWindow& form_;
};

// The "+" beside the product group and the manufacturer of the product windows.
class CatalogueAddWindows : public QObject, public CatalogueAddDialogs {
public:
    CatalogueAddWindows(const ui::WindowRegistry& windows, QObject* owner) : QObject(owner), windows_(windows) {}
    void addProductGroup() override {
        windows_.get<TKajacsopfelvetel>(QStringLiteral("Kajacsopfelvetel"))->addLookupRow();
    }
    void addManufacturer() override { windows_.get<TKajagyarto>(QStringLiteral("Kajagyarto"))->addLookupRow(); }

private:
    const ui::WindowRegistry& windows_;
};

}  // namespace

// The catalogue's lookup lists: their editors, each with its "+" dialog.
void DeclareCatalogueWindows(ui::WindowRegistry& windows, db::DataModule& dm) {
    windows.add(QStringLiteral("Kajacsopfelvetel"), [&] { return new TKajacsopfelvetel(dm, windows); });
    windows.add(QStringLiteral("Kajagyarto"), [&] { return new TKajagyarto(dm, windows); });
    windows.add(QStringLiteral("Raktarfelvetel"), [&] { return new TRaktarfelvetel(dm, windows); });
    windows.add(QStringLiteral("Kajagyartascsopfelvetel"), [&] { return new TKajagyartascsopfelvetel(dm, windows); });
    windows.add(QStringLiteral("Kajagyartasposztfelvetel"), [&] { return new TKajagyartasposztfelvetel(dm, windows); });
    windows.add(QStringLiteral("Meroeszkozfelvetel"), [&] { return new TMeroeszkozfelvetel(dm, windows); });
    const auto editorWith = [&windows](LookupListEditor* editor, const char* addDialog) {
        editor->setAddDialog(dynamic_cast<LookupRowAddDialog*>(windows.find(QString::fromLatin1(addDialog))));
        return editor;
    };
    windows.add(QStringLiteral("Kajacsopmodosit"),
                [&dm, editorWith] { return editorWith(new TKajacsopmodosit(dm), "Kajacsopfelvetel"); });
    windows.add(QStringLiteral("Kajagyartomodosit"),
                [&dm, editorWith] { return editorWith(new TKajagyartomodosit(dm), "Kajagyarto"); });
    windows.add(QStringLiteral("Kajaraktarkeszlet"),
                [&dm, editorWith] { return editorWith(new TKajaraktarkeszlet(dm), "Raktarfelvetel"); });
    windows.add(QStringLiteral("Kajagyartascsop"),
                [&dm, editorWith] { return editorWith(new TKajagyartascsop(dm), "Kajagyartascsopfelvetel"); });
    windows.add(QStringLiteral("Kajagyartasposzt"),
                [&dm, editorWith] { return editorWith(new TKajagyartasposzt(dm), "Kajagyartasposztfelvetel"); });
    windows.add(QStringLiteral("Meroeszkoz"),
                [&dm, editorWith] { return editorWith(new TMeroeszkoz(dm), "Meroeszkozfelvetel"); });
    windows.add(QStringLiteral("Kajafelvetel"), [&] {
        auto* dialog = new TKajafelvetel(dm, windows);
        dialog->setAddDialogs(new CatalogueAddWindows(windows, dialog));
        return dialog;
    });
    windows.add(QStringLiteral("Kajaeanokfelvetel"), [&] { return new TKajaeanokfelvetel(dm); });
    windows.add(QStringLiteral("Kajaturmixfelvetel"), [&] { return new TKajaturmixfelvetel(dm); });
    windows.add(QStringLiteral("Kajaturmixmodosit"), [&] { return new TKajaturmixmodosit(dm); });
    windows.add(QStringLiteral("Kajararafizetfelvetel"), [&] { return new TKajararafizetfelvetel(dm); });
    windows.add(QStringLiteral("Kajararafizetmodosit"), [&] { return new TKajararafizetmodosit(dm); });
    windows.add(QStringLiteral("Kajararafizetbetoltes"), [&] { return new TKajararafizetbetoltes(dm); });
    windows.add(QStringLiteral("Kajatapanyag"), [&] { return new TKajatapanyag(dm); });
    windows.add(QStringLiteral("Kajaimport"), [&] { return new TKajaimport(dm); });
    windows.add(QStringLiteral("Kajamodosit"), [&] {
        auto* editor = new TKajamodosit(dm, windows);
        const auto addDialog = [&windows](const char* name) {
            return dynamic_cast<LookupRowAddDialog*>(windows.find(QString::fromLatin1(name)));
        };
        TKajamodosit::Dialogs dialogs;
        dialogs.newProduct = windows.get<TKajafelvetel>(QStringLiteral("Kajafelvetel"));
        dialogs.addProductGroup = addDialog("Kajacsopfelvetel");
        dialogs.addManufacturer = addDialog("Kajagyarto");
        dialogs.addProductionGroup = addDialog("Kajagyartascsopfelvetel");
        dialogs.addProductionPost = addDialog("Kajagyartasposztfelvetel");
        dialogs.measuringDevices = windows.get<TMeroeszkoz>(QStringLiteral("Meroeszkoz"));
        dialogs.search = windows.get<TKeres>(QStringLiteral("Keres"));
        dialogs.extraBarcode = windows.get<TKajaeanokfelvetel>(QStringLiteral("Kajaeanokfelvetel"));
        dialogs.addRecipeLine = windows.get<TKajaturmixfelvetel>(QStringLiteral("Kajaturmixfelvetel"));
        dialogs.changeRecipeLine = windows.get<TKajaturmixmodosit>(QStringLiteral("Kajaturmixmodosit"));
        dialogs.addOption = windows.get<TKajararafizetfelvetel>(QStringLiteral("Kajararafizetfelvetel"));
        dialogs.changeOption = windows.get<TKajararafizetmodosit>(QStringLiteral("Kajararafizetmodosit"));
        dialogs.loadFromProduct = windows.get<TKajararafizetbetoltes>(QStringLiteral("Kajararafizetbetoltes"));
        dialogs.nutrients = windows.get<TKajatapanyag>(QStringLiteral("Kajatapanyag"));
        dialogs.productWorkbook = windows.get<TKajaimport>(QStringLiteral("Kajaimport"));
        editor->setDialogs(dialogs);
        return editor;
    });
}

// The invoice dialog with its small dialogs and the copies dialog it hands a new invoice to.
void DeclareInvoiceWindows(ui::WindowRegistry& windows, db::DataModule& dm) {
    windows.add(QStringLiteral("Nyomtatasrendben"), [] { return new TNyomtatasrendben; });
    windows.add(QStringLiteral("Nyomtatdbszamla"), [&] {
        return new TNyomtatdbszamla(dm, a4PrinterOutput(), [&windows] {
            auto* question = windows.get<TNyomtatasrendben>(QStringLiteral("Nyomtatasrendben"));
            question->exec();
            return question->answer() == 1;
        });
    });
    windows.add(QStringLiteral("Vevofelvetel"), [&] { return new TVevofelvetel(dm); });
    windows.add(QStringLiteral("Szamlacikkfelvetel"), [&] { return new TSzamlacikkfelvetel(dm); });
    windows.add(QStringLiteral("Szamlara"), [&] {
        auto* line = new TSzamlara(dm);
        line->setNewArticleDialog(windows.get<TSzamlacikkfelvetel>(QStringLiteral("Szamlacikkfelvetel")));
        return line;
    });
    windows.add(QStringLiteral("Szamlatetel"), [&] { return new TSzamlatetel(dm); });
    windows.add(QStringLiteral("Szamlatelkeszit"), [&] {
        TSzamlatelkeszit::Dialogs dialogs;
        dialogs.newCustomer = windows.get<TVevofelvetel>(QStringLiteral("Vevofelvetel"));
        dialogs.basketLine = windows.get<TSzamlara>(QStringLiteral("Szamlara"));
        dialogs.invoiceLines = windows.get<TSzamlatetel>(QStringLiteral("Szamlatetel"));
        dialogs.printing = windows.get<TNyomtatdbszamla>(QStringLiteral("Nyomtatdbszamla"));
        return new TSzamlatelkeszit(dm, dialogs);
    });
    // The settings tab's invoicing buttons: the customers, the articles and the outgoing invoices.
    windows.add(QStringLiteral("Vevomodosit"), [&] {
        auto* editor = new TVevomodosit(dm);
        editor->setAddDialog(windows.get<TVevofelvetel>(QStringLiteral("Vevofelvetel")));
        return editor;
    });
    windows.add(QStringLiteral("Szamlacikkmodosit"), [&] {
        auto* editor = new TSzamlacikkmodosit(dm);
        editor->setAddDialog(windows.get<TSzamlacikkfelvetel>(QStringLiteral("Szamlacikkfelvetel")));
        return editor;
    });
    windows.add(QStringLiteral("Szamlak"), [&] {
        TSzamlak::Dialogs dialogs;
        dialogs.invoiceLines = windows.get<TSzamlatetel>(QStringLiteral("Szamlatetel"));
        dialogs.copyPrinting = windows.get<TNyomtatdbszamla>(QStringLiteral("Nyomtatdbszamla"));
        return new TSzamlak(dm, dialogs);
    });
}

namespace {

// The pass and day-ticket type editor with the dialogs of its lists.
void DeclarePassTypeWindows(ui::WindowRegistry& windows, db::DataModule& dm) {
    windows.add(QStringLiteral("Berletcsoptagsagfelvetel"), [&] { return new TBerletcsoptagsagfelvetel(dm, windows); });
    windows.add(QStringLiteral("Berlethezkaja"), [&] { return new TBerlethezkaja(dm, windows); });
    windows.add(QStringLiteral("Fuggoberletfelvetel"), [&] { return new TFuggoberletfelvetel(dm, windows); });
    windows.add(QStringLiteral("Berletrerafizet"), [&] { return new TBerletrerafizet(dm, windows); });
    windows.add(QStringLiteral("Berletbeleptetfelvetel"), [&] { return new TBerletbeleptetfelvetel(dm, windows); });
    windows.add(QStringLiteral("Berletfelvetel"), [&] { return new TBerletfelvetel(dm, windows); });
    windows.add(QStringLiteral("Berletekmodosit"), [&] { return new TBerletekmodosit(dm, windows); });
    // The pass groups with their new-group dialog, the types' buildings and the gates' types.
    windows.add(QStringLiteral("Berletcsopfelvetel"), [&] { return new TBerletcsopfelvetel(dm, windows); });
    windows.add(QStringLiteral("Berletcsopmodosit"), [&] {
        auto* groups = new TBerletcsopmodosit(dm);
        groups->setDialogs(windows.get<TBerletcsopfelvetel>(QStringLiteral("Berletcsopfelvetel")),
                           windows.get<TBerletcsoptagsagfelvetel>(QStringLiteral("Berletcsoptagsagfelvetel")));
        return groups;
    });
    windows.add(QStringLiteral("Berletepulet"), [&] { return new TBerletepulet(dm, windows); });
    windows.add(QStringLiteral("Kapumodosit"), [&] { return new TKapumodosit(dm, windows); });
}

// The pass-type editor's dialogs; leaving it fits the "Főmenü" tab's pass list.
void ConnectPassTypeEditor(ui::WindowRegistry& windows, TFomenuTab& fomenu) {
    windows.whenCreated<TBerletekmodosit>(
        QStringLiteral("Berletekmodosit"), [&windows, &fomenu](TBerletekmodosit* editor) {
            PassTypeEditorDialogs dialogs;
            dialogs.newType = windows.get<TBerletfelvetel>(QStringLiteral("Berletfelvetel"));
            dialogs.membership = windows.get<TBerletcsoptagsagfelvetel>(QStringLiteral("Berletcsoptagsagfelvetel"));
            dialogs.product = windows.get<TBerlethezkaja>(QStringLiteral("Berlethezkaja"));
            dialogs.dependency = windows.get<TFuggoberletfelvetel>(QStringLiteral("Fuggoberletfelvetel"));
            dialogs.surcharge = windows.get<TBerletrerafizet>(QStringLiteral("Berletrerafizet"));
            dialogs.entryWindow = windows.get<TBerletbeleptetfelvetel>(QStringLiteral("Berletbeleptetfelvetel"));
            dialogs.passListReloaded = [&fomenu] { fomenu.passList()->AutoSizeColumns(); };
            editor->setDialogs(std::move(dialogs));
        });
}

// The member editor's camera: the photo window, then whether it kept a picture.
class EditorPhotoWindow final : public QObject, public MemberPhotoDialog {
public:
    EditorPhotoWindow(db::DataModule& dm, TFoto& photo, QObject* owner) : QObject(owner), dm_(dm), photo_(photo) {}
    bool takeMemberPhoto() override {
        db::Dataset& members = dm_.dataset(QStringLiteral("Tagok"));
        photo_.PrepareForMember(
            members.isOpen() && members.currentIndex() >= 0 ? members.field(QStringLiteral("AZON")).toInt() : 0);
        photo_.exec();
        return photo_.PhotoTaken();
    }

private:
    db::DataModule& dm_;
    TFoto& photo_;
};

// The member editor with the dialogs it opens; the main window's "Tagok" opens it.
void ConnectMemberEditor(ui::WindowRegistry& windows, db::DataModule& dm, TFomenuTab& fomenu) {
    // A new member's card is the editor's card print.
    windows.whenCreated<TTagfelvetel>(QStringLiteral("Tagfelvetel"), [&windows](TTagfelvetel* newMember) {
        newMember->setCardPrint(
            new MemberCardPrintOnFirstUse<TTagokmodosit>(windows, QStringLiteral("Tagokmodosit"), newMember));
    });
    windows.whenCreated<TTagokmodosit>(QStringLiteral("Tagokmodosit"), [&windows, &dm, &fomenu](TTagokmodosit* editor) {
        MemberEditorDialogs dialogs;
        dialogs.photo = new EditorPhotoWindow(dm, *windows.get<TFoto>(QStringLiteral("Foto")), editor);
        dialogs.newMember = &fomenu.newMemberWizard();
        dialogs.extraCode = windows.get<TTagokegyebeanfelvetel>(QStringLiteral("Tagokegyebeanfelvetel"));
        dialogs.search = windows.get<TKeres>(QStringLiteral("Keres"));
        dialogs.groups = windows.get<TTagokcsoptagsagfelvetel>(QStringLiteral("Tagokcsoptagsagfelvetel"));
        dialogs.balance = windows.get<TTagsagiraosszeg>(QStringLiteral("Tagsagiraosszeg"));
        // Credit from the member editor; the main tab's credit list follows it.
        dialogs.credit = new MemberCreditWindows(*windows.get<THitelfelvetel>(QStringLiteral("Hitelfelvetel")),
                                                 *windows.get<THitelosszeg>(QStringLiteral("Hitelosszeg")),
                                                 [&fomenu] { fomenu.onCreditListClicked(); });
        dialogs.passListReloaded = [&fomenu] { fomenu.passList()->AutoSizeColumns(); };
        editor->setDialogs(std::move(dialogs));
    });
    windows.whenCreated<TLogok>(QStringLiteral("Logok"), [&windows](TLogok* logos) {
        logos->setMembershipCardLogo(windows.get<TTagsagikartya>(QStringLiteral("Tagsagikartya")));
    });
}

// The change dialogs of the pass selected in the "Főmenü" tab's list.
void DeclarePassChangeWindows(ui::WindowRegistry& windows, db::DataModule& dm) {
    auto host = [&windows, &dm] { return std::make_unique<FrontDeskPassChangeHost>(windows, dm); };
    windows.add(QStringLiteral("Berletethosszabbit"), [&windows, &dm, host] {
        auto* expiry = new TBerletethosszabbit(dm, host());
        expiry->setSplitPayment(windows.get<TEgyebfizmod>(QStringLiteral("Egyebfizmod")));
        return expiry;
    });
    windows.add(QStringLiteral("Berletetervenyesit"), [&dm, host] { return new TBerletetervenyesit(dm, host()); });
    windows.add(QStringLiteral("Berletalkalomnovel"), [&dm, host] { return new TBerletalkalomnovel(dm, host()); });
    windows.add(QStringLiteral("Berletkulcs"), [&dm, host] { return new TBerletkulcs(dm, host()); });
    windows.add(QStringLiteral("Berletreszlet"), [&windows, &dm, host] {
        auto* instalments = new TBerletreszlet(dm, host());
        instalments->setSplitPayment(windows.get<TEgyebfizmod>(QStringLiteral("Egyebfizmod")));
        return instalments;
    });
    windows.add(QStringLiteral("Torlesoka"), [&dm, host] { return new TTorlesoka(dm, host()); });
    windows.add(QStringLiteral("Modositasok"), [&dm] { return new TModositasok(dm); });
    windows.add(QStringLiteral("Berletnyomtatas"), [&windows, &dm] {
        auto* reprint = new TBerletnyomtatas(dm);
        reprint->setRightCheck([&windows, &dm](const QString& component) {
            return ui::RightsRegistry(dm, windows).CheckComponentRight(QStringLiteral("Berletnyomtatas"), component);
        });
        return reprint;
    });
    windows.add(QStringLiteral("Berletszunetel"), [&windows, &dm, host] {
        auto* suspension = new TBerletszunetel(dm, host());
        suspension->setSplitPayment(windows.get<TEgyebfizmod>(QStringLiteral("Egyebfizmod")));
        return suspension;
    });
}

void ConnectPassChangeWindows(ui::WindowRegistry& windows, TFomenuTab& fomenu) {
    PassWindows roles;
    roles.expiry =
        new SoldPassChangeOnFirstUse<TBerletethosszabbit>(windows, QStringLiteral("Berletethosszabbit"), &fomenu);
    roles.validity =
        new SoldPassChangeOnFirstUse<TBerletetervenyesit>(windows, QStringLiteral("Berletetervenyesit"), &fomenu);
    roles.occasions =
        new SoldPassChangeOnFirstUse<TBerletalkalomnovel>(windows, QStringLiteral("Berletalkalomnovel"), &fomenu);
    roles.lockerKey = new SoldPassChangeOnFirstUse<TBerletkulcs>(windows, QStringLiteral("Berletkulcs"), &fomenu);
    roles.instalments = new SoldPassChangeOnFirstUse<TBerletreszlet>(windows, QStringLiteral("Berletreszlet"), &fomenu);
    roles.suspension =
        new SoldPassChangeOnFirstUse<TBerletszunetel>(windows, QStringLiteral("Berletszunetel"), &fomenu);
    roles.deletion = new PassDeletionOnFirstUse<TTorlesoka>(windows, QStringLiteral("Torlesoka"), &fomenu);
    roles.history = new PassHistoryOnFirstUse<TModositasok>(windows, QStringLiteral("Modositasok"), &fomenu);
    roles.reprint = new PassReprintOnFirstUse<TBerletnyomtatas>(windows, QStringLiteral("Berletnyomtatas"), &fomenu);
    // The reprint's "Tagsági" is the member editor's card print.
    windows.whenCreated<TBerletnyomtatas>(QStringLiteral("Berletnyomtatas"), [&windows](TBerletnyomtatas* reprint) {
        reprint->setMemberCardPrint(
            new MemberCardPrintOnFirstUse<TTagokmodosit>(windows, QStringLiteral("Tagokmodosit"), reprint));
    });
    fomenu.setPassWindows(roles);
}

// The course sign-up window ("Felíratkozás" of the courses tab, and the occasions dialog's
// payment receipt) and the windows it opens, each created when first used.
class CourseSignUpWindows final : public QObject,
                                  public CourseSignUp,
                                  public CoursePaymentReceipt,
                                  public CourseMemberRegistration,
                                  public CoursePassSale,
                                  public CoursePassOccasions,
                                  public CourseSignUpDialogs,
                                  public MemberEditor {
public:
    CourseSignUpWindows(const ui::WindowRegistry& windows, QObject* owner) : QObject(owner), windows_(windows) {}
    void SetDirectPrint(int value) override { signUp().SetDirectPrint(value); }
    void showSignUp() override { signUp().showSignUp(); }
    void printCoursePaymentReceipt() override { signUp().printCoursePaymentReceipt(); }
    std::optional<RegisteredMember> registerMember(const NewMemberDetails& details) override {
        return windows_.get<TTagfelvetel>(QStringLiteral("Tagfelvetel"))->registerMember(details);
    }
    std::optional<int> sellCoursePass(int option, const db::Decimal& fee, const db::Decimal& paid) override {
        return windows_.get<TBerleteladas>(QStringLiteral("Berleteladas"))->sellCoursePass(option, fee, paid);
    }
    void changeCourseMemberOccasions(const QString& sign) override {
        windows_.get<TBerletalkalomnovel>(QStringLiteral("Berletalkalomnovel"))->changeCourseMemberOccasions(sign);
    }
    void showMemberEditor() override {
        windows_.get<TTagokmodosit>(QStringLiteral("Tagokmodosit"))->showMemberEditor();
    }
    void enrolCourseMember() override {
        windows_.get<TTanfolyamtagokfelvetel>(QStringLiteral("Tanfolyamtagokfelvetel"))->enrolCourseMember();
    }
    void takeCoursePayment(int direction) override {
        windows_.get<TTanfolyambefizetes>(QStringLiteral("Tanfolyambefizetes"))->takeCoursePayment(direction);
    }
    void mailCourseMembers() override {
        windows_.get<TTanfolyamemail>(QStringLiteral("Tanfolyamemail"))->mailCourseMembers();
    }
    void editCourseNotes() override {
        windows_.get<TTanfolyammegjegyzesmodosit>(QStringLiteral("Tanfolyammegjegyzesmodosit"))->editCourseNotes();
    }

private:
    TTanfolyamtagok& signUp() const { return *windows_.get<TTanfolyamtagok>(QStringLiteral("Tanfolyamtagok")); }
    const ui::WindowRegistry& windows_;
};

// The entries window's "I" and "K" of a removed pass.
class RemovedPassCoupons final : public QObject, public RemovedPassWindows {
public:
    RemovedPassCoupons(const ui::WindowRegistry& windows, QObject* owner) : QObject(owner), windows_(windows) {}
    void showRemovedPassHistory(int removedPass) override {
        windows_.get<TModositasok>(QStringLiteral("Modositasok"))->showRemovedPass(removedPass);
    }
    void showRemovedPassCoupons(int removedPass) override {
        windows_.get<TKuponok>(QStringLiteral("Kuponok"))->showDeletedPassCoupons(removedPass);
    }

private:
    const ui::WindowRegistry& windows_;
};

// The coupons window with its two dialogs ("K" of the pass list and of the entries window),
// and the discount rules with their entry dialog.
// The production plan with its two calculation windows.
void DeclareProductionPlanWindows(ui::WindowRegistry& windows, db::DataModule& dm) {
    windows.add(QStringLiteral("Kajagyartasosszkalk"), [&] { return new TKajagyartasosszkalk(dm, windows); });
    windows.add(QStringLiteral("Kajagyartaskalk"), [&] {
        auto* calculation = new TKajagyartaskalk(dm, windows);
        calculation->setIngredientWindow(windows.get<TKajagyartasosszkalk>(QStringLiteral("Kajagyartasosszkalk")));
        return calculation;
    });
    windows.add(QStringLiteral("Kajagyartas"), [&] {
        auto* plan = new TKajagyartas(dm, windows);
        plan->setCalculationWindow(windows.get<TKajagyartaskalk>(QStringLiteral("Kajagyartaskalk")));
        return plan;
    });
}

void ConnectPricingWindows(ui::WindowRegistry& windows, TFomenuTab& fomenu) {
    windows.whenCreated<TKuponok>(QStringLiteral("Kuponok"), [&windows](TKuponok* coupons) {
        coupons->setDialogs(windows.get<TKuponokfelvetel>(QStringLiteral("Kuponokfelvetel")),
                            windows.get<TKuponokervenyesit>(QStringLiteral("Kuponokervenyesit")));
    });
    fomenu.setButtonAction(QStringLiteral("BitBtn127"),
                           [&windows] { windows.get<TKuponok>(QStringLiteral("Kuponok"))->showPassCoupons(); });
    windows.whenCreated<TBelepesek>(QStringLiteral("Belepesek"), [&windows](TBelepesek* entries) {
        entries->setRemovedPassWindows(new RemovedPassCoupons(windows, entries));
    });
    windows.whenCreated<TDijszabas>(QStringLiteral("Dijszabas"), [&windows](TDijszabas* rules) {
        rules->setEntryDialog(windows.get<TDijszabasfelvetel>(QStringLiteral("Dijszabasfelvetel")));
    });
}

}  // namespace

void DeclareWindows(ui::WindowRegistry& windows, db::DataModule& dm) {
    windows.add(QStringLiteral("AboutBox2"), [&] { return new TAboutBox2(dm); });
    windows.add(QStringLiteral("Form1"), [&] { return new MainWindow(dm, windows); });
    ProvideMainWindowRoles(windows, QStringLiteral("Form1"));
    windows.add(QStringLiteral("Foto"), [&] { return new TFoto(dm, SessionDeskKeys(windows)); });
    windows.add(QStringLiteral("Tagfelvetel"), [&] {
        auto* newMember = new TTagfelvetel(dm, SessionDeskKeys(windows));
        newMember->setPhotoWindow(windows.get<TFoto>(QStringLiteral("Foto")));
        return newMember;
    });
    windows.add(QStringLiteral("Berletesbelepes"), [&] {
        auto host = std::make_unique<FrontDeskCheckInHost>(windows, dm);
        host->customerDisplayHook = CustomerDisplay(windows);
        // The code that matched nobody, as it was routed here.
        host->newMemberHook = [&windows](const QString& code) {
            return windows.get<TTagfelvetel>(QStringLiteral("Tagfelvetel"))->NewMemberForCode(code);
        };
        // A new member of an unknown code goes on to the pass sale through the main window's
        // "+" (F2), with its rights test, whichever tab's code field read the code.
        host->passSaleHook = [&windows] { windows.get<MainWindow>(QStringLiteral("Form1"))->sellPass(); };
        return new TBerletesbelepes(dm, std::move(host));
    });
    windows.add(QStringLiteral("Egyebfizmod"), [&] { return new TEgyebfizmod(dm); });
    windows.add(QStringLiteral("Napijegyesbelepes"), [&] {
        auto host = std::make_unique<FrontDeskCheckInHost>(windows, dm);
        host->customerDisplayHook = CustomerDisplay(windows);
        auto* dayTicket = new TNapijegyesbelepes(dm, std::move(host));
        dayTicket->setSplitPayment(
            new SplitPaymentOnFirstUse<TEgyebfizmod>(windows, QStringLiteral("Egyebfizmod"), dayTicket));
        dayTicket->setCardBalanceDialog(
            new CardBalanceOnFirstUse<TTagsagiraosszeg>(windows, QStringLiteral("Tagsagiraosszeg"), dayTicket));
        return dayTicket;
    });
    windows.add(QStringLiteral("Tagsagiraosszeg"), [&] { return new TTagsagiraosszeg(dm); });
    windows.add(QStringLiteral("Hitelfelvetel"), [&] { return new THitelfelvetel(dm); });
    windows.add(QStringLiteral("Hitelosszeg"), [&] { return new THitelosszeg(dm); });
    windows.add(QStringLiteral("Diakothosszabbit"), [&] { return new TDiakothosszabbit(dm); });
    windows.add(QStringLiteral("Elojegyzesesbelepes"), [&] {
        return new TElojegyzesesbelepes(dm, *windows.get<TBerletesbelepes>(QStringLiteral("Berletesbelepes")),
                                        *windows.get<TNapijegyesbelepes>(QStringLiteral("Napijegyesbelepes")),
                                        CodeFieldRegistry::shared());
    });
    windows.add(QStringLiteral("Berleteladas"), [&] {
        auto host = std::make_unique<FrontDeskPassSaleHost>(windows, dm);
        host->customerDisplayHook = CustomerDisplay(windows);
        host->setCardBalanceDialog(windows.get<TTagsagiraosszeg>(QStringLiteral("Tagsagiraosszeg")));
        host->setStudentCardDialog(windows.get<TDiakothosszabbit>(QStringLiteral("Diakothosszabbit")));
        return new TBerleteladas(dm, std::move(host), windows.get<TEgyebfizmod>(QStringLiteral("Egyebfizmod")));
    });
    DeclarePassChangeWindows(windows, dm);
    windows.add(QStringLiteral("Tagkijelentkezes"), [] { return new TTagkijelentkezes; });
    windows.add(QStringLiteral("Kilepes"),
                [&] { return new TKilepes(dm, *windows.get<MainWindow>(QStringLiteral("Form1"))); });
    windows.add(QStringLiteral("Kijelentkezes"), [&] { return new TKijelentkezes(dm, windows); });
    windows.add(QStringLiteral("Egysegvaltas"), [&] { return new TEgysegvaltas(dm, windows); });
    windows.add(QStringLiteral("Egyebbekifizetesek"), [&] { return new TEgyebbekifizetesek(dm); });
    windows.add(QStringLiteral("Kasszakaja"), [&] { return new TKasszakaja(dm); });
    windows.add(QStringLiteral("Kassza"), [&] {
        auto side =
            std::make_unique<TillCashWindows>(*windows.get<TEgyebbekifizetesek>(QStringLiteral("Egyebbekifizetesek")),
                                              *windows.get<TKasszakaja>(QStringLiteral("Kasszakaja")));
        return new TKassza(dm, std::move(side), [&dm, &windows](const QString& component) {
            return ui::RightsRegistry(dm, windows).CheckComponentRight(QStringLiteral("Kassza"), component);
        });
    });
    windows.add(QStringLiteral("Egyebfizetes"), [&] { return new TEgyebfizetes(dm); });
    windows.add(QStringLiteral("Kasszarendjegy"), [&] {
        return new TKasszarendjegy(dm, [](const report::PreparedReport& prepared, const QString& printer) {
            report::previewReport(prepared, printer);
        });
    });
    windows.add(QStringLiteral("Backup"), [&] { return new TBackup(dm); });
    windows.add(QStringLiteral("Backupuzenet"),
                [&] { return new TBackupuzenet(*windows.get<TBackup>(QStringLiteral("Backup"))); });
    windows.add(QStringLiteral("Rendszer"), [&] { return new TRendszer(dm, windows); });
    windows.add(QStringLiteral("Emailcimek"), [&] { return new TEmailcimek(dm, windows); });
    windows.add(QStringLiteral("Emailcimekfelvetel"), [&] { return new TEmailcimekfelvetel(dm, windows); });
    windows.add(QStringLiteral("Frissites"), [] { return new TFrissites; });
    windows.add(QStringLiteral("Tesilogo"), [&] { return new TTesilogo(dm); });
    windows.add(QStringLiteral("Eladomodosit"), [&] { return new TEladomodosit(dm); });
    windows.add(QStringLiteral("Logok"), [&] {
        auto* logos = new TLogok;
        logos->setDocumentLogoEditor(windows.get<TTesilogo>(QStringLiteral("Tesilogo")));
        return logos;
    });
    windows.add(QStringLiteral("Nyomtatas"), [] { return new TNyomtatas; });
    windows.add(QStringLiteral("Napokfelvetel"), [&] { return new TNapokfelvetel(dm, windows); });
    windows.add(QStringLiteral("Keres"), [&] { return new TKeres(dm); });
    windows.add(QStringLiteral("Orarendvalt"), [&] { return new TOrarendvalt(dm); });
    windows.add(QStringLiteral("Tanfolyamtagok"), [&] {
        return new TTanfolyamtagok(dm, [&dm, &windows](const QString& component) {
            return ui::RightsRegistry(dm, windows).CheckComponentRight(QStringLiteral("Tanfolyamtagok"), component);
        });
    });
    // The sign-up window's dialogs: enrolment, payment, e-mail with its saved letters, notes.
    windows.add(QStringLiteral("Tanfolyamtagokfelvetel"), [&] {
        auto* enrolment = new TTanfolyamtagokfelvetel(dm, CodeFieldRegistry::shared());
        enrolment->setNewMemberWizard(windows.get<TTagfelvetel>(QStringLiteral("Tagfelvetel")));
        return enrolment;
    });
    windows.add(QStringLiteral("Tanfolyambefizetes"),
                [&] { return new TTanfolyambefizetes(dm, CodeFieldRegistry::shared()); });
    windows.add(QStringLiteral("Emailkibeolvas"), [&] { return new TEmailkibeolvas(dm); });
    windows.add(QStringLiteral("Tanfolyamemail"), [&] {
        return new TTanfolyamemail(dm, *windows.get<TEmailkibeolvas>(QStringLiteral("Emailkibeolvas")));
    });
    windows.add(QStringLiteral("Tanfolyammegjegyzesmodosit"), [&] { return new TTanfolyammegjegyzesmodosit(dm); });
    // The course manager with its new-course dialog, and the course groups with theirs.
    windows.add(QStringLiteral("Tanfolyamfelvetel"), [&] { return new TTanfolyamfelvetel(dm); });
    windows.add(QStringLiteral("Tanfolyam"), [&] { return new TTanfolyam(dm); });
    windows.add(QStringLiteral("Tanfolyamcsopfelvetel"), [&] { return new TTanfolyamcsopfelvetel(dm); });
    windows.add(QStringLiteral("Tanfolyamcsopmodosit"), [&] {
        auto* groups = new TTanfolyamcsopmodosit(dm);
        groups->setNewGroupDialog(windows.get<TTanfolyamcsopfelvetel>(QStringLiteral("Tanfolyamcsopfelvetel")));
        return groups;
    });
    windows.add(QStringLiteral("Tagokkeres"), [&] { return new TTagokkeres(dm); });
    windows.add(QStringLiteral("Tagokegyebeanfelvetel"),
                [&] { return new TTagokegyebeanfelvetel(dm, windows, CodeFieldRegistry::shared()); });
    windows.add(QStringLiteral("Tagokmodosit"),
                [&] { return new TTagokmodosit(dm, windows, CodeFieldRegistry::shared()); });
    windows.add(QStringLiteral("Tagsagikartya"), [&] { return new TTagsagikartya(dm, windows); });
    // Member groups: the editor with its two add dialogs, the member editor's group dialog
    // and the pool board's group entry.
    windows.add(QStringLiteral("Tagokcsopfelvetel"), [&] { return new TTagokcsopfelvetel(dm, windows); });
    windows.add(QStringLiteral("Tagokcsoptagsagfelvetel2"),
                [&] { return new TTagokcsoptagsagfelvetel2(dm, windows, CodeFieldRegistry::shared()); });
    windows.add(QStringLiteral("Tagokcsopmodosit"), [&] {
        auto* editor = new TTagokcsopmodosit(dm, windows);
        editor->setDialogs(windows.get<TTagokcsopfelvetel>(QStringLiteral("Tagokcsopfelvetel")),
                           windows.get<TTagokcsoptagsagfelvetel2>(QStringLiteral("Tagokcsoptagsagfelvetel2")));
        return editor;
    });
    windows.add(QStringLiteral("Tagokcsoptagsagfelvetel"), [&] { return new TTagokcsoptagsagfelvetel(dm, windows); });
    windows.add(QStringLiteral("Tagokcsopbelepes"), [&] { return new TTagokcsopbelepes(dm); });
    windows.add(QStringLiteral("Kulcs"), [&] { return new TKulcs(dm.connection()); });
    windows.add(QStringLiteral("Belepesek"), [&] { return new TBelepesek(dm); });
    windows.add(QStringLiteral("Tagokpaciensfelvetel"), [&] { return new TTagokpaciensfelvetel(dm, windows); });
    windows.add(QStringLiteral("Tagokpaciens"), [&] {
        return new TTagokpaciens(dm, windows, CodeFieldRegistry::shared(),
                                 *windows.get<TTagokpaciensfelvetel>(QStringLiteral("Tagokpaciensfelvetel")));
    });
    windows.add(QStringLiteral("Tesi"), [&] { return new TTesi(dm, windows, CodeFieldRegistry::shared()); });
    DeclareInvoiceWindows(windows, dm);
    DeclareCatalogueWindows(windows, dm);
    DeclareInstructorWindows(windows, dm);
    DeclareFacilityWindows(windows, dm);
    windows.add(QStringLiteral("Szekrenykeszlet"), [&] {
        auto* stock = new TSzekrenykeszlet(dm, windows);
        stock->setMoveDialogs(new StockMoveWindows(windows, stock));
        return stock;
    });
    windows.add(QStringLiteral("Kajadobozbont"), [&] { return new TKajadobozbont(dm, windows); });
    windows.add(QStringLiteral("Kajamixtemp"), [&] { return new TKajamixtemp(dm, windows); });
    windows.add(QStringLiteral("Kajaturmix"), [&] {
        auto* mix = new TKajaturmix(dm, windows);
        mix->setLinks(new MixComposerLinks(windows, mix));
        mix->setMixItemDialog(windows.get<TKajamixtemp>(QStringLiteral("Kajamixtemp")));
        return mix;
    });
    windows.add(QStringLiteral("Szekrenybeki"), [&] { return new TSzekrenybeki(dm, windows); });
    windows.add(QStringLiteral("Szekrenykeszletmodosit"), [&] { return new TSzekrenykeszletmodosit(dm, windows); });
    windows.add(QStringLiteral("Szekrenyfelvetel"), [&] { return new TSzekrenyfelvetel(dm, windows); });
    windows.add(QStringLiteral("Szekrenymodosit"), [&] {
        auto* cabinets = new TSzekrenymodosit(dm);
        cabinets->setAddDialog(windows.get<TSzekrenyfelvetel>(QStringLiteral("Szekrenyfelvetel")));
        return cabinets;
    });
    DeclareGoodsReceiptWindows(windows, dm);
    windows.add(QStringLiteral("Kajaeladas"), [&] {
        // Its split payment and card balance are created when the sale first asks for them.
        auto* split = new SplitPaymentOnFirstUse<TEgyebfizmod>(windows, QStringLiteral("Egyebfizmod"), nullptr);
        auto* cardBalance =
            new CardBalanceOnFirstUse<TTagsagiraosszeg>(windows, QStringLiteral("Tagsagiraosszeg"), nullptr);
        TKajaeladas::Services services;
        services.split = split;
        services.deposits = windows.get<TEgyebbekifizetesek>(QStringLiteral("Egyebbekifizetesek"));
        auto host = std::make_unique<FrontDeskProductSaleHost>(windows, dm);
        host->setCardBalanceDialog(cardBalance);
        auto* sale = new TKajaeladas(dm, std::move(host), services);
        split->setParent(sale);
        cardBalance->setParent(sale);
        return sale;
    });
    windows.add(QStringLiteral("Egysegmodosit"), [&] { return new TEgysegmodosit(dm, windows); });
    windows.add(QStringLiteral("Egysegfelvetel"), [&] { return new TEgysegfelvetel(dm, windows); });
    windows.add(QStringLiteral("Egysegcsopmodosit"), [&] { return new TEgysegcsopmodosit(dm); });
    windows.add(QStringLiteral("Egysegcsopfelvetel"), [&] { return new TEgysegcsopfelvetel(dm, windows); });
    windows.add(QStringLiteral("Egysegcsoptagsagfelvetel"), [&] { return new TEgysegcsoptagsagfelvetel(dm, windows); });
    windows.add(QStringLiteral("Egysegbevetel"), [&] { return new TEgysegbevetel(dm, windows, Clock::system()); });
    windows.add(QStringLiteral("Havikassza"), [&] { return new THavikassza(dm, windows, Clock::system()); });
    windows.add(QStringLiteral("Kuponok"), [&] { return new TKuponok(dm, windows); });
    windows.add(QStringLiteral("Kuponokfelvetel"), [&] { return new TKuponokfelvetel(dm, windows); });
    windows.add(QStringLiteral("Kuponokervenyesit"), [&] { return new TKuponokervenyesit(dm); });
    windows.add(QStringLiteral("Dijszabas"), [&] { return new TDijszabas(dm); });
    windows.add(QStringLiteral("Dijszabasfelvetel"), [&] { return new TDijszabasfelvetel(dm, windows); });
    DeclarePassTypeWindows(windows, dm);
    // The sale line's quantity with its option picker and option quantity.
    windows.add(QStringLiteral("Kajaopciomennyiseg"), [] { return new TKajaopciomennyiseg; });
    windows.add(QStringLiteral("Kajamennyisegopcio"), [&] {
        auto* picker = new TKajamennyisegopcio(dm, windows);
        picker->setQuantityDialog(windows.get<TKajaopciomennyiseg>(QStringLiteral("Kajaopciomennyiseg")));
        return picker;
    });
    windows.add(QStringLiteral("Kajamennyiseg"), [&] {
        auto* quantity = new TKajamennyiseg(dm, windows);
        quantity->setOptionPicker(windows.get<TKajamennyisegopcio>(QStringLiteral("Kajamennyisegopcio")));
        return quantity;
    });
    // The table view's table picker with its table change.
    windows.add(QStringLiteral("Kajaasztalcsere"), [&] { return new TKajaasztalcsere(dm, windows); });
    windows.add(QStringLiteral("Kajaasztal"), [&] {
        auto* tables = new TKajaasztal(dm, windows);
        tables->setMoveDialog(windows.get<TKajaasztalcsere>(QStringLiteral("Kajaasztalcsere")));
        return tables;
    });
    // The point-of-sale payment with its split payment.
    windows.add(QStringLiteral("Kajaeladas2fizetes"), [&] {
        auto* payment = new TKajaeladas2fizetes(dm, windows);
        payment->setSplitPayment(windows.get<TEgyebfizmod>(QStringLiteral("Egyebfizmod")));
        return payment;
    });
    windows.add(QStringLiteral("Kajaeladas2"), [&] {
        auto* screen = new TKajaeladas2(dm, windows);
        screen->setItemDialog(windows.get<TKajamennyiseg>(QStringLiteral("Kajamennyiseg")));
        screen->setTablePicker(windows.get<TKajaasztal>(QStringLiteral("Kajaasztal")));
        screen->setPreOrderList(windows.get<TKajarendeles>(QStringLiteral("Kajarendeles")));
        screen->setPayment(windows.get<TKajaeladas2fizetes>(QStringLiteral("Kajaeladas2fizetes")));
        // A table ticket that did not print leaves its lines unmarked for "Rész".
        screen->setReceiptOutputs(checkedPrinterOutput(),
                                  [](const report::PreparedReport& prepared, const QString& printer) {
                                      report::previewReport(prepared, printer);
                                  });
        return screen;
    });
    windows.add(QStringLiteral("Kajarendeleseloleg"), [&] { return new TKajarendeleseloleg(dm, windows); });
    windows.add(QStringLiteral("Kajasablonmentes"), [&] { return new TKajasablonmentes(dm, windows); });
    // The order list with its entry window and deposit dialog, which reload and print through it.
    windows.add(QStringLiteral("Kajarendeles"), [&] {
        auto* orders = new TKajarendeles(dm, windows);
        auto* entry = windows.get<TKajarendelesfelvetel>(QStringLiteral("Kajarendelesfelvetel"));
        auto* deposit = windows.get<TKajarendeleseloleg>(QStringLiteral("Kajarendeleseloleg"));
        orders->setEntryWindow(entry);
        orders->setDepositDialog(deposit);
        orders->setItemDialog(windows.get<TKajamennyiseg>(QStringLiteral("Kajamennyiseg")));
        orders->setItemPicker(windows.get<TKajarendelestetelek>(QStringLiteral("Kajarendelestetelek")));
        orders->setReceiptPrinter(
            new OrderReceiptsOnFirstUse<TKajaeladas2>(windows, QStringLiteral("Kajaeladas2"), orders));
        entry->setOrderList(orders);
        entry->setDepositDialog(deposit);
        deposit->setOrderList(orders);
        orders->setProductionScreen(windows.get<TKajarendelesgyartas>(QStringLiteral("Kajarendelesgyartas")));
        orders->setReturnsPicker(windows.get<TKajarendelespotegyseg>(QStringLiteral("Kajarendelespotegyseg")));
        orders->setWorkSheet(windows.get<TKajarendelesmunkalap>(QStringLiteral("Kajarendelesmunkalap")));
        orders->setSearchDialog(windows.get<TKeres>(QStringLiteral("Keres")));
        windows.get<TKajarendelespottetelek>(QStringLiteral("Kajarendelespottetelek"))->setOrderList(orders);
        return orders;
    });
    // Production and receiving with its quantity dialog, the delivery list and the
    // supplementary orders and returns.
    windows.add(QStringLiteral("Kajarendelesgyartasmennyiseg"),
                [&] { return new TKajarendelesgyartasmennyiseg(dm, windows); });
    windows.add(QStringLiteral("Kajarendelesgyartasnyomtatas"),
                [&] { return new TKajarendelesgyartasnyomtatas(dm, windows); });
    windows.add(QStringLiteral("Kajarendelesmunkalap"), [&] { return new TKajarendelesmunkalap(dm, windows); });
    windows.add(QStringLiteral("Kajarendelespottetelek"), [&] {
        auto* items = new TKajarendelespottetelek(dm, windows);
        items->setItemDialog(windows.get<TKajamennyiseg>(QStringLiteral("Kajamennyiseg")));
        return items;
    });
    windows.add(QStringLiteral("Kajarendelespotegyseg"), [&] {
        auto* picker = new TKajarendelespotegyseg(dm, windows);
        picker->setItemsDialog(windows.get<TKajarendelespottetelek>(QStringLiteral("Kajarendelespottetelek")));
        return picker;
    });
    windows.add(QStringLiteral("Kajarendelesgyartas"), [&] {
        auto* production = new TKajarendelesgyartas(dm, windows);
        production->setQuantityDialog(
            windows.get<TKajarendelesgyartasmennyiseg>(QStringLiteral("Kajarendelesgyartasmennyiseg")));
        production->setDeliveryList(
            windows.get<TKajarendelesgyartasnyomtatas>(QStringLiteral("Kajarendelesgyartasnyomtatas")));
        production->setSupplementPicker(windows.get<TKajarendelespotegyseg>(QStringLiteral("Kajarendelespotegyseg")));
        return production;
    });
    DeclareProductionPlanWindows(windows, dm);
    windows.add(QStringLiteral("Kajarendelestetelek"), [&] {
        auto* orderItems = new TKajarendelestetelek(dm, windows);
        orderItems->setItemDialog(windows.get<TKajamennyiseg>(QStringLiteral("Kajamennyiseg")));
        return orderItems;
    });
    windows.add(QStringLiteral("Kajarendelesfelvetel"), [&] {
        auto* entry = new TKajarendelesfelvetel(dm, windows);
        entry->setItemPicker(windows.get<TKajarendelestetelek>(QStringLiteral("Kajarendelestetelek")));
        entry->setItemDialog(windows.get<TKajamennyiseg>(QStringLiteral("Kajamennyiseg")));
        entry->setTemplateSaveDialog(windows.get<TKajasablonmentes>(QStringLiteral("Kajasablonmentes")));
        entry->registerCodeField(CodeFieldRegistry::shared());
        return entry;
    });
}

SettingsTabWindows SettingsTabRoles(const ui::WindowRegistry& windows) {
    SettingsTabWindows roles;
    roles.stock = windows.get<TSzekrenykeszlet>(QStringLiteral("Szekrenykeszlet"));
    roles.units = windows.get<TEgysegmodosit>(QStringLiteral("Egysegmodosit"));
    roles.closingSummary = windows.get<TKasszarendjegy>(QStringLiteral("Kasszarendjegy"));
    roles.coupons = windows.get<TKuponok>(QStringLiteral("Kuponok"));
    roles.discountRules = windows.get<TDijszabas>(QStringLiteral("Dijszabas"));
    roles.passTypes = windows.get<TBerletekmodosit>(QStringLiteral("Berletekmodosit"));
    roles.memberGroups = windows.get<TTagokcsopmodosit>(QStringLiteral("Tagokcsopmodosit"));
    roles.passGroups = windows.get<TBerletcsopmodosit>(QStringLiteral("Berletcsopmodosit"));
    roles.passTypeBuildings = windows.get<TBerletepulet>(QStringLiteral("Berletepulet"));
    roles.gatePassTypes = windows.get<TKapumodosit>(QStringLiteral("Kapumodosit"));
    roles.warehouses = windows.get<TKajaraktarkeszlet>(QStringLiteral("Kajaraktarkeszlet"));
    roles.aerobicRooms = windows.get<TAerobictermek>(QStringLiteral("Aerobictermek"));
    roles.pools = windows.get<TMedencek>(QStringLiteral("Medencek"));
    return roles;
}

void ConnectWindows(ui::WindowRegistry& windows, db::DataModule& dm) {
    // Only the main window and what its first screen shows are created here; every other
    // window is created on its first use, through the role that stands for it.
    MainWindow* form = windows.get<MainWindow>(QStringLiteral("Form1"));
    auto* cardBalance = new CardBalanceOnFirstUse<TTagsagiraosszeg>(windows, QStringLiteral("Tagsagiraosszeg"), form);
    form->setBackupQuestion(new BackupQuestionOnFirstUse<TBackupuzenet>(windows, QStringLiteral("Backupuzenet"), form));
    auto* passSale = new PassSaleOnFirstUse<TBerleteladas>(windows, QStringLiteral("Berleteladas"), form);
    auto* newMember = new NewMemberWizardOnFirstUse<TTagfelvetel>(windows, QStringLiteral("Tagfelvetel"), form);
    windows.whenCreated<TEmailcimek>(QStringLiteral("Emailcimek"), [&windows](TEmailcimek* addresses) {
        addresses->setAddDialog(windows.get<TEmailcimekfelvetel>(QStringLiteral("Emailcimekfelvetel")));
    });
    windows.whenCreated<TRendszer>(QStringLiteral("Rendszer"), [&windows](TRendszer* system) {
        system->setAddressList(windows.get<TEmailcimek>(QStringLiteral("Emailcimek")));
    });
    windows.whenCreated<TEgysegmodosit>(QStringLiteral("Egysegmodosit"), [&windows](TEgysegmodosit* units) {
        units->setAddDialog(windows.get<TEgysegfelvetel>(QStringLiteral("Egysegfelvetel")));
    });
    windows.whenCreated<TEgysegcsopmodosit>(
        QStringLiteral("Egysegcsopmodosit"), [&windows](TEgysegcsopmodosit* groups) {
            groups->setDialogs(windows.get<TEgysegcsopfelvetel>(QStringLiteral("Egysegcsopfelvetel")),
                               windows.get<TEgysegcsoptagsagfelvetel>(QStringLiteral("Egysegcsoptagsagfelvetel")));
        });
    auto* loader = windows.get<TAboutBox2>(QStringLiteral("AboutBox2"));
    loader->setMainWindow(*form);
    // The camera switch is set at start; the photo window gets it when it is created.
    auto* camera = new CameraOnFirstUse<TFoto>(windows, QStringLiteral("Foto"), form);
    windows.whenCreated<TFoto>(QStringLiteral("Foto"),
                               [camera](TFoto* photo) { photo->SetCameraEnabled(camera->IsCameraEnabled()); });
    loader->setCamera(*camera);
    form->setExitDialog([&windows] { return windows.get<TKilepes>(QStringLiteral("Kilepes")); });
    form->setLogInDialog([&windows] { return windows.get<TKijelentkezes>(QStringLiteral("Kijelentkezes")); });
    auto* fomenu = new TFomenuTab(dm);
    fomenu->setPassSale(*passSale);
    fomenu->setNewMemberWizard(*newMember);
    form->setTabContent(TabFomenu, fomenu);
    form->setMainTab(*fomenu);
    fomenu->setButtonAction(QStringLiteral("BitBtn4"), [&windows] {
        windows.get<TSzamlatelkeszit>(QStringLiteral("Szamlatelkeszit"))->startInvoice();
    });
    form->setTillWindow(new TillOnFirstUse<TKassza>(windows, QStringLiteral("Kassza"), form));
    windows.whenCreated<TKassza>(QStringLiteral("Kassza"), [form, &dm](TKassza* till) {
        till->setProgramExit(new MainWindowExit(*form));
        till->setReportMail(new TillReportMailer(*till, dm));
    });
    fomenu->setButtonAction(QStringLiteral("BitBtn5"),
                            [&windows] { windows.get<TKassza>(QStringLiteral("Kassza"))->showTill(); });
    windows.whenCreated<TBelepesek>(QStringLiteral("Belepesek"), [&windows](TBelepesek* entries) {
        entries->setKeyLog(windows.get<TKulcs>(QStringLiteral("Kulcs")));
    });
    fomenu->setButtonAction(QStringLiteral("BitBtn112"),
                            [&windows] { windows.get<TKajaturmix>(QStringLiteral("Kajaturmix"))->showMixComposer(); });
    fomenu->setButtonAction(QStringLiteral("BitBtn24"),
                            [&windows] { windows.get<TBelepesek>(QStringLiteral("Belepesek"))->showEntries(); });
    fomenu->setButtonAction(QStringLiteral("BitBtn144"),
                            [&windows] { windows.get<TTagokpaciens>(QStringLiteral("Tagokpaciens"))->showPatient(); });
    fomenu->setButtonAction(QStringLiteral("BitBtn9"),
                            [&windows] { windows.get<TTesi>(QStringLiteral("Tesi"))->showCertificates(); });
    // The credit list's "+" and "-": buying on credit and settling, then the list again.
    auto credit = [&windows, fomenu] {
        return MemberCreditWindows(*windows.get<THitelfelvetel>(QStringLiteral("Hitelfelvetel")),
                                   *windows.get<THitelosszeg>(QStringLiteral("Hitelosszeg")),
                                   [fomenu] { fomenu->onCreditListClicked(); });
    };
    fomenu->setButtonAction(QStringLiteral("BitBtn79"), [credit] { credit().showCreditPurchase(); });
    fomenu->setButtonAction(QStringLiteral("BitBtn109"), [credit] { credit().showOpenCredit(); });
    // "Kártya +" and "Kártya -": the member card of the current member.
    for (const auto& [button, sign] : {std::pair{"BitBtn159", "+"}, std::pair{"BitBtn160", "-"}})
        fomenu->setButtonAction(QString::fromLatin1(button), [cardBalance, s = QString::fromLatin1(sign)] {
            cardBalance->SetDirection(s);
            cardBalance->showCardBalance();
        });
    TBeallitasokTab* settings = ConnectSettingsTab(windows, dm, *form, *fomenu);
    ConnectGoodsReceipt(windows, dm, *fomenu, *settings);
    auto* unitSwitch = new SettingsTabUnitSwitch(*settings);
    auto* courses = new TTanfolyamokTab(dm);
    form->setTabContent(TabTanfolyamok, courses);
    auto* trainerBoxes = new EntryDialogsTrainerBoxes(windows, form);
    fomenu->setTrainerBoxes([trainerBoxes] { trainerBoxes->SetTrainerAllowed(true); });
    // The single product sale: "+" and "P" of today's products, and the scanned product codes.
    auto* productSale = new ProductSaleOnFirstUse<TKajaeladas>(windows, QStringLiteral("Kajaeladas"), form);
    fomenu->setProductSale(*productSale);
    fomenu->setProductLineReceipt(*productSale);
    windows.whenCreated<TKajaeladas>(QStringLiteral("Kajaeladas"), [fomenu](TKajaeladas* sale) {
        auto& saleHost = static_cast<FrontDeskProductSaleHost&>(sale->host());
        saleHost.productListHook = [fomenu] { fomenu->productList()->AutoSizeColumns(); };
        saleHost.focusCodeFieldHook = [fomenu] {
            if (fomenu->codeField()->isEnabled()) fomenu->codeField()->setFocus();
        };
    });
    RoutingTargets targets;
    targets.productSale = &fomenu->productSaleButton();
    targets.passEntry = new PassEntryOnFirstUse<TBerletesbelepes>(windows, QStringLiteral("Berletesbelepes"), form);
    targets.dayTicket = new DayTicketOnFirstUse<TNapijegyesbelepes>(windows, QStringLiteral("Napijegyesbelepes"), form);
    auto* codes = new FomenuCodeHandling(
        dm, *form, *fomenu, targets,
        new CheckOutNoticeOnFirstUse<TTagkijelentkezes>(windows, QStringLiteral("Tagkijelentkezes"), form),
        CodeFieldRegistry::shared());
    form->setCodeFieldProcessor(codes);
    codes->addTabField(courses->codeField());
    FrontDeskCourseActions::Parts courseParts;
    courseParts.router = &codes->router();
    courseParts.handOver = fomenu->codeField();
    courseParts.disallowTrainer = [trainerBoxes] { trainerBoxes->SetTrainerAllowed(false); };
    courseParts.unitSwitch = unitSwitch;
    auto* signUp = new CourseSignUpWindows(windows, courses);
    courseParts.signUp = signUp;
    courses->setActions(new FrontDeskCourseActions(std::move(courseParts), courses));
    windows.whenCreated<TTanfolyamtagok>(QStringLiteral("Tanfolyamtagok"),
                                         [signUp, unitSwitch, courses](TTanfolyamtagok* window) {
                                             TTanfolyamtagok::Windows opened;
                                             opened.dialogs = signUp;
                                             opened.registration = signUp;
                                             opened.passSale = signUp;
                                             opened.occasions = signUp;
                                             opened.memberEditor = signUp;
                                             opened.unitSwitch = unitSwitch;
                                             opened.courseTabRefresh = [courses] {
                                                 courses->LoadCourseSessionsOfDay();
                                                 courses->RefreshCourseCounters();
                                             };
                                             window->setWindows(std::move(opened));
                                         });
    windows.whenCreated<TTanfolyam>(
        QStringLiteral("Tanfolyam"), [&windows, &dm, unitSwitch, courses](TTanfolyam* manager) {
            TTanfolyam::Windows opened;
            opened.newCourse = windows.get<TTanfolyamfelvetel>(QStringLiteral("Tanfolyamfelvetel"));
            opened.search = windows.get<TKeres>(QStringLiteral("Keres"));
            opened.unitSwitch = unitSwitch;
            // The unit of opening put back is the program's unit again, as a switch would make it.
            opened.unitRestored = [&windows, &dm] { ApplyBusinessUnit(dm, windows); };
            opened.courseTabRefresh = [courses] {
                courses->LoadCourseSessionsOfDay();
                courses->RefreshCourseCounters();
            };
            manager->setWindows(std::move(opened));
        });
    windows.whenCreated<TBerletalkalomnovel>(
        QStringLiteral("Berletalkalomnovel"),
        [signUp](TBerletalkalomnovel* occasions) { occasions->setCourseReceipt(signUp); });
    windows.whenCreated<TTanfolyambefizetes>(
        QStringLiteral("Tanfolyambefizetes"),
        [signUp](TTanfolyambefizetes* payment) { payment->setCourseReceipt(signUp); });
    auto* search = new MemberSearchOnFirstUse<TTagokkeres>(windows, QStringLiteral("Tagokkeres"), form);
    BoardRoles roles;
    auto* bookedEntry = new PassEntryForBooking(
        codes->router(), *codes,
        [&windows]() -> TBerletesbelepes& { return *windows.get<TBerletesbelepes>(QStringLiteral("Berletesbelepes")); },
        form);
    windows.whenCreated<TElojegyzesesbelepes>(
        QStringLiteral("Elojegyzesesbelepes"),
        [codes](TElojegyzesesbelepes* guest) { guest->setRouting(codes->router(), *codes); });
    bookedEntry->setGuestEntry(
        [&windows] { return windows.get<TElojegyzesesbelepes>(QStringLiteral("Elojegyzesesbelepes")); });
    roles.bookedEntry = bookedEntry;
    roles.memberSearch = search;
    roles.unitSwitch = unitSwitch;
    roles.trainerBoxes = trainerBoxes;
    roles.slotChange = new SlotChangeOnFirstUse<TOrarendvalt>(windows, QStringLiteral("Orarendvalt"), form);
    roles.groupEntry =
        new MemberGroupEntryOnFirstUse<TTagokcsopbelepes>(windows, QStringLiteral("Tagokcsopbelepes"), form);
    PlaceBoards(dm, *form, *codes, roles);
    // The group entry lets members in on the pool board's day, while its code field takes codes.
    auto* pool = dynamic_cast<TTimetableBoard*>(form->tabContent(TabUszas));
    windows.whenCreated<TTagokcsopbelepes>(QStringLiteral("Tagokcsopbelepes"), [codes, pool](TTagokcsopbelepes* group) {
        group->setRouting(codes->router(), *codes, [pool]() -> std::optional<QDate> {
            if (!pool || !pool->CodeField()->isEnabled()) return std::nullopt;
            return pool->Day();
        });
    });
    // The "Főmenü" tab's "T": the member found goes into its code field.
    fomenu->setButtonAction(QStringLiteral("Button1"), [search, fomenu] {
        SearchMemberInto(*search, *fomenu->codeField());
        if (fomenu->codeField()->isEnabled()) fomenu->codeField()->setFocus();
    });
    ConnectMemberEditor(windows, dm, *fomenu);
    ConnectPricingWindows(windows, *fomenu);
    ConnectPassTypeEditor(windows, *fomenu);
    ConnectPassChangeWindows(windows, *fomenu);
    // The counter sale's screen ("Pult" of the main window and the settings tab), which its
    // table picker and payment report back to.
    windows.whenCreated<TKajaeladas2>(QStringLiteral("Kajaeladas2"), [&windows](TKajaeladas2* screen) {
        windows.get<TKajaasztal>(QStringLiteral("Kajaasztal"))->setPointOfSale(screen);
        windows.get<TKajaeladas2fizetes>(QStringLiteral("Kajaeladas2fizetes"))->setPointOfSale(screen);
        windows.get<TKajarendeles>(QStringLiteral("Kajarendeles"))->setPointOfSale(screen);
        windows.get<TKajarendeles>(QStringLiteral("Kajarendeles"))->setReceiptPrinter(screen);
        screen->setSplitLines(*windows.get<TEgyebfizetes>(QStringLiteral("Egyebfizetes")));
        screen->setCashDesk(
            new PointOfSaleTillButtons(*windows.get<TKassza>(QStringLiteral("Kassza")),
                                       *windows.get<TEgyebbekifizetesek>(QStringLiteral("Egyebbekifizetesek")),
                                       *windows.get<TKasszarendjegy>(QStringLiteral("Kasszarendjegy"))));
    });
    auto cashInOut = [&windows]() -> TEgyebbekifizetesek& {
        return *windows.get<TEgyebbekifizetesek>(QStringLiteral("Egyebbekifizetesek"));
    };
    auto staffPay = [&windows]() -> StaffPayDialog& {
        return *windows.get<TOktatokbekifizetese>(QStringLiteral("Oktatokbekifizetese"));
    };
    form->setTabContent(TabPenzugy,
                        new TPenzugyTab(dm, std::make_unique<PenzugyCashDialogs>(cashInOut, *cardBalance, staffPay)));
    // The card reader on the main window's port feeds the focused code field.
    new CardReader(form->cardReaderPort(), CodeFieldRegistry::shared(), form);
}

void CreateStartWindows(ui::WindowRegistry& windows) {
    windows.find(QStringLiteral("AboutBox2"));
    windows.find(QStringLiteral("Form1"));
}

void ApplyRightsOnFirstUse(ui::WindowRegistry& windows, db::DataModule& dm) {
    windows.setCreationHook([&dm](QWidget* window) {
        // Before the log-in there is no operator; the main window applies the rights of
        // the one who logs in to every window created by then.
        db::Dataset* operators = dm.findDataset(QStringLiteral("Alk"));
        if (!operators || !operators->isOpen() || operators->currentIndex() < 0) return;
        ui::RightsRegistry(dm, [window] { return QList<QWidget*>{window}; }).ApplyRights();
    });
}

KelvoraProgram::KelvoraProgram() = default;

// Members go in reverse: the windows before the data module they use, the data module
// before its connection.
KelvoraProgram::~KelvoraProgram() = default;

void KelvoraProgram::create() {
    createStartWindows(false);
    connectWindows();
}

void KelvoraProgram::start() {
    createStartWindows(true);
    // The loading window loads 100 ms after it is shown; the wiring runs in that wait.
    loader().show();
    loader().repaint();
    connectWindows();
    // The main window's style and layout are worked out in that wait too, not after the loading.
    QWidget* mainWindow = windows_.find(QStringLiteral("Form1"));
    mainWindow->ensurePolished();
    if (mainWindow->layout()) mainWindow->layout()->activate();
}

void KelvoraProgram::createStartWindows(bool connectAhead) {
    if (dm_) return;
    QCoreApplication::setApplicationName(QStringLiteral("Vellomar"));
    ui::DateFieldWidth::watchApplication();
    dm_ = std::make_unique<db::DataModule>(connection_, QStringLiteral("Kelvora"), db::Catalogue::load(), DataRules());
    DeclareWindows(windows_, *dm_);
    // The connection is made while the splash shows and the windows are created: the
    // loading window takes it over when it loads.
    std::optional<ConnectionAhead> ahead;
    if (connectAhead) ahead = ConnectAhead(*dm_);
    // The splash is an ordinary object, gone before the message loop starts (also when a
    // creation fails), so it never becomes the program's main window.
    TAboutBox splash;
    splash.show();
    splash.repaint();
    splash.startCounting(1 + windows_.declaredCount());
    splash.created(1);
    windows_.setCreationHook([this, &splash](QWidget*) { splash.created(1 + windows_.createdCount()); });
    CreateStartWindows(windows_);
    if (ahead) loader().takeConnectionAhead(std::move(*ahead));
    splash.startCounting(1 + windows_.createdCount());
    splash.created(1 + windows_.createdCount());
    ApplyRightsOnFirstUse(windows_, *dm_);
    ui::on(&loader(), &TAboutBox2::programEnded, this, &KelvoraProgram::ended);
}

void KelvoraProgram::connectWindows() {
    if (connected_) return;
    connected_ = true;
    ConnectWindows(windows_, *dm_);
    creations_ = 1 + windows_.createdCount();
}

TAboutBox2& KelvoraProgram::loader() { return *windows_.get<TAboutBox2>(QStringLiteral("AboutBox2")); }

}  // namespace kelvora
