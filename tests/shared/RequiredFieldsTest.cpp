// Required text fields: the colour is the mark, leaving a field repaints it by its text and
// a window's check refuses while a field that can be filled is empty.
#include "shared/DBControls.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

// Lets a failed comparison show a colour as #rrggbb. It stays outside the unnamed namespace
// because googletest finds it through the namespace of QColor, the global one.
static void PrintTo(const QColor& c, std::ostream* os) { *os << c.name().toStdString(); }

namespace {

const QColor kWhite = Qt::white;

enum class Field { Writable, ReadOnly, Disabled };

// One field before and after it is left: its colour, text and state go in, and the colour expected
// afterwards is compared.
struct RecolourCase {
    const char* name;
    QColor before;
    const char* text;
    Field field;
    QColor after;
    // Makes googletest print the row's name for the parameter instead of its raw bytes.
    friend std::ostream& operator<<(std::ostream& os, const RecolourCase& c) { return os << c.name; }
};

class RecolourTest : public ::testing::TestWithParam<RecolourCase> {};

TEST_P(RecolourTest, LeavingAFieldRepaintsItsMark) {
    const RecolourCase& c = GetParam();
    QLineEdit edit;
    edit.setText(c.text);
    edit.setReadOnly(c.field == Field::ReadOnly);
    edit.setEnabled(c.field != Field::Disabled);
    // The colour has to be set before the repaint, since the repaint reads it to tell whether the
    // field is required at all.
    ui::setFieldColour(&edit, c.before);
    ui::RecolourRequiredEdit(&edit);
    EXPECT_EQ(ui::fieldColour(&edit), c.after);
}

// The state outranks the text: a read-only field turns silver whether it holds "1" or nothing. A
// colour that is no mark outranks both, so red stays red even on a read-only field.
INSTANTIATE_TEST_SUITE_P(
    Rows, RecolourTest,
    ::testing::Values(RecolourCase{"TypedIntoEmpty", ui::kRequiredEmpty, "Kiss", Field::Writable, ui::kRequiredFilled},
                      RecolourCase{"Cleared", ui::kRequiredFilled, "", Field::Writable, ui::kRequiredEmpty},
                      RecolourCase{"FilledStaysFilled", ui::kRequiredFilled, "Kiss", Field::Writable,
                                   ui::kRequiredFilled},
                      // Silver from the rights makes a field required from then on.
                      RecolourCase{"SilverEmpty", ui::kSilver, "", Field::Writable, ui::kRequiredEmpty},
                      RecolourCase{"SilverFilled", ui::kSilver, "1", Field::Writable, ui::kRequiredFilled},
                      RecolourCase{"ReadOnlyEmpty", ui::kRequiredEmpty, "", Field::ReadOnly, ui::kSilver},
                      RecolourCase{"ReadOnlyFilled", ui::kRequiredFilled, "1", Field::ReadOnly, ui::kSilver},
                      RecolourCase{"DisabledEmpty", ui::kRequiredEmpty, "", Field::Disabled, ui::kSilver},
                      RecolourCase{"WhiteIgnored", kWhite, "", Field::Writable, kWhite},
                      RecolourCase{"OtherColourIgnored", QColor(Qt::red), "", Field::ReadOnly, QColor(Qt::red)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RequiredFieldsTest, OnlyPlainTextFieldsTakePart) {
    ui::DBEdit dbEdit;
    ui::setFieldColour(&dbEdit, ui::kRequiredEmpty);
    // With text in it, a plain field would change to the filled colour; this one must keep the
    // empty mark.
    dbEdit.setText("x");
    ui::RecolourRequiredEdit(&dbEdit);
    EXPECT_EQ(ui::fieldColour(&dbEdit), ui::kRequiredEmpty);

    QSpinBox spin;
    // A spin box has a line edit inside it, which a search through a window's children would also
    // find. It must not be taken for a field of its own.
    EXPECT_EQ(ui::asPlainEdit(spin.findChild<QLineEdit*>()), nullptr);
    QComboBox combo;
    // A combo box has a line edit only while it is editable, so this comes before lineEdit() is
    // asked for.
    combo.setEditable(true);
    EXPECT_EQ(ui::asPlainEdit(combo.lineEdit()), nullptr);
}

TEST(RequiredFieldsTest, TheWindowColourIsNoMark) {
    QLineEdit edit;
    ui::setFieldColour(&edit, ui::kSilver);
    // Silver counts as a mark, so a field that is no longer required has to go back to the
    // palette's own base colour, not to silver.
    ui::resetFieldColour(&edit);
    EXPECT_FALSE(ui::isRequiredMark(ui::fieldColour(&edit)));
    EXPECT_EQ(ui::fieldColour(&edit), QApplication::palette(&edit).color(QPalette::Active, QPalette::Base));
}

class CheckRequiredTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Messages::setTestMode(true);
        ui::Messages::clearShown();
        for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4"}) {
            // The window is the parent and deletes the edits; the list merely points at them.
            auto* e = new QLineEdit(&window);
            e->setObjectName(name);
            edits << e;
        }
        // Two required fields, a read-only one and an ordinary one, all empty.
        ui::MarkRequiredEdit(edits[0]);
        ui::MarkRequiredEdit(edits[1]);
        edits[2]->setReadOnly(true);
        ui::MarkRequiredEdit(edits[2]);
    }
    QWidget window;
    QList<QLineEdit*> edits;
};

TEST_F(CheckRequiredTest, TwoEmptyFieldsShowTheMessageOnce) {
    EXPECT_FALSE(ui::CheckRequiredEdits(&window, false));
    EXPECT_EQ(ui::Messages::shownTexts(),
              QStringList{QStringLiteral("Nincs kitöltve minden kötelezendően kitöltendő adat !")});
    // The check repaints as it goes and does not stop at the first empty field: the read-only
    // third one has turned silver too.
    EXPECT_EQ(ui::fieldColour(edits[2]), ui::kSilver);
}

// The second argument silences the message but not the repainting, so the colours are up to date
// after a quiet check as well.
TEST_F(CheckRequiredTest, QuietCheckRepaintsAndShowsNothing) {
    edits[0]->setText("Kiss Anna");
    EXPECT_FALSE(ui::CheckRequiredEdits(&window, true));
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty());
    EXPECT_EQ(ui::fieldColour(edits[0]), ui::kRequiredFilled);
    EXPECT_EQ(ui::fieldColour(edits[1]), ui::kRequiredEmpty);
    EXPECT_EQ(ui::fieldColour(edits[2]), ui::kSilver);
}

TEST_F(CheckRequiredTest, PassesWhenEveryFieldThatCanBeFilledIsFilled) {
    edits[0]->setText("Kiss Anna");
    edits[1]->setText(" ");
    // A read-only or disabled required field never holds the window up, nor an ordinary one.
    edits[1]->setEnabled(false);
    EXPECT_TRUE(ui::CheckRequiredEdits(&window, false));
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty());
    EXPECT_EQ(ui::fieldColour(edits[1]), ui::kSilver);
    // The fourth field was never marked, and the check must not turn it into a required one
    // although it is empty.
    EXPECT_FALSE(ui::isRequiredMark(ui::fieldColour(edits[3])));
}

TEST_F(CheckRequiredTest, FieldsOfAnotherWindowAreNotChecked) {
    edits[0]->setText("x");
    edits[1]->setText("y");
    // The dialog is a child of the window but a window in its own right, so a search through all
    // descendants would reach its field. The check has to tell the two windows apart.
    QWidget dialog(&window, Qt::Dialog);
    auto* inner = new QLineEdit(&dialog);
    ui::MarkRequiredEdit(inner);
    EXPECT_TRUE(ui::CheckRequiredEdits(&window, true));
    // The same empty field fails the check of its own dialog, which shows that it was marked and
    // merely passed over before.
    EXPECT_FALSE(ui::CheckRequiredEdits(&dialog, true));
}

}  // namespace
