#include "core/About.h"

#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace kelvora {

LoadingFace BuildLoadingFace(QDialog& window, const QString& number) {
    window.setWindowTitle(QStringLiteral("A program betöltése folyamatban !"));
    auto* layout = new QVBoxLayout(&window);
    auto* image = new QLabel(QStringLiteral("Vellomar"), &window);
    image->setObjectName(QStringLiteral("Image1"));
    image->setAlignment(Qt::AlignCenter);
    image->setMinimumSize(320, 120);
    QFont f = image->font();
    f.setPointSize(f.pointSize() * 2);
    f.setBold(true);
    image->setFont(f);
    layout->addWidget(image);
    LoadingFace face;
    face.progress = new QProgressBar(&window);
    face.progress->setObjectName(QStringLiteral("ProgressBar1"));
    face.progress->setTextVisible(false);
    layout->addWidget(face.progress);
    face.step = new QLabel(QStringLiteral("0"), &window);
    face.step->setObjectName(QStringLiteral("Panel1"));
    face.step->hide();
    layout->addWidget(face.step);
    auto* panel = new QLabel(number, &window);
    panel->setObjectName(QStringLiteral("Panel2"));
    panel->setAlignment(Qt::AlignRight);
    layout->addWidget(panel);
    window.adjustSize();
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
    progress_->setValue(std::min(done, progress_->maximum()));
    progress_->repaint();
}

}  // namespace kelvora
