#pragma once
// Every window the main window's tabs reach: each push button of each tab pressed as the
// receptionist presses it, the window it opens (a modal one or one shown beside the main
// window) painted and closed again as Escape closes it. The row-count test walks the buttons
// that open windows; the window benchmark every button but deletions, other programs and the
// program's end.
#include "frontdesk/mainwindow/MainWindow.h"
#include "tests/frontdesk/MainPages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTimer>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace kelvoratest {

// One button of one tab.
struct TourStop {
    int tab = 0;
    QString button;   // objectName
    QString caption;  // its text, for the report
    QString inner;    // a button of the window it opens, whose window is the one measured
};

// What pressing it did: the window's objectName (empty when no window came up), the time from
// the press to the window painted (without a window: to the press's work done) and from Escape
// to the press returned, in milliseconds, and
// the processor time the opening took on this thread (the program's and its embedded engine's
// work, whatever else the machine runs).
struct TourVisit {
    QString window;
    double openMs = -1;
    double closeMs = -1;
    double openCpuMs = -1;
};

// The time since it started, on the wall and in this thread's processor time.
class TourClock {
public:
    void start() {
        wall_.start();
        cpu_ = threadCpuNs();
    }
    void restart() { start(); }
    double ms() const { return wall_.nsecsElapsed() / 1e6; }
    double cpuMs() const { return (threadCpuNs() - cpu_) / 1e6; }

private:
    static qint64 threadCpuNs() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    }
    QElapsedTimer wall_;
    qint64 cpu_ = 0;
};

// The buttons the window benchmark never presses, with why; every other button is pressed and
// its window, or its action, timed.
inline QString tourLeftOutBecause(int tab, const QString& button) {
    if (tab == kelvora::TabFomenu) {
        if (button == QLatin1String("BitBtn17")) return QStringLiteral("deletes the chosen pass");
        if (button == QLatin1String("BitBtn19")) return QStringLiteral("deletes the chosen product line");
        if (button == QLatin1String("BitBtn2")) return QStringLiteral("\"Kilépés\" ends the program");
    }
    if (tab == kelvora::TabBeallitasok) {
        if (button == QLatin1String("BitBtn8")) return QStringLiteral("starts the staff program (toured on its own)");
        if (button == QLatin1String("BitBtn6")) return QStringLiteral("starts the query program (toured on its own)");
    }
    return {};
}

// The main window's buttons the row count leaves out as acting without a window of their own:
// pass and member steps, deletions, other programs, the rights catalogue rebuilt, and the
// program's own "Kilépés".
inline bool tourLeavesOut(int tab, const QString& button) {
    static const QSet<QString> mainTab = {"BitBtn15",  "BitBtn17",  "BitBtn19",  "BitBtn20",  "BitBtn21",
                                          "BitBtn67",  "BitBtn68",  "BitBtn91",  "BitBtn92",  "BitBtn107",
                                          "BitBtn108", "BitBtn125", "BitBtn126", "BitBtn143", "BitBtn157",
                                          "BitBtn159", "BitBtn160", "BitBtn61",  "Button1",   "BitBtn2"};
    static const QSet<QString> settingsTab = {"BitBtn8", "BitBtn6", "BitBtn70", "BitBtn13"};
    if (tab == kelvora::TabFomenu) return mainTab.contains(button);
    if (tab == kelvora::TabBeallitasok) return settingsTab.contains(button);
    return false;
}

inline QTabWidget* tourTabs(kelvora::MainWindow& form) {
    return form.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
}

// Which buttons a tour presses: those opening the windows the row count reads, or every one
// but those tourLeftOutBecause names.
enum class TourScope { Windows, EveryAction };

// The stops in tab order, each tab's buttons in their order of creation.
inline std::vector<TourStop> tourStops(kelvora::MainWindow& form, TourScope scope = TourScope::Windows) {
    std::vector<TourStop> stops;
    QTabWidget* tabs = tourTabs(form);
    for (int tab = 0; tab < kelvora::kFrontDeskTabCount; ++tab) {
        QWidget* page = frontdesktest::TabPage(&form, tab);
        if (!page || !tabs || !tabs->isTabEnabled(tab) || !tabs->isTabVisible(tab)) continue;
        QSet<QString> seen;
        for (QPushButton* b : page->findChildren<QPushButton*>()) {
            const QString name = b->objectName();
            const bool leftOut =
                scope == TourScope::Windows ? tourLeavesOut(tab, name) : !tourLeftOutBecause(tab, name).isEmpty();
            if (name.isEmpty() || seen.contains(name) || !b->isVisibleTo(page) || leftOut) continue;
            // A button inside a window of its own (a board's dialog) is not the tab's.
            if (b->window() != page->window()) continue;
            seen.insert(name);
            stops.push_back({tab, name, b->text(), {}});
        }
    }
    // Windows a window of the tabs opens for the desk's daily work: the goods receipt ("Jegyek", "+").
    stops.push_back(
        {kelvora::TabBeallitasok, QStringLiteral("BitBtn73"), QStringLiteral("Jegyek +"), QStringLiteral("BitBtn1")});
    return stops;
}

// Presses `button` of `window`; `whileOpen` runs once the window it opens is painted, before it is
// closed.
inline TourVisit visitButton(QWidget* window, QPushButton* button, const std::function<void(QWidget*)>& whileOpen) {
    TourVisit visit;
    if (!button || !button->isEnabled()) return visit;
    QSet<QWidget*> shownBefore;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) shownBefore.insert(w);
    QWidget* const baseline = QApplication::activeModalWidget();

    struct Poll {
        bool done = false;
        int rejected = 0;
        QWidget* first = nullptr;
        TourClock clock;
        std::function<void()> step;
    };
    auto poll = std::make_shared<Poll>();
    std::weak_ptr<Poll> weak = poll;
    TourVisit* out = &visit;
    poll->step = [weak, baseline, out, whileOpen] {
        auto p = weak.lock();
        if (!p || p->done) return;
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != baseline) {
            if (!p->first) {
                p->first = modal;
                modal->grab();
                QCoreApplication::processEvents();
                out->window = modal->objectName();
                out->openMs = p->clock.ms();
                out->openCpuMs = p->clock.cpuMs();
                if (whileOpen) whileOpen(modal);
                p->clock.restart();
            }
            // Escape first; a window that will not go is ended (and any window it opened after).
            auto* dialog = qobject_cast<QDialog*>(modal);
            if (p->rejected++ < 2 && dialog)
                dialog->reject();
            else if (dialog)
                dialog->done(QDialog::Rejected);
            else
                modal->close();
        }
        QTimer::singleShot(0, p->step);
    };
    poll->clock.start();
    QTimer::singleShot(0, poll->step);
    button->click();
    QCoreApplication::processEvents();
    poll->done = true;
    if (poll->first) {
        visit.closeMs = poll->clock.ms();
        return visit;
    }
    // A window shown beside the main window.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || shownBefore.contains(w) || w == window->window()) continue;
        w->grab();
        QCoreApplication::processEvents();
        visit.window = w->objectName();
        visit.openMs = poll->clock.ms();
        visit.openCpuMs = poll->clock.cpuMs();
        if (whileOpen) whileOpen(w);
        poll->clock.restart();
        if (auto* dialog = qobject_cast<QDialog*>(w))
            dialog->reject();
        else
            w->close();
        QCoreApplication::processEvents();
        visit.closeMs = poll->clock.ms();
        return visit;
    }
    // No window: the press's own work.
    visit.openMs = poll->clock.ms();
    visit.openCpuMs = poll->clock.cpuMs();
    return visit;
}

// Presses the stop's button with its tab chosen (and then the inner button of the window it
// opened); `whileOpen` runs once the measured window is painted, before it is closed.
inline TourVisit visitStop(kelvora::MainWindow& form, const TourStop& stop,
                           const std::function<void(QWidget*)>& whileOpen = {}) {
    QTabWidget* tabs = tourTabs(form);
    if (tabs) tabs->setCurrentIndex(stop.tab);
    QCoreApplication::processEvents();
    QWidget* page = frontdesktest::TabPage(&form, stop.tab);
    QPushButton* button = page ? page->findChild<QPushButton*>(stop.button) : nullptr;
    if (stop.inner.isEmpty()) return visitButton(page, button, whileOpen);
    TourVisit inner;
    visitButton(page, button, [&](QWidget* outer) {
        inner = visitButton(outer, outer->findChild<QPushButton*>(stop.inner), whileOpen);
    });
    return inner;
}

}  // namespace kelvoratest
