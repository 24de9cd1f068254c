#pragma once
// TKajarendelespotegyseg: picks the business unit of a supplementary order or the store the
// returned goods go to, then opens the items.
#include "frontdesk/preorders/PreOrderEntry.h"
#include "shared/Wired.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace db {
class DataModule;
}

namespace kelvora {

class Session;

class TKajarendelespotegyseg : public QDialog, public SupplementPicker {
    Q_OBJECT
public:
    TKajarendelespotegyseg(db::DataModule& dm, const Session& session, QWidget* parent = nullptr);

    void setItemsDialog(SupplementItems* items) { items_ = items; }

    // SupplementPicker
    void SetPickMode(int mode, int unit) override;
    void showPicker(const QDateTime& deadline) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onOkClicked();

    db::DataModule& dm_;
    const Session& session_;
    QLabel* unitLabel_;
    QComboBox* unitChoice_;
    QLabel* storeLabel_;
    QComboBox* storeChoice_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    ui::Wired<SupplementItems> items_{"Kajarendelespotegyseg.items_"};
    int mode_ = 1;
    int unit_ = 0;
    QDateTime deadline_;
};

}  // namespace kelvora
