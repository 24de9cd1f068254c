#pragma once
// The catalogue's small lookup lists (product groups, manufacturers, warehouses, production
// groups, measuring devices, cabinets), each as its editor works on it.
#include "core/LookupListKind.h"
#include "database/Decimal.h"

#include <QString>
#include <optional>

namespace kelvora {

extern const LookupListKind kProductGroups;
extern const LookupListKind kManufacturers;
extern const LookupListKind kWarehouses;
extern const LookupListKind kProductionGroups;
extern const LookupListKind kProductionPosts;
extern const LookupListKind kMeasuringDevices;
// The product cabinets (1 is no cabinet); the editor deletes a cabinet itself.
extern const LookupListKind kCabinets;

// A measuring device's amount as typed: empty or 0 count as 1 (a device holds something);
// nothing, with the reason in `why`, for text, a negative amount or one the column
// (18 digits, 4 decimals) cannot hold.
std::optional<db::Decimal> DeviceAmount(const QString& text, QString* why);

}  // namespace kelvora
