#pragma once
// TOktatokber: "Oktató bértábla-edzéstípus összerendelés", which pay table pays the selected
// instructor for one class type, by its fixed amounts or as a commission by head count or
// on the amount paid. An instructor has one assignment per class type: a second is refused.
#include "frontdesk/courses/InstructorData.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace Ui {
class Oktatokber;
}

namespace ui {
class DBLookupComboBox;
class TAutosizeDBGrid;
}  // namespace ui

namespace kelvora {

class Session;

inline const QString kAssignmentExistsMessage =
    QStringLiteral("Erre az óratípusra már létezik ennek az oktatónak bértáblája!");

class TOktatokber : public QDialog {
    Q_OBJECT
public:
    explicit TOktatokber(db::DataModule& dm, const Session& session, QWidget* parent = nullptr);
    ~TOktatokber() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onOkClicked();
    void onCommissionToggled(bool on);
    void showBands();

    InstructorData data_;
    std::unique_ptr<Ui::Oktatokber> ui_;
    ui::DBLookupComboBox* classType_;
    ui::DBLookupComboBox* payTable_;
    ui::TAutosizeDBGrid* bands_;
    QCheckBox* commission_;
    QGroupBox* kindBox_;
    QRadioButton* byHeadcount_;
    QRadioButton* onPayments_;
    QPushButton* ok_;
};

}  // namespace kelvora
