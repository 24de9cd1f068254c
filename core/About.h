#pragma once
// TAboutBox: the splash window that counts the creations of the data module and the
// windows at program start. It is an ordinary object, never the program's main window.
// Its picture and counter are drawn in core/About.ui, the face the loading window wears too.
#include <QDialog>

class QLabel;
class QProgressBar;

namespace kelvora {

// The face the splash and the loading window share, drawn in core/About.ui: caption,
// picture, progress bar, the hidden step panel and the panel with the window's number.
// Centred on the screen.
struct LoadingFace {
    QProgressBar* progress;
    QLabel* step;
};
LoadingFace BuildLoadingFace(QDialog& window, const QString& number);

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    // Before the creations: the bar runs from 0 to the number of creations.
    void startCounting(int creations);
    // After creation `done` (1-based): the step panel and the bar follow.
    void created(int done);

private:
    QProgressBar* progress_;
    QLabel* step_;
};

}  // namespace kelvora
