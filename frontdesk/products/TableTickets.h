#pragma once
// Table tickets for the kitchen or bar: a full ticket of every open line of the table, a partial
// one of the lines not yet printed, and the printed mark ("NY") of the lines. A ticket marks
// exactly the lines it printed, in one action after it printed: a line recorded at another desk
// meanwhile stays unprinted and comes on the next partial ticket.
#include "report/PreparedReport.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

enum class TicketKind { Full, Partial };

// The item-list mode a ticket prints from: every open line of the table (1) or those not
// yet printed (8).
int TicketItemMode(TicketKind kind);
// The ticket's title: "TELJES ASZTAL : " or "RÉSZ ASZTAL : " and the table picker's number.
QString TicketTitle(TicketKind kind, const QString& tableNumberText);

// The sale lines (KMTORZSAZON, each once, in list order) the item list holds: what a ticket
// printed from it carries.
std::vector<int> TicketLines(db::Dataset& items);

// Marks the lines printed, each only if it is still an open, unprinted line; one action.
void MarkLinesPrinted(db::DataModule& dm, const std::vector<int>& lines, int table, int operatorKey);
// "&Ny": turns the printed mark of one line over (PROC_KMTORZS_NYOMTATVA 2); one action.
void ToggleLinePrinted(db::DataModule& dm, int line, int table, int operatorKey);

// What a ticket prints besides its lines.
struct TableTicketText {
    QString title;         // TicketTitle(...)
    QString total;         // the screen's "Összesen :" (the footer with it stays hidden)
    QString operatorName;  // "Nyomtatva :" … who printed
    int unit = 0;          // the business unit named in the header
    int sellerId = 0;      // 0: the first active seller
};

// The ticket on the receipt roll's template from the item list as loaded now: the header and
// the lines, without the customer block, the totals and a receipt number.
report::PreparedReport PrepareTableTicket(db::DataModule& dm, const TableTicketText& text, const QDateTime& now);

// A ticket printed from the item list as it is loaded now: `print` gets the title and answers
// whether the report was prepared and printed; only then are its lines marked. True when printed.
bool PrintTableTicket(db::DataModule& dm, TicketKind kind, const QString& tableNumberText, int table, int operatorKey,
                      const std::function<bool(const QString& title)>& print);

}  // namespace kelvora
