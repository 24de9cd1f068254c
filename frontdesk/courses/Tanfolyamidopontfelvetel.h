#pragma once
// TTanfolyamidopontfelvetel: "Tanfolyam időpont felvétel", one more time slot of the selected
// course, starting from the selected slot's times, room, instructor and class type.
#include "frontdesk/courses/CourseManagerData.h"
#include "shared/Clock.h"

#include <QDialog>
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

class TTanfolyamidopontfelvetel : public QDialog {
    Q_OBJECT
public:
    TTanfolyamidopontfelvetel(db::DataModule& dm, const Clock& clock, QWidget* parent = nullptr);
    ~TTanfolyamidopontfelvetel() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onOkClicked();

    CourseManagerData data_;
    const Clock& clock_;
    std::unique_ptr<Ui::Tanfolyamidopontfelvetel> ui_;
    QDateEdit* dayEdit_ = nullptr;
    QTimeEdit* fromEdit_ = nullptr;
    QTimeEdit* toEdit_ = nullptr;
    ui::DBLookupComboBox* roomList_ = nullptr;
    ui::DBLookupComboBox* instructorList_ = nullptr;
    ui::DBLookupComboBox* kindList_ = nullptr;
};

}  // namespace kelvora
