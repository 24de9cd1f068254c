#pragma once
// TBelepesek: the entries window "Belépések". Who is in today (count and list with three
// filters and two orders), one member's entries and day tickets (today's or all), and the
// member's removed passes, which can be put back among the valid passes. Its own lists read
// names by joins, so the program's operator, unit and seller rows are never moved.
#include "core/MemberLists.h"
#include "frontdesk/members/EntryListData.h"
#include "shared/Wired.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;
class QToolButton;

namespace Ui {
class Belepesek;
}

namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class DBEdit;
class DBLookupComboBox;
class TAutosizeDBGrid;
}  // namespace ui

namespace kelvora {

class CodeFieldRegistry;
class MemberLookup;
class TKulcs;

// The history ("I") and coupons ("K") of a removed pass, kept by the pass-change windows.
class RemovedPassWindows {
public:
    virtual ~RemovedPassWindows() = default;
    virtual void showRemovedPassHistory(int removedPass) = 0;
    virtual void showRemovedPassCoupons(int removedPass) = 0;
};

class TBelepesek : public QDialog {
    Q_OBJECT
public:
    TBelepesek(db::DataModule& dm, CodeFieldRegistry& registry, QWidget* parent = nullptr);
    explicit TBelepesek(db::DataModule& dm, QWidget* parent = nullptr);
    ~TBelepesek() override;

    void setKeyLog(TKulcs* keyLog) { keyLog_ = keyLog; }
    void setRemovedPassWindows(RemovedPassWindows* windows) { removedWindows_ = windows; }

    void FormShow();
    void ReloadEntries();
    void LoadMemberHistory();
    void LoadRemovedPasses();
    void ProcessCodeField();
    void MemberChosen();
    void onFindByCodeClicked();  // the member by the exact card code typed
    void onPutBackClicked();     // "<-": put the removed pass back
    void onRemovedHistoryClicked();
    void onRemovedCouponsClicked();
    void onKeyLogClicked();  // the locker-key log
    void showEntries() { exec(); }

    int EntryCount() const { return count_; }
    ui::TAutosizeDBGrid* entriesGrid() const { return grid1_; }
    ui::TAutosizeDBGrid* historyGrid() const { return grid2_; }
    ui::TAutosizeDBGrid* removedGrid() const { return grid3_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVariant currentMember() const;
    void showCurrentMember();
    int selectedRemovedPass() const;
    void openForRemovedPass(QPushButton* button, void (RemovedPassWindows::*show)(int));

    db::DataModule& dm_;
    MemberLists lists_{dm_};
    std::unique_ptr<MemberLookup> lookup_;
    EntryListData data_;
    std::unique_ptr<Ui::Belepesek> ui_;
    ui::Wired<TKulcs> keyLog_{"Belepesek.keyLog_"};
    ui::Wired<RemovedPassWindows> removedWindows_{"Belepesek.removedWindows_"};
    int count_ = 0;
    QLineEdit* codeEdit_;
    QToolButton* findByCodeButton_;
    ui::DBLookupComboBox* members_;
    ui::DBEdit* code_;
    QLabel* entryCountLabel_;
    QGroupBox* removedPassesBox_;
    QRadioButton* insideRadio_;
    QRadioButton* leftRadio_;
    QRadioButton* byNameRadio_;
    QRadioButton* todayRadio_;
    QRadioButton* everRadio_;
    QRadioButton* expiredRadio_;
    QRadioButton* faultyRadio_;
    ui::TAutosizeDBGrid* grid1_;
    ui::TAutosizeDBGrid* grid2_;
    ui::TAutosizeDBGrid* grid3_;
    QPushButton* putBackButton_;
    QPushButton* removedHistoryButton_;
    QPushButton* removedCouponsButton_;
    QPushButton* keyLogButton_;
};

}  // namespace kelvora
