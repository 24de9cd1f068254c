#pragma once
// The parameter panel of the query window: which caption and control each flag of a saved
// query (LEKERDEZES) shows, the list each control chooses from, and which are shown for a
// query. A list holds no value of its own: the query binds the AZON of its current row.
#include "shared/QuickQuery.h"

#include <QString>
#include <vector>

namespace vaduv {

struct ParameterControl {
    QString flag;       // LEKERDEZES column
    QString caption;    // the caption beside the control
    QString label;      // designer name of the caption
    QString control;    // designer name of the control; empty: no control (unit groups)
    QString dataset;    // the list's dataset; empty for the date pickers
    QString listField;  // what the list shows
};

// Every flag in the window's order; EGYSEGCSOPOK last, without a control.
const std::vector<ParameterControl>& ParameterControls();

// Whether the record's flag for this control is set.
bool IsFlagged(const kelvora::QuickQueryRecord& record, const QString& flag);

// The flagged parameters the statement does not name (the run is refused then).
QStringList MissingParameters(const kelvora::QuickQueryRecord& record);

}  // namespace vaduv
