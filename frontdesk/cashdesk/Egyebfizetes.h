#pragma once
// TEgyebfizetes "Vegyes fizetés": how one paid receipt was split between payment modes,
// its EFTORZS lines with the modes' short names. Only a view: nothing typed is stored.
#include "core/CashdeskRoles.h"
#include "database/Dataset.h"

#include <QDialog>
#include <memory>

class QPushButton;
namespace ui {
class TAutosizeDBGrid;
}  // namespace ui

namespace Ui {
class TEgyebfizetes;
}
namespace db {
class DataModule;
}

namespace kelvora {

class TEgyebfizetes : public QDialog, public SplitPaymentLines {
    Q_OBJECT
public:
    explicit TEgyebfizetes(db::DataModule& dm, QWidget* parent = nullptr);
    ~TEgyebfizetes() override;

    // SplitPaymentLines
    void showSplitLines(int receipt) override;

    // Reads the lines of the chosen receipt again.
    void FormShow();
    void setReceipt(int receipt) { receipt_ = receipt; }
    db::Dataset& lines() { return *lines_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TEgyebfizetes> ui_;
    ui::TAutosizeDBGrid* linesGrid_;
    QPushButton* closeButton_;
    std::unique_ptr<db::Dataset> lines_;
    int receipt_ = 0;
};

}  // namespace kelvora
