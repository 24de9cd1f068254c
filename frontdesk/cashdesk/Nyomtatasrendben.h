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

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onYesClicked();
    void onNoClicked();

    std::unique_ptr<Ui::TNyomtatasrendben> ui_;
    QPushButton* yesButton_;
    QPushButton* noButton_;
    int result_ = 0;
};

}  // namespace kelvora
