/*
 * Plays the server side of SMTP so that mail code can be run against a real socket and its traffic
 * examined afterwards. The constructor listens and starts the thread, which accepts one connection
 * at a time and answers it line by line until QUIT, a disconnect or the stop flag. What arrives is
 * gathered in two lists that the thread and the test share under one mutex. A test connects to
 * port() and reads copies of the lists.
 */
#pragma once
// A small SMTP server for tests, on 127.0.0.1 in a thread of its own: it takes every
// message, or (Silent) accepts connections and never answers. Records commands and messages.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

namespace cashdesktest {

class SmtpSink {
public:
    enum class Mode { Normal, Silent };
    struct Message {
        QString from;
        QStringList recipients;
        QByteArray data;
    };

    explicit SmtpSink(Mode mode = Mode::Normal) : mode_(mode) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // The zeroed address leaves the port at 0, which lets the system pick a free one;
        // getsockname then tells which.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listen_, 8);
        socklen_t len = sizeof a;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        // Started last, when the socket already listens and the members are constructed, so a
        // client may connect as soon as the constructor returns.
        thread_ = std::thread([this] { run(); });
    }
    ~SmtpSink() {
        // The flag ends the waits of the thread, the join waits for it, and only then is the
        // listening socket closed, so the thread does not poll a closed descriptor.
        stop_ = true;
        thread_.join();
        ::close(listen_);
    }
    int port() const { return port_; }
    QList<Message> messages() const {
        std::lock_guard lock(mutex_);
        return messages_;
    }
    QStringList commands() const {
        std::lock_guard lock(mutex_);
        return commands_;
    }

private:
    bool waitReadable(int fd) {
        while (!stop_) {
            // Waits in slices of 50 ms so that a stop is noticed soon even when nothing arrives.
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 50) > 0) return true;
        }
        return false;
    }
    void run() {
        while (waitReadable(listen_)) {
            const int c = ::accept(listen_, nullptr, nullptr);
            if (c < 0) continue;
            serve(c);
            ::close(c);
        }
    }
    void send(int c, const char* text) { (void)!::write(c, text, strlen(text)); }
    // One line without its CRLF; false when the peer left or the sink stops.
    bool line(int c, QByteArray& buffer, QByteArray& out) {
        // Bytes after the line end stay in the caller's buffer for the next call: "NOOP\r\nQU"
        // gives "NOOP" and keeps "QU".
        for (;;) {
            const qsizetype end = buffer.indexOf("\r\n");
            if (end >= 0) {
                out = buffer.left(end);
                buffer.remove(0, end + 2);
                return true;
            }
            if (!waitReadable(c)) return false;
            char chunk[4096];
            const ssize_t n = ::read(c, chunk, sizeof chunk);
            if (n <= 0) return false;
            buffer.append(chunk, n);
        }
    }
    void serve(int c) {
        QByteArray buffer, l;
        if (mode_ == Mode::Silent) {
            while (line(c, buffer, l)) {}
            return;
        }
        send(c, "220 sink ESMTP\r\n");
        Message m;
        while (line(c, buffer, l)) {
            const QString cmd = QString::fromUtf8(l);
            {
                std::lock_guard lock(mutex_);
                // Recorded before the answer is sent, so a client that has its reply finds the
                // command listed. Message text does not come here, as the DATA branch reads it.
                commands_ << cmd;
            }
            const QString upper = cmd.toUpper();
            if (upper.startsWith(u"EHLO") || upper.startsWith(u"HELO")) {
                send(c, "250-sink\r\n250-AUTH PLAIN LOGIN\r\n250 SIZE 10000000\r\n");
            } else if (upper.startsWith(u"MAIL FROM:")) {
                m = Message{};
                // The address is cut from the original text, not the upper-case copy, so its case
                // is kept.
                m.from = cmd.mid(10).trimmed();
                send(c, "250 OK\r\n");
            } else if (upper.startsWith(u"RCPT TO:")) {
                m.recipients << cmd.mid(8).trimmed();
                send(c, "250 OK\r\n");
            } else if (upper == u"DATA") {
                send(c, "354 go on\r\n");
                while (line(c, buffer, l) && l != ".") m.data += l + "\r\n";
                {
                    std::lock_guard lock(mutex_);
                    messages_ << m;
                }
                // Sent after the message is in the list, so a test may look at messages() once the
                // client has succeeded.
                send(c, "250 queued\r\n");
            } else if (upper == u"QUIT") {
                send(c, "221 bye\r\n");
                return;
            } else if (upper.startsWith(u"RSET") || upper.startsWith(u"NOOP")) {
                send(c, "250 OK\r\n");
            } else {
                send(c, "502 not here\r\n");
            }
        }
    }

    Mode mode_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    // Mutable because the const readers lock it too.
    mutable std::mutex mutex_;
    QList<Message> messages_;
    QStringList commands_;
};

}  // namespace cashdesktest
