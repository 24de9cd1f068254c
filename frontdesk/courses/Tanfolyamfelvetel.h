#pragma once
// TTanfolyamfelvetel: "Tanfolyam felvétel", a new course of the current unit with its first
// run of time slots in one call. Name, remark, head count, day step and times stay as typed
// for the next course; the options, date and lookups are set afresh at every showing.
#include "frontdesk/courses/CourseManagerData.h"
#include "shared/Clock.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QTimeEdit;

namespace Ui {
class Tanfolyamfelvetel;
}
namespace ui {
class DBLookupComboBox;
}

namespace kelvora {

class Session;

class OccasionBlink;

class TTanfolyamfelvetel : public QDialog {
    Q_OBJECT
public:
    explicit TTanfolyamfelvetel(db::DataModule& dm, const Session& session, const Clock& clock = Clock::system(),
                                QWidget* parent = nullptr);
    ~TTanfolyamfelvetel() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showOption(int option);
    void testOccasions();
    void onOkClicked();
    bool refuse(QLineEdit* field, const QString& message);

    CourseManagerData data_;
    const Clock& clock_;
    std::unique_ptr<Ui::Tanfolyamfelvetel> ui_;
    OccasionBlink* blink_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    QLineEdit* remarkEdit_ = nullptr;
    QLineEdit* headcountEdit_ = nullptr;
    QLineEdit* unitEdit_ = nullptr;
    QLineEdit* dayStepEdit_ = nullptr;
    QCheckBox* makeUpBox_ = nullptr;
    QCheckBox* optionBoxes_[4] = {};
    ui::DBLookupComboBox* passLists_[4] = {};
    QLineEdit* feeEdits_[4] = {};
    QLineEdit* occasionEdits_[4] = {};
    ui::DBLookupComboBox* groupList_ = nullptr;
    ui::DBLookupComboBox* roomList_ = nullptr;
    ui::DBLookupComboBox* kindList_ = nullptr;
    ui::DBLookupComboBox* instructorList_ = nullptr;
    QDateEdit* startEdit_ = nullptr;
    QTimeEdit* fromEdit_ = nullptr;
    QTimeEdit* toEdit_ = nullptr;
};

}  // namespace kelvora
