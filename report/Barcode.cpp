#include "report/Barcode.h"

#include <zint.h>

#include <memory>

namespace report {

namespace {

// Light modules the symbologies ask for either side of the bars.
constexpr int kEanQuietLeft = 11;
constexpr int kEanQuietRight = 7;
constexpr int kCode128Quiet = 10;

struct SymbolDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

// The bars libzint encodes for the data; nullopt when it refuses it or can only make a
// symbol that breaks the standard (a GS1 check digit that is wrong). One-row symbols only.
std::optional<std::vector<bool>> zintModules(int symbology, const QByteArray& data, int inputMode = DATA_MODE) {
    std::unique_ptr<zint_symbol, SymbolDeleter> s(ZBarcode_Create());
    if (!s) return std::nullopt;
    s->symbology = symbology;
    s->input_mode = inputMode;
    const int rc = ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()));
    if (rc >= ZINT_WARN_NONCOMPLIANT || s->rows != 1 || s->width <= 0) return std::nullopt;
    std::vector<bool> modules(size_t(s->width));
    for (int c = 0; c < s->width; ++c) modules[size_t(c)] = (s->encoded_data[0][c / 8] >> (c % 8)) & 1;
    return modules;
}

bool allDigits(const QString& s) {
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// Whether every character can be written in the chosen Code 128 set (ASCII for the automatic mode).
bool fitsSet(const QString& text, BarcodeType set) {
    switch (set) {
    case BarcodeType::Code128C: return text.size() % 2 == 0 && allDigits(text);
    case BarcodeType::Code128A:
        for (QChar c : text)
            if (c.unicode() >= 96) return false;
        return true;
    case BarcodeType::Code128B:
        for (QChar c : text)
            if (c.unicode() < 32 || c.unicode() >= 128) return false;
        return true;
    default:
        for (QChar c : text)
            if (c.unicode() >= 128) return false;
        return true;
    }
}

}  // namespace

std::optional<BarcodeType> barcodeTypeFromName(const QString& name) {
    const QString n = name.trimmed().toLower();
    if (n == u"ean13") return BarcodeType::Ean13;
    if (n == u"code128") return BarcodeType::Code128;
    if (n == u"code128a") return BarcodeType::Code128A;
    if (n == u"code128b") return BarcodeType::Code128B;
    if (n == u"code128c") return BarcodeType::Code128C;
    if (n == u"gs1128" || n == u"gs1-128") return BarcodeType::Gs1_128;
    if (n == u"gs1128-plain") return BarcodeType::Gs1_128Plain;
    return std::nullopt;
}

int ean13CheckDigit(const QString& twelveDigits) {
    int sum = 0;
    for (int i = 0; i < 12; ++i) sum += (twelveDigits[i].unicode() - u'0') * (i % 2 == 0 ? 1 : 3);
    return (10 - sum % 10) % 10;
}

std::optional<BarcodeSymbol> encodeEan13(const QString& code) {
    // libzint also takes the shorter EAN-8 and add-on forms: only a product code of 12 or 13 digits is one here.
    const QString c = code.trimmed();
    if ((c.size() != 12 && c.size() != 13) || !allDigits(c)) return std::nullopt;
    const int check = ean13CheckDigit(c);
    if (c.size() == 13 && c[12].unicode() - u'0' != check) return std::nullopt;
    // 13 digits go as "with check digit", so libzint checks it again rather than adding one.
    auto modules = zintModules(c.size() == 13 ? BARCODE_EANX_CHK : BARCODE_EANX, c.toLatin1());
    if (!modules) return std::nullopt;
    BarcodeSymbol symbol;
    symbol.type = BarcodeType::Ean13;
    symbol.text = c.left(12) + QChar(u'0' + check);
    symbol.modules = std::move(*modules);
    symbol.quietLeft = kEanQuietLeft;
    symbol.quietRight = kEanQuietRight;
    return symbol;
}

std::optional<BarcodeSymbol> encodeCode128(const QString& text, BarcodeType set) {
    if (text.isEmpty() || set == BarcodeType::Ean13 || set == BarcodeType::Gs1_128 ||
        set == BarcodeType::Gs1_128Plain || !fitsSet(text, set))
        return std::nullopt;
    // Set B has its own symbology; the others take libzint's shortest mix of sets, which
    // for text that fits set A or C alone reads back the same.
    auto modules = zintModules(set == BarcodeType::Code128B ? BARCODE_CODE128B : BARCODE_CODE128, text.toLatin1());
    if (!modules) return std::nullopt;
    BarcodeSymbol symbol;
    symbol.type = set;
    symbol.text = text;
    symbol.modules = std::move(*modules);
    symbol.quietLeft = symbol.quietRight = kCode128Quiet;
    return symbol;
}

std::optional<BarcodeSymbol> encodeGs1_128(const QString& data) {
    const QString d = data.trimmed();
    if (d.isEmpty() || !fitsSet(d, BarcodeType::Code128)) return std::nullopt;
    // Application identifiers in brackets, or in parentheses as they are printed.
    const int mode = d.startsWith(QLatin1Char('(')) ? GS1_MODE | GS1PARENS_MODE : GS1_MODE;
    auto modules = zintModules(BARCODE_GS1_128, d.toLatin1(), mode);
    if (!modules) return std::nullopt;
    BarcodeSymbol symbol;
    symbol.type = BarcodeType::Gs1_128;
    symbol.text = QString(d).replace(QLatin1Char('['), QLatin1Char('(')).replace(QLatin1Char(']'), QLatin1Char(')'));
    symbol.modules = std::move(*modules);
    symbol.quietLeft = symbol.quietRight = kCode128Quiet;
    return symbol;
}

std::optional<BarcodeSymbol> encodeGs1_128Plain(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.contains(QLatin1Char('[')) || t.contains(QLatin1Char(']'))) return std::nullopt;
    for (QChar c : t)
        if (c.unicode() < 32 || c.unicode() >= 127) return std::nullopt;
    // An empty identifier and no check of the data: libzint puts FNC1 after the start and the
    // text as it is, in its shortest mix of sets.
    auto modules = zintModules(BARCODE_GS1_128, (QStringLiteral("[]") + t).toLatin1(), GS1_MODE | GS1NOCHECK_MODE);
    if (!modules) return std::nullopt;
    BarcodeSymbol symbol;
    symbol.type = BarcodeType::Gs1_128Plain;
    symbol.text = t;
    symbol.modules = std::move(*modules);
    symbol.quietLeft = symbol.quietRight = kCode128Quiet;
    return symbol;
}

std::optional<BarcodeSymbol> encodeBarcode(BarcodeType type, const QString& text) {
    switch (type) {
    case BarcodeType::Ean13: return encodeEan13(text);
    case BarcodeType::Gs1_128: return encodeGs1_128(text);
    case BarcodeType::Gs1_128Plain: return encodeGs1_128Plain(text);
    default: return encodeCode128(text, type);
    }
}

QString modulesToString(const std::vector<bool>& modules) {
    QString s;
    s.reserve(int(modules.size()));
    for (bool m : modules) s += m ? u'1' : u'0';
    return s;
}

}  // namespace report
