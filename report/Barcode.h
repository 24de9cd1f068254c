#pragma once
// Bar patterns of the symbologies the printed documents carry: EAN-13 (product codes),
// Code 128 (pass and ticket codes) and GS1-128 (member cards), encoded by libzint.
#include <QString>
#include <optional>
#include <vector>

namespace report {

enum class BarcodeType {
    Ean13,
    Code128,   // shortest mix of sets A, B and C
    Code128A,  // text set A can write (capitals, digits, controls), as the ticket receipts are designed
    Code128B,  // set B only
    Code128C,  // an even number of digits
    Gs1_128,   // application identifiers in brackets or parentheses: "(01)09501101530003"
    // The GS1-128 symbol (FNC1 after the start) carrying a text as it is, without application
    // identifiers, as the member cards are designed: a scanner reads back the text alone.
    Gs1_128Plain,
};

// Parses the names used in templates ("ean13", "code128", "code128a", ..., "gs1128", "gs1128-plain"); nullopt when unknown.
std::optional<BarcodeType> barcodeTypeFromName(const QString& name);

struct BarcodeSymbol {
    BarcodeType type = BarcodeType::Code128;
    std::vector<bool> modules;  // one entry per module, true = bar
    QString text;               // the human-readable line under the bars
    int quietLeft = 0;          // required light modules either side
    int quietRight = 0;
};

// The check digit of the first 12 digits of an EAN-13 code.
int ean13CheckDigit(const QString& twelveDigits);

// 12 digits get their check digit appended; 13 digits must carry the right one.
// A wrong check digit is refused rather than replaced, so a printed code never
// scans as another product.
std::optional<BarcodeSymbol> encodeEan13(const QString& code);

// Characters outside the chosen set (or outside ASCII for the automatic mode) are refused.
std::optional<BarcodeSymbol> encodeCode128(const QString& text, BarcodeType set = BarcodeType::Code128);

// Data that is not valid GS1 (unknown identifier, wrong length or check digit) is refused.
std::optional<BarcodeSymbol> encodeGs1_128(const QString& data);

// Printable ASCII only; brackets are refused (they would read as identifiers).
std::optional<BarcodeSymbol> encodeGs1_128Plain(const QString& text);

std::optional<BarcodeSymbol> encodeBarcode(BarcodeType type, const QString& text);

// "1011..." for tests and debugging.
QString modulesToString(const std::vector<bool>& modules);

}  // namespace report
