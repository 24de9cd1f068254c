#pragma once
// TLekerdezes: the query program's main window "Lekérdező": the saved queries by group,
// the parameters the chosen query asks for, its result in the grid, printing, the Excel
// export, the rights catalogue, the remote exit and the exit.
#include "shared/Clock.h"
#include "shared/QuickQuery.h"

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <memory>

class QTimer;
class TNyomtatas;

namespace Ui {
class Lekerdezes;
}
namespace db {
class Connection;
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class RightsRegistry;
class TAutosizeDBGrid;
}  // namespace ui

namespace vaduv {

class ForcedExitCountdown;

class TLekerdezes : public QWidget {
    Q_OBJECT
public:
    TLekerdezes(db::DataModule& dm, const kelvora::Clock& clock, QWidget* parent = nullptr);
    ~TLekerdezes() override;

    // The windows it reaches, handed over by the program's wiring.
    void setPrinterDialog(TNyomtatas* dialog) { printer_ = dialog; }
    void setCountdown(ForcedExitCountdown* countdown) { countdown_ = countdown; }
    void setRights(ui::RightsRegistry* rights) { rights_ = rights; }
    // The program's own file: the launcher is looked for beside its folder.
    void setProgramFile(const QString& path) { programFile_ = path; }

    // Start-up: reads the arguments, connects and opens the lists. False when the program
    // ends instead (launcher started, missing connection data, no database).
    bool ConnectFromCommandLine(const QStringList& arguments);

    void ShowQueryParameters();
    void ReloadQueryList();
    void ReloadQueryGroups();
    // Runs the chosen query into the grid; false when it did not run (message shown).
    bool RunStoredQuery();

    void BitBtn1Click();  // "Lekérdez"
    void BitBtn2Click();  // "Kilépés"
    void BitBtn3Click();  // "Excel"
    void BitBtn4Click();  // "Nyomtatás"
    void BitBtn5Click();  // "Jogok"
    void Timer1Timer();   // the minute check of the remote exit
    void DateTimePicker1Change();

    // The result, read whole, handed to the printer dialog with its titles.
    void PreparePrint();
    QString PrintHeading() const;

    db::Dataset& result() { return *result_; }
    ui::TAutosizeDBGrid* grid() const;
    QTimer* Timer1() const { return timer_; }
    QDate dateFrom() const;
    QDate dateTo() const;
    int operatorKey() const { return operatorKey_; }
    bool exitCompleted() const { return exited_; }

signals:
    // "Kilépés" has run: the program ends.
    void exitDone();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    void connectControls();
    void bindLists();
    void showCurrentKeys();
    void selectCurrentQuery();
    void openParameterList(const QString& dataset);
    kelvora::QuickQueryValues parameterValues();
    QVariant currentKey(const QString& dataset);
    void applyColumnLooks(const kelvora::QuickQueryRecord& record);

    db::DataModule& dm_;
    const kelvora::Clock& clock_;
    db::Connection& conn_;
    std::unique_ptr<Ui::Lekerdezes> ui_;
    std::unique_ptr<db::Dataset> result_;  // LekerdezQuery1
    std::unique_ptr<kelvora::QuickQueryRunner> runner_;
    QTimer* timer_;
    TNyomtatas* printer_ = nullptr;
    ForcedExitCountdown* countdown_ = nullptr;
    ui::RightsRegistry* rights_ = nullptr;
    QString programFile_;
    int operatorKey_ = 0;
    bool connected_ = false;
    bool shownOnce_ = false;
    bool exiting_ = false;
    bool exited_ = false;
};

}  // namespace vaduv
