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

// The parts that count: those of a sale taken back are no longer money of the receipt.
inline const QString kSplitLinesSql = QStringLiteral(
    "select EFT.AZON, EFT.OSSZEG, F.ROVIDMEGNEV, EFT.FIZMODAZON from EFTORZS EFT join FIZMOD F on F.AZON = "
    "EFT.FIZMODAZON where EFT.RENDJEGYAZON = :azon and coalesce(EFT.AKTIV, 'T') = 'T' order by EFT.AZON");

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
    db::Dataset& lines() { return lines_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TEgyebfizetes> ui_;
    ui::TAutosizeDBGrid* linesGrid_;
    QPushButton* closeButton_;
    db::Dataset lines_;
    int receipt_ = 0;
};

}  // namespace kelvora
