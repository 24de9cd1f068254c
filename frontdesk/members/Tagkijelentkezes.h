#pragma once
// TTagkijelentkezes: the check-out notice "Tagkijelentkezés". It shows the result of a
// member's check-out for a moment (1 or 2 seconds, set by the caller) and closes itself.
#include "core/RoutingTargets.h"

#include <QDialog>
#include <memory>

class QLabel;
class QTimer;

namespace Ui {
class Tagkijelentkezes;
}

namespace kelvora {

class TTagkijelentkezes : public QDialog, public CheckOutNotice {
    Q_OBJECT
public:
    explicit TTagkijelentkezes(QWidget* parent = nullptr);
    ~TTagkijelentkezes() override;

    // Kind 1 signed out (lime), 2 not signed out (red), 3 signed out and owes (orange);
    // any other kind leaves the texts and colour as they were.
    void ShowCheckOutResult(int kind, const QString& debt = {}, const QString& name = {}) override;
    void SetCloseAfter(int milliseconds) override;
    void ShowModal() override;

    QColor colour() const;

    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;
    // Enter closes the notice at once, as Escape does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onCloseTimer();

    std::unique_ptr<Ui::Tagkijelentkezes> ui_;
    QLabel* resultLabel_;
    QLabel* detailLabel_;
    QTimer* timer_;
};

}  // namespace kelvora
