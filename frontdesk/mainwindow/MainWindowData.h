#pragma once
// What the main window reads beside the session: the system row that asks every desk to
// exit, the operator's scratch picture row, the warehouse of the unit in force, the server's clock.
#include <QDateTime>
#include <QString>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

class MainWindowData {
public:
    explicit MainWindowData(db::DataModule& dm) : dm_(dm) {}

    // The system row (Rendszer), opened when it is not.
    void openSystemRow();
    // The system row read again: whether every desk is asked to exit (KILEPES).
    bool exitRequested();
    // The operator's scratch picture row (Temp_Kep), where the photo windows keep their pictures.
    void showScratchPictureOf(int operatorKey);
    // The name of the warehouse the list is on (Raktar); empty while it is closed.
    QString warehouseName();
    // The warehouse list read whole again after the unit changed.
    void rereadWarehouses();
    // Whether the board of tab `page` steps through resources (rooms, sunbeds, courts, …) by the
    // keypad's + and -, and their list (null where the data module lacks it).
    bool hasBoardResources(int page) const;
    db::Dataset* boardResources(int page);
    // At the exit: what no action committed is dropped and the connection let go.
    void closeDatabase();
    // The database server's time (P_Szerver_Ido), which the hourly clock sync sets the PC to.
    QDateTime serverTime();

private:
    db::DataModule& dm_;
};

}  // namespace kelvora
