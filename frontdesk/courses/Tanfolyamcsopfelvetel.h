#pragma once
// TTanfolyamcsopfelvetel: "Tanfolyamcsoport felvétel", a new course group with its name and
// remark; the text typed for the previous group is offered again.
#include "frontdesk/courses/CourseManagerData.h"

#include <QDialog>
#include <memory>

class QLineEdit;

namespace Ui {
class Tanfolyamcsopfelvetel;
}

namespace kelvora {

class Session;

class TTanfolyamcsopfelvetel : public QDialog {
    Q_OBJECT
public:
    explicit TTanfolyamcsopfelvetel(db::DataModule& dm, const Session& session, QWidget* parent = nullptr);
    ~TTanfolyamcsopfelvetel() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onOkClicked();

    CourseManagerData data_;
    std::unique_ptr<Ui::Tanfolyamcsopfelvetel> ui_;
    QLineEdit* nameEdit_ = nullptr;
    QLineEdit* remarkEdit_ = nullptr;
};

}  // namespace kelvora
