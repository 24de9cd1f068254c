#pragma once
// TEmailcimekfelvetel: adds one address to the e-mail list ("Email címek felvétel").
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

class TEmailcimekfelvetel : public QDialog {
    Q_OBJECT
public:
    TEmailcimekfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);

    void FormShow();
    void BitBtn1Click();  // "OK"

    QLineEdit* Edit1() const { return name_; }     // "Név :"
    QLineEdit* Edit2() const { return email_; }    // "E-mail :"
    QLineEdit* Edit3() const { return remark_; }   // "Megjegyzés :"
    QPushButton* BitBtn1() const { return ok_; }
    QPushButton* BitBtn2() const { return cancel_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::DataModule& dm_;
    const ui::WindowRegistry& windows_;
    QLineEdit* name_;
    QLineEdit* email_;
    QLineEdit* remark_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace kelvora
