#pragma once
// TKapumodosit: the gate window ("Kapu módosítás"): for the gate chosen above, the pass and
// day-ticket types it lets through ("Engedélyezett bérletek") and those it does not ("Tiltott
// bérletek"); four buttons between the lists forbid or allow one type or every type. The
// outside gate program reads the result.
#include "core/PassRoles.h"
#include "frontdesk/members/GateListData.h"

#include <QDialog>
#include <functional>
#include <initializer_list>
#include <memory>

class QPushButton;

namespace Ui {
class Kapumodosit;
}
namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class DBLookupComboBox;
class TAutosizeDBGrid;
class WindowRegistry;
}  // namespace ui

namespace kelvora {

class TKapumodosit : public QDialog, public GatePassTypes {
    Q_OBJECT
public:
    TKapumodosit(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TKapumodosit() override;

    // GatePassTypes
    void showGatePassTypes() override;

    void FormShow();
    void GatePicked();  // the gate lookup closed or a key released in it: both lists for it
    void onForbidClicked();
    void onAllowClicked();
    void onForbidAllClicked();
    void onAllowAllClicked();
    db::Dataset& gates() { return data_.gates(); }
    db::Dataset& allowed() { return data_.allowed(); }
    db::Dataset& forbidden() { return data_.forbidden(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QVariant gate() const;
    // The write run when every key is there, then both lists read again.
    void change(QPushButton* button, std::initializer_list<QVariant> keys, const std::function<void()>& write);
    void readLists();

    db::DataModule& dm_;
    const ui::WindowRegistry& windows_;
    std::unique_ptr<Ui::Kapumodosit> ui_;
    ui::TAutosizeDBGrid* allowedGrid_ = nullptr;
    ui::TAutosizeDBGrid* forbiddenGrid_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QPushButton* forbidButton_ = nullptr;
    QPushButton* allowButton_ = nullptr;
    QPushButton* forbidAllButton_ = nullptr;
    QPushButton* allowAllButton_ = nullptr;
    ui::DBLookupComboBox* gateBox_ = nullptr;
    GateListData data_;
};

}  // namespace kelvora
