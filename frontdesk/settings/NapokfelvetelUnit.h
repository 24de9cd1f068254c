#pragma once
// TNapokfelvetel: adds a special day ("Napok felvétel"), stored as month and day with
// their points ("12.24.").
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace db {
class DataModule;
}
namespace ui {
class WindowRegistry;
}

namespace kelvora {

// The "Dátum :" text as stored when it names a day of the year ("02.29." included);
// empty otherwise.
QString SpecialDayText(const QString& shown);

class TNapokfelvetel : public QDialog {
    Q_OBJECT
public:
    TNapokfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);

    void FormShow();
    void BitBtn1Click();  // "OK"

    QLineEdit* MaskEdit1() const { return date_; }   // "Dátum :"
    QLineEdit* Edit1() const { return remark_; }     // "Megjegyzés :"
    QPushButton* BitBtn1() const { return ok_; }
    QPushButton* BitBtn2() const { return cancel_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::DataModule& dm_;
    const ui::WindowRegistry& windows_;
    QLineEdit* date_;
    QLineEdit* remark_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace kelvora
