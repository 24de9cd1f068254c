#pragma once
// TKajaasztal: the table picker of the point-of-sale screen's table view ("Asztal"): the
// unit's tables with open consumption and their open amounts; a table is chosen by number
// and handed to the screen, and a table's consumption can be moved to another table.
#include "core/ProductRoles.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace db {
class DataModule;
}

namespace kelvora {

class Session;

class TKajaasztal : public QDialog, public TablePicker {
    Q_OBJECT
public:
    TKajaasztal(db::DataModule& dm, const Session& session, QWidget* parent = nullptr);
    ~TKajaasztal() override;

    void setPointOfSale(PointOfSaleServices* screen) { screen_ = screen; }
    void setMoveDialog(TableMoveDialog* dialog) { move_ = dialog; }

    void SetTable(int table) override;
    void showTablePicker() override { exec(); }
    QString tableNumberText() const override;

    // The grid from the database: tables with open lines of the current unit.
    void ReloadTables();
    void FormShow();
    // "&Mozgat": the table change for the typed table.
    void onMoveClicked();
    // "&Kilépés", Enter and Escape: the typed table is chosen.
    void onExitClicked();
    // F1, F3, F4: the screen goes on to that view.
    void HotKey(const QString& key);
    int chosenTable() const { return chosen_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void resetNumber(const QString& message);
    void takeGridRow();

    db::DataModule& dm_;
    const Session& session_;
    QLineEdit* tableNumberEdit_;
    QTableWidget* tablesGrid_;
    QPushButton* moveButton_;
    PointOfSaleServices* screen_;
    TableMoveDialog* move_ = nullptr;
    int chosen_ = 1;
};

}  // namespace kelvora
