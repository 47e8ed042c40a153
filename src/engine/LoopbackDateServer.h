// A tiny HTTP server on 127.0.0.1 whose every answer carries a Date header: a local time source.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Serves "HTTP/1.1 200 OK" with a Date header taken from the device UTC clock
// (DeviceClock::UtcNowSeconds) to any request, then closes the connection. It runs on the main
// thread, in the frame's HTTP step, without blocking. It is this process's own time source: it
// wakes only while this process's HttpClient has a request in flight or a connection of its own
// is still open, and sleeps (no system call at all) the rest of the run. A peer that connects
// while the client is idle waits until the client next asks. Only the loopback interface is
// bound, so nothing outside the machine can reach it. A World::Reset stops it.
class LoopbackDateServer {
public:
    // Listens on 127.0.0.1:port (0 picks a free port). Returns the address to ask,
    // "http://127.0.0.1:<port>/", or "" (and a log line) when the socket cannot be opened.
    // Starting again while running returns the running address.
    static std::string Start(uint16_t port = 0);
    static void Stop();
    static bool Running();
    static std::string Url();
    // Accepts and answers what is waiting, if a request can be pending; the frame calls it.
    static void Poll();
    // Answers given since Start.
    static int Served();
};

} // namespace engine
