// One e-mail through a local SMTP server that records the conversation: the envelope, the
// headers, the text and the attachment reach it; a server that is not there is an error.
#include "core/SmtpMail.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {

// Answers one client with the plain SMTP replies and keeps what it was sent.
class RecordingSmtpServer {
public:
    // The address leaves the port at 0, so the system picks a free one and getsockname reads it
    // back. If a socket call fails, port_ stays 0 and no thread starts, which is why a test checks
    // port() first. The thread starts last, when the listener is ready for it.
    RecordingSmtpServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(listener_, 1) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        port_ = ntohs(address.sin_port);
        worker_ = std::thread([this] { serve(); });
    }
    // The join comes before the close because serve() still uses listener_, and destroying a
    // joinable std::thread would end the process. Without a client this waits until the ten-second
    // poll runs out.
    ~RecordingSmtpServer() {
        if (worker_.joinable()) worker_.join();
        ::close(listener_);
    }
    int port() const { return port_; }
    // After the client is done.
    const std::string& received() {
        // Joining makes received_ readable without a lock, as the worker has finished writing. The
        // joinable() check lets this be called again and leaves the destructor nothing to join.
        if (worker_.joinable()) worker_.join();
        return received_;
    }

private:
    // Serves a single connection on the worker thread. Both polls are limited to ten seconds, so
    // an absent or silent client ends the thread and the joins return.
    void serve() {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, 10000) <= 0) return;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        // MSG_NOSIGNAL turns a write to a client that has gone into a failed send; otherwise
        // SIGPIPE could end the test program.
        auto reply = [client](const char* text) { return ::send(client, text, std::strlen(text), MSG_NOSIGNAL) > 0; };
        reply("220 teszt ESMTP\r\n");
        bool inData = false;
        std::string pending;
        char buffer[4096];
        for (;;) {
            pollfd readable{client, POLLIN, 0};
            if (::poll(&readable, 1, 10000) <= 0) break;
            const ssize_t n = ::read(client, buffer, sizeof buffer);
            if (n <= 0) break;
            received_.append(buffer, static_cast<size_t>(n));
            // received_ keeps the whole conversation for the assertions, while pending holds just
            // the bytes not yet handled.
            pending.append(buffer, static_cast<size_t>(n));
            if (inData) {
                // The lone dot that ends the message may be split between two reads, so the search
                // runs over all the text gathered so far.
                if (pending.find("\r\n.\r\n") == std::string::npos) continue;
                inData = false;
                pending.clear();
                reply("250 megkaptam\r\n");
                continue;
            }
            size_t end;
            bool quit = false;
            // A read may bring several commands or a part of one. "RSET\r\nDA" gives the line
            // "RSET" and leaves "DA" waiting for the next read.
            while ((end = pending.find("\r\n")) != std::string::npos) {
                const std::string line = pending.substr(0, end);
                pending.erase(0, end + 2);
                // rfind with position 0 is a prefix test. The greeting is answered without listing
                // extensions, so the client is offered neither encryption nor log-in.
                if (line.rfind("EHLO", 0) == 0 || line.rfind("HELO", 0) == 0)
                    reply("250 teszt\r\n");
                else if (line.rfind("DATA", 0) == 0) {
                    reply("354 jöhet\r\n");
                    // From here the input is message text; leaving the loop keeps its lines from
                    // being answered as commands.
                    inData = true;
                    break;
                } else if (line.rfind("QUIT", 0) == 0) {
                    reply("221 viszlát\r\n");
                    quit = true;
                    break;
                } else
                    reply("250 rendben\r\n");
            }
            if (quit) break;
        }
        ::close(client);
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread worker_;
    std::string received_;
};

TEST(SendMailTest, EnvelopeHeadersTextAndAttachmentReachTheServer) {
    QTemporaryDir folder;
    const QString attachment = folder.filePath("napi_zaras.pdf");
    QFile file(attachment);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4 zárás");
    // Closing flushes the bytes to disk before SendMail opens the file by its path.
    file.close();
    RecordingSmtpServer server;
    ASSERT_GT(server.port(), 0);
    kelvora::SmtpSettings settings;
    settings.host = "127.0.0.1";
    settings.port = server.port();
    settings.connectTimeoutSeconds = 5;
    settings.answerTimeoutSeconds = 5;
    kelvora::MailMessage message;
    message.fromAddress = "recepcio@klub.hu";
    message.fromName = "Recepció";
    message.to = "konyveles@klub.hu";
    message.subject = "Napi zárás";
    message.body = "A mai zárás csatolva.";
    message.attachmentPath = attachment;
    QString error;
    EXPECT_TRUE(kelvora::SendMail(settings, message, &error)) << error.toStdString();
    // Waits for the server thread to end, so the searches below see the complete conversation.
    const std::string sent = server.received();
    EXPECT_NE(sent.find("MAIL FROM:<recepcio@klub.hu>"), std::string::npos) << sent;
    EXPECT_NE(sent.find("RCPT TO:<konyveles@klub.hu>"), std::string::npos) << sent;
    // The á in the subject is not ASCII, so the header must be an encoded word; the choice between
    // base64 and quoted-printable is left open.
    EXPECT_NE(sent.find("Subject: =?UTF-8?"), std::string::npos) << sent;
    EXPECT_NE(sent.find("text/plain; charset=UTF-8"), std::string::npos) << sent;
    // The attachment is named by its file name alone, without the temporary folder.
    EXPECT_NE(sent.find("filename=\"napi_zaras.pdf\""), std::string::npos) << sent;
    EXPECT_NE(sent.find("application/pdf"), std::string::npos) << sent;
}

TEST(SendMailTest, AServerThatIsNotThereIsAnErrorWithItsReason) {
    // A port that was just free: nothing listens there.
    int port = 0;
    {
        RecordingSmtpServer closed;
        port = closed.port();
        // Connects and hangs up at once, so that the server's accept and read return. Otherwise
        // the destructor at the end of this block would wait out its ten seconds.
        const int poke = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        ::connect(poke, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::close(poke);
    }
    kelvora::SmtpSettings settings;
    settings.host = "127.0.0.1";
    settings.port = port;
    settings.connectTimeoutSeconds = 5;
    kelvora::MailMessage message;
    message.fromAddress = "recepcio@klub.hu";
    message.to = "konyveles@klub.hu";
    message.subject = "Próba";
    QString error;
    EXPECT_FALSE(kelvora::SendMail(settings, message, &error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
