#pragma once
// What the "+" dialogs of the pass-type editor's row lists share: shown modally for the
// current pass type (the current row of Berletek), "OK" runs the loud required-field check,
// calls the list's insert procedure with the operator and commits, re-reads the list and
// closes; a refusal is shown and the dialog stays open with what was typed.
#include "core/ListEditing.h"
#include "core/PassRoles.h"
#include "database/Decimal.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class WindowRegistry;
}

namespace kelvora {

class PassTypeRowDialog : public QDialog, public PassTypeAddDialog {
    Q_OBJECT
public:
    bool showAddRow() override;
    // The lists opened and the lookups bound, as when shown.
    void FormShow();
    void onOkClicked();

protected:
    // `procedure` the insert procedure's object, `list` the detail list re-read after it.
    PassTypeRowDialog(db::DataModule& dm, const ui::WindowRegistry& windows, QString procedure, QString list,
                      QWidget* parent);
    // OK and Mégse connected, the marked fields recoloured when left, the window centred.
    void connectButtons(QPushButton* ok, QPushButton* cancel);
    // Lists opened, lookups bound: run when the dialog is shown.
    virtual void prepare() = 0;
    // The procedure's inputs but the operator's; nothing, after saying why, when what was
    // typed does not do.
    virtual std::optional<ProcInputs> rowInputs() = 0;
    // The operator's input of the procedure.
    virtual QString operatorInput() const { return QStringLiteral("ALKAZON"); }

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    db::Dataset& ds(const char* name);
    void openWhenClosed(std::initializer_list<const char*> names);
    // The key of the current pass type; 0 without one.
    int passType();
    // The current key of a lookup's list; nothing, after saying the fields are not all filled,
    // when nothing is chosen.
    std::optional<QVariant> chosenKey(const char* list, const QComboBox* lookup);
    // A decimal number as typed; nothing, after saying so, for anything else.
    static std::optional<db::Decimal> typedNumber(const QLineEdit* edit);

    db::DataModule& dm_;
    const ui::WindowRegistry& windows_;

private:
    QString procedure_;
    QString list_;
};

}  // namespace kelvora
