#pragma once
// The desks' own record of their work, one file per desk, one line per event, each on the disk
// before the desk goes on: what it is about to do ("I"), and then that it was acknowledged
// ("A"), refused whole ("F"), or ended in doubt because the connection broke ("U"). A desk
// killed mid-action leaves an "I" line alone.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

namespace soak {

// A card top-up puts money on a member card; a cash move takes cash into or out of the main till;
// an invoice is made from a basket of invoice items; a counter sale pays the desk's counter lines
// at the point of sale; a pre-order is taken with its deposit and paid; a rename gives a member or
// a product a new name; a pass deletion deletes one of the desk's passes as sold in error and
// restores it; figures are the kept counts and totals a desk shows; a till closing stores the
// desk's discrepancy at the end of its day.
enum class Kind {
    CheckIn,
    DayTicket,
    PassSale,
    ProductSale,
    Shift,
    CardTopUp,
    CashMove,
    Invoice,
    CounterSale,
    PreOrder,
    Rename,
    PassDeletion,
    Figures,
    TillClosing
};
inline constexpr Kind kKinds[] = {Kind::CheckIn,     Kind::DayTicket,  Kind::PassSale, Kind::ProductSale,
                                  Kind::Shift,       Kind::CardTopUp,  Kind::CashMove, Kind::Invoice,
                                  Kind::CounterSale, Kind::PreOrder,   Kind::Rename,   Kind::PassDeletion,
                                  Kind::Figures,     Kind::TillClosing};
QString kindName(Kind k);
bool kindFromName(const QString& name, Kind& k);

class EventLog {
public:
    explicit EventLog(const QString& path);  // appends; throws std::runtime_error when it cannot
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    void intent(const QString& id, Kind kind, qint64 attr);
    // key: the database key of the action's main row; amount: what it took in (text of a decimal);
    // extra: the day-ticket number, the coupon spent or the invoice number ("-" when none);
    // split: it was paid "Vegyes", in parts.
    // A split sale ("V") keeps its cash part after the flag.
    void acknowledged(const QString& id, qint64 key, const QString& amount, double ms, const QString& extra,
                      bool split = false, const QString& splitCash = {});
    // busy: refused because another desk held or took what it needed (the program gave up waiting).
    void refused(const QString& id, bool busy, const QString& message);
    void inDoubt(const QString& id, const QString& message);

private:
    void line(const QByteArray& text);
    int fd_ = -1;
};

// One action as the log tells it.
struct Action {
    QString id;
    int desk = 0;
    Kind kind = Kind::CheckIn;
    qint64 attr = 0;
    enum class State { Open, Acked, Refused, Doubt } state = State::Open;
    qint64 key = 0;
    QString amount;
    QString extra;
    bool split = false;
    QString splitCash;  // a split sale's cash part as the desk split it (its bank-card part the rest)
    bool busy = false;  // refused because another desk got in the way
    double ms = 0;
    QString message;
};

// The actions of a desk's log in their order. A torn last line (a kill in the middle of the
// write) is left out: its action counts as not acknowledged.
QList<Action> readLog(const QString& path, int desk);

}  // namespace soak
