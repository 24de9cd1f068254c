#pragma once
// TKajamennyisegopcio: the options offered for the product of a sale line ("Termék opció
// mennyiség"); the chosen one, with its quantity, becomes an option line: a temporary one of
// the new line being recorded, or at once an option of the line being changed.
#include "core/ProductRoles.h"

#include <QDialog>
#include <memory>

namespace Ui {
class Kajamennyisegopcio;
}
namespace db {
class DataModule;
}
namespace ui {
class GridTypeAhead;
class TAutosizeDBGrid;
class WindowRegistry;
}  // namespace ui

namespace kelvora {

class TKajamennyisegopcio : public QDialog, public OptionPicker {
    Q_OBJECT
public:
    TKajamennyisegopcio(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TKajamennyisegopcio() override;

    void setQuantityDialog(OptionQuantityDialog* dialog) { quantity_ = dialog; }

    void SetOptionContext(const OptionContext& context) override { context_ = context; }
    bool showOptionPicker() override;
    const OptionContext& context() const { return context_; }

    void FormShow();
    void BitBtn1Click();  // "OK"
    ui::TAutosizeDBGrid* DBGrid1() const;
    ui::GridTypeAhead* typeAhead() const { return typeAhead_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::DataModule& dm_;
    const ui::WindowRegistry& windows_;
    std::unique_ptr<Ui::Kajamennyisegopcio> ui_;
    OptionQuantityDialog* quantity_ = nullptr;
    ui::GridTypeAhead* typeAhead_ = nullptr;
    OptionContext context_;
    bool recorded_ = false;
};

}  // namespace kelvora
