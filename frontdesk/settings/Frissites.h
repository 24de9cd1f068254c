#pragma once
// TFrissites: the release notes ("Frissítés"), newest version first.
#include <QDialog>
#include <memory>

class QPlainTextEdit;
class QPushButton;

namespace Ui {
class Frissites;
}

namespace kelvora {

const QString& ReleaseNotesText();

class TFrissites : public QDialog {
    Q_OBJECT
public:
    explicit TFrissites(QWidget* parent = nullptr);
    ~TFrissites() override;

private:
    std::unique_ptr<Ui::Frissites> ui_;
    QPlainTextEdit* memo_;
    QPushButton* exit_;
};

}  // namespace kelvora
