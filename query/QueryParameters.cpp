/*
 * Ties each flag column of a saved query to its caption, control and list, and tells which flags a
 * record sets. ParameterControls is the table that describes the panel, IsFlagged reads the
 * matching boolean of a record, and MissingParameters holds the flagged names against those parsed
 * from the statement. The flag strings are the key shared by both tables here, so a flag added to
 * one has to be added to the other.
 */
#include "query/QueryParameters.h"

#include "database/SessionTables.h"
#include "database/SqlParams.h"

namespace vaduv {

// Built on the first call and returned by reference from then on, so the session table names are
// fixed at that moment.
const std::vector<ParameterControl>& ParameterControls() {
    // The operators and the units are the session's tables, reached by what they hold.
    static const std::vector<ParameterControl> controls = {
        {"DATUMTOL", "Dátumtól", "Label3", "DateTimePicker1", "", ""},
        {"DATUMIG", "Dátumig", "Label4", "DateTimePicker2", "", ""},
        {"ZOVOZA", "Kezelő", "Label5", "DBLookupComboBox2", db::sessionTableName(db::SessionTable::Operators), "NEV"},
        {"TAG", "Tag", "Label6", "DBLookupComboBox3", "Tagok", "NEV"},
        {"OKTATO", "Oktató", "Label7", "DBLookupComboBox4", "Oktatok", "NEV"},
        {"KAJAK", "Termék", "Label8", "DBLookupComboBox5", "Kaja", "MEGNEV"},
        {"BESZALLITOK", "Beszállító", "Label9", "DBLookupComboBox6", "Beszallito", "MEGNEV"},
        {"RAKTAR", "Raktár", "Label10", "DBLookupComboBox7", "Raktar", "MEGNEV"},
        {"EGYSEGEK", "Egység", "Label11", "DBLookupComboBox8", db::sessionTableName(db::SessionTable::Units), "MEGNEV"},
        {"KAJACSOPOK", "Termékcsop", "Label12", "DBLookupComboBox9", "Kajacsop", "MEGNEV"},
        {"FIZETESMODOK", "Fizetésimód", "Label13", "DBLookupComboBox10", "Fizmod", "MEGNEV"},
        {"EGYSEGCSOPOK", "", "", "", "Egysegcsop", "MEGNEV"},
    };
    return controls;
}

// Maps the column name to a pointer to member, so "TAG" reads r.member. The match is
// case-sensitive, and an unknown name counts as not flagged.
bool IsFlagged(const kelvora::QuickQueryRecord& r, const QString& flag) {
    static const QHash<QString, bool kelvora::QuickQueryRecord::*> flags = {
        {"DATUMTOL", &kelvora::QuickQueryRecord::dateFrom},
        {"DATUMIG", &kelvora::QuickQueryRecord::dateTo},
        {"ZOVOZA", &kelvora::QuickQueryRecord::operatorKey},
        {"TAG", &kelvora::QuickQueryRecord::member},
        {"OKTATO", &kelvora::QuickQueryRecord::instructor},
        {"KAJAK", &kelvora::QuickQueryRecord::product},
        {"BESZALLITOK", &kelvora::QuickQueryRecord::supplier},
        {"RAKTAR", &kelvora::QuickQueryRecord::store},
        {"EGYSEGEK", &kelvora::QuickQueryRecord::unit},
        {"KAJACSOPOK", &kelvora::QuickQueryRecord::productGroup},
        {"FIZETESMODOK", &kelvora::QuickQueryRecord::paymentMode},
        {"EGYSEGCSOPOK", &kelvora::QuickQueryRecord::unitGroup},
    };
    const auto it = flags.constFind(flag);
    return it != flags.constEnd() && r.*(*it);
}

// The flag is upper-cased before the lookup, which relies on parseSqlParams giving upper-case
// names. With TAG and RAKTAR flagged and only TAG in the statement, the result is RAKTAR.
QStringList MissingParameters(const kelvora::QuickQueryRecord& record) {
    const QStringList named = db::parseSqlParams(record.select).names;
    QStringList missing;
    for (const QString& p : kelvora::FlaggedParameters(record))
        if (!named.contains(p.toUpper())) missing << p;
    return missing;
}

}  // namespace vaduv
