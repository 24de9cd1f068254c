#pragma once
// TModositasok ("Módosítások"): everything that happened to one sold pass: its logged changes
// with the caption of the button that made each, the occasions taken from it by entries
// (current and archived, newest first) and the money paid on it besides the sale. Source 1 is
// the pass selected in the main window's list, source 2 a deleted pass of the entries window.
#include "core/PassRoles.h"

#include <QDialog>
#include <memory>

class QPushButton;

namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class TAutosizeDBGrid;
}

namespace kelvora {

class TModositasok : public QDialog, public PassHistory {
    Q_OBJECT
public:
    explicit TModositasok(db::DataModule& dm, QWidget* parent = nullptr);
    ~TModositasok() override;

    // 1: the pass list's selected pass; 2: the deleted pass current in BTorol.
    void SetPassSource(int source);
    int passSource() const { return source_; }
    // The three lists of the source's pass.
    void LoadHistory();

    // PassHistory: shown modally for the source.
    void showPassHistory(int source) override;
    // The entries window's deleted pass, by its key.
    void showRemovedPass(int removedPass);

    db::Dataset& changes() const { return *changes_; }
    db::Dataset& occasions() const { return *occasions_; }
    db::Dataset& payments() const { return *payments_; }

    void onExitClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int sourceKey() const;

    db::DataModule& dm_;
    std::unique_ptr<db::Dataset> changes_, occasions_, payments_;
    ui::TAutosizeDBGrid* grids_[3] = {};
    int source_ = 1;
    int removedPass_ = 0;
};

}  // namespace kelvora
