// The serial card reader: how received bytes become codes, and, on a pseudo-terminal
// opened by QSerialPort, which code field each code reaches and which handler runs.
#include "core/CardReader.h"
#include "core/CodeFieldRegistry.h"
#include "core/ComPort.h"
#include "tests/support/ProcedureHarness.h"
#include "tests/support/PseudoTerminal.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace kelvora;
using testsupport::PseudoTerminal;

namespace {

// ---------------------------------------------------------------------------
// Bytes to codes.

struct ChunkCase : NamedCase {
    // Each element is one call of feed(), so a code cut between two elements tests what the buffer
    // keeps from one call to the next.
    QList<QByteArray> chunks;
    // Holds one list per chunk, even an empty one: {"00012", "345\r"} expects {{}, {"00012345"}},
    // since the first call finishes nothing.
    QList<QStringList> codes;  // what each chunk finishes
    QByteArray pending;        // what waits after the last chunk
};

class CardCodeBufferTest : public ::testing::TestWithParam<ChunkCase> {};

TEST_P(CardCodeBufferTest, CutsCodesAtTheirCarriageReturn) {
    const ChunkCase& c = GetParam();
    CardCodeBuffer buffer;
    QList<QStringList> codes;
    for (const QByteArray& chunk : c.chunks) codes.append(buffer.feed(chunk));
    EXPECT_EQ(codes, c.codes);
    EXPECT_EQ(buffer.pending(), c.pending);
}

// One character over the limit with no carriage return in it, so the buffer gives it up as noise.
// In the row that uses it, the "123" up to the next carriage return still belongs to that noise;
// codes start again at 00012345.
const QByteArray kTooLong(CardCodeBuffer::kMaxCodeLength + 1, '7');

// The byte D6 stands in a literal of its own because a hex escape takes in every hex digit after
// it, and the zeros of "0012" would become part of it.
INSTANTIATE_TEST_SUITE_P(
    Rows, CardCodeBufferTest,
    ::testing::Values(
        ChunkCase{{"OneCode"}, {"00012345\r"}, {{"00012345"}}, ""},
        ChunkCase{{"TwoCodesInOneRead"}, {"00012345\r00067890\r"}, {{"00012345", "00067890"}}, ""},
        ChunkCase{{"CodeSplitOverTwoReads"}, {"00012", "345\r"}, {{}, {"00012345"}}, ""},
        ChunkCase{{"SecondCodeBegunWaits"}, {"00012345\r000", "67890\r"}, {{"00012345"}, {"00067890"}}, ""},
        ChunkCase{{"NoCarriageReturnYet"}, {"0001", "2345"}, {{}, {}}, "00012345"},
        ChunkCase{{"LineFeedsDropped"}, {"00012345\r\n0006", "7890\r\n"}, {{"00012345"}, {"00067890"}}, ""},
        ChunkCase{{"EmptyCodesSkipped"}, {"\r\r00012345\r\r"}, {{"00012345"}}, ""},
        ChunkCase{{"ByteCodePage"},
                  {"\xd6"
                   "0012\r"},
                  {{QString::fromUtf8("Ö0012")}},
                  ""},
        ChunkCase{{"NoiseDroppedUpToItsCarriageReturn"}, {kTooLong, "123\r00012345\r"}, {{}, {"00012345"}}, ""}),
    CaseName());

// The variable is read at each call, so the rate follows qputenv at once. It counts only for the
// name "custom": "31250" as a name gives 9600 although the variable holds 31250, and a value that
// is not a number falls back to 9600 too.
TEST(ComPortBaudRateTest, CustomNameTakesTheConfiguredCustomRate) {
    qunsetenv("CLUB_SERIAL_CUSTOM_BAUD");
    EXPECT_EQ(ComPortBaudRate("custom"), 9600);
    qputenv("CLUB_SERIAL_CUSTOM_BAUD", "31250");
    EXPECT_EQ(ComPortBaudRate("Custom"), 31250);
    EXPECT_EQ(ComPortBaudRate("31250"), 9600);
    qputenv("CLUB_SERIAL_CUSTOM_BAUD", "gyors");
    EXPECT_EQ(ComPortBaudRate("Custom"), 9600);
    qunsetenv("CLUB_SERIAL_CUSTOM_BAUD");
}

// ---------------------------------------------------------------------------
// The reader on a port: a pseudo-terminal stands in for the COM port; a plain window
// with a code field stands in for the main window, a dialog for one that takes codes.

// A window with one code field and a button, its field registered with a handler that
// records the field's text and clears it, as the windows' ProcessCodeField do.
struct CodeWindow {
    // The field and the button are children of window, which deletes them, so the raw pointers are
    // valid as long as the CodeWindow lives. The button gives the focus a place that is not a code
    // field.
    explicit CodeWindow(const char* name, QWidget* parent = nullptr) : window(parent) {
        window.setObjectName(QLatin1String(name));
        field = new QLineEdit(&window);
        field->setObjectName(QStringLiteral("Edit1"));
        button = new QPushButton(QStringLiteral("OK"), &window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(button);
    }
    QDialog window;
    QLineEdit* field;
    QPushButton* button;
};

// Bytes written with pty.send() arrive at port, reader cuts them into codes and puts each into the
// focused field, and registry runs that field's handler, which leaves its trace in handled.
class CardReaderPortTest : public ::testing::Test {
protected:
    // The variable leads COM4 to the pseudo-terminal, so it has to be set before OpenComPort. A
    // failed ASSERT here keeps the test body from running on a closed port.
    void SetUp() override {
        ASSERT_FALSE(pty.device().isEmpty());
        qputenv("CLUB_SERIAL_COM4", pty.device().toLocal8Bit());
        ASSERT_TRUE(OpenComPort(port, 4, "9600"));
        registry.add(main.field, &main.window, recorder("main"), 0);
    }
    void TearDown() override {
        qunsetenv("CLUB_SERIAL_COM4");
        port.close();
    }
    // The flag stays set while onHandle runs, so a second main code delivered inside a nested
    // event loop is reported as a failure. onHandle is moved out and cleared before the call,
    // which makes it a one-time action: the next code's handler finds it empty.
    CodeFieldRegistry::Handler recorder(const QString& who) {
        return [this, who](QLineEdit& field) {
            EXPECT_FALSE(inHandler) << "a handler ran before the previous one returned";
            inHandler = true;
            handled << who + ":" + field.text();
            field.clear();
            if (onHandle) {
                auto action = std::move(onHandle);
                onHandle = nullptr;
                action();
            }
            inHandler = false;
        };
    }
    // A widget gets the keyboard focus only in an active window, so activation is waited for
    // first. The result is returned, not asserted, so that the caller can stop its own test with
    // ASSERT_TRUE.
    static bool focusOn(CodeWindow& w, QWidget* widget) {
        w.window.show();
        w.window.activateWindow();
        if (!QTest::qWaitForWindowActive(&w.window)) return false;
        widget->setFocus();
        return testsupport::waitUntil([widget] { return QApplication::focusWidget() == widget; });
    }

    PseudoTerminal pty;
    QSerialPort port;
    CodeFieldRegistry registry;
    // Built on port and registry, so it is declared after them and destroyed before them.
    CardReader reader{port, registry};
    CodeWindow main{"Form1"};
    QStringList handled;
    bool inHandler = false;
    std::function<void()> onHandle;
};

TEST_F(CardReaderPortTest, CodeIsAppendedToTheFocusedFieldAndItsHandlerRunsOnce) {
    ASSERT_TRUE(focusOn(main, main.field));
    main.field->setText("12");
    pty.send("00012345\r");
    ASSERT_EVENTUALLY(!handled.isEmpty(), 5000);
    QCoreApplication::processEvents();
    EXPECT_EQ(handled, QStringList{"main:1200012345"}) << "typed text stays in front";
}

TEST_F(CardReaderPortTest, EveryCodeOfOneReadIsHandledInOrder) {
    ASSERT_TRUE(focusOn(main, main.field));
    pty.send("00012345\r00067890\r0009");
    ASSERT_EVENTUALLY(handled.size() == 2, 5000);
    EXPECT_EQ(handled, QStringList({"main:00012345", "main:00067890"}));
    EXPECT_TRUE(main.field->text().isEmpty()) << "the begun third code waits in the reader";
    EXPECT_EQ(reader.pendingCode(), "0009");
    // The four digits kept back join the next read: "0009" and "9999\r" make 00099999.
    pty.send("9999\r");
    ASSERT_EVENTUALLY(handled.size() == 3, 5000);
    EXPECT_EQ(handled.last(), "main:00099999");
}

TEST_F(CardReaderPortTest, CodeSplitOverTwoReadsIsHandledOnceWhole) {
    ASSERT_TRUE(focusOn(main, main.field));
    pty.send("00012");
    // Waiting until the first half has been read keeps the two sends from arriving as one read.
    ASSERT_EVENTUALLY(reader.pendingCode() == "00012", 5000);
    EXPECT_TRUE(main.field->text().isEmpty());
    pty.send("345\r");
    ASSERT_EVENTUALLY(!handled.isEmpty(), 5000);
    QCoreApplication::processEvents();
    EXPECT_EQ(handled, QStringList{"main:00012345"});
    EXPECT_TRUE(reader.pendingCode().isEmpty());
}

TEST_F(CardReaderPortTest, DialogFieldGetsTheCodeAndTheDialogsHandlerRuns) {
    CodeWindow sale("Berleteladas", &main.window);
    registry.add(sale.field, &sale.window, recorder("sale"));
    ASSERT_TRUE(focusOn(main, main.field));
    ASSERT_TRUE(focusOn(sale, sale.field));
    pty.send("00012345\r");
    ASSERT_EVENTUALLY(!handled.isEmpty(), 5000);
    QCoreApplication::processEvents();
    EXPECT_EQ(handled, QStringList{"sale:00012345"});
    EXPECT_TRUE(main.field->text().isEmpty());
}

TEST_F(CardReaderPortTest, FieldWithoutHandlerOnlyReceivesTheCode) {
    CodeWindow payment("Tanfolyambefizetes");
    // An empty handler still makes the field a code field; as nothing clears it, the text itself
    // can be waited for.
    registry.add(payment.field, &payment.window, {});
    ASSERT_TRUE(focusOn(payment, payment.field));
    pty.send("00012345\r");
    ASSERT_EVENTUALLY(payment.field->text() == "00012345", 5000);
    EXPECT_TRUE(handled.isEmpty());
}

TEST_F(CardReaderPortTest, CodeReadWhileNoCodeFieldHasTheFocusIsLost) {
    ASSERT_TRUE(focusOn(main, main.button));
    QSignalSpy read(&port, &QSerialPort::readyRead);
    pty.send("00012345\r");
    // Nothing visible happens to wait for, so the wait is for the port: bytes have arrived and the
    // reader has taken them out.
    ASSERT_EVENTUALLY(read.count() > 0 && port.bytesAvailable() == 0, 5000);
    QCoreApplication::processEvents();  // the read's codes are handed over after the event
    EXPECT_TRUE(handled.isEmpty());
    EXPECT_TRUE(main.field->text().isEmpty());
    ASSERT_TRUE(focusOn(main, main.field));
    pty.send("00067890\r");
    ASSERT_EVENTUALLY(!handled.isEmpty(), 5000);
    EXPECT_EQ(handled, QStringList{"main:00067890"});
}

// The first code's handler shows a modal dialog that takes codes (a sale window opened
// by a product's barcode): the next card goes into that dialog; the second code of the
// first read waits until the first handler has returned and the main window is active again.
TEST_F(CardReaderPortTest, DialogShownByAHandlerTakesTheNextCard) {
    ASSERT_TRUE(focusOn(main, main.field));
    CodeWindow sale("Kajaeladas", &main.window);
    registry.add(sale.field, &sale.window, [&](QLineEdit& field) {
        handled << "sale:" + field.text();
        field.clear();
        sale.window.accept();
    });
    bool sent = false;
    onHandle = [&] {
        // Runs inside the dialog's event loop and tries every 10 ms to bring the focus to the
        // dialog's field; the card is sent only once it is there, and the flag keeps it to a
        // single send.
        QTimer focus;
        QObject::connect(&focus, &QTimer::timeout, [&] {
            if (sent) return;
            if (QApplication::focusWidget() != sale.field) {
                sale.window.activateWindow();
                sale.field->setFocus();
                return;
            }
            sent = true;
            pty.send("5991234567890\r");
        });
        focus.start(10);
        // Closes the dialog if no card gets through, since exec() would otherwise never return.
        QTimer::singleShot(5000, &sale.window, &QDialog::reject);
        sale.window.exec();
        // The window manager gives the main window the focus back a moment later.
        QTimer::singleShot(100, &main.window, [&] { main.window.activateWindow(); });
    };
    pty.send("00012345\r00067890\r");
    // EXPECT, not ASSERT, so that after a timeout the checks below still tell how far the codes
    // got; 8 seconds leave room for the 5-second reject.
    EXPECT_EVENTUALLY(handled.size() == 3, 8000);
    EXPECT_TRUE(sent) << handled.join(",").toStdString();
    EXPECT_EQ(handled, QStringList({"main:00012345", "sale:5991234567890", "main:00067890"}));
}

}  // namespace
