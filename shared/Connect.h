#pragma once
// The one way program code connects a signal to a handler: every handler runs guarded, so an
// exception never crosses the event loop; the operator sees the message and the window stays.
#include "shared/Messages.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <type_traits>
#include <utility>

namespace ui {

namespace detail {

// A member function of `receiver`, callable with as many of the signal's arguments as it takes.
template <typename Receiver, typename Member>
auto boundMember(Receiver* receiver, Member member) {
    return [receiver, member](auto&&... args) -> decltype(std::invoke(member, receiver, args...), void()) {
        std::invoke(member, receiver, args...);
    };
}

}  // namespace detail

// connect(sender, signal, context, handler) with the handler guarded. `handler` is a callable
// or a member function of `context`. The connection ends with `context`.
template <typename Sender, typename Signal, typename Context, typename Handler>
QMetaObject::Connection on(const Sender* sender, Signal signal, Context* context, Handler handler,
                           Qt::ConnectionType type = Qt::AutoConnection) {
    if constexpr (std::is_member_function_pointer_v<Handler>)
        return QObject::connect(sender, signal, context, guarded(detail::boundMember(context, handler)), type);
    else
        return QObject::connect(sender, signal, context, guarded(std::move(handler)), type);
}

// A handler run once from the event loop after `ms` milliseconds (0: as soon as the loop runs),
// guarded like a signal's; nothing runs when `context` is gone by then.
template <typename Context, typename Handler>
void later(int ms, Context* context, Handler handler) {
    if constexpr (std::is_member_function_pointer_v<Handler>)
        QTimer::singleShot(ms, context, guarded(detail::boundMember(context, handler)));
    else
        QTimer::singleShot(ms, context, guarded(std::move(handler)));
}

}  // namespace ui
