#pragma once
// TOktatok: "Oktatók", the instructors and their pay. "Oktató": the instructor records and
// which pay table pays each class type; "Bér": the pay the database computes for a period,
// moved to the items waiting for settlement, corrected, checked and settled into the till's
// cash ledger; "Rendezett bér": what was settled in a period, with the manual pay-outs.
#include "core/CourseRoles.h"
#include "frontdesk/courses/InstructorData.h"
#include "shared/Wired.h"

#include <QDialog>
#include <memory>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace Ui {
class Oktatok;
}

namespace ui {
class DBLookupComboBox;
class TAutosizeDBGrid;
}  // namespace ui

namespace kelvora {

class Session;

class TOktatofelvetel;
class TOktatokber;
class TOktatokbertabla;
class TOktatokberkifiz;
class TOktatokfizmod;
class TOktatokberkifizmodosit;

inline const QString kSettleQuestion = QStringLiteral("Valóban rendezi?");

class TOktatok : public QDialog, public InstructorList {
    Q_OBJECT
public:
    struct Dialogs {
        ui::Wired<TOktatofelvetel> newInstructor{"Oktatok.newInstructor"};
        ui::Wired<TOktatokber> assignment{"Oktatok.assignment"};
        ui::Wired<TOktatokbertabla> payTables{"Oktatok.payTables"};
        ui::Wired<TOktatokberkifiz> moveOne{"Oktatok.moveOne"};
        ui::Wired<TOktatokfizmod> moveAll{"Oktatok.moveAll"};
        ui::Wired<TOktatokberkifizmodosit> correct{"Oktatok.correct"};
    };

    explicit TOktatok(db::DataModule& dm, const Session& session, const Clock& clock = Clock::system(),
                      QWidget* parent = nullptr);
    ~TOktatok() override;

    void setDialogs(const Dialogs& dialogs) { dialogs_ = dialogs; }
    // InstructorList: shown modally.
    void showInstructors() override { exec(); }

    // The computed pay read again when `reload`; the waiting total always.
    void RefreshPayQuery(bool reload);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    void bindLists();
    void showInstructorName();
    void onFilterChanged();
    void onTabChanged(int tab);
    void onNewInstructorClicked();
    void onAssignClicked();
    void onUnassignClicked();
    void onPayTablesClicked();
    void onPayQueryClicked();
    void onMoveOneClicked();
    void onMoveAllClicked();
    void onRemoveOneClicked();
    void onRemoveAllClicked();
    void onCorrectClicked();
    void onCheckedClicked();
    void onSettleClicked();
    void onSettledQueryClicked();
    void onExitClicked();

    db::DataModule& dm_;
    InstructorData data_;
    std::unique_ptr<Ui::Oktatok> ui_;
    Dialogs dialogs_;
    bool bound_ = false;
    QTabWidget* tabs_;
    ui::DBLookupComboBox* chooser_;
    QRadioButton* activeOnly_;
    ui::TAutosizeDBGrid* assignmentGrid_;
    ui::TAutosizeDBGrid* computedGrid_;
    ui::TAutosizeDBGrid* waitingGrid_;
    ui::TAutosizeDBGrid* settledGrid_;
    QDateEdit* payFrom_;
    QDateEdit* payTo_;
    QDateEdit* settledFrom_;
    QDateEdit* settledTo_;
    QLabel* payName_;
    QLabel* settledName_;
    QLineEdit* waitingTotal_;
    QLineEdit* settledTotal_;
};

}  // namespace kelvora
