#pragma once
// TTanfolyamidopontfelvetel: "Tanfolyam időpont felvétel", one more time slot of the selected
// course, starting from the selected slot's times, room, instructor and class type.
#include "frontdesk/courses/CourseCopyDialog.h"

#include <memory>

class QDateEdit;
class QTimeEdit;

namespace Ui {
class Tanfolyamidopontfelvetel;
}
namespace ui {
class DBLookupComboBox;
}

namespace kelvora {

class Session;

class TTanfolyamidopontfelvetel : public CourseCopyDialog {
    Q_OBJECT
public:
    TTanfolyamidopontfelvetel(db::DataModule& dm, const Session& session, const Clock& clock,
                              QWidget* parent = nullptr);
    ~TTanfolyamidopontfelvetel() override;

private:
    void fill() override;
    void onOkClicked() override;

    std::unique_ptr<Ui::Tanfolyamidopontfelvetel> ui_;
    QDateEdit* dayEdit_ = nullptr;
    QTimeEdit* fromEdit_ = nullptr;
    QTimeEdit* toEdit_ = nullptr;
    ui::DBLookupComboBox* roomList_ = nullptr;
    ui::DBLookupComboBox* instructorList_ = nullptr;
    ui::DBLookupComboBox* kindList_ = nullptr;
};

}  // namespace kelvora
