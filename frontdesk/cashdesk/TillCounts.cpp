/*
 * Turns counted pieces of money into amounts and keeps them in the day's row. A slot and a count
 * kind together name the column that holds the pieces, and the count kind alone names its total.
 * TillDenominations must be loaded first, because TillTotal multiplies each slot's pieces by the
 * face value held there. SetTillCount refreshes one total while the row is edited, and
 * StoreTillTotals recomputes two and posts.
 */
#include "frontdesk/cashdesk/TillCounts.h"

#include "database/Dataset.h"

namespace kelvora {

namespace {

// The forint names the columns carry, slot 1 to 15.
const char* const kSlotWords[kTillSlots] = {"EGY",       "KETTO",  "OT",        "TIZ",      "HUSZ",
                                            "OTVEN",     "SZAZ",   "KETTOSZAZ", "OTSZAZ",   "EZER",
                                            "KETTOEZER", "OTEZER", "TIZEZER",   "HUSZEZER", "OTVENEZER"};

const char* prefix(TillCount count) {
    switch (count) {
    case TillCount::MainOpening: return "KASSZAR";
    case TillCount::MainClosing: return "KASSZA";
    case TillCount::ChangeOpening: return "KASSZAVN";
    case TillCount::ChangeClosing: return "KASSZAVZ";
    }
    return "KASSZA";
}

}  // namespace

QString TillCountColumn(int slot, TillCount count) {
    if (slot < 1 || slot > kTillSlots) return {};
    // The prefix picks the count and the word picks the slot: slot 8 of ChangeClosing gives
    // "KASSZAVZ" + "KETTOSZAZ". The words must stay in slot order, since slot - 1 is the index.
    return QString::fromLatin1(prefix(count)) + QString::fromLatin1(kSlotWords[slot - 1]);
}

QString TillTotalColumn(TillCount count) {
    switch (count) {
    case TillCount::MainOpening: return QStringLiteral("KASSZANYITO");
    case TillCount::MainClosing: return QStringLiteral("KASSZAZARO");
    case TillCount::ChangeOpening: return QStringLiteral("KASSZAVNYITO");
    case TillCount::ChangeClosing: return QStringLiteral("KASSZAVZARO");
    }
    return {};
}

// Anything at or below 1 wraps to the top slot, so 0 also leads to 15.
int NextSlotOnEnter(int slot) { return slot <= 1 ? kTillSlots : slot - 1; }

void TillDenominations::clearPresence() {
    // Only the flag is reset. Name and value survive, and SlotAmount uses the value without
    // looking at the flag.
    for (Denomination& d : slots_) d.present = false;
}

bool TillDenominations::apply(int slot, const QString& name, const db::Decimal& value, bool active) {
    if (slot < 1 || slot > kTillSlots) return false;
    slots_[slot - 1] = Denomination{name, value, active, true};
    return true;
}

void TillDenominations::load(db::Dataset& denominations) {
    // Done before the open check, so a closed dataset leaves every slot marked absent.
    clearPresence();
    if (!denominations.isOpen()) return;
    // All rows must be read first, because the loop below runs up to recordCount.
    denominations.fetchAll();
    const int slotCol = denominations.fieldIndex(QStringLiteral("SORSZAM"));
    const int nameCol = denominations.fieldIndex(QStringLiteral("MEGNEV"));
    const int valueCol = denominations.fieldIndex(QStringLiteral("ERTEK"));
    const int activeCol = denominations.fieldIndex(QStringLiteral("AKTIV"));
    for (int r = 0; r < denominations.recordCount(); ++r) {
        const QVariant value = denominations.value(r, valueCol);
        // The result is ignored on purpose: a row with a slot outside the range is skipped and the
        // rest still load. If two rows name the same slot, the later one wins.
        apply(denominations.value(r, slotCol).toInt(), denominations.value(r, nameCol).toString(),
              value.isNull() ? db::Decimal() : value.value<db::Decimal>(),
              denominations.value(r, activeCol).toString() == QLatin1String("T"));
    }
}

db::Decimal SlotAmount(const QVariant& count, const Denomination& d) {
    if (count.isNull() || !count.isValid()) return db::Decimal::fromInt(0);
    // Three pieces in a slot worth 200 give 600.
    return db::Decimal::fromInt(count.toLongLong()) * d.value;
}

db::Decimal TillTotal(const db::Dataset& astat, TillCount count, const TillDenominations& table) {
    db::Decimal total = db::Decimal::fromInt(0);
    for (int s = 1; s <= kTillSlots; ++s) total += SlotAmount(astat.field(TillCountColumn(s, count)), table.slot(s));
    return total.rescaled(4);
}

void SetTillCount(db::Dataset& astat, int slot, TillCount count, const QVariant& pieces,
                  const TillDenominations& table) {
    // The pieces go in first because TillTotal reads them back from the row; in the other order
    // the total would still hold the previous count.
    astat.setField(TillCountColumn(slot, count), pieces);
    astat.setField(TillTotalColumn(count), QVariant::fromValue(TillTotal(astat, count, table)));
}

void StoreTillTotals(db::Dataset& astat, bool opening, const TillDenominations& table) {
    const TillCount main = opening ? TillCount::MainOpening : TillCount::MainClosing;
    const TillCount change = opening ? TillCount::ChangeOpening : TillCount::ChangeClosing;
    // Only a row at rest is put into edit. A row already being edited keeps its pending changes,
    // and the post below stores them together with the totals.
    if (astat.state() == db::Dataset::State::Browse) astat.edit();
    astat.setField(TillTotalColumn(main), QVariant::fromValue(TillTotal(astat, main, table)));
    astat.setField(TillTotalColumn(change), QVariant::fromValue(TillTotal(astat, change, table)));
    astat.post();
}

}  // namespace kelvora
