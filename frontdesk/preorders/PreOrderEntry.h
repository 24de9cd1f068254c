#pragma once
// The pre-order entry window as the order list opens it.
#include <QString>

namespace kelvora {

class PreOrderEntry {
public:
    virtual ~PreOrderEntry() = default;
    // 1 a new order; 2 a change of the order the list's Rendjegy stands on.
    virtual void SetOpenMode(int mode) = 0;
    // Shown modally under the caption.
    virtual void showEntry(const QString& caption) = 0;
};

}  // namespace kelvora
