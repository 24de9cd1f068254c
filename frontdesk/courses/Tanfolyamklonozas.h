#pragma once
// TTanfolyamklonozas: "Tanfolyam klónozás", a copy of the selected course under a new name,
// its time slots moved to start on the chosen day (earlier or later than the source's).
#include "frontdesk/courses/CourseCopyDialog.h"

#include <memory>

class QDateEdit;
class QLineEdit;

namespace Ui {
class Tanfolyamklonozas;
}

namespace kelvora {

class Session;

class TTanfolyamklonozas : public CourseCopyDialog {
    Q_OBJECT
public:
    TTanfolyamklonozas(db::DataModule& dm, const Session& session, const Clock& clock, QWidget* parent = nullptr);
    ~TTanfolyamklonozas() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill() override;
    void onOkClicked() override;

    std::unique_ptr<Ui::Tanfolyamklonozas> ui_;
    QLineEdit* nameEdit_ = nullptr;
    QLineEdit* remarkEdit_ = nullptr;
    QDateEdit* startEdit_ = nullptr;
};

}  // namespace kelvora
