#pragma once
// Panel153: the workstation's running text (IBINI.FUTOSZOVEG) under the main window's
// tabs. A text wider than the panel runs from right to left; a shorter one stands.
#include <QFrame>

class QTimer;

namespace kelvora {

class RunningText : public QFrame {
    Q_OBJECT
public:
    explicit RunningText(QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const { return text_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void step();
    void restart();
    QString text_;
    int offset_ = 0;
    QTimer* timer_;
};

}  // namespace kelvora
