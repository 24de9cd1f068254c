/*
 * Lets tests run the front-desk services without real windows. Each recording class implements one
 * window interface and appends to a CallLog it holds by reference, so doubles that share a log
 * give one order of calls across windows, and the log must outlive them. Their ShowModal calls
 * return at once, so no test waits for a user. The fake main window logs nothing; it holds plain
 * state that a test sets and reads.
 */
#pragma once
// Recording doubles of the windows the front-desk services hand codes to: each call is
// written down as one line, so a test reads which window got which arguments.
#include "core/CodeRouting.h"
#include "core/RoutingTargets.h"

#include <QStringList>

namespace frontdesktest {

// Tests compare these lines as exact text, so changing a format string below means changing the
// expected lines too.
struct CallLog {
    QStringList calls;
    void add(const QString& line) { calls << line; }
};

class RecordingPassEntry : public kelvora::PassEntryDialog {
public:
    explicit RecordingPassEntry(CallLog& log) : log_(log) {}
    // Flags are written as numbers, 1 for true and 0 for false.
    void SetFromBooking(bool f) override { log_.add(QStringLiteral("pass.SetFromBooking(%1)").arg(f)); }
    void SetPreBooking(bool on) override { log_.add(QStringLiteral("pass.SetPreBooking(%1)").arg(on)); }
    void LoadValidPasses(int tab, const QString& code, const QDate& day) override {
        // Code and day are filled in by one arg call, so a percent sign with a digit inside the
        // code is not taken for a placeholder.
        log_.add(QStringLiteral("pass.LoadValidPasses(%1,%2,%3)").arg(tab).arg(code, day.toString(Qt::ISODate)));
    }
    void ShowModal() override { log_.add(QStringLiteral("pass.ShowModal")); }

private:
    CallLog& log_;
};

class RecordingDayTicket : public kelvora::DayTicketDialog {
public:
    explicit RecordingDayTicket(CallLog& log) : log_(log) {}
    void SetFromBooking(bool f) override { log_.add(QStringLiteral("day.SetFromBooking(%1)").arg(f)); }
    void SetPreBooking(bool on) override { log_.add(QStringLiteral("day.SetPreBooking(%1)").arg(on)); }
    void SetBoardContext(int tab, const QString& code) override {
        log_.add(QStringLiteral("day.SetBoardContext(%1,%2)").arg(tab).arg(code));
    }
    void ShowModal(int type, const QString& number) override {
        log_.add(QStringLiteral("day.ShowModal(%1,%2)").arg(type).arg(number));
    }

private:
    CallLog& log_;
};

class RecordingProductSale : public kelvora::ProductSaleWindow {
public:
    explicit RecordingProductSale(CallLog& log) : log_(log) {}
    void OpenForProduct(int id, bool withdrawn) override {
        // The comma belongs to the mark, so product 7 is logged as "(7)" or "(7,withdrawn)" with
        // no empty place.
        log_.add(QStringLiteral("sale.OpenForProduct(%1%2)").arg(id).arg(withdrawn ? ",withdrawn" : ""));
    }
    void OpenForExtraCode(int id, bool withdrawn, const db::Decimal& q, const db::Decimal& p) override {
        log_.add(QStringLiteral("sale.OpenForExtraCode(%1%2,%3,%4)")
                     .arg(id)
                     .arg(withdrawn ? ",withdrawn" : "")
                     .arg(q.toString(), p.toString()));
    }

private:
    CallLog& log_;
};

class RecordingNotice : public kelvora::CheckOutNotice {
public:
    explicit RecordingNotice(CallLog& log) : log_(log) {}
    // Empty debt and name keep their commas, so a plain check-out reads "(1,,)".
    void ShowCheckOutResult(int kind, const QString& debt, const QString& name) override {
        log_.add(QStringLiteral("notice.ShowCheckOutResult(%1,%2,%3)").arg(kind).arg(debt, name));
    }
    // Only the time is written down; no timer starts.
    void SetCloseAfter(int ms) override { log_.add(QStringLiteral("notice.SetCloseAfter(%1)").arg(ms)); }
    void ShowModal() override { log_.add(QStringLiteral("notice.ShowModal")); }

private:
    CallLog& log_;
};

// The main window as the router sees it: a tab index and the hand-over field.
class FakeFrontDesk : public kelvora::FrontDeskView {
public:
    int ActiveTab() const override { return tab; }
    QString HandOverCode() const override { return handOver; }
    void SetHandOverCode(const QString& code) override { handOver = code; }
    int tab = 0;
    // Read and overwritten through the interface, so a test can put a code in and see afterwards
    // what was left there.
    QString handOver;
};

}  // namespace frontdesktest
