/*
 * Feeds XML to the template parser and checks both outcomes: a faulty template gives no value and
 * an error text that names the fault, a sound one gives a tree of bands and objects whose members
 * follow the attributes. The faulty templates run as one parameterised test over a table, so a
 * further fault needs just a further row. The last test takes the templates found in the resources
 * through Report::load.
 */
#include "report/Report.h"

#include <gtest/gtest.h>
#include <QDir>

using namespace report;

namespace {

// One faulty template. The name becomes the end of the test's name, so it must be unique and made
// of letters, digits and underscores.
struct BadTemplate {
    const char* name;
    const char* xml;
    const char* message;  // part of the error
};

class TemplateRefused : public ::testing::TestWithParam<BadTemplate> {};

TEST_P(TemplateRefused, NamesTheFault) {
    QString error;
    EXPECT_FALSE(ReportTemplate::parse(GetParam().xml, &error).has_value());
    EXPECT_TRUE(error.contains(QString::fromUtf8(GetParam().message))) << error.toStdString();
}

// In NoRoomOnPage the side margins use up the width: 20 - 10 - 10 leaves 0. Malformed is not XML
// at all, so its expected text is the place of the error and not a rule of templates.
INSTANTIATE_TEST_SUITE_P(
    Faults, TemplateRefused,
    ::testing::Values(
        BadTemplate{"MisspeltAttribute", "<report><title height='5'><text nmae='Memo1'/></title></report>",
                    "unknown attribute 'nmae'"},
        BadTemplate{"NameUsedTwice",
                    "<report><title><text name='Memo1'/></title><summary><text name='Memo1'/></summary></report>",
                    "'Memo1' is used twice"},
        BadTemplate{"UnknownObject", "<report><title><circle name='C'/></title></report>", "unknown object <circle>"},
        BadTemplate{"BadNumber", "<report><title height='five'/></report>", "not a number"},
        BadTemplate{"BadBarcodeType", "<report><title><barcode name='B' type='qr'/></title></report>",
                    "unknown barcode type"},
        BadTemplate{"WrongRoot", "<page/>", "root element"},
        BadTemplate{"TextTurnedAskew", "<report><title><text name='M' rotation='45'/></title></report>",
                    "rotation must be 0, 90, 180 or 270"},
        BadTemplate{"HeaderOutsideData", "<report><header/></report>", "unexpected <header>"},
        BadTemplate{"NoRoomOnPage", "<report><page width='20' left='10' right='10'/></report>", "no room"},
        BadTemplate{"Malformed", "<report><title></report>", "line 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReportTemplate, ReadsBandsObjectsAndPage) {
    const auto t = ReportTemplate::parse(R"(<report name="R" title="Cím">
        <page width="72" roll="1" margins="2" size="9"/>
        <pageHeader name="PH" height="10"><text name="M1" x="1" y="2" w="30" h="4" bold="1" align="right">Fej</text></pageHeader>
        <data name="MD" dataset="frxDBX" height="5">
          <header name="H" height="4" repeat="1"/>
          <text name="M2" field="frxDBX.NEV" format="#,##0" frame="lb"/>
          <data name="DD" dataset="frxDBY"/>
          <footer name="F"/>
        </data>
      </report>)");
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->title, QStringLiteral("Cím"));
    EXPECT_TRUE(t->page.endless());
    EXPECT_DOUBLE_EQ(t->page.left, 2);
    // The <page> element sets up the page and is no band, which leaves the page header and the
    // data band.
    ASSERT_EQ(t->bands.size(), 2u);
    const Band& data = t->bands[1];
    EXPECT_EQ(data.dataset, QStringLiteral("frxDBX"));
    // Header, inner data band and footer become children in the order written; the text among them
    // goes to objects instead.
    ASSERT_EQ(data.children.size(), 3u);
    EXPECT_TRUE(data.children[0].repeatOnNewPage);
    // A field attribute ends up as an expression in the text, as if [frxDBX.NEV] had been written
    // there.
    EXPECT_EQ(data.objects[0].text, QStringLiteral("[frxDBX.NEV]"));
    EXPECT_EQ(data.objects[0].frame, FrameLeft | FrameBottom);
    const ReportObject& m1 = t->bands[0].objects[0];
    EXPECT_TRUE(m1.font.bold);
    EXPECT_EQ(m1.align, Qt::AlignRight | Qt::AlignTop);
    EXPECT_EQ(m1.rect, QRectF(1, 2, 30, 4));
}

// Every template compiled into the programs must load.
TEST(ReportTemplate, ShippedTemplatesLoad) {
    Report probe;
    probe.load(QStringLiteral(":/reports/egyeb_befizetes.xml"));  // makes the resources known
    const QStringList files = QDir(QStringLiteral(":/reports")).entryList({QStringLiteral("*.xml")});
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(files.isEmpty());
    for (const QString& f : files) {
        Report r;
        QString error;
        EXPECT_TRUE(r.load(QStringLiteral(":/reports/") + f, &error)) << error.toStdString();
    }
}

}  // namespace
