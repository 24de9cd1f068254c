#pragma once
// What the sale dialogs write and show of the sale lines (KMTORZS) and their options
// (KMOTORZS): a new line with the options composed for it, a changed quantity, an option
// chosen or deleted, and the option list KMOTorzs on the temporary options or on the
// current line's. The callers run them inside their action guard.
#include "database/Decimal.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

class QLineEdit;

namespace db {
class Connection;
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

// Who composes a new line's temporary options: the operator at a workstation (IBINI key).
// Another desk never sees, attaches or drops them.
struct OptionOwner {
    int operatorKey = 0;
    int workstation = 0;
};

// A quantity typed into a field: the first "+" and then the first "-" are taken out as the
// numeric keypad types them.
QString WithoutKeypadSigns(const QString& text);
// The numeric keypad's "+" and "-" are the screen's commands, never part of what a field
// holds: they are kept out of `field` as they are pressed. A sign typed or pasted otherwise
// stays, for the field to refuse by its name.
void KeepKeypadSignsOut(QLineEdit* field);
// The typed quantity, rounded to the 4 decimals the lines keep (half to even); nullopt when
// the text is no number.
std::optional<db::Decimal> TypedQuantity(const QString& text);
// Why a typed quantity, as TypedQuantity rounded it, is none a line can hold (empty when it is):
// at most five whole digits, so a scanned barcode is refused and quantity × price stays within
// the lines' amounts, and never below nothing (no line takes it). Said by the field's name,
// "Mennyiség".
QString LineQuantityRefusal(const db::Decimal& quantity);
// The same for the text as typed: also what is no number is refused by the field's name.
QString TypedQuantityRefusal(const QString& text);

// A field of a shared list's current row; null when the list is closed or has no such row.
QVariant CurrentField(db::Dataset& ds, const char* field);

// KMOTorzs over the owner's temporary options (no master), read whole.
void ShowTemporaryOptions(db::DataModule& dm, const OptionOwner& owner);
// KMOTorzs back on the options of the current KMTorzs line (its master), read whole.
void ShowLineOptions(db::DataModule& dm);

// A new line as the quantity dialog records it.
struct NewSaleLine {
    int product = 0;
    db::Decimal quantity;
    QVariant price;  // the stock row's AR
    int table = 0;
    QVariant order;  // the Rendjegy key, or null
    bool ordered = false;
    int unit = 0;
    int counter = 0;
};
// Writes the line and gives it the owner's temporary options; the new line's key.
int RecordNewLine(db::DataModule& dm, const NewSaleLine& line, const OptionOwner& owner);
// Drops the owner's temporary options (and any left from an earlier day).
void DropTemporaryOptions(db::DataModule& dm, const OptionOwner& owner);
// The line's quantity; false when the line is gone or already paid, and nothing changed.
bool ChangeLineQuantity(db::DataModule& dm, int line, const db::Decimal& quantity);

// An option chosen in the option picker.
struct ChosenOption {
    QString name;
    QVariant price;
    db::Decimal quantity;
    int definition = 0;      // KAJARARAFIZET key
    QVariant optionProduct;  // its KAJAAZON2
    int table = 0;
    QVariant order;  // the Rendjegy key, or null
    int line = 0;    // 0: a temporary option of the new line being recorded
    int unit = 0;
    int counter = 0;
};
void RecordOption(db::DataModule& dm, const ChosenOption& option, const OptionOwner& owner);
void DeleteOption(db::DataModule& dm, int option);
// A line with its options; the database refuses a line of a paid receipt.
void DeleteLine(db::DataModule& dm, int line, int unit, int operatorKey);
// A receipt's or order's total as PROC_KMTORZS_AR gives it for MELYIK 9 and 13: an order's
// lines and options, the pattern order 1 (what the operator gathers on it) with 13.
db::Decimal OrderTotal(db::DataModule& dm, int order, int unit, int operatorKey);

// A table with open consumption in a business unit: its product lines and their options.
struct OpenTable {
    int table = 0;
    db::Decimal amount;
};
// The unit's tables that have open product lines, by number. Options still being composed
// at a desk are no consumption yet.
std::vector<OpenTable> OpenTables(db::Connection& connection, int unit);
// Every open line of table `from` in the unit, with its options, goes to table `to`.
void MoveTable(db::DataModule& dm, int from, int to, int unit, int operatorKey);

}  // namespace kelvora
