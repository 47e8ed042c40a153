// HTTP(S) GET requests on libcurl's multi interface, advanced once a frame on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class HttpResult {
    InProgress,
    Success,             // an answer with a status below 400
    ConnectionError,     // no answer: name lookup, connect, TLS, a broken transfer, the time-out
    ProtocolError,       // an answer with an error status (400 and up)
    DataProcessingError, // the answer could not be taken in (too large)
};

const char* ToString(HttpResult result);

// One request. Everything on it is read on the main thread; it changes only inside the
// client's frame poll.
class HttpRequest {
public:
    HttpRequest() = default;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    ~HttpRequest();
    const std::string& url() const { return url_; }
    bool isDone() const { return result_ != HttpResult::InProgress; }
    HttpResult result() const { return result_; }
    // The status of the final answer; 0 when none came.
    long responseCode() const { return status_; }
    // The value of the first header of that name in the final answer, names compared without
    // regard to case; surrounding blanks removed. Empty optional when absent.
    std::optional<std::string> GetResponseHeader(std::string_view name) const;
    const std::vector<std::pair<std::string, std::string>>& responseHeaders() const { return headers_; }
    const std::string& body() const { return body_; }
    // What went wrong, for the log; empty on success.
    const std::string& error() const { return error_; }

    // Stops the transfer; the request ends as a ConnectionError "aborted". No effect once done.
    void Abort();

private:
    friend class HttpClient;
    struct Transfer;
    std::string url_;
    HttpResult result_ = HttpResult::InProgress;
    long status_ = 0;
    std::vector<std::pair<std::string, std::string>> headers_;
    std::string body_;
    std::string error_;
    double timeoutSeconds_ = 0;
    double startedAt_ = 0;
    Transfer* transfer_ = nullptr; // owned by the client while in flight
};

// The client. Requests advance in the frame's HTTP step (no threads); a request that has not finished
// within its time-out ends as a ConnectionError "timed out". Redirects are followed (up to 8);
// only http and https are allowed; HTTPS peers are verified.
class HttpClient {
public:
    static constexpr double kDefaultTimeoutSeconds = 15.0;
    // Largest body kept; a larger answer ends as DataProcessingError.
    static constexpr size_t kMaxBodyBytes = 4 * 1024 * 1024;

    // Starts a GET. The time-out is in seconds of the client's clock (real elapsed time).
    static std::shared_ptr<HttpRequest> Get(std::string url, double timeoutSeconds = kDefaultTimeoutSeconds);

    // Advances every request; World::Step calls it once a frame, tests may too.
    static void Poll();
    static size_t InFlight();

    // Pacing of a simulated frame loop (World::Step calls it at the start of every frame).
    // With no request in flight: returns at once with an empty optional. Otherwise waits in
    // real time, up to frameSeconds, on the transfers' sockets (less when a transfer moved, so
    // that the frame polls it, or the last request ended), and returns the real seconds this
    // frame lasted: the wait, plus the work of the previous frame when that one was paced too.
    // So frames of a headless run cannot outrun a peer that lives in real time, and a clock
    // moved by the returned seconds follows the real time the wait took.
    static std::optional<double> PaceFrame(double frameSeconds);

    // The clock the time-outs run on, in seconds; default a monotonic wall clock. Network peers
    // live in real time, so simulated frames must not make requests time out early. An empty
    // function restores the default.
    static void SetClock(std::function<double()> clock);

private:
    friend class HttpRequest;
    static void release(HttpRequest& request);
    static size_t onHeader(char* data, size_t size, size_t count, void* request);
    static size_t onBody(char* data, size_t size, size_t count, void* request);
    static void finish(HttpRequest& request, HttpResult result, std::string error);
    static void ensureHooked();
};

// "Sun, 06 Nov 1994 08:49:37 GMT" for the given UTC seconds since 1970.
std::string FormatHttpDate(int64_t utcSeconds);

} // namespace engine
