#include "core/DayTicketNumbers.h"

#include "database/Connection.h"
#include "database/DbError.h"
#include "database/Query.h"
#include "shared/Messages.h"

#include <QRandomGenerator>
#include <QThread>

namespace kelvora {

namespace {

std::optional<qint64> wholeNumber(const QString& text) {
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

std::optional<qint64> firstNumber(const DayTicketType& type) { return wholeNumber(type.code + type.firstSerial); }

// A number of the type keeps the type's code in front and the length of its first number.
bool fitsType(const DayTicketType& type, qint64 number) {
    const QString text = QString::number(number);
    return text.size() == type.code.size() + type.firstSerial.size() && text.startsWith(type.code);
}

// The highest number of the type compared as a number: only numbers of the type's own length
// count, so "99" of an earlier, shorter serial never outranks "100" (text maxima would).
std::optional<qint64> maxPlusOne(db::Connection& conn, const QString& table, const DayTicketType& type) {
    db::Query q(conn, QStringLiteral("NapijegyMax"));
    q.setSql(QStringLiteral("select max(EAN) from %1 where BERLETEKAZON = :Berletazon and char_length(EAN) = :L "
                            "and EAN similar to '[0-9]+'")
                 .arg(table));
    q.setParam(QStringLiteral("Berletazon"), type.id);
    q.setParam(QStringLiteral("L"), int(type.code.size() + type.firstSerial.size()));
    q.open();
    std::optional<qint64> out;
    if (!q.eof() && !q.isNull(0))
        if (const auto v = wholeNumber(q.field(0).toString())) out = *v + 1;
    q.close();
    return out;
}

}  // namespace

bool DayTicketNumberTaken(const db::DbError& e) {
    constexpr long kDuplicateInUniqueIndex = 335544349L;  // isc_no_dup
    if (e.isException(QStringLiteral("E_NAPIJEGY_SORSZAM_FOGLALT"))) return true;
    return e.gdsCode() == kDuplicateInUniqueIndex && e.message().contains(QLatin1String("UX_BTORZS_NAPIJEGY"));
}

std::optional<qint64> DayTicketNumberFrom(const DayTicketType& type, std::optional<qint64> entryNext,
                                          std::optional<qint64> archiveNext) {
    const auto first = firstNumber(type);
    if (!first) return std::nullopt;
    const qint64 entry = entryNext.value_or(0);
    const qint64 archive = archiveNext ? *archiveNext : *first;
    qint64 n = entry == 0 ? archive : (archive == 0 ? entry : std::max(entry, archive));
    if (!fitsType(type, n)) n = *first;
    return n;
}

DayTicketNumbers::DayTicketNumbers(db::Connection& connection) : conn_(connection) {}

DayTicketNumbers::~DayTicketNumbers() = default;

std::optional<DayTicketType> DayTicketNumbers::findType(const QString& code) {
    // Type codes (BERLETEK.EAN) have at most two characters.
    if (code.isEmpty() || code.size() > 2) return std::nullopt;
    db::Query q(conn_, QStringLiteral("NapijegyTipus"));
    q.setSql(
        QStringLiteral("select first 1 AZON, EAN, SORSZAM from BERLETEK "
                       "where NAPIJEGY = 'T' and AKTIV = 'T' and upper(EAN) = :C order by AZON"));
    q.setParam(QStringLiteral("C"), code.toUpper());
    q.open();
    std::optional<DayTicketType> out;
    if (!q.eof())
        out = DayTicketType{q.field(0).toInt(), q.field(1).toString().trimmed(), q.field(2).toString().trimmed()};
    q.close();
    return out;
}

std::optional<qint64> DayTicketNumbers::next(const DayTicketType& type, qint64 after) {
    auto n = DayTicketNumberFrom(type, maxPlusOne(conn_, QStringLiteral("BSTAT"), type),
                                 maxPlusOne(conn_, QStringLiteral("BSTATTOROL"), type));
    if (!n) return std::nullopt;
    if (after >= *n) *n = fitsType(type, after + 1) ? after + 1 : *firstNumber(type);
    // A ticket may be sold and not yet used for an entry: step over numbers already sold.
    const qint64 first = *firstNumber(type);
    for (int step = 0; step < 1000; ++step) {
        if (!isSold(type, *n)) return n;
        *n = fitsType(type, *n + 1) ? *n + 1 : first;
    }
    return n;
}

bool DayTicketNumbers::isSold(const DayTicketType& type, qint64 number) {
    if (!taken_) {
        taken_ = std::make_unique<db::Query>(conn_, QStringLiteral("NapijegyFoglalt"));
        taken_->setSql(QStringLiteral(
            "select 1 from RDB$DATABASE where exists (select 1 from BTORZS where EAN = :N and TAGOKAZON = 1) "
            "or exists (select 1 from BTOROL where TAGOKAZON = 1 and EAN = :N) "
            "or exists (select 1 from BSTAT where EAN = :N and BERLETEKAZON = :T) "
            "or exists (select 1 from BSTATTOROL where BERLETEKAZON = :T and EAN = :N)"));
    }
    taken_->setParam(QStringLiteral("T"), type.id);
    taken_->setParam(QStringLiteral("N"), QString::number(number));
    taken_->open();
    const bool sold = !taken_->eof();
    taken_->close();
    return sold;
}

QString DayTicketNumbers::sellWithFreshNumber(const DayTicketType& type, const QString& firstTry,
                                              const std::function<void(const QString&)>& sell, int attempts) {
    QString number = firstTry;
    int busyLeft = 200;  // about a second of other desks' sales of the type
    // Desks number from the sales committed, not from those under way: at busy desks several take
    // the same next number, one sells it and the others number again, onto the same next one. A
    // number another desk has sold meanwhile is that desk's sale, no failed try: the numbers move
    // on with every one of them. Only a refusal of a number nobody is seen to have sold counts.
    constexpr int kNumbersSoldByOthers = 1000;
    int soldByOthers = 0;
    for (int i = 0; i < attempts; ++i) {
        try {
            sell(number);
            return number;
        } catch (const db::DbError& e) {
            // Another desk selling the type just now: wait a moment, number again and retry.
            // A desk that held the type through the whole lock time-out is stopped: no retry
            // waits for it again; the operator is told which desk it is.
            const bool busy = e.isLockConflict() && !e.isLockTimeout();
            if (!busy && !DayTicketNumberTaken(e)) throw;
            if (busy) {
                if (--busyLeft <= 0) throw;
                QThread::msleep(1 + QRandomGenerator::global()->bounded(8));
                --i;  // waiting for the type is no refused number
            } else if (const auto refused = wholeNumber(number);
                       refused && isSold(type, *refused) && ++soldByOthers < kNumbersSoldByOthers) {
                --i;
            }
            const auto n = next(type, busy ? 0 : wholeNumber(number).value_or(0));
            if (!n) throw;
            number = QString::number(*n);
        }
    }
    ui::Messages::error(kNoFreeDayTicketNumber);
    return {};
}

}  // namespace kelvora
