#pragma once
// TZovozamodosit: "Kezelőt módosít", the staff program's main window: the pages
// "Dolgozó", "Munkaidő", "Bér" and "Beállítások", the shared year, month and group
// selectors, the minute check of the forced exit and the exit.
// Its .ui draws the pages, the selectors and the panel beside the page tabs; each page's
// contents are a window of its own (TDolgozoTab, TMunkaidoTab, TBerTab), made with the session.
#include "staff/StaffData.h"
#include "staff/StaffSession.h"

#include <QDate>
#include <QHash>
#include <QWidget>
#include <array>
#include <memory>

class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;
struct ReceivedArguments;

namespace Ui {
class Zovozamodosit;
}
namespace db {
class DataModule;
}
namespace ui {
class DBLookupComboBox;
class RightsRegistry;
}  // namespace ui

namespace ui {
class ExitCountdownDialog;
}

namespace zovoza {

class StaffDialog;
class StaffLists;
class TBerTab;
class TDolgozoTab;
class TMunkaidoTab;

// Kinds of the shared selectors: choosing in one sets the others of its kind.
enum class SelectorKind { Year, Month, Group };

class TZovozamodosit : public QWidget {
    Q_OBJECT
public:
    TZovozamodosit(db::DataModule& dm, StaffLists& lists, QWidget* parent = nullptr);
    ~TZovozamodosit() override;

    TDolgozoTab* dolgozo() const { return dolgozo_; }
    TBerTab* ber() const { return ber_; }
    TMunkaidoTab* munkaido() const { return munkaido_; }
    // The database name shown beside the page tabs.
    QString databaseName() const;

    // Wiring.
    // The program's rights; they become the rights of the operator the arguments name.
    void setRights(ui::RightsRegistry* rights) { rights_ = rights; }
    void setForcedExit(ui::ExitCountdownDialog* dialog) { forcedExit_ = dialog; }
    // The dialog a "Beállítások" button opens (by the button's designer name).
    void setSettingsDialog(const QString& button, StaffDialog* dialog);
    void setClock(const kelvora::Clock& clock) { session_.clock = &clock; }
    QDate today() const { return session_.today(); }

    // Program-wide state.
    StaffSession& session() { return session_; }
    int LoggedInOperatorKey() const { return session_.loggedInOperator; }
    int workstation() const { return session_.workstation; }
    bool YearMissing() const { return session_.yearMissing; }
    void setYearMissing(bool missing) { session_.yearMissing = missing; }

    // Reads the argument string, connects and fills the window. False when the program
    // ends here: started without arguments (the launcher is started instead), arguments
    // missing, no database, or no operator who may work here (each with its message).
    bool ConnectFromCommandLine(const ReceivedArguments& received, const QString& programFile);

    // A shared selector joins its kind.
    void addSelector(SelectorKind kind, ui::DBLookupComboBox* combo);

    // "Kilépés": the pending operator edit stored, committed, disconnected. A failure is
    // shown and the window stays open; true when the program may end.
    bool onExitClicked();
    // "Jogok": the rights catalogue registered anew.
    void onRightsClicked();
    // Once a minute: the forced exit when the system row asks for it.
    void onForcedExitTimer();
    // The financial years changed: the selectors and the pages follow the year list.
    void yearsChanged();

signals:
    void yearChosen();
    void monthChosen();
    void groupChosen();
    // The exit has run: the program ends.
    void exitCompleted();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    void reloadSelectors();
    void openSettingsDialog(QWidget* button);
    void pageChanged(int index);

    std::unique_ptr<Ui::Zovozamodosit> ui_;
    QTabWidget* pages_ = nullptr;
    QWidget* employeePage_ = nullptr;
    QWidget* schedulePage_ = nullptr;
    QWidget* wagePage_ = nullptr;
    QLabel* databaseCaption_ = nullptr;
    QLabel* databasePanel_ = nullptr;
    QLabel* operatorCaption_ = nullptr;
    QLabel* operatorPanel_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QPushButton* rightsButton_ = nullptr;
    // The "Beállítások" page's buttons, each opening its settings dialog.
    std::array<QPushButton*, 9> settingsButtons_{};
    // The "Munkaidő" page's own year, month and group selectors.
    ui::DBLookupComboBox* scheduleYearList_ = nullptr;
    ui::DBLookupComboBox* scheduleMonthList_ = nullptr;
    ui::DBLookupComboBox* scheduleGroupList_ = nullptr;
    db::DataModule& dm_;
    StaffData data_;
    StaffLists& lists_;
    StaffSession session_;
    TDolgozoTab* dolgozo_;
    TBerTab* ber_;
    TMunkaidoTab* munkaido_;
    int page_ = 0;
    ui::RightsRegistry* rights_ = nullptr;
    ui::ExitCountdownDialog* forcedExit_ = nullptr;
    QHash<QString, StaffDialog*> settingsDialogs_;
    QHash<SelectorKind, QList<ui::DBLookupComboBox*>> selectors_;
    QTimer* forcedExitTimer_;
    bool exited_ = false;
};

}  // namespace zovoza
