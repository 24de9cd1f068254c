#pragma once
// A saved query's result opened on a worker thread: the window waits in a small modal
// "A lekérdezés fut..." whose "Mégse" (or Esc) stops the statement on the result's
// attachment, so a long query never freezes the program beyond the operator's wish.
class QWidget;
namespace db {
class Dataset;
}

namespace vaduv {

inline constexpr const char* kQueryRunningWindow = "Lekerdezesfut";

enum class QueryRunOutcome { Opened, Cancelled };

// Opens `result` (its statement and parameters set). A failure other than the
// operator's cancel is thrown as it came; the dataset's listeners hear of it once open.
QueryRunOutcome OpenCancellable(db::Dataset& result, QWidget* parent);

}  // namespace vaduv
