// The invoice dialog's storno list, as the started program declares it: the newest invoice
// first, trial invoices left out.
#include "tests/frontdesk/app/PreparedFrontDesk.h"

#include <QDate>
#include <QDateTime>

namespace {

class StornoListOrder : public kelvoratest::PreparedFrontDesk {
protected:
    // Only number, kind and date vary between rows; the returned value is what the test later
    // looks for in the AZON column.
    int head(const char* number, int kind, const QDateTime& at) {
        return insert("SZAMLAFEJ", {{"SORSZAM", number},
                                    {"SZAMLATIPUSAZON", kind},
                                    {"FIZMODAZON", 1},
                                    {"ALKAZON", op},
                                    {"DATUM", at},
                                    {"STORNOZOTT", "F"}});
    }
};

TEST_F(StornoListOrder, NewestInvoiceFirstWithoutTrialInvoices) {
    const QDateTime noon(QDate(2026, 12, 10), QTime(12, 0));
    const int older = head("SZ-0001", 1, noon.addDays(-3));
    // Dated 9 December, between euro (10th) and newer (8th), so a trial invoice let through would
    // stand second by date, not at an end.
    const int trial = head("P-0001", 2, noon.addDays(-1));
    const int newer = head("SZ-0002", 1, noon.addDays(-2));
    const int euro = head("E-0001", 5, noon);
    db::Dataset& list = program->dm().dataset(QStringLiteral("Szamlafej"));
    // Reopening after the inserts makes the list read the new rows.
    list.close();
    list.open();
    list.fetchAll();
    QList<int> shown;
    for (int r = 0; r < list.recordCount(); ++r)
        shown << list.value(r, list.fieldIndex(QStringLiteral("AZON"))).toInt();
    // Compares the whole list, so an extra or repeated row fails too; kind 5 must appear beside
    // kind 1.
    EXPECT_EQ(shown, (QList<int>{euro, newer, older}));
    EXPECT_FALSE(shown.contains(trial));
}

}  // namespace
