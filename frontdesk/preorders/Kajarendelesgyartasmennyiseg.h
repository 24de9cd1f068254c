/*
 * Declares a modal dialog that callers drive through the ProductionQuantityDialog interface:
 * SetQuantityMode takes the mode and two flags, then showQuantity() runs exec() and returns once
 * the dialog has closed. The widgets, the data access and the current mode are kept as members
 * between those calls, so one instance can be shown repeatedly.
 */
#pragma once
// TKajarendelesgyartasmennyiseg: the produced quantity with its producer, or the received
// quantity with its receiver, of the production screen's line; "Töröl" takes the record back.
#include "frontdesk/preorders/PreOrderEntry.h"
#include "frontdesk/preorders/ProductionData.h"
#include "shared/Clock.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class DataModule;
}

namespace kelvora {

class Session;

class TKajarendelesgyartasmennyiseg : public QDialog, public ProductionQuantityDialog {
    Q_OBJECT
public:
    TKajarendelesgyartasmennyiseg(db::DataModule& dm, const Session& session, const Clock& clock = Clock::system(),
                                  QWidget* parent = nullptr);

    // ProductionQuantityDialog
    void SetQuantityMode(int mode, bool businessOrder, bool listsEveryLine) override;
    void showQuantity() override { exec(); }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString lineQuantity() const;
    void onRemoveToggled(bool on);
    void onOkClicked();
    void record(bool fromOkButton);

    // Held as references, like the session and the clock below, so all three must outlive the
    // dialog; the default clock is the system one.
    db::DataModule& dm_;
    const Session& session_;
    const Clock& clock_;
    ProductionData data_;
    QLabel* customerLabel_;
    QGroupBox* quantityGroup_;
    QLabel* productLabel_;
    QLineEdit* quantityField_;
    QComboBox* producerChoice_;
    QComboBox* receiverChoice_;
    QCheckBox* removeBox_;
    QPushButton* okButton_;
    QPushButton* exitButton_;
    ProductionMode mode_ = ProductionMode::Production;
    bool business_ = false;
    bool byKey_ = false;
};

}  // namespace kelvora
