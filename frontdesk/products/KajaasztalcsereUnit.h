/*
 * Declares a modal dialog that other windows reach through the TableMoveDialog role: they give it
 * the from-table, show it and learn whether a move was made.
 */
#pragma once
// TKajaasztalcsere: moves all open consumption of one table to another ("Asztal csere").
#include "core/ProductRoles.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;

namespace Ui {
class Kajaasztalcsere;
}
namespace db {
class DataModule;
}
namespace ui {
class WindowRegistry;
}

namespace kelvora {

class TKajaasztalcsere : public QDialog, public TableMoveDialog {
    Q_OBJECT
public:
    TKajaasztalcsere(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TKajaasztalcsere() override;

    void SetFromTable(const QString& table) override;
    // Blocks until the dialog closes; true means the move was committed, since BitBtn1Click
    // accepts only after that.
    bool showTableMove() override { return exec() == QDialog::Accepted; }

    void FormShow();
    void BitBtn1Click();  // "&Mozgat"
    QLineEdit* Edit1() const;
    QLineEdit* Edit2() const;
    QPushButton* BitBtn1() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    db::DataModule& dm_;
    const ui::WindowRegistry& windows_;
    // The form type is incomplete here, so the destructor has to stay in the source file.
    std::unique_ptr<Ui::Kajaasztalcsere> ui_;
};

}  // namespace kelvora
