#pragma once
// TOrarendvalt "Orarendet változtat": changes one timetable slot's instructor, class type and times. It edits the
// current row of the timetable dataset of its kind (weekly or frozen, room or pool), which the caller positioned; "OK"
// keeps the change, "Mégse" puts back what the row held when the dialog was opened. Its four frames, one per kind, are
// laid out in code from one pattern.
#include "core/CourseRoles.h"

#include <QDialog>
#include <QTime>
#include <QVariant>
#include <array>

class QGroupBox;
class QPushButton;
class QTimeEdit;

namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class DBLookupComboBox;
class FieldLink;
}  // namespace ui

namespace kelvora {

class TOrarendvalt : public QDialog, public SlotChangeDialog {
    Q_OBJECT
public:
    explicit TOrarendvalt(db::DataModule& dm, QWidget* parent = nullptr);

    // SlotChangeDialog. Kind 1 weekly room, 2 frozen room day, 3 weekly pool, 4 frozen pool day.
    void SetSlotSource(int kind) override;
    void showSlotChange() override { exec(); }

    void FormShow();
    void onOkClicked();      // "OK"
    void onCancelClicked();  // "Mégse"

    QGroupBox* Frame(int kind) const { return frames_[kind - 1].box; }
    ui::DBLookupComboBox* InstructorList(int kind) const { return frames_[kind - 1].instructor; }
    QTimeEdit* FromEdit(int kind) const { return frames_[kind - 1].from; }
    QTimeEdit* UntilEdit(int kind) const { return frames_[kind - 1].until; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    struct FrameControls {
        QGroupBox* box = nullptr;
        ui::DBLookupComboBox* instructor = nullptr;
        ui::DBLookupComboBox* classType = nullptr;
        QTimeEdit* from = nullptr;
        QTimeEdit* until = nullptr;
    };
    db::Dataset& dataset(int kind) const;
    QTimeEdit* timeEdit(db::Dataset* data, const QString& field, bool plain, QWidget* parent);

    db::DataModule& dm_;
    int kind_ = 1;
    // What the slot held when the dialog was opened for it.
    QVariant instructor_;
    QVariant classType_;
    QVariant from_;
    QVariant until_;
    std::array<FrameControls, 4> frames_{};
    QPushButton* ok_;
    QPushButton* cancel_;
    bool closing_ = false;
};

}  // namespace kelvora
