#pragma once
// TEmailcimek: the club's e-mail address list ("E-mail címek"); the till closing mails
// its report to the active addresses ticked "Kassza".
#include "frontdesk/settings/EmailAddress.h"
#include "frontdesk/settings/SettingsData.h"
#include "shared/DBGrid.h"
#include "shared/Wired.h"

#include <QDialog>
#include <memory>

class QPushButton;

namespace Ui {
class Emailcimek;
}

namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class TMyDBCheckBox;
class WindowRegistry;
}  // namespace ui

namespace kelvora {

class TEmailcimekfelvetel;

// Colours the list's cells by the address check and the row's flags.
class EmailCellDelegate : public ui::GridCellDelegate {
    Q_OBJECT
public:
    using ui::GridCellDelegate::GridCellDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class TEmailcimek : public QDialog {
    Q_OBJECT
public:
    TEmailcimek(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TEmailcimek() override;

    static bool IsValidAddress(const QString& address) { return kelvora::IsValidAddress(address); }

    // The add dialog; the program hands in the one it created.
    void setAddDialog(TEmailcimekfelvetel* dialog) { add_ = dialog; }

    void FormShow();
    void onExitClicked();    // "Kilépés"
    void onAddClicked();     // "+"
    void onRemoveClicked();  // "-"

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    db::Dataset& list() const;
    void sizeGrid();

    db::DataModule& dm_;
    SettingsData data_{dm_};
    ui::Wired<TEmailcimekfelvetel> add_{"Emailcimek.add_"};
    std::unique_ptr<Ui::Emailcimek> ui_;
    ui::TAutosizeDBGrid* grid_;
    ui::TMyDBCheckBox* active_;
    ui::TMyDBCheckBox* till_;
    QPushButton* exit_;
    QPushButton* plus_;
    QPushButton* minus_;
};

}  // namespace kelvora
