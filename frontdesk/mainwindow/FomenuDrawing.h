#pragma once
// How the lists of the "Főmenü" tab colour their cells: one rule set per list, each a
// plain function of the row's facts, the cell and the time, so the rules are tested
// without pixels. A look leaves the background unset where the grid's own applies.
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace kelvora {

namespace fomenucolour {
inline const QColor red{0xFF, 0x00, 0x00};
inline const QColor blue{0x00, 0x00, 0xFF};
inline const QColor green{0x00, 0x80, 0x00};
inline const QColor lime{0x00, 0xFF, 0x00};
inline const QColor navy{0x00, 0x00, 0x80};
inline const QColor teal{0x00, 0x80, 0x80};
inline const QColor purple{0x80, 0x00, 0x80};
inline const QColor olive{0x80, 0x80, 0x00};
inline const QColor aqua{0x00, 0xFF, 0xFF};
inline const QColor fuchsia{0xFF, 0x00, 0xFF};
inline const QColor yellow{0xFF, 0xFF, 0x00};
inline const QColor silver{0xC0, 0xC0, 0xC0};
}  // namespace fomenucolour

struct CellLook {
    std::optional<QColor> text;        // unset: the grid's own text colour
    std::optional<QColor> background;  // unset: the grid's own (or the highlight)
    bool highlight = false;            // the selection colour behind the text
    friend bool operator==(const CellLook&, const CellLook&) = default;
};

// What the pass list's rules read of a row (BTorzsQuery1).
struct PassRowFacts {
    QDate expiry;          // LEJARDATUM
    QVariant occasions;    // ALKALOM
    int payMode = 0;       // FIZMODAZON
    int member = 0;        // TAGOKAZON
    int purchaseMode = 0;  // VASMODAZON
    QDate validFrom;       // ERVDATUM
    QDate validUntil;      // ERVDATUMIG
    QDate pauseFrom;       // SZUNDATUMTOL
    QDate pauseUntil;      // SZUNDATUMIG
    QVariant price;        // BERLETAR
};

// A date as the lists show it (the short date format).
QString ShortDateText(const QDate& day);

// `field`: the cell's field name; `text`: what the cell shows.
CellLook PassListCell(const PassRowFacts& row, const QString& field, const QString& text, bool selected,
                      const QDateTime& now);
// KTorzsQuery1: the line's DATUM, FIZMODAZON and VASMODAZON.
CellLook ProductListCell(const QDateTime& lineTime, int payMode, int purchaseMode, const QString& text, bool selected,
                         const QDate& today);
// KTorzsQuery2: `payModeKey` is the row's AZON (the payment mode's key).
CellLook ProductQuickQueryCell(int payModeKey, const QString& text, bool selected);
CellLook PassQuickQueryCell(const QString& text, bool selected);
// The credit list keeps the grid's own drawing.
CellLook CreditListCell(bool selected);

}  // namespace kelvora
