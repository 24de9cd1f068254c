#pragma once
// The unit groups, the unit revenue book and the monthly till as their windows read and
// write them: the group and membership procedures, the month's and the year's rows of the
// current unit, and storing what was typed into them.
#include <QVariant>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

// A unit as its entry window adds it: its names, whether it is a business customer's, and
// the warehouses it sells from, serves customers from and takes returns into.
struct NewUnit {
    QString name;
    QString shortName;
    QString remark;
    bool business = false;
    QVariant workstation;
    QVariant shopStore;
    QVariant customerStore;
    QVariant returnStore;
    QVariant operatorKey;
};

class UnitBookData {
public:
    explicit UnitBookData(db::DataModule& dm) : dm_(dm) {}

    db::Dataset& units();        // Egyseg: its current row is the program's unit
    db::Dataset& groups();       // Egysegcsop, active or not
    db::Dataset& members();      // Egysegcsoptagsag of the current group, with EGYSEGSZ
    db::Dataset& years();        // Evek
    db::Dataset& months();       // Honapok
    db::Dataset& revenueDays();  // Egysegbevetel of the current unit
    db::Dataset& tillMonths();   // Kasszahavi of the current unit
    db::Dataset& vatRates();     // Afakulcs
    db::Dataset& postcodes();    // Iranyitoszam
    // The warehouses a unit sells from, serves customers from and takes returns into.
    db::Dataset& shopStores();      // Raktar: its current row is the program's warehouse
    db::Dataset& customerStores();  // Raktar2
    db::Dataset& returnStores();    // Raktar3
    db::Dataset& opened(db::Dataset& list);
    // The key of the list's current row; null when it is closed or stands on no row.
    static QVariant currentKey(const db::Dataset& list);

    // A unit added or deleted as an action of its own; the unit list stays where it stood.
    void addUnit(const NewUnit& unit);
    void deleteUnit(const QVariant& unit);

    void addGroup(const QString& name, const QString& shortName, const QString& remark, const QVariant& operatorKey);
    void deleteGroup(const QVariant& group);
    void addMember(const QVariant& unit, const QVariant& group, const QVariant& operatorKey);
    void removeMember(const QVariant& membership);

    // Puts Evek on the year whose name is the year's number; false when it was never created.
    bool locateYear(int year);
    // The month's days of the current unit, by day; the year's months, by month.
    void loadRevenueDays(const QVariant& year, const QVariant& month);
    void loadTillMonths(const QVariant& year);

    // A pending edit of the list stored and committed; throws what the database refused.
    void store(db::Dataset& list);

private:
    db::DataModule& dm_;
};

}  // namespace kelvora
