#include "report/Barcode.h"

#include <array>
#include <limits>

namespace report {

namespace {

// Bar and space widths of the 107 Code 128 symbols; the last is the stop symbol.
constexpr std::array<const char*, 107> kCode128Widths = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};

constexpr int kShift = 98;
constexpr int kCodeC = 99;
constexpr int kCodeB = 100;
constexpr int kCodeA = 101;
constexpr int kStartA = 103;
constexpr int kStop = 106;

enum Set { A = 0, B = 1, C = 2 };

bool inA(char16_t c) { return c < 96; }
bool inB(char16_t c) { return c >= 32 && c < 128; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool inSet(int set, char16_t c) { return set == A ? inA(c) : inB(c); }
int valueIn(int set, char16_t c) { return (set == A && c < 32) ? c + 64 : c - 32; }
int switchTo(int set) { return set == A ? kCodeA : set == B ? kCodeB : kCodeC; }

void appendWidths(std::vector<bool>& modules, const char* widths)
{
    bool bar = true;
    for (const char* w = widths; *w; ++w, bar = !bar)
        modules.insert(modules.end(), *w - '0', bar);
}

// Fewest symbols over the three sets, switching or shifting where that is shorter.
std::optional<std::vector<int>> planCode128(const std::u16string& s)
{
    const int n = int(s.size());
    constexpr int kInf = std::numeric_limits<int>::max() / 2;
    struct Step {
        int cost = kInf;
        int fromPos = -1, fromSet = -1;
        std::vector<int> symbols;  // symbols written by the step into this state
    };
    std::vector<std::array<Step, 3>> dp(n + 1);
    for (int set = A; set <= C; ++set) {
        dp[0][set].cost = 1;
        dp[0][set].symbols = {kStartA + set};
    }
    auto relax = [&](int pos, int set, int cost, int fromPos, int fromSet, std::vector<int> symbols) {
        if (cost < dp[pos][set].cost)
            dp[pos][set] = {cost, fromPos, fromSet, std::move(symbols)};
    };
    for (int i = 0; i <= n; ++i) {
        if (i > 0) {
            for (int from = A; from <= C; ++from)
                for (int to = A; to <= C; ++to)
                    if (to != from && dp[i][from].cost < kInf)
                        relax(i, to, dp[i][from].cost + 1, i, from, {switchTo(to)});
        }
        if (i == n)
            break;
        const char16_t c = s[i];
        for (int set = A; set <= C; ++set) {
            const int cost = dp[i][set].cost;
            if (cost >= kInf)
                continue;
            if (set == C) {
                if (i + 1 < n && isDigit(c) && isDigit(s[i + 1]))
                    relax(i + 2, C, cost + 1, i, C, {(c - u'0') * 10 + (s[i + 1] - u'0')});
            } else if (inSet(set, c)) {
                relax(i + 1, set, cost + 1, i, set, {valueIn(set, c)});
            } else if (inSet(1 - set, c)) {
                relax(i + 1, set, cost + 2, i, set, {kShift, valueIn(1 - set, c)});
            }
        }
    }
    int best = -1;
    for (int set : {B, C, A})
        if (dp[n][set].cost < kInf && (best < 0 || dp[n][set].cost < dp[n][best].cost))
            best = set;
    if (best < 0)
        return std::nullopt;
    std::vector<std::vector<int>> parts;
    for (int pos = n, set = best; pos >= 0 && set >= 0;) {
        const Step& step = dp[pos][set];
        parts.push_back(step.symbols);
        if (step.fromPos < 0)
            break;
        pos = step.fromPos;
        set = step.fromSet;
    }
    std::vector<int> symbols;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
        symbols.insert(symbols.end(), it->begin(), it->end());
    return symbols;
}

std::optional<std::vector<int>> planSingleSet(const std::u16string& s, int set)
{
    std::vector<int> symbols{kStartA + set};
    if (set == C) {
        if (s.size() % 2 != 0)
            return std::nullopt;
        for (size_t i = 0; i < s.size(); i += 2) {
            if (!isDigit(s[i]) || !isDigit(s[i + 1]))
                return std::nullopt;
            symbols.push_back((s[i] - u'0') * 10 + (s[i + 1] - u'0'));
        }
        return symbols;
    }
    for (char16_t c : s) {
        if (!inSet(set, c))
            return std::nullopt;
        symbols.push_back(valueIn(set, c));
    }
    return symbols;
}

constexpr std::array<const char*, 10> kEanL = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                               "0110001", "0101111", "0111011", "0110111", "0001011"};
constexpr std::array<const char*, 10> kEanG = {"0100111", "0110011", "0011011", "0100001", "0011101",
                                               "0111001", "0000101", "0010001", "0001001", "0010111"};
constexpr std::array<const char*, 10> kEanR = {"1110010", "1100110", "1101100", "1000010", "1011100",
                                               "1001110", "1010000", "1000100", "1001000", "1110100"};
// Parity of the left half, chosen by the first digit (L odd, G even).
constexpr std::array<const char*, 10> kEanParity = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                                    "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};

void appendBits(std::vector<bool>& modules, const char* bits)
{
    for (const char* b = bits; *b; ++b)
        modules.push_back(*b == '1');
}

bool allDigits(const QString& s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

}  // namespace

std::optional<BarcodeType> barcodeTypeFromName(const QString& name)
{
    const QString n = name.trimmed().toLower();
    if (n == u"ean13")
        return BarcodeType::Ean13;
    if (n == u"code128")
        return BarcodeType::Code128;
    if (n == u"code128a")
        return BarcodeType::Code128A;
    if (n == u"code128b")
        return BarcodeType::Code128B;
    if (n == u"code128c")
        return BarcodeType::Code128C;
    return std::nullopt;
}

int ean13CheckDigit(const QString& twelveDigits)
{
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (twelveDigits[i].unicode() - u'0') * (i % 2 == 0 ? 1 : 3);
    return (10 - sum % 10) % 10;
}

std::optional<BarcodeSymbol> encodeEan13(const QString& code)
{
    const QString c = code.trimmed();
    if ((c.size() != 12 && c.size() != 13) || !allDigits(c))
        return std::nullopt;
    const int check = ean13CheckDigit(c);
    if (c.size() == 13 && c[12].unicode() - u'0' != check)
        return std::nullopt;
    const QString full = c.left(12) + QChar(u'0' + check);
    auto digit = [&](int i) { return full[i].unicode() - u'0'; };

    BarcodeSymbol symbol;
    symbol.type = BarcodeType::Ean13;
    symbol.text = full;
    symbol.quietLeft = 11;
    symbol.quietRight = 7;
    appendBits(symbol.modules, "101");
    const char* parity = kEanParity[digit(0)];
    for (int i = 1; i <= 6; ++i)
        appendBits(symbol.modules, parity[i - 1] == 'L' ? kEanL[digit(i)] : kEanG[digit(i)]);
    appendBits(symbol.modules, "01010");
    for (int i = 7; i <= 12; ++i)
        appendBits(symbol.modules, kEanR[digit(i)]);
    appendBits(symbol.modules, "101");
    return symbol;
}

std::optional<BarcodeSymbol> encodeCode128(const QString& text, BarcodeType set)
{
    if (text.isEmpty())
        return std::nullopt;
    const std::u16string s = text.toStdU16String();
    std::optional<std::vector<int>> symbols;
    switch (set) {
    case BarcodeType::Code128A: symbols = planSingleSet(s, A); break;
    case BarcodeType::Code128B: symbols = planSingleSet(s, B); break;
    case BarcodeType::Code128C: symbols = planSingleSet(s, C); break;
    case BarcodeType::Code128: symbols = planCode128(s); break;
    case BarcodeType::Ean13: return std::nullopt;
    }
    if (!symbols)
        return std::nullopt;
    int sum = (*symbols)[0];
    for (size_t i = 1; i < symbols->size(); ++i)
        sum += (*symbols)[i] * int(i);
    symbols->push_back(sum % 103);
    symbols->push_back(kStop);

    BarcodeSymbol symbol;
    symbol.type = set;
    symbol.text = text;
    symbol.quietLeft = symbol.quietRight = 10;
    for (int v : *symbols)
        appendWidths(symbol.modules, kCode128Widths[v]);
    return symbol;
}

std::optional<BarcodeSymbol> encodeBarcode(BarcodeType type, const QString& text)
{
    return type == BarcodeType::Ean13 ? encodeEan13(text) : encodeCode128(text, type);
}

QString modulesToString(const std::vector<bool>& modules)
{
    QString s;
    s.reserve(int(modules.size()));
    for (bool m : modules)
        s += m ? u'1' : u'0';
    return s;
}

}  // namespace report
