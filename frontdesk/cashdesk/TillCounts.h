#pragma once
// The till day's denomination counts: which ASTAT column holds the pieces of a slot in
// each of the four counts, the currency's face values per slot, and the totals the
// counts give. Every amount comes from the face values, never from the column names.
#include "database/Decimal.h"

#include <QString>
#include <QVariant>
#include <array>

namespace db {
class Dataset;
}

namespace kelvora {

inline constexpr int kTillSlots = 15;

enum class TillCount { MainOpening, MainClosing, ChangeOpening, ChangeClosing };

// The ASTAT count column of slot 1..15 in one count ("KASSZAREGY", "KASSZAVZOTVENEZER").
QString TillCountColumn(int slot, TillCount count);
// The ASTAT total of one count: KASSZANYITO, KASSZAZARO, KASSZAVNYITO, KASSZAVZARO.
QString TillTotalColumn(TillCount count);
// Enter in a count field moves down the slots: 15, 14, ... 1, then 15 again.
int NextSlotOnEnter(int slot);

struct Denomination {
    QString name;
    db::Decimal value;
    bool active = false;
    bool present = false;  // the currency has a banknote or coin in this slot
};

// Face values and names of the 15 slots, filled from a currency's VALUTABJ rows.
// A slot without a row keeps its earlier entry; rows outside 1..15 have no slot.
class TillDenominations {
public:
    void clearPresence();
    // false when the slot lies outside 1..15 (the row is skipped)
    bool apply(int slot, const QString& name, const db::Decimal& value, bool active);
    // Reads the VALUTABJ rows of `currency`.
    void load(db::Dataset& denominations);
    const Denomination& slot(int slot) const { return slots_.at(slot - 1); }

private:
    std::array<Denomination, kTillSlots> slots_{};
};

// Count × face value of one slot; an empty count counts as 0.
db::Decimal SlotAmount(const QVariant& count, const Denomination& d);
// The sum over the 15 slots of one count of the current ASTAT row, rounded to 4 places.
db::Decimal TillTotal(const db::Dataset& astat, TillCount count, const TillDenominations& table);
// Sets the pieces of one slot in one count of the ASTAT row being edited, and that count's
// total with it; the caller posts.
void SetTillCount(db::Dataset& astat, int slot, TillCount count, const QVariant& pieces,
                  const TillDenominations& table);
// Stores the two totals of the opening (or closing) counts of both tills in the current
// ASTAT row and posts it; the caller commits.
void StoreTillTotals(db::Dataset& astat, bool opening, const TillDenominations& table);

}  // namespace kelvora
