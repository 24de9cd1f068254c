/*
 * Holds the release notes as one constant text and hands out a reference to it. The text is
 * compiled into the program, so a change to it needs a new build. Each block starts with its
 * version number in angle brackets, and each entry names its program the same way before telling
 * the change. A line indented by two spaces goes on with the entry above, as in block 74. The
 * dialogs show the text with setPlainText; as rich text, the names in angle brackets could be
 * taken for tags.
 */
#include "frontdesk/settings/Frissites.h"

namespace kelvora {

// Newest version first; one block per version.
const QString& ReleaseNotesText() {
    // Built on the first call and kept until the program ends. The text starts right after the
    // opening parenthesis, so a new block goes there, above 77, with no line break before it, or
    // the memo would begin with an empty line. The NOTES delimiter lets quotes and parentheses
    // stand unescaped, as in (kártya, blokk, A4); only a closing parenthesis followed by NOTES and
    // a quote ends the literal. One block may cover two versions, like 48-49.
    static const QString text = QStringLiteral(R"NOTES(<77>

- <Kelvora.exe> Beállítások->Rendszer: a kezelőre vonatkozó beállítások között a kupon beváltás feltételei elrejtve.

<76>

- <Kelvora.exe> Főmenü->Lej+: a ráfizetés összege a bérleten lévő alkalmak számával szorozva.

<75>

- <Zovoza.exe> Dolgozók->Jogok: a kitöltendő mezők listája ablakonként rendezve.

<74>

- <Kelvora.exe> Pénzügy->Kassza zárás: a zárás után e-mail a kijelölt címekre
  (Beállítások->Rendszer->E).

<73>

- <Verevo.exe> Belépés: a program frissítése után az utoljára belépett kezelő marad kijelölve.

<72>

- <Kelvora.exe> Beállítások->Rendszer: Termékeladás <Enter> kapcsoló.

<71>

- <Kelvora.exe> Főmenü->Napijegy: Enter a napijegyeladást jóváhagyja, ha a munkaállomás így van beállítva.

<70>

- <Vaduv.exe> Lekérdezések->Nyomtatás: a táblázat nyomtatásakor választható nyomtató.

<69>

- <Kelvora.exe> Beállítások->Rendszer: Kulcs kötelező kapcsoló a bérletes és napijegyes belépéshez.

<68>

- <Kapu.exe> Kártyaolvasó: a soros olvasó sebessége a munkaállomás beállításaiból.

<67>

- <Kelvora.exe> Beállítások->Rendszer: Eladó választható munkaállomásonként.

<66>

- <Kelvora.exe> Pénzügy: a kassza nyitás ellenőrzése kezelőnként is beállítható.

<65>

- <Zovoza.exe> Dolgozók: kezelő rövid neve a nyomtatványokon.

<64>

- <Kelvora.exe> Főmenü->+: bérleteladáskor a kuponok automatikus kiadása.

<63>

- <Kelvora.exe> Beállítások->Rendszer: Számla fizetési határidő napban.

<62>

- <Kelvora.exe> Tanfolyamok: az oktatói bérkifizetés az ingyenes belépéseket is beszámíthatja.

<61>

- <Verevo.exe> Óra: a kliens gép ideje az adatbázis szerverhez igazítható.

<60>

- <Kelvora.exe> Beállítások->Rendszer: Üresidő; tétlenség után a program bezárul.

<59>

- <Kelvora.exe> Főmenü: a futószöveg a fülek alatt, munkaállomásonként.

<58>

- <Kelvora.exe> Beállítások->Backup: a mentés feltöltése FTP szerverre.

<57>

- <Zovoza.exe> Órarend: az ünnepnapok felvétele hónap.nap. alakban.

<56>

- <Kelvora.exe> Beállítások->Logók: a blokk és az A4 logó cseréje.

<55>

- <Kelvora.exe> Termékek: a régóta nem mozgó termékek inaktívvá tétele induláskor.

<54>

- <Kelvora.exe> Beállítások->Rendszer->H: minden tag hitelkeretének beállítása egy lépésben.

<53>

- <Kelvora.exe> Szoli - Szauna: az előjegyzett vendég beléptetése a táblán a B gombbal.

<52>

- <Vaduv.exe> Lekérdezések: a mentett lekérdezések csoportokba rendezve.

<51>

- <Kelvora.exe> Főmenü->T: tagfelvételkor a vonalkód automatikusan generálható.

<50>

- <Kelvora.exe> Beállítások->Rendszer: a fülek felirata munkaállomásonként.

<48-49>

- <Kelvora.exe> Pénzügy: figyelmeztetés, ha a kasszában lévő összeg meghaladja a beállított értéket.

<47>

- <Zovoza.exe> Jogok: a kitöltendő mezők sárga háttérrel jelennek meg.

<46>

- <Kelvora.exe> Úszás: az uszoda órarendje napra fagyasztva.

<45>

- <Verevo.exe> Frissítés: a programok frissítése az adatbázisból.

<44>

- <Kelvora.exe> Beállítások->Rendszer: Automatikus program bezárás minden munkaállomáson.

<43>

- <Kelvora.exe> Masszázs: ágyak csoportonként.

<42>

- <Kelvora.exe> Főmenü->Kijelent.: kezelőváltás a program bezárása nélkül.

<41>

- <Kelvora.exe> Fallabda: pályák foglalása a táblán.

<40>

- <Kapu.exe> Beléptetés: a kapu a munkaállomáshoz rendelhető.

<39>

- <Kelvora.exe> Beállítások->Rendszer: nyomtatók munkaállomásonként (kártya, blokk, A4).

<38>

- <Kelvora.exe> Aerobic - Jóga: termek és órák hetente.

<37>

- <Zovoza.exe> Dolgozók: műszakok nyilvántartása.

<36>

- <Kelvora.exe> Főmenü: kuponok beváltása.

<35>

- <Kelvora.exe> Bérletek: szüneteltetés kezelőnként engedélyezve.

<34>

- <Kelvora.exe> Pénzügy: egyéb be- és kifizetések.

<33>

- <Vaduv.exe> Első változat.

<32>

- <Kelvora.exe> Tagok: fénykép a tagsági kártyán.

<31>

- <Kelvora.exe> Főmenü: napijegy eladás.

<30>

- <Kelvora.exe> Termékek: eladás és raktár.

<29>

- <Kelvora.exe> Bérletek: eladás és beléptetés.

<28>

- <Verevo.exe> Első változat: belépés és programindítás.
)NOTES");
    // The reference stays valid after the return because the string is static; later calls give
    // the same object without copying the text.
    return text;
}

}  // namespace kelvora
