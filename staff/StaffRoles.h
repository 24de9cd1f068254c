#pragma once
// The roles through which the staff program's windows reach its dialogs. A dialog whose
// window is not built yet answers through the one stand-in.
#include <QString>
#include <optional>

namespace zovoza {

inline const QString kNotYetAvailable = QStringLiteral("Ez a funkció még nem érhető el.");

// A dialog opened modally from a button of the main window.
class StaffDialog {
public:
    virtual ~StaffDialog() = default;
    virtual void openDialog() = 0;
};

// Says "Ez a funkció még nem érhető el.".
class NotYetAvailable : public StaffDialog {
public:
    void openDialog() override;
    static NotYetAvailable& instance();
};

// The new-operator dialog: the key of the operator it recorded, nothing when it was
// left without one.
class NewOperatorEntry {
public:
    virtual ~NewOperatorEntry() = default;
    virtual std::optional<int> enterNewOperator() = 0;
};

// The schedule fill dialog: the shown month filled (mode 0) or cleared (mode 1).
class ScheduleFillEntry {
public:
    virtual ~ScheduleFillEntry() = default;
    virtual void openScheduleFill(int mode) = 0;
};

}  // namespace zovoza
