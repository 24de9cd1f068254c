#pragma once
// Windows the point-of-sale screen's day summary opens in other areas, each reached through
// a small interface named after its role and connected in the program's wiring.
#include <QString>

namespace kelvora {

// The split-payment lines of one paid receipt (TEgyebfizetes, "Vegyes fizetés"), read-only:
// the recorded amounts are what the till added up and are never edited here.
class SplitPaymentLines {
public:
    virtual ~SplitPaymentLines() = default;
    // Shown modally for the receipt's key; 0 (no receipt chosen) shows an empty list.
    virtual void showSplitLines(int receipt) = 0;
};

}  // namespace kelvora
