#pragma once
// What the "+" dialogs of the list editors share: "OK" runs the loud required-field check,
// calls the list's insert procedure with the operator and commits, re-reads the list and
// closes; a refusal is shown and the dialog stays open with what was typed. Each dialog
// says which fields it has and what it does with the list afterwards.
#include "core/ListEditing.h"
#include "database/Decimal.h"

#include <QDialog>
#include <initializer_list>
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

class ListRowAddDialog : public QDialog {
    Q_OBJECT
public:
    // Shown modally; true when a row was written.
    bool runAddRow() { return exec() == QDialog::Accepted; }
    // The lists opened and the fields prepared, as when shown.
    void FormShow();
    void onOkClicked();

protected:
    // `procedure` the insert procedure's object, `list` the list re-read after it.
    ListRowAddDialog(db::DataModule& dm, const ui::WindowRegistry& windows, QString procedure, QString list,
                     QWidget* parent);
    // OK and Mégse connected, the marked fields recoloured when left, the window centred.
    void connectButtons(QPushButton* ok, QPushButton* cancel);
    // Run when the dialog is shown: lists opened, lookups bound, focus placed.
    virtual void prepare() = 0;
    // The procedure's inputs but the operator's; nothing, after saying why, when what was
    // typed does not do.
    virtual std::optional<ProcInputs> rowInputs() = 0;
    // The operator's input of the procedure.
    virtual QString operatorInput() const { return QStringLiteral("ALKAZON"); }
    // After the commit, given the new row's key (null when the procedure gives none): the list
    // is read again (with whatever query it has now).
    virtual void afterStore(const QVariant& newKey);

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    db::Dataset& ds(const char* name);
    db::Dataset& list();
    void openWhenClosed(std::initializer_list<const char*> names);
    // The current key of a lookup's list; nothing, after saying the fields are not all filled,
    // when nothing is chosen.
    std::optional<QVariant> chosenKey(const char* list, const QComboBox* lookup);
    static std::optional<QVariant> chosenKey(const db::Dataset& list, const QComboBox* lookup);
    // A decimal number as typed; nothing, after saying so, for anything else.
    static std::optional<db::Decimal> typedNumber(const QLineEdit* edit);
    // A text that must not be empty; nothing, after saying so and putting the focus on it.
    static std::optional<QString> requiredText(QLineEdit* edit);

    db::DataModule& dm_;
    const ui::WindowRegistry& windows_;

private:
    // The chosen row's key, or the required-field warning when none is chosen.
    static std::optional<QVariant> chosen(const QVariant& key, const QComboBox* lookup);

    ListRowStore store_;
};

}  // namespace kelvora
