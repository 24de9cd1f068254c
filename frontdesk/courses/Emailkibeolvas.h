#pragma once
// TEmailkibeolvas: "Email beolvas" picks a saved letter for the course e-mail, or deletes one.
#include "frontdesk/courses/CourseDialogsData.h"

#include <QDialog>
#include <memory>
#include <optional>

namespace Ui {
class Emailkibeolvas;
}
namespace db {
class DataModule;
}
namespace ui {
class TAutosizeDBGrid;
}

namespace kelvora {

class Session;

class TEmailkibeolvas : public QDialog {
    Q_OBJECT
public:
    explicit TEmailkibeolvas(db::DataModule& dm, const Session& session, QWidget* parent = nullptr);
    ~TEmailkibeolvas() override;

    // Shown modally: the letter chosen with "OK", nothing otherwise.
    std::optional<SavedLetter> pickLetter();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onDeleteClicked();

    CourseDialogsData data_;
    std::unique_ptr<Ui::Emailkibeolvas> ui_;
    ui::TAutosizeDBGrid* grid_ = nullptr;
};

}  // namespace kelvora
