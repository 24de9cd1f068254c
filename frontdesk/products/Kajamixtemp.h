#pragma once
// TKajamixtemp: "Termékmix", the quantity of one opened product put into the operator's mix,
// at most what is opened.
#include "database/Decimal.h"

#include <QDialog>
#include <QVariant>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class Kajamixtemp;
}
namespace db {
class DataModule;
}
namespace ui {
class WindowRegistry;
}

namespace kelvora {

class TKajamixtemp : public QDialog {
    Q_OBJECT
public:
    TKajamixtemp(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TKajamixtemp() override;

    // The opened quantity of the product: the most that may go into the mix.
    void SetMaximum(const db::Decimal& maximum) { maximum_ = maximum; }
    // Shown modally for the product; true when a mix row was written.
    bool showMixItem(int product, const QString& name);

    void onOkClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::Kajamixtemp> ui_;
    db::DataModule& dm_;
    const ui::WindowRegistry& windows_;
    QLabel* productLabel_ = nullptr;
    QLineEdit* quantityEdit_ = nullptr;
    QPushButton* okButton_ = nullptr;
    db::Decimal maximum_;
    int product_ = 0;
};

}  // namespace kelvora
