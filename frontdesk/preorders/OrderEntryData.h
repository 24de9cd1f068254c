#pragma once
// The pre-order entry's reads and writes. A new order's lines wait on the pattern row
// (RENDJEGY 1) under the operator and the desk's unit until the order is saved; a changed
// order's lines are its own. Lists go to the data module's KMTorzs_Lekerdez and KMTorzs, which
// the product dialogs and the order list share.
#include "database/Decimal.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

class Session;

// Whose lines: the order being changed, or the pattern row of one operator at one unit.
struct EntryLines {
    int order = 0;  // 0: the order under entry on the pattern row
    int unit = 0;   // the desk's unit
    int operatorKey = 0;
    QVariant post;  // a production post to list only its lines; null: all
    bool changing() const { return order > 1; }
};

// A unit's address, which a business order takes.
struct UnitAddress {
    QString name;
    QString street;
    QString postcode;
    QString town;
    QString phone;
};

class OrderEntryData {
public:
    explicit OrderEntryData(db::DataModule& dm) : dm_(dm) {}

    db::Dataset& orders();
    db::Dataset& lines();
    db::Dataset& orderRows();  // KMTorzs, the order's own rows
    // The key of the order Rendjegy stands on; 0 when it is closed or on no row.
    int currentOrder();
    db::Dataset& shopUnits();
    db::Dataset& productionPosts();

    // Rendjegy re-selected to the pattern row, where the product dialogs add a new order's lines.
    void selectPatternRow();
    // The lines shown (Proc_KMTorzs_Lekerdez 13 or 2, by post when asked) and the KMTORZS rows.
    void loadLines(const EntryLines& whose);
    // The items' total (PROC_KMTORZS_AR 13 or 9).
    db::Decimal total(const EntryLines& whose);
    // One line, or one option line, deleted.
    void deleteLine(int line, int unit, int operatorKey);
    void deleteOption(int option);
    // The order under entry dropped: the pattern lines of this operator at this unit.
    void dropPatternLines(int unit, int operatorKey);
    // One line at quantity 0 per orderable product of the store; returns the last line's key,
    // 0 when the store offers none.
    int addBusinessLines(int store, int unit, int operatorKey);

    // The town of an active postcode (case-insensitive); none when the code is unknown.
    std::optional<QString> townOf(const QString& postcode);
    std::optional<UnitAddress> unitAddress(int unit);
    QString operatorShortName(int operatorKey);
    QString memberName(int member);
    QString rateName(int rate);
    // The order's stored deposit (ELOLEG, negative).
    QVariant depositOf(int order);
    // The order's total as its head carries it (RENDJEGY.OSSZEG).
    db::Decimal orderTotalOf(int order);
    // The workstation's print switches NYOMTATRENDELES and NYOMTATELOLEG ('T') as the session
    // holds them; a change is stored at once through the workstation's writer.
    static bool printSwitch(const Session& session, const char* column);
    // Whether the option line still has saved options (KMOTORZS, TEMP 'F').
    bool optionSaved(int option);

private:
    QString nameOf(const QString& sql, int key);
    db::DataModule& dm_;
};

}  // namespace kelvora
