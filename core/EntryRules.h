#pragma once
// The entry rules of a pass: from what is known of the pass, its type, the member, the
// tab and the clock, whether the pass lets the member in now, the lines the operator
// reads, the dialog's colours and the values of the entry (occasions, time window,
// surcharge). Pure: every fact from the database is gathered before (CheckInFacts).
#include "core/FrontDeskTabs.h"
#include "database/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QTime>
#include <optional>

namespace kelvora {

// Colours as stored in the database (0x00BBGGRR).
inline constexpr int kColourSilver = 0xC0C0C0;
inline constexpr int kColourRed = 0x0000FF;
inline constexpr int kColourYellow = 0x00FFFF;

struct PassFacts {
    int occasionsLeft = 0;  // ALKALOM
    QDate validFrom;        // ERVDATUM
    QDate expiry;           // LEJARDATUM
    QDate validUntil;       // ERVDATUMIG
    QDate suspendedFrom;    // SZUNDATUMTOL (day)
    QDate suspendedUntil;   // SZUNDATUMIG (day)
};

struct PassTypeFacts {
    int minutes = 1;         // PERC: 1 counts occasions
    QTime duration;          // IDOTARTAM, added to the window (null = none)
    QTime entryLength;       // BELEPHET; null or 0:00:00 = not set
    QTime closing;           // IG, the type's daily closing time
    bool ownColour = false;  // EGYENISZIN = 'T'
    int colour = 0;          // SZIN
    bool onceADay = false;   // CSAK1X1NAP = 'T'
    bool unitOnly = false;   // CSAKEGYSEGNEK = 'T'
    int unitId = 0;          // EGYSEGAZON
};

// An allowed entry window of the type (BERLETBELEPHET); weekday 1 Sunday … 7 Saturday.
struct EntryWindow {
    int weekday = 0;
    QTime from;
    QTime until;
};

struct EntryRuleInput {
    int tab = TabFomenu;
    QDateTime now;
    // The entry-date picker: the board's date on a board tab, now (or the operator's choice) on tab 0.
    QDateTime entryDate;
    PassFacts pass;
    PassTypeFacts type;
    int passGroupColour = 0;  // GetPassGroupColour of the type
    QString backdating;       // VISSZABELEPTETHET of the operator, as stored
    int currentUnit = 0;
    db::Decimal memberDebt;                 // HITELOSSZEG
    std::optional<db::Decimal> openCredit;  // sum of the unsettled credit items
    int entriesTodayOfType = 0;             // the member's entries today with this pass type
    QList<EntryWindow> windows;
    // Tabs 1 and 5: the selected slot of the weekly timetable and the class's normal length.
    QTime slotFrom;
    QTime slotUntil;
    QTime classLength;  // ORAHOSSZ
    // Tabs 1, 5 and 6: MEHET of the class permission; other tabs leave it empty.
    std::optional<QString> classPermission;
    db::Decimal surcharge;  // tabs 1, 5, 6: the type's surcharge for the class type
};

struct EntryDecision {
    bool allowed = false;
    QStringList messages;
    std::optional<int> dialogColour;  // unchanged when empty
    bool occasionsYellow = false;
    bool occasionsSilver = false;
    bool entryDateYellow = false;
    bool validUntilYellow = false;
    std::optional<QDate> entryDateShown;  // the picker shows this date instead (refused passes)
    QDate validUntilShown;
    QString occasionLabel;  // "Alk :" or "Perc :"
    QStringList occasionChoices;
    QDateTime windowFrom;
    QDateTime windowUntil;
    db::Decimal surcharge;  // 0 unticks the surcharge box
};

// "A bérlet 2024.05.06.-én lejárt!" and the other texts show dates so.
QString checkInDate(const QDate& d);
// A money amount as the lines show it: whole forints without decimals.
QString checkInAmount(const db::Decimal& amount);
// The date-time plus that many whole minutes.
QDateTime AddMinutes(const QDateTime& at, int minutes);
// BELEPHET counts as set unless it is empty or 0:00:00.
bool entryLengthSet(const QTime& t);

class EntryRules {
public:
    // CheckPassRules over the gathered facts.
    static EntryDecision evaluate(const EntryRuleInput& in);
    // ComboBox1Change: the window for the chosen item (0 = one occasion); `from` is the current one.
    static void changeOccasions(const EntryRuleInput& in, int index, QDateTime& from, QDateTime& until, QString& label);
    // The time window of a first showing.
    static void entryWindow(const EntryRuleInput& in, QDateTime& from, QDateTime& until, QString& label);
};

}  // namespace kelvora
