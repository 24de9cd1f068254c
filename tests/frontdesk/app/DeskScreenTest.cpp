// Every window of the four programs at the desk's 1366x768 screen: it opens whole on it once its
// layout has placed every control, and the keyboard reaches every control the operator fills in
// or presses by Tab. The windows are taken as the programs create them (the front desk's in the
// started program) and as their layouts build them, every control the window starts with counted.
#include "launcher/DM.h"
#include "launcher/Password.h"
#include "query/VaduvProgram.h"
#include "staff/ZovozaProgram.h"
#include "tests/frontdesk/app/PreparedFrontDesk.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

constexpr int kScreenWidth = 1366;
constexpr int kScreenHeight = 768;

// The size a window takes on the screen: what it was given, grown to what its layout needs.
QSize openedSize(QWidget* window) {
    window->ensurePolished();
    if (window->layout()) window->layout()->activate();
    return window->frameGeometry().size().expandedTo(window->minimumSizeHint());
}

QString tooBig(QWidget* window) {
    const QSize size = openedSize(window);
    if (size.width() <= kScreenWidth && size.height() <= kScreenHeight) return {};
    return QStringLiteral("%1 %2x%3").arg(window->objectName()).arg(size.width()).arg(size.height());
}

// The widget that takes the focus for `w` when Tab comes to it.
QWidget* focusTaker(QWidget* w) {
    while (w->focusProxy()) w = w->focusProxy();
    return w;
}

// The controls an operator fills in or presses, shown and enabled, that Tab never reaches: Tab
// walks the window's focus chain and stops at a widget taking Tab focus (as Qt's own step does).
// A read-only field is only read; a button reached by its key (a "&" letter, or a key its caption
// names as "<F2>") is reached by the keyboard.
QStringList untabbable(QWidget* window) {
    QSet<QWidget*> reached;
    QSet<QWidget*> walked;
    for (QWidget* w = window->nextInFocusChain(); w && w != window && !walked.contains(w); w = w->nextInFocusChain()) {
        walked.insert(w);
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() && w->isVisibleTo(window) &&
            w->isEnabled() && w->window() == window)
            reached.insert(w);
    }
    QStringList out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !w->isVisibleTo(window) || !w->isEnabled() || w->objectName().isEmpty()) continue;
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            if (edit->isReadOnly() || qobject_cast<QAbstractSpinBox*>(w->parentWidget()) ||
                qobject_cast<QComboBox*>(w->parentWidget()))
                continue;
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            static const QRegularExpression namedKey(QStringLiteral("<(F\\d+|Esc|Ins|Del|Enter)>"));
            if (!button->shortcut().isEmpty() || namedKey.match(button->text()).hasMatch()) continue;
        } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
            if (spin->isReadOnly()) continue;
        } else if (!qobject_cast<QComboBox*>(w)) {
            continue;
        }
        if (!reached.contains(focusTaker(w))) out << window->objectName() + u'.' + w->objectName();
    }
    return out;
}

class DeskScreenTest : public kelvoratest::PreparedFrontDesk {
protected:
    // A window as its layout builds it.
    void measure(QWidget* window) {
        if (const QString big = tooBig(window); !big.isEmpty()) oversized << big;
        unreachable << untabbable(window);
    }

    QStringList oversized;
    QStringList unreachable;
};

TEST_F(DeskScreenTest, EveryWindowFitsTheScreenAndTabReachesItsControls) {
    const QList<QWidget*> frontDesk = program->windows().everyWindow();
    ASSERT_GT(frontDesk.size(), 50) << "the windows were not found";
    for (QWidget* w : frontDesk) measure(w);

    zovoza::ZovozaProgram staff;
    staff.create();
    ASSERT_FALSE(staff.windows().everyWindow().isEmpty());
    for (QWidget* w : staff.windows().everyWindow()) measure(w);

    vaduv::VaduvProgram query;
    query.create();
    for (QWidget* w : query.windows().everyWindow()) measure(w);

    QTemporaryDir launcherRoot;
    verevo::TDM launcherDm;
    verevo::TPassword login(launcherDm, launcherRoot.path(), QString());
    measure(&login);
    for (QDialog* d : login.findChildren<QDialog*>()) measure(d);

    EXPECT_TRUE(oversized.isEmpty()) << oversized.join(u'\n').toStdString();
    EXPECT_TRUE(unreachable.isEmpty()) << unreachable.join(u'\n').toStdString();
}

// The checks find what they look for: a window taller than the screen, a button Tab skips, a
// field turned away from Tab; a read-only field and a button with its own key are no fault.
TEST(DeskScreenChecks, FindOversizedWindowsAndControlsTabSkips) {
    QDialog tall;
    tall.setObjectName(QStringLiteral("Tall"));
    tall.resize(600, 900);
    EXPECT_EQ(tooBig(&tall), QStringLiteral("Tall 600x900"));
    tall.resize(600, 700);
    EXPECT_EQ(tooBig(&tall), QString());

    QDialog window;
    window.setObjectName(QStringLiteral("Form"));
    auto* layout = new QVBoxLayout(&window);
    auto add = [&](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        layout->addWidget(w);
        return w;
    };
    add(new QLineEdit, "Edit1");
    add(new QLineEdit, "Edit2")->setFocusPolicy(Qt::ClickFocus);
    static_cast<QLineEdit*>(add(new QLineEdit, "Edit3"))->setReadOnly(true);
    add(new QPushButton(QStringLiteral("Mentés")), "BitBtn1")->setFocusPolicy(Qt::NoFocus);
    add(new QPushButton(QStringLiteral("&Kilépés")), "BitBtn2")->setFocusPolicy(Qt::NoFocus);
    add(new QPushButton(QStringLiteral("Bérlet eladás <F2>")), "BitBtn3")->setFocusPolicy(Qt::NoFocus);
    add(new QComboBox, "ComboBox1");
    EXPECT_EQ(untabbable(&window), QStringList({QStringLiteral("Form.Edit2"), QStringLiteral("Form.BitBtn1")}));
}

}  // namespace
