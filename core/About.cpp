/*
 * Dresses a dialog in the shared form and hands back the bar and the step label, which the splash
 * keeps and moves as creations are reported. startCounting has to run before created, because it
 * sets the maximum that the bar is held to.
 */
#include "core/About.h"

#include "shared/Designed.h"
#include "ui_About.h"

#include <QLabel>
#include <QProgressBar>
#include <QScreen>

namespace kelvora {

LoadingFace BuildLoadingFace(QDialog& window, const QString& number) {
    Ui::AboutFace().setupUi(&window);
    designed<QLabel>(&window, "Panel2")->setText(number);
    // Twice the desktop's size, bold: a size fixed in the form would not follow the desktop's font.
    auto* picture = designed<QLabel>(&window, "Image1");
    QFont f = picture->font();
    f.setPointSize(f.pointSize() * 2);
    f.setBold(true);
    picture->setFont(f);
    const LoadingFace face{designed<QProgressBar>(&window, "ProgressBar1"), designed<QLabel>(&window, "Panel1")};
    window.adjustSize();
    // The move follows adjustSize, since the centre depends on the final size.
    if (QScreen* screen = window.screen()) window.move(screen->geometry().center() - window.rect().center());
    return face;
}

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("AboutBox"));
    const LoadingFace face = BuildLoadingFace(*this, QStringLiteral("1"));
    progress_ = face.progress;
    step_ = face.step;
}

void TAboutBox::startCounting(int creations) {
    progress_->setRange(0, creations);
    progress_->setValue(0);
    step_->setText(QStringLiteral("0"));
}

void TAboutBox::created(int done) {
    step_->setText(QString::number(done));
    // With 5 announced, created(6) writes 6 in the panel but leaves the bar at 5.
    progress_->setValue(std::min(done, progress_->maximum()));
    progress_->repaint();
}

}  // namespace kelvora
