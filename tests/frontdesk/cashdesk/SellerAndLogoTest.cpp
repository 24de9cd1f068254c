// The seller editor and the logo editor on a real database: the program goes on printing
// with its own seller whatever the editor showed, a failed store keeps the editor open, and
// logos are loaded, refused and deleted with the placeholder shown for an empty picture.
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/cashdesk/Eladomodosit.h"
#include "frontdesk/cashdesk/Tesilogo.h"
#include "shared/DBControls.h"
#include "shared/Messages.h"
#include "tests/frontdesk/FrontDeskTest.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace kelvora;

namespace {

// The seller editor's controls, by their designer names.
constexpr char kSellerList[] = "DBLookupComboBox1";
constexpr char kSellerActiveOnes[] = "RadioButton1";
constexpr char kSellerInactiveOnes[] = "RadioButton2";
constexpr char kSellerActive[] = "DBCheckBox1";
constexpr char kSellerName[] = "DBEdit1";
constexpr char kSellerRemark[] = "DBEdit17";
constexpr char kSellerReceiptLine2[] = "DBEdit20";
constexpr char kSellerExit[] = "BitBtn1";

// The logo window's.
constexpr char kLogosLogoBox[] = "GroupBox1";
constexpr char kLogosLogo[] = "Image1";
// Designer names are unique only within one window: BitBtn1 is also the seller editor's exit.
// Lookups and clicks therefore pass the window they mean.
constexpr char kLogosLoadLogo[] = "BitBtn1";
constexpr char kLogosDeleteLogo[] = "BitBtn2";
constexpr char kLogosBackBox[] = "GroupBox2";
constexpr char kLogosBack[] = "Image2";

// Gives the tests an active seller 2 and an inactive seller 3 beside seller 1, which is in the
// database before them. The module's Elado dataset is shared with the windows under test, so its
// current row shows whether a window put the printing seller back.
class SellerTest : public frontdesktest::FrontDeskTest {
protected:
    void SetUp() override {
        FrontDeskTest::SetUp();
        frontdesktest::addOperator(harness());
        insert("ELADO", {{"AZON", 2}, {"NEV", "Második Kft"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
        insert("ELADO", {{"AZON", 3}, {"NEV", "Régi Bt"}, {"AKTIV", "F"}, {"ALKAZON", 1}});
        // The module is built once the sellers are stored, so the dataset opened from it finds
        // seller 2.
        dm = frontdesktest::frontDeskModule(db());
        // The program prints with seller 2.
        dm->dataset("Elado").open();
        dm->dataset("Elado").locate("AZON", 2);
    }
    void TearDown() override {
        // The module works on the database of the base fixture, so it goes first.
        dm.reset();
        FrontDeskTest::TearDown();
    }
    // Reads the key from the dataset's current row, not from a variable, so a window that moves
    // the row and does not return changes the result.
    int printing() { return dm->dataset("Elado").field("AZON").toInt(); }
    std::unique_ptr<db::DataModule> dm;
};

// As the operator types it: the field writes what was edited.
void type(ui::DBEdit* edit, const QString& text) {
    // QLineEdit::setText does not emit textEdited, so the signal is sent by hand; without it the
    // field would show the text as if a program had set it.
    edit->setText(text);
    emit edit->textEdited(text);
}

// Picks the entry by its key and not by its position, so the sort order of the list does not
// matter. Setting the index in code does not emit activated, which Qt keeps for a user's choice,
// so it is emitted here.
void choose(ui::DBLookupComboBox* combo, int key) {
    const int at = combo->findData(key);
    ASSERT_GE(at, 0);
    combo->setCurrentIndex(at);
    emit combo->activated(at);
}

TEST_F(SellerTest, TheEditorReturnsToThePrintingSellerWithWhatWasStored) {
    TEladomodosit editor(*dm);
    editor.show();
    // The editor opens on the row the module stood on, seller 2, and not on the first of the list.
    EXPECT_EQ(widget<ui::DBLookupComboBox>(kSellerList, &editor)->currentText(), "Második Kft");
    EXPECT_TRUE(widget<QRadioButton>(kSellerActiveOnes, &editor)->isChecked());
    choose(widget<ui::DBLookupComboBox>(kSellerList, &editor), 1);
    auto* name = widget<ui::DBEdit>(kSellerName, &editor);
    type(name, "Saját cég Kft");
    auto* line = widget<ui::DBEdit>(kSellerReceiptLine2, &editor);
    type(line, "Köszönjük a vásárlást!");
    // No store is asked for before this click; leaving the editor is what has to write both edited
    // fields.
    click(kSellerExit, &editor);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_TRUE(ui::Messages::shown().isEmpty());
    EXPECT_EQ(value("select NEV from ELADO where AZON = 1").toString(), "Saját cég Kft");
    EXPECT_EQ(value("select BLOKKSZOVEG2 from ELADO where AZON = 1").toString(), "Köszönjük a vásárlást!");
    // Seller 1 was edited, yet the module is back on 2 and its query is again the one limited to
    // active sellers.
    EXPECT_EQ(printing(), 2);
    EXPECT_EQ(dm->dataset("Elado").sql(), "select * from ELADO where Aktiv='T'");
}

TEST_F(SellerTest, OnlyInactiveSellersStayOnTheFirstRowAndActiveIsStoredAtOnce) {
    TEladomodosit editor(*dm);
    editor.show();
    click(kSellerInactiveOnes, &editor);
    // Seller 3 is the one inserted with AKTIV 'F', so the filtered list has a single row.
    EXPECT_EQ(editor.sellers().recordCount(), 1);
    EXPECT_EQ(editor.sellers().field("NEV").toString(), "Régi Bt");
    click(kSellerActive, &editor);
    // Read before the exit is clicked, which proves that the check box stores by itself.
    EXPECT_EQ(value("select AKTIV from ELADO where AZON = 3").toString(), "T");
    click(kSellerActiveOnes, &editor);
    // Seller 3 has just become active, so it belongs to the active list too and the switch of
    // filter can keep it as the current row.
    EXPECT_EQ(editor.sellers().field("AZON").toInt(), 3);  // still the seller shown
    click(kSellerExit, &editor);
    EXPECT_EQ(printing(), 2);
}

TEST_F(SellerTest, AFailedStoreIsShownAndTheEditorStaysOpenWithTheInput) {
    // Makes the database itself refuse one remark, so that the store fails after the editor has
    // accepted the input.
    exec("alter table ELADO add constraint CK_ELADO_PROBA check (MEGJEGY is null or MEGJEGY <> 'rossz')");
    db().commitRetaining();
    TEladomodosit editor(*dm);
    editor.show();
    auto* remark = widget<ui::DBEdit>(kSellerRemark, &editor);
    type(remark, "rossz");
    click(kSellerExit, &editor);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(ui::Messages::shown().size(), 1);
    EXPECT_EQ(remark->text(), "rossz");
    // The remark was null before, so null shows that nothing of the refused value was written.
    EXPECT_TRUE(value("select MEGJEGY from ELADO where AZON = 2").isNull());
    // Mended, it closes.
    type(remark, "jó");
    click(kSellerExit, &editor);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(value("select MEGJEGY from ELADO where AZON = 2").toString(), "jó");
    EXPECT_EQ(printing(), 2);
}

// Encodes a single-coloured 16 by 16 picture. The same colour gives the same bytes again, so a
// test can compare a stored picture byte for byte with a fresh call.
QByteArray pictureBytes(Qt::GlobalColor colour) {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class LogoTest : public SellerTest {
protected:
    void SetUp() override {
        SellerTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        // Free4.jpg is the placeholder the window shows for an empty picture. Blue for it and red
        // for the logo let one pixel tell them apart. Both files hold PNG data under a jpg name,
        // so they load by content.
        write("Free4.jpg", pictureBytes(Qt::blue));
        write("logo.jpg", pictureBytes(Qt::red));
        write("nem-kep.jpg", "ez nem kép");
    }
    // The file is closed and flushed when f goes out of scope, so its content is complete once the
    // call returns.
    void write(const char* name, const QByteArray& bytes) {
        QFile f(QDir(folder.path()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QString path(const char* name) { return QDir(folder.path()).filePath(QString::fromLatin1(name)); }
    // A null image has no pixel to read and yields 0, which differs from the opaque red and blue
    // compared here. One corner is enough because the pictures have one colour.
    static QRgb colour(const QImage& image) { return image.isNull() ? 0 : image.pixel(0, 0); }
    QTemporaryDir folder;
};

TEST_F(LogoTest, ALogoLoadedRefusedAndDeletedThePlaceholderShownWhenEmpty) {
    // The window gets the folder in which it looks for the placeholder.
    TTesilogo logos(*dm, folder.path());
    logos.LoadLogoImages(1);
    EXPECT_EQ(logos.windowTitle(), "A4 logó");
    EXPECT_EQ(colour(widget<QLabel>(kLogosLogo, &logos)->pixmap().toImage()), QColor(Qt::blue).rgb());
    EXPECT_EQ(colour(widget<QLabel>(kLogosBack, &logos)->pixmap().toImage()), QColor(Qt::blue).rgb());
    logos.show();
    // The file dialog is answered in advance, so the name has to be set before the click that asks
    // for it.
    ui::FileDialogs::setNextFileName(path("logo.jpg"));
    click(kLogosLoadLogo, &logos);
    // The column holds the file's bytes unchanged, and the next check shows that seller 1 was not
    // touched.
    EXPECT_EQ(value("select TESILOGOKEP from ELADO where AZON = 2").toByteArray(), pictureBytes(Qt::red));
    EXPECT_TRUE(value("select TESILOGOKEP from ELADO where AZON = 1").isNull());
    EXPECT_EQ(colour(widget<QLabel>(kLogosLogo, &logos)->pixmap().toImage()), QColor(Qt::red).rgb());
    EXPECT_EQ(printing(), 2);
    // Something that is not a picture keeps the stored one.
    ui::FileDialogs::setNextFileName(path("nem-kep.jpg"));
    click(kLogosLoadLogo, &logos);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList({"A kiválasztott fájl nem olvasható kép!"}));
    EXPECT_EQ(value("select TESILOGOKEP from ELADO where AZON = 2").toByteArray(), pictureBytes(Qt::red));
    // "No" keeps it, "Yes" deletes it and the placeholder shows.
    ui::Messages::queueAnswer(ui::Answer::No);
    click(kLogosDeleteLogo, &logos);
    EXPECT_FALSE(value("select TESILOGOKEP from ELADO where AZON = 2").isNull());
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(kLogosDeleteLogo, &logos);
    EXPECT_TRUE(value("select TESILOGOKEP from ELADO where AZON = 2").isNull());
    EXPECT_EQ(colour(widget<QLabel>(kLogosLogo, &logos)->pixmap().toImage()), QColor(Qt::blue).rgb());
    EXPECT_EQ(printing(), 2);
    logos.close();
}

TEST_F(LogoTest, TheReceiptKindShowsOnlyTheLogoGroupAndWritesItsOwnColumn) {
    TTesilogo logos(*dm, folder.path());
    logos.LoadLogoImages(2);
    logos.show();
    EXPECT_EQ(logos.windowTitle(), "Blokk logó");
    EXPECT_TRUE(widget<QGroupBox>(kLogosLogoBox, &logos)->isVisible());
    EXPECT_FALSE(widget<QGroupBox>(kLogosBackBox, &logos)->isVisible());
    ui::FileDialogs::setNextFileName(path("logo.jpg"));
    click(kLogosLoadLogo, &logos);
    // Kind 2 writes NAPIJEGYLOGOKEP where kind 1 writes TESILOGOKEP; the A4 column stays null.
    EXPECT_FALSE(value("select NAPIJEGYLOGOKEP from ELADO where AZON = 2").isNull());
    EXPECT_TRUE(value("select TESILOGOKEP from ELADO where AZON = 2").isNull());
    // Prepared again for A4: both groups, each with its own picture.
    logos.LoadLogoImages(1);
    EXPECT_TRUE(widget<QGroupBox>(kLogosBackBox, &logos)->isVisible());
    // The logo is blue again because the red picture went into the receipt column and the A4 one
    // is still empty.
    EXPECT_EQ(colour(widget<QLabel>(kLogosLogo, &logos)->pixmap().toImage()), QColor(Qt::blue).rgb());
    logos.close();
}

}  // namespace
