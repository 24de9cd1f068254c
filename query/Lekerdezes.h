#pragma once
// TLekerdezes: the query program's main window "Lekérdező": the saved queries by group,
// the parameters the chosen query asks for, its result in the grid, printing, the Excel
// export, the rights catalogue, the remote exit and the exit.
#include "shared/Clock.h"
#include "shared/QuickQuery.h"
#include "shared/Wired.h"

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QDateTimeEdit;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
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
class DBLookupComboBox;
class TAutosizeDBGrid;
class TMyDBCheckBox;
}  // namespace ui

namespace vaduv {

class ForcedExitCountdown;
class QueryData;

class TLekerdezes : public QWidget {
    Q_OBJECT
public:
    TLekerdezes(db::DataModule& dm, const kelvora::Clock& clock, QWidget* parent = nullptr);
    ~TLekerdezes() override;

    // The windows it reaches, handed over by the program's wiring.
    void setPrinterDialog(TNyomtatas* dialog) { printer_ = dialog; }
    void setCountdown(ForcedExitCountdown* countdown) { countdown_ = countdown; }
    // The program's rights; they become the rights of the operator the arguments name.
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

    void onRunClicked();
    void onExitClicked();
    void onExcelClicked();
    void onPrintClicked();
    void onRightsClicked();
    void onExitCheckTimer();  // the minute check of the remote exit
    void onDateFromChanged();

    // The result, read whole, handed to the printer dialog with its titles.
    void PreparePrint();
    QString PrintHeading() const;

    db::Dataset& result() { return *result_; }
    ui::TAutosizeDBGrid* grid() const;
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

    std::unique_ptr<QueryData> data_;
    const kelvora::Clock& clock_;
    db::Connection& conn_;
    std::unique_ptr<Ui::Lekerdezes> ui_;
    std::unique_ptr<kelvora::QuickQueryRunner> runner_;
    std::unique_ptr<db::Dataset> result_;  // LekerdezQuery1, on the runner's attachment
    QTimer* timer_;
    QPushButton* runButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QPushButton* excelButton_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* rightsButton_ = nullptr;
    ui::TMyDBCheckBox* queryActiveBox_ = nullptr;
    ui::TMyDBCheckBox* groupActiveBox_ = nullptr;
    QLineEdit* queryCodeEdit_ = nullptr;
    QLineEdit* groupIdEdit_ = nullptr;
    QLineEdit* memberBarcodeEdit_ = nullptr;
    ui::TAutosizeDBGrid* grid_ = nullptr;
    ui::DBLookupComboBox* groupList_ = nullptr;
    QListView* queryList_ = nullptr;
    QDateTimeEdit* dateFromPicker_ = nullptr;
    QDateTimeEdit* dateToPicker_ = nullptr;
    QRadioButton* activeQueriesOnly_ = nullptr;
    QRadioButton* inactiveQueriesOnly_ = nullptr;
    QRadioButton* inactiveGroupsOnly_ = nullptr;
    QRadioButton* activeGroupsOnly_ = nullptr;
    // Each parameter's caption and control, in the order of ParameterControls(); none for a
    // parameter without a control.
    struct ParameterWidgets {
        QWidget* label = nullptr;
        QWidget* control = nullptr;
    };
    std::vector<ParameterWidgets> parameterWidgets_;
    ui::Wired<TNyomtatas> printer_{"Lekerdezes.printer_"};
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
