#pragma once
// TSzekrenybeki: "Szekrénybe/ki", moves a quantity of the stock browser's selected product
// from the warehouse into the current cabinet, back out of it, or between the two warehouses,
// refused when the source holds less unless "0 és -" lets it go below zero.
#include "frontdesk/products/ProductTables.h"
#include "frontdesk/products/StockMoves.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;

namespace Ui {
class Szekrenybeki;
}
namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class WindowRegistry;
}

namespace kelvora {

class TSzekrenybeki : public QDialog {
    Q_OBJECT
public:
    TSzekrenybeki(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TSzekrenybeki() override;

    // The browser's view kind and direction; the caption follows.
    void SetMoveKind(const QString& view, const QString& sign);
    // Shown modally; `beyondStock` is the browser's "0 és -". True when something moved.
    bool showMove(bool beyondStock);

    void FormShow();
    void onOkClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The list the stock leaves.
    db::Dataset& sourceList();
    StockMove request(const db::Decimal& quantity);

    std::unique_ptr<Ui::Szekrenybeki> ui_;
    db::DataModule& dm_;
    ProductTables tables_{dm_};
    const ui::WindowRegistry& windows_;
    StockMoveKind kind_ = StockMoveKind::FirstToSecond;
    bool beyondStock_ = false;
    QLineEdit* quantityEdit_ = nullptr;
    QLineEdit* availableEdit_ = nullptr;
    QLineEdit* productEdit_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

}  // namespace kelvora
