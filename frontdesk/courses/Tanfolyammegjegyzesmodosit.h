#pragma once
// TTanfolyammegjegyzesmodosit: "Tanfolyam megjegyzés írás és módosítás" keeps the selected
// course's running notes: "Add" puts a stamped note on top, "Módosít" opens the notes for
// correcting in place.
#include "frontdesk/courses/CourseSignUpData.h"
#include "shared/Clock.h"

#include <QDialog>
#include <memory>

class QLineEdit;

namespace Ui {
class Tanfolyammegjegyzesmodosit;
}
namespace db {
class DataModule;
}
namespace ui {
class DBMemo;
}

namespace kelvora {

class Session;

class TTanfolyammegjegyzesmodosit : public QDialog {
    Q_OBJECT
public:
    TTanfolyammegjegyzesmodosit(db::DataModule& dm, const Session& session, const Clock& clock = Clock::system(),
                                QWidget* parent = nullptr);
    ~TTanfolyammegjegyzesmodosit() override;

    // The sign-up window's "M" of the notes.
    void editCourseNotes() { exec(); }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void onAddClicked();
    void onEditClicked();
    void onCloseClicked();

    CourseSignUpData data_;
    const Clock& clock_;
    std::unique_ptr<Ui::Tanfolyammegjegyzesmodosit> ui_;
    ui::DBMemo* notes_ = nullptr;
    QLineEdit* newNoteEdit_ = nullptr;
};

}  // namespace kelvora
