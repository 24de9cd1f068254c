#pragma once
// TRendszer: the workstation settings editor ("Rendszer"). Edits a workstation's IBINI
// row, the system row (remote exit), the seller's credit limit and certificate texts,
// an operator's switches and the required-field marks; "Kilépés" stores them and puts
// the own workstation's and the logged-in operator's rows back.
#include "frontdesk/settings/SettingsData.h"
#include "shared/Wired.h"

#include <QDialog>
#include <QHash>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QGroupBox;

namespace Ui {
class Rendszer;
}

namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class DBEdit;
class DBLookupComboBox;
class TMyDBCheckBox;
class WindowRegistry;
}  // namespace ui

namespace kelvora {

class TEmailcimek;

class Session;

// The lists the settings window edits, handed in by the wiring: every workstation's settings row
// and every operator's row. When it closes, it hands the session the own rows it stored.
struct SettingsRows {
    db::Dataset& workstations;
    db::Dataset& operators;
};

class TRendszer : public QDialog {
    Q_OBJECT
public:
    TRendszer(db::DataModule& dm, ui::WindowRegistry& windows, Session& session, const SettingsRows& rows,
              QWidget* parent = nullptr);
    ~TRendszer() override;

    void setAddressList(TEmailcimek* list) { addressList_ = list; }

    void FormShow();
    // "Kilépés": true when everything was stored and the window closed.
    bool onExitClicked();
    void HClick();  // "H": every member's credit limit
    void EClick();  // "E": the e-mail address list

    // Fills the three printer lists with the given printers and "-", showing the stored names.
    void fillPrinterLists(const QStringList& installed, const QString& defaultName);
    // A printer list's choice, stored at once: 0 card, 1 receipt, 2 A4.
    void choosePrinter(int list, const QString& name);
    // Makes another workstation's row (or operator) the one being edited.
    void chooseWorkstation(int key);
    void chooseOperator(int key);

    // The own rows remembered when the window was shown.
    int ownWorkstation() const { return ownWorkstation_; }
    int ownOperator() const { return ownOperator_; }

    // Controls by the column they edit ("IBINI.LCDTOROLIDO", "ALK.CAPSLOCK", "RENDSZER.KILEPES" …).
    QWidget* control(const QString& column) const { return controls_.value(column); }
    QComboBox* printerList(int list) const { return printers_[list]; }
    QComboBox* workstationList() const { return workstations_; }
    QComboBox* operatorList() const { return operators_; }
    QComboBox* windowList() const { return windowList_; }
    QComboBox* fieldList() const { return fieldList_; }
    ui::TMyDBCheckBox* requiredBox() const { return required_; }
    db::Dataset& requiredFields() const { return *fields_; }
    QPushButton* exitButton() const { return exit_; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    // Each control of the form bound to the column it edits, and listed under it.
    void bindWorkstationPart();
    void bindOtherPart();
    void bindOperatorPart();
    ui::DBEdit* bindEdit(const char* name, db::Dataset& rows, const char* field);
    ui::TMyDBCheckBox* bindCheck(const char* name, db::Dataset& rows, const char* field);
    void updateSmtpFields();
    void fillRequiredLists();
    void recolourRequiredFields();
    void postAndCommit(db::Dataset& dataset);
    void returnOwnRows();
    void dropEdits();

    db::DataModule& dm_;
    SettingsData data_{dm_};
    ui::WindowRegistry& windows_;
    Session& session_;
    db::Dataset& workstationList_;
    db::Dataset& operatorList_;
    std::unique_ptr<Ui::Rendszer> ui_;
    ui::Wired<TEmailcimek> addressList_{"Rendszer.addressList_"};
    int ownWorkstation_ = 0;
    int ownOperator_ = 0;
    QStringList installedPrinters_;
    QString defaultPrinter_;
    bool printersGiven_ = false;
    QHash<QString, QWidget*> controls_;
    QComboBox* printers_[3] = {};
    QComboBox* workstations_ = nullptr;
    QComboBox* operators_ = nullptr;
    std::unique_ptr<db::Dataset> windowsDs_;
    std::unique_ptr<db::Dataset> fields_;
    QComboBox* windowList_ = nullptr;
    QComboBox* fieldList_ = nullptr;
    ui::TMyDBCheckBox* required_ = nullptr;
    QPushButton* exit_ = nullptr;
    QPushButton* h_ = nullptr;
    QPushButton* e_ = nullptr;
    bool closing_ = false;
};

}  // namespace kelvora
