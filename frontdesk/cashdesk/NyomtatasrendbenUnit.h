#pragma once
// TNyomtatasrendben: asks after an invoice print whether the copies came out right
// ("Nyomtatás rendben"); the copies dialog reads the answer once it closes.
#include <QDialog>
#include <memory>

class QPushButton;

namespace Ui {
class TNyomtatasrendben;
}

namespace kelvora {

class TNyomtatasrendben : public QDialog {
    Q_OBJECT
public:
    explicit TNyomtatasrendben(QWidget* parent = nullptr);
    ~TNyomtatasrendben() override;

    // 1 for "Igen", 0 for "Nem".
    int answer() const { return result_; }

    void BitBtn1Click();  // "Igen"
    void BitBtn2Click();  // "Nem"

    QPushButton* BitBtn1() const;
    QPushButton* BitBtn2() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TNyomtatasrendben> ui_;
    int result_ = 0;
};

}  // namespace kelvora
