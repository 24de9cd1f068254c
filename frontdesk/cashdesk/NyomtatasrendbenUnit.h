#pragma once
// TNyomtatasrendben: asks after an invoice print whether the copies came out right
// ("Nyomtatás rendben"); the copies dialog reads the answer once it closes.
#include <QDialog>

class QLabel;
class QPushButton;

namespace kelvora {

class TNyomtatasrendben : public QDialog {
    Q_OBJECT
public:
    explicit TNyomtatasrendben(QWidget* parent = nullptr);

    // 1 for "Igen", 0 for "Nem".
    int answer() const { return result_; }

    void BitBtn1Click();  // "Igen"
    void BitBtn2Click();  // "Nem"

    QPushButton* BitBtn1() const { return yes_; }
    QPushButton* BitBtn2() const { return no_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    int result_ = 0;
    QLabel* label_;
    QPushButton* yes_;
    QPushButton* no_;
};

}  // namespace kelvora
