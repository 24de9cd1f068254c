/*
 * Builds and runs the query behind the key log, joining current and archived entries into one
 * read-only result. keyHolders writes the SQL anew for each search, and rows() gives access to the
 * same dataset afterwards.
 */
#include "frontdesk/members/KeyLogData.h"

#include "database/Dataset.h"

#include <QDate>

namespace kelvora {

namespace {

// The cast drops the time of day, so an entry at 23:59 on the last day still counts. Both tables
// must yield the same four columns in the same order for the union.
QString keyedEntriesOf(const QString& table, bool oneKey) {
    return QStringLiteral(
               "select T.NEV, BST.KULCS, A.NEV as ALKNEV, BST.DATUM from %1 BST "
               "join TAGOK T on T.AZON = BST.TAGOKAZON join ALK A on A.AZON = BST.ALKAZON "
               "where BST.KULCS <> ''%2 and cast(BST.DATUM as date) between :DATUMTOL and :DATUMIG")
        .arg(table, oneKey ? QStringLiteral(" and BST.KULCS = :KULCS") : QString());
}

}  // namespace

KeyLogData::KeyLogData(db::Connection& connection) {
    db::DatasetOptions options;
    options.readOnly = true;
    options.noInsert = true;
    options.noDelete = true;
    rows_ = std::make_unique<db::Dataset>(connection, QStringLiteral("Query1"), QString(), options);
}

KeyLogData::~KeyLogData() = default;

// The sort numbers are column positions: 1 is the member's name, 4 is DATUM.
void KeyLogData::keyHolders(const QDate& from, const QDate& to, const QString& key, bool byName) {
    rows_->close();
    // The union drops rows alike in all four columns.
    rows_->setSql(keyedEntriesOf(QStringLiteral("BSTAT"), !key.isEmpty()) + QStringLiteral(" union ") +
                  keyedEntriesOf(QStringLiteral("BSTATTOROL"), !key.isEmpty()) +
                  (byName ? QStringLiteral(" order by 1") : QStringLiteral(" order by 4 desc")));
    rows_->setParam(QStringLiteral("DATUMTOL"), from);
    rows_->setParam(QStringLiteral("DATUMIG"), to);
    // Set only when a key is given, because otherwise the SQL contains no :KULCS.
    if (!key.isEmpty()) rows_->setParam(QStringLiteral("KULCS"), key);
    rows_->open();
}

}  // namespace kelvora
