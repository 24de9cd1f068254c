#pragma once
// TKulcs: the locker-key log "Kulcs". Who had a locker key (or any key) in a period, over
// the current and the archived entries alike.
#include "frontdesk/members/KeyLogData.h"
#include "shared/Clock.h"

#include <QDialog>
#include <memory>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class Kulcs;
}
namespace db {
class Connection;
class Dataset;
}  // namespace db
namespace ui {
class TAutosizeDBGrid;
}

namespace kelvora {

class TKulcs : public QDialog {
    Q_OBJECT
public:
    // The period opens on the clock's day.
    explicit TKulcs(db::Connection& connection, const Clock& clock = Clock::system(), QWidget* parent = nullptr);
    ~TKulcs() override;

    // The rows the last search found.
    db::Dataset& rows() const { return data_.rows(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void resetPeriod();
    void runKeyQuery();

    const Clock& clock_;
    KeyLogData data_;
    std::unique_ptr<Ui::Kulcs> ui_;
    QDateEdit* from_;
    QDateEdit* to_;
    QLineEdit* keyEdit_;
    QRadioButton* byName_;
    QRadioButton* byDate_;
    QPushButton* run_;
    ui::TAutosizeDBGrid* grid_;
};

}  // namespace kelvora
