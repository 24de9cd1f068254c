#pragma once
// What the production and receiving screen decides without a window: the statement of its
// line list from the filters, which line step a line may take, and the colour of a cell.
#include "database/Decimal.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace kelvora {

// The window's two modes, as the order list opens it.
enum class ProductionMode { Receiving = 1, Production = 2 };

enum class ProducedFilter { All, Produced, NotProduced };  // "Mind", "Gyártott", "Nem gyátott"
enum class KindFilter { All, Cakes, Accessories };         // "Mind", "Süti", "Kellék"
enum class DeliveryFilter { All, Received, NotReceived, DeliveryRun };

// The line list's filters as the window holds them.
struct ProductionFilter {
    ProductionMode mode = ProductionMode::Production;
    bool businessOrder = false;  // RENDJEGY.UZLET of the order the window was opened for
    int order = 0;
    QDateTime from;  // the deadline window of a business order's production
    QDateTime to;
    DeliveryFilter delivery = DeliveryFilter::All;
    QDateTime deliveryRun;   // the chosen delivery time; null: none chosen
    QVariant post;           // null: every post
    QVariant unit;           // null: every unit
    bool zeroLines = false;  // "0-ás rendelés"
    ProducedFilter produced = ProducedFilter::NotProduced;
    KindFilter kind = KindFilter::Cakes;
};

// Whether the filter group shows: a business order in production.
bool UsesDeadlineWindow(const ProductionFilter& filter);
QString ProductionLinesSql(const ProductionFilter& filter);
QVariantMap ProductionLinesParams(const ProductionFilter& filter);

// PROC_KMTORZS_GYARTAS_MODOSIT's MELYIK.
enum class LineStep { Produce = 1, Receive = 2, RemoveProduction = 3, RemoveReceipt = 4, Deliver = 6, Undeliver = 7 };

inline const QString kAlreadyReceived = QStringLiteral("Ezt a terméket már átvették!");
inline const QString kNotOnDelivery = QStringLiteral("Ez a termék még nincs szállítón!");
inline const QString kOnDeliveryNoRemoval = QStringLiteral("Ez a termék már szállítón van ezért nem lehet törölni!");

// The state of the line under the cursor.
struct LineState {
    bool received = false;      // ATVETELDATUM set
    bool onDelivery = false;    // SZALLITODATUM set
    bool lineBusiness = false;  // the line's own UZLET
};

// "M" in production: a received line of a business order is not produced again.
std::optional<QString> ProduceRefusal(const LineState& line);
// "M" in receiving: a business order's line is received off the delivery only.
std::optional<QString> ReceiveRefusal(const LineState& line, bool businessOrder);
// "Töröl" in production: a business order's line on delivery keeps its production.
std::optional<QString> RemoveProductionRefusal(const LineState& line, bool businessOrder);
// "Sz-": only a line on delivery not yet received.
std::optional<QString> UndeliverRefusal(const LineState& line);

// What a cell of the line list is coloured by.
struct ProductionLineLook {
    QString option;  // OPCIO
    int origin = 0;  // HONNAN
    db::Decimal ordered;
    db::Decimal produced;
    db::Decimal received;
    bool hasReceipt = false;  // ATVETELDATUM set
    QString siteCode;         // EGYSEGROVIDMEGNEV
};
enum class ProductionColumn { Other, Received, SiteOrCustomer };
struct ProductionCellLook {
    QColor text;
    std::optional<QColor> background;  // none: the grid's black
};
ProductionCellLook ProductionCellColours(const ProductionLineLook& line, ProductionColumn column, bool selected);

// The order head's text colour by the order's STATUS; an empty list is lime.
QColor ProductionHeadColour(int status, bool emptyList);

// A delivery time as the lists show it.
QString DeliveryRunText(const QDateTime& run);

}  // namespace kelvora
