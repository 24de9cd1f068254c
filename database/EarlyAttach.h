#pragma once
// Attaches a connection on a worker thread and prepares, in its read-only transaction, the
// statements the program is about to run; the program's first query of the same text takes
// the prepared handle over (Connection::takePreparedAhead). The statements to be read ahead
// it runs first, up to their first row, as their owner's open would; that query goes on
// with the open cursor (a first row that groups and sorts a whole table costs the engine
// most). It fills a wait the program has anyway, such as the loading window's pause before
// it loads; nothing is written.
#include "database/Connection.h"

#include <QStringList>
#include <atomic>
#include <exception>
#include <thread>

namespace db {

class EarlyAttach {
public:
    // `readAhead`: selects without parameters that only read tables.
    EarlyAttach(Connection& connection, const ConnectionParams& params, const QStringList& statements,
                const QStringList& readAhead = {});
    // Stops after the statement being prepared and waits for the worker.
    ~EarlyAttach();
    EarlyAttach(const EarlyAttach&) = delete;
    EarlyAttach& operator=(const EarlyAttach&) = delete;

    // Asks the worker to stop after the statement it is on: what it has not reached, the
    // program does itself.
    void stop() { stop_ = true; }
    // Waits for the worker. Afterwards the connection belongs to the caller's thread again.
    void finish();
    // After finish(): throws what the attach threw (as Connection::attach would have).
    void rethrowAttachError() const;
    // How many statements wait for the program prepared, those read ahead included (a
    // statement the engine refuses is skipped: the program's own preparation reports it).
    int prepared() const { return prepared_; }
    // How many statements were read ahead.
    int readAhead() const { return readAhead_; }

private:
    void run(const QStringList& statements, const QStringList& readAhead);
    // Prepares (or reads ahead) one statement and leaves it with the connection; false when
    // a desk on the file has stopped.
    bool handOver(const QString& sql, bool readAhead);

    Connection& connection_;
    ConnectionParams params_;
    std::atomic<bool> stop_{false};
    std::exception_ptr attachError_;
    int prepared_ = 0;
    int readAhead_ = 0;
    std::thread worker_;
};

}  // namespace db
