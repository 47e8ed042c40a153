// Non-blocking loopback HTTP date source, polled in the frame's HTTP step while a request can be pending.
#include "engine/LoopbackDateServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/WorldLocal.h"

namespace engine {
namespace {

// Answers HTTP requests on a loopback port with the device's current UTC date, without ever
// blocking the frame. Start opens the listening socket; each Poll then accepts the waiting peers
// and moves every connection forward, from collecting request bytes to sending the answer to being
// closed. The listening socket, the connections and the answer count live in one state per world,
// and a listenFd of -1 means stopped.
constexpr size_t kMaxRequestBytes = 16 * 1024;
constexpr double kIdleSeconds = 10.0; // real time a connection may take to send its request

// Doesn't close fd itself: Poll closes it when service returns false, and ServerState::close
// closes those still open.
struct Connection {
    int fd = -1;
    std::string in;
    std::string out;
    // Offset in out of the first unsent byte, so a partial send resumes there in a later Poll.
    size_t sent = 0;
    double openedAt = 0;
    bool answering = false;
};

struct ServerState {
    int listenFd = -1;
    uint16_t port = 0;
    std::vector<Connection> connections;
    int served = 0;
    ~ServerState() { close(); }
    void close() {
        for (auto& c : connections) ::close(c.fd);
        connections.clear();
        // Resetting listenFd afterwards makes close repeatable, as when the destructor runs after
        // Stop.
        if (listenFd >= 0) ::close(listenFd);
        listenFd = -1;
        port = 0;
    }
};

// Closed with its world.
ServerState& server() {
    static WorldLocal<ServerState> s;
    return s.get();
}

// Peers live in real time, not in the simulated frames of a headless run.
double realNow() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

std::string answer() {
    const auto now = static_cast<int64_t>(std::floor(DeviceClock::UtcNowSeconds()));
    return "HTTP/1.1 200 OK\r\nDate: " + FormatHttpDate(now) +
           "\r\nContent-Length: 0\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n";
}

// Reads and writes what the socket allows now; false when the connection is finished.
bool service(Connection& c) {
    if (!c.answering) {
        char buf[2048];
        for (;;) {
            const ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
            if (n > 0) {
                c.in.append(buf, static_cast<size_t>(n));
                // Checked after the append, so in can reach at most 16384 + 2048 = 18432 bytes
                // before the connection is dropped.
                if (c.in.size() > kMaxRequestBytes) return false;
                continue;
            }
            if (n == 0) return false; // closed before a whole request came
            if (errno == EAGAIN || errno == EWOULDBLOCK) break;
            if (errno == EINTR) continue;
            return false;
        }
        // Searches all the bytes so far, since the blank line ending the headers may be split
        // between two reads. Until it arrives the connection is kept, but for less than 10 seconds
        // after it was accepted.
        if (c.in.find("\r\n\r\n") == std::string::npos) return realNow() - c.openedAt < kIdleSeconds;
        c.out = answer();
        c.answering = true;
        // Counted once the answer is built, even if sending it fails later.
        ++server().served;
    }
    while (c.sent < c.out.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE
        // would by default end the process.
        const ssize_t n = ::send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL);
        if (n > 0) {
            c.sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return realNow() - c.openedAt < kIdleSeconds;
        if (n < 0 && errno == EINTR) continue;
        return false;
    }
    return false; // answered: close
}

} // namespace

std::string LoopbackDateServer::Start(uint16_t port) {
    auto& s = server();
    if (s.listenFd >= 0) return Url();
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        Debug::LogError(std::string("loopback date source: no socket: ") + std::strerror(errno));
        return {};
    }
    // Lets a restart bind the same port while old connections to it still linger in TIME_WAIT.
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // getsockname overwrites addr with the bound address, which is how the port picked by the
    // system for port 0 becomes known.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        // The message is built before the close, which could change errno.
        Debug::LogError("loopback date source: cannot listen on 127.0.0.1:" + std::to_string(port) + ": " +
                        std::strerror(errno));
        ::close(fd);
        return {};
    }
    // Stored only after every step has succeeded, so a failed Start leaves the server stopped.
    s.listenFd = fd;
    s.port = ntohs(addr.sin_port);
    s.served = 0;
    Debug::Log("loopback date source on " + Url());
    return Url();
}

void LoopbackDateServer::Stop() {
    auto& s = server();
    if (s.listenFd < 0) return;
    // Leaves served alone, so the count can still be read after Stop; the next successful Start
    // zeroes it.
    s.close();
}

bool LoopbackDateServer::Running() { return server().listenFd >= 0; }

std::string LoopbackDateServer::Url() {
    const auto& s = server();
    if (s.listenFd < 0) return {};
    return "http://127.0.0.1:" + std::to_string(s.port) + "/";
}

int LoopbackDateServer::Served() { return server().served; }

void LoopbackDateServer::Poll() {
    auto& s = server();
    if (s.listenFd < 0) return;
    // accept() every frame was most of an idle frame's cost; only our own client asks us.
    if (s.connections.empty() && HttpClient::InFlight() == 0) return;
    for (;;) {
        // On Linux an accepted socket doesn't inherit the listener's non-blocking mode, so it is
        // requested here; without it recv could stall the frame.
        const int fd = ::accept4(s.listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) break;
        s.connections.push_back(Connection{fd, {}, {}, 0, realNow(), false});
    }
    // Runs backwards so that erasing index i shifts only connections already serviced. With two
    // connections it visits 1, then 0, and a connection accepted above is serviced in the same
    // call.
    for (size_t i = s.connections.size(); i-- > 0;) {
        if (service(s.connections[i])) continue;
        ::close(s.connections[i].fd);
        s.connections.erase(s.connections.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

} // namespace engine
