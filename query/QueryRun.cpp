/*
 * Opens a dataset on a worker thread while the calling thread waits, after a short grace time in a
 * modal window with a cancel button. The worker keeps its exception and then raises the finished
 * flag; a timer polls that flag and closes the window, the thread is joined, and only then is the
 * outcome decided. The dataset's signals are blocked during the open and sent by hand afterwards
 * from the calling thread.
 */
#include "query/QueryRun.h"

#include "database/Connection.h"
#include "database/Dataset.h"
#include "shared/Connect.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <exception>
#include <functional>
#include <thread>

namespace vaduv {

namespace {

// Esc stops the query as "Mégse" does; the window closes once the worker has ended.
class TLekerdezesfut : public QDialog {
public:
    TLekerdezesfut(QWidget* parent, std::function<void()> cancel)
        : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), cancel_(std::move(cancel)) {
        setObjectName(QString::fromLatin1(kQueryRunningWindow));
        setWindowTitle(QStringLiteral("Lekérdezés"));
        auto* layout = new QVBoxLayout(this);
        label_ = new QLabel(QStringLiteral("A lekérdezés fut..."), this);
        label_->setObjectName(QStringLiteral("Label1"));
        layout->addWidget(label_);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        button_ = new QPushButton(QStringLiteral("Mégse"), this);
        button_->setObjectName(QStringLiteral("BitBtn1"));
        buttons->addWidget(button_);
        layout->addLayout(buttons);
        ui::on(button_, &QPushButton::clicked, this, [this] { stop(); });
    }
    void reject() override { stop(); }

private:
    void stop() {
        // The disabled button doubles as the mark that a stop was already asked for, so a further
        // Esc does not cancel twice.
        if (!button_->isEnabled()) return;
        button_->setEnabled(false);
        label_->setText(QStringLiteral("A lekérdezés leállítása..."));
        cancel_();
    }
    std::function<void()> cancel_;
    QLabel* label_;
    QPushButton* button_;
};

}  // namespace

QueryRunOutcome OpenCancellable(db::Dataset& result, QWidget* parent) {
    std::atomic<bool> finished{false};
    std::atomic<bool> cancelled{false};
    std::exception_ptr failure;
    {
        // Nothing listens while the worker opens it: the grid lives on this thread.
        const QSignalBlocker quiet(&result);
        std::thread worker([&] {
            try {
                result.open();
            } catch (...) {
                failure = std::current_exception();
            }
            // Set last on both paths, so the waiting side sees it only after open() has returned
            // or its exception is stored.
            finished = true;
        });
        // A quick query has ended before the window would be worth showing.
        for (int i = 0; i < 25 && !finished; ++i) QThread::msleep(10);
        if (!finished) {
            TLekerdezesfut wait(parent, [&] {
                // Marked before the statement is stopped, so an error caused by the stop is taken
                // as a cancel and not as a failure.
                cancelled = true;
                result.connection().cancelOperation();
            });
            QTimer poll(&wait);
            poll.setInterval(25);
            ui::on(&poll, &QTimer::timeout, &wait, [&] {
                if (finished) wait.accept();
            });
            poll.start();
            wait.exec();
        }
        worker.join();
    }
    // Tested before failure: a cancel wins even if the open had just succeeded, and the result is
    // closed either way.
    if (cancelled) {
        result.close();
        return QueryRunOutcome::Cancelled;
    }
    if (failure) std::rethrow_exception(failure);
    emit result.rowsReset();
    emit result.opened();
    emit result.currentChanged(result.currentIndex());
    return QueryRunOutcome::Opened;
}

}  // namespace vaduv
