#pragma once
// Attaches a connection on a worker thread and prepares, in its read-only transaction, the
// statements the program is about to run, so that the engine has read their tables' and
// indices' descriptions (per attachment) before the program asks. It fills a wait the
// program has anyway, such as the loading window's pause before it loads; nothing is read
// or written but the descriptions.
#include "database/Connection.h"

#include <QStringList>
#include <atomic>
#include <exception>
#include <thread>

namespace db {

class EarlyAttach {
public:
    EarlyAttach(Connection& connection, const ConnectionParams& params, const QStringList& statements);
    // Stops after the statement being prepared and waits for the worker.
    ~EarlyAttach();
    EarlyAttach(const EarlyAttach&) = delete;
    EarlyAttach& operator=(const EarlyAttach&) = delete;

    // Waits for the worker to attach and prepare. Afterwards the connection belongs to the
    // caller's thread again.
    void finish();
    // After finish(): throws what the attach threw (as Connection::attach would have).
    void rethrowAttachError() const;
    // How many statements were prepared (a statement the engine refuses is skipped: the
    // program's own preparation reports it).
    int prepared() const { return prepared_; }

private:
    void run(const QStringList& statements);

    Connection& connection_;
    ConnectionParams params_;
    std::atomic<bool> stop_{false};
    std::exception_ptr attachError_;
    int prepared_ = 0;
    std::thread worker_;
};

}  // namespace db
