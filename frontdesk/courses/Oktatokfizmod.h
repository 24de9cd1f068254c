#pragma once
// TOktatokfizmod: "Fizetési mód", every computed class of the instructor moved to the items
// waiting for settlement at its pay to the forint, paid in cash or by transfer.
#include "frontdesk/courses/InstructorData.h"

#include <QDialog>
#include <memory>

class QPushButton;
class QRadioButton;

namespace Ui {
class Oktatokfizmod;
}

namespace kelvora {

class TOktatokfizmod : public QDialog {
    Q_OBJECT
public:
    explicit TOktatokfizmod(db::DataModule& dm, QWidget* parent = nullptr);
    ~TOktatokfizmod() override;

    // The computed list whose rows "OK" moves, set before every showing.
    void SetSource(InstructorData* source) { source_ = source; }

private:
    void onOkClicked();

    InstructorData* source_ = nullptr;
    std::unique_ptr<Ui::Oktatokfizmod> ui_;
    QRadioButton* transfer_;
    QPushButton* ok_;
};

}  // namespace kelvora
