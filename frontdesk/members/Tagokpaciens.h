#pragma once
// TTagokpaciens "Páciens": a member's personal data for editing, his dated health history with
// the text of the selected entry, the add and delete of entries, and the A4 sheet.
#include "core/MemberLists.h"
#include "report/PreparedReport.h"

#include <QDateTime>
#include <QDialog>
#include <functional>
#include <memory>

class QLineEdit;

namespace Ui {
class Tagokpaciens;
}
namespace db {
class DataModule;
}
namespace ui {
class WindowRegistry;
}

class QPushButton;
namespace ui {
class DBLookupComboBox;
class DBMemo;
class TAutosizeDBGrid;
}  // namespace ui

namespace kelvora {

class Clock;
class CodeFieldRegistry;
class MemberLookup;
class TTagokpaciensfelvetel;

// Where a prepared sheet goes, with the workstation's A4 printer: the preview in the program.
using HealthSheetOutput = std::function<void(const report::PreparedReport&, const QString& printer)>;

class TTagokpaciens : public QDialog {
    Q_OBJECT
public:
    // The code field joins the registry, so the card reader reaches it.
    TTagokpaciens(db::DataModule& dm, const ui::WindowRegistry& windows, CodeFieldRegistry& registry,
                  TTagokpaciensfelvetel& addDialog, const Clock* clock = nullptr, QWidget* parent = nullptr);
    ~TTagokpaciens() override;

    void setSheetOutput(HealthSheetOutput output) { output_ = std::move(output); }
    // Shown modally for the current member of Tagok.
    void showPatient() { exec(); }

    void FormShow();
    // F10, F11 or Enter in the code field; the card reader. Acts only while the code field has the focus.
    void ProcessCodeField();
    void MemberChosen();  // the member choice closed, or a key released in it
    void onExitClicked();
    void onAddClicked();
    void onDeleteClicked();
    void onPrintClicked();

    // The sheet of the current member as it would print.
    report::PreparedReport prepareSheet();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Posts the member row and the edited entry and commits; throws when they cannot be stored.
    void storeEdits();
    void showNewestEntry();

    db::DataModule& dm_;
    MemberLists lists_{dm_};
    const ui::WindowRegistry& windows_;
    TTagokpaciensfelvetel& add_;
    const Clock* clock_;
    std::unique_ptr<Ui::Tagokpaciens> ui_;
    QPushButton* exitButton_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* printButton_ = nullptr;
    ui::TAutosizeDBGrid* recordGrid_ = nullptr;
    ui::DBLookupComboBox* memberBox_ = nullptr;
    ui::DBMemo* recordMemo_ = nullptr;
    QLineEdit* codeEdit_ = nullptr;
    std::unique_ptr<MemberLookup> lookup_;
    HealthSheetOutput output_;
};

}  // namespace kelvora
