/*
 * Writes a desk's actions to a text journal and turns such a journal back into a list of actions.
 * Fields are separated by single blanks, and readLog finds them by position, so the writing
 * methods and the reader have to change together. An intent must be written before its outcome
 * under the same id, because the reader attaches an outcome only to an action already opened.
 */
#include "bench/soak/SoakLog.h"

#include <iterator>

#include <fcntl.h>
#include <unistd.h>
#include <QFile>
#include <QHash>
#include <stdexcept>

namespace soak {

namespace {
// Indexed by the value of Kind, so the order must match the enum exactly. A name may not contain a
// blank, or the reader would split it into two fields.
const char* const kNames[] = {"checkin",   "dayticket",  "passsale", "productsale", "shift",
                              "cardtopup", "cashmove",   "invoice",  "countersale", "preorder",
                              "rename",    "passdelete", "figures",  "tillclose"};

// Messages may hold blanks; the line keeps them last and without line breaks.
QByteArray flat(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return t.toUtf8();
}
}  // namespace

QString kindName(Kind k) { return QString::fromLatin1(kNames[int(k)]); }

bool kindFromName(const QString& name, Kind& k) {
    for (int i = 0; i < int(std::size(kNames)); ++i)
        if (name == QLatin1String(kNames[i])) {
            k = Kind(i);
            return true;
        }
    return false;
}

EventLog::EventLog(const QString& path) {
    // O_APPEND lets a desk that is started again carry on in the log of its killed predecessor
    // instead of overwriting it.
    fd_ = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd_ < 0) throw std::runtime_error("cannot open the log " + path.toStdString());
}

EventLog::~EventLog() {
    if (fd_ >= 0) ::close(fd_);
}

// The text must not contain a line break, since the reader takes each line as one event. write()
// may take only part of the bytes, so the loop goes on from where it stopped.
void EventLog::line(const QByteArray& text) {
    QByteArray l = text + '\n';
    const char* p = l.constData();
    qsizetype left = l.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, size_t(left));
        if (n < 0) throw std::runtime_error("cannot write the log");
        p += n;
        left -= n;
    }
    // An acknowledgement counts only once it is on the disk.
    if (::fdatasync(fd_) != 0) throw std::runtime_error("cannot flush the log");
}

void EventLog::intent(const QString& id, Kind kind, qint64 attr) {
    line("I " + id.toUtf8() + ' ' + kindName(kind).toUtf8() + ' ' + QByteArray::number(attr));
}

// Builds lines such as "A x7 345 12000 8.250 - V 1500": id, key, amount, milliseconds, extra,
// split flag, cash part. The "-" for an empty extra holds its place, so the flag is always the
// seventh field.
void EventLog::acknowledged(const QString& id, qint64 key, const QString& amount, double ms, const QString& extra,
                            bool split, const QString& splitCash) {
    line("A " + id.toUtf8() + ' ' + QByteArray::number(key) + ' ' + amount.toUtf8() + ' ' +
         QByteArray::number(ms, 'f', 3) + ' ' + (extra.isEmpty() ? QByteArray("-") : extra.toUtf8()) +
         (split ? " V" : "") + (split && !splitCash.isEmpty() ? ' ' + splitCash.toUtf8() : QByteArray()));
}

// The message starts at the fourth field whether or not the busy flag is set, because "-" fills
// its place.
void EventLog::refused(const QString& id, bool busy, const QString& message) {
    line("F " + id.toUtf8() + ' ' + (busy ? "B" : "-") + ' ' + flat(message));
}

void EventLog::inDoubt(const QString& id, const QString& message) { line("U " + id.toUtf8() + ' ' + flat(message)); }

// A log that cannot be opened gives an empty list, not an error. The hash keeps positions in the
// list rather than pointers, since appending may move the elements.
QList<Action> readLog(const QString& path, int desk) {
    QList<Action> out;
    QHash<QString, qsizetype> at;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return out;
    // Splitting "a\nb" gives "a" and the unfinished "b"; splitting "a\n" gives "a" and an empty
    // piece. The loop leaves out the last piece in both cases.
    const QList<QByteArray> lines = f.readAll().split('\n');
    // The part after the last line break was never completed.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QString l = QString::fromUtf8(lines[i]);
        const QStringList w = l.split(QLatin1Char(' '));
        if (w.size() < 2) continue;
        const QString& id = w[1];
        if (w[0] == QLatin1String("I") && w.size() >= 4) {
            Action a;
            a.id = id;
            a.desk = desk;
            if (!kindFromName(w[2], a.kind)) continue;
            a.attr = w[3].toLongLong();
            at.insert(id, out.size());
            out.push_back(a);
            continue;
        }
        // An outcome whose id has no intent before it is skipped.
        const auto it = at.constFind(id);
        if (it == at.constEnd()) continue;
        Action& a = out[*it];
        if (w[0] == QLatin1String("A") && w.size() >= 6) {
            a.state = Action::State::Acked;
            a.key = w[2].toLongLong();
            a.amount = w[3];
            a.ms = w[4].toDouble();
            a.extra = w[5] == QLatin1String("-") ? QString() : w[5];
            a.split = w.size() >= 7 && w[6] == QLatin1String("V");
            if (a.split && w.size() >= 8) a.splitCash = w[7];
        } else if (w[0] == QLatin1String("F") && w.size() >= 3) {
            a.state = Action::State::Refused;
            a.busy = w[2] == QLatin1String("B");
            a.message = w.mid(3).join(QLatin1Char(' '));
        } else if (w[0] == QLatin1String("U")) {
            a.state = Action::State::Doubt;
            a.message = w.mid(2).join(QLatin1Char(' '));
        }
    }
    return out;
}

}  // namespace soak
