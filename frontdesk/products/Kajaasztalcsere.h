#pragma once
// TKajaasztalcsere: moves all open consumption of one table to another ("Asztal csere").
#include "core/ProductRoles.h"

#include <QDialog>

class QLineEdit;
namespace db {
class DataModule;
}

namespace kelvora {

class Session;

class TKajaasztalcsere : public QDialog, public TableMoveDialog {
    Q_OBJECT
public:
    TKajaasztalcsere(db::DataModule& dm, const Session& session, QWidget* parent = nullptr);
    ~TKajaasztalcsere() override;

    void SetFromTable(const QString& table) override;
    bool showTableMove() override { return exec() == QDialog::Accepted; }

    void FormShow();
    // "&Mozgat": every open line of the from-table goes to the to-table.
    void onMoveClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    db::DataModule& dm_;
    const Session& session_;
    QLineEdit* fromTableEdit_;
    QLineEdit* toTableEdit_;
};

}  // namespace kelvora
