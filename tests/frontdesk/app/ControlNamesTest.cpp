// The rights catalogue finds a component by its window's and its own designer name. Every
// name the catalogue is known to refer to is still a component of that window in the
// program's own windows, so a right stored in the database keeps reaching its control.
#include "query/VaduvProgram.h"
#include "shared/Rights.h"
#include "staff/ZovozaProgram.h"
#include "tests/frontdesk/FrontDeskGuiTest.h"

#include <vector>

namespace {

struct CatalogueEntry {
    const char* window;     // FORMNAME
    const char* component;  // KOMPNAME
};

// The front desk's entries that its actions ask the database about or that its windows switch
// by the operator's rights.
const std::vector<CatalogueEntry> kFrontDeskEntries = {
    {"Form1", "BitBtn16"},
    {"Form1", "BitBtn18"},
    {"Form1", "BitBtn22"},
    {"Form1", "BitBtn23"},
    {"Form1", "BitBtn62"},
    {"Form1", "BitBtn112"},
    {"Kassza", "BitBtn2"},
    {"Kassza", "BitBtn4"},
    {"Berleteladas", "RadioButton1"},
    {"Berleteladas", "RadioButton2"},
    {"Berleteladas", "RadioButton3"},
    {"Berleteladas", "RadioButton4"},
    {"Berleteladas", "CheckBox1"},
    {"Berleteladas", "CheckBox2"},
    {"Berleteladas", "CheckBox3"},
    {"Berletnyomtatas", "BitBtn2"},
};
// The staff and query programs' "Jogok" buttons, which register their catalogues.
const std::vector<CatalogueEntry> kStaffEntries = {{"Zovozamodosit", "BitBtn29"}};
const std::vector<CatalogueEntry> kQueryEntries = {{"Lekerdezes", "BitBtn5"}};

void expectFound(const ui::RightsRegistry& rights, const std::vector<CatalogueEntry>& entries) {
    for (const CatalogueEntry& e : entries)
        EXPECT_NE(rights.FindComponentByName(QString::fromLatin1(e.window), QString::fromLatin1(e.component)), nullptr)
            << e.window << "." << e.component;
}

class ControlNamesTest : public frontdesktest::FrontDeskGuiTest {};

TEST_F(ControlNamesTest, EveryCatalogueNameIsAComponentOfItsWindowInEveryProgram) {
    expectFound(ui::RightsRegistry(*dm, *windows), kFrontDeskEntries);

    zovoza::ZovozaProgram staff;
    staff.create();
    expectFound(ui::RightsRegistry(staff.dm(), staff.windows()), kStaffEntries);

    vaduv::VaduvProgram query;
    query.create();
    expectFound(ui::RightsRegistry(query.dm(), query.windows()), kQueryEntries);
}

// A name the catalogue does not hold is not found: the check above can fail.
TEST_F(ControlNamesTest, ANameNoWindowHasIsNotFound) {
    const ui::RightsRegistry rights(*dm, *windows);
    EXPECT_EQ(rights.FindComponentByName("Kassza", "NoSuchButton"), nullptr);
    EXPECT_EQ(rights.FindComponentByName("NoSuchWindow", "BitBtn2"), nullptr);
}

}  // namespace
