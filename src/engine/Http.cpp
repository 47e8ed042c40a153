// libcurl multi-interface client: requests advance in the frame's HTTP step, time-outs on a real clock.
#include "engine/Http.h"

#include "engine/CivilDate.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/WorldLocal.h"

namespace engine {

// The libcurl side of a request. It lives from HttpClient::Get until release, so a null transfer_
// means libcurl no longer holds pointers into the request.
struct HttpRequest::Transfer {
    CURL* easy = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
    // Set by onBody just before it refuses data, so that Poll can tell an oversized answer from
    // other write errors.
    bool tooLarge = false;
};

namespace {

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct ClientState {
    ClientState() {
        // Process-wide libcurl setup, once, before any handle exists.
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    ~ClientState() {
        // Requests still in flight at exit give their transfers back while the multi handle lives.
        auto last = std::move(inFlight);
        last.clear();
        if (multi) curl_multi_cleanup(multi);
        // A request still held elsewhere can outlive this state; its release then sees null and
        // skips the removal from the multi handle.
        multi = nullptr;
    }

    CURLM* multi = nullptr;
    std::vector<std::shared_ptr<HttpRequest>> inFlight;
    bool pacedLastFrame = false; // the previous PaceFrame call waited
    double lastPaceEnd = 0;      // when that wait ended (steady clock)
};

ClientState& state() {
    static ClientState s;
    return s;
}

// A world's clock; a fresh world drops every request of the old one.
struct WorldHttp {
    std::function<double()> clock;
    ~WorldHttp() {
        // A copy, because Abort goes through finish, which erases from the shared list; the copy
        // also keeps each request alive until its own Abort returns.
        auto inFlight = state().inFlight;
        for (auto& r : inFlight) r->Abort();
    }
};

WorldLocal<WorldHttp>& worldHttp() {
    state(); // made first, so that it outlives the world's part at exit
    static WorldLocal<WorldHttp> w;
    return w;
}

double clockNow() {
    const WorldHttp* w = worldHttp().find();
    // Without a clock set for this world, time-outs run on the steady clock.
    return w && w->clock ? w->clock() : steadySeconds();
}

std::string trim(std::string_view v) {
    size_t b = 0, e = v.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (b < e && blank(v[b])) ++b;
    while (e > b && blank(v[e - 1])) --e;
    // A string of blanks only leaves b equal to e and gives "". For example " text/html\r\n" gives
    // "text/html".
    return std::string(v.substr(b, e - b));
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: std::tolower is undefined for a negative char, which a byte above 127 can
    // be.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

const char* ToString(HttpResult result) {
    switch (result) {
    case HttpResult::InProgress: return "in progress";
    case HttpResult::Success: return "success";
    case HttpResult::ConnectionError: return "connection error";
    case HttpResult::ProtocolError: return "protocol error";
    case HttpResult::DataProcessingError: return "data processing error";
    }
    return "unknown";
}

// Header names match without regard to case. When a name came more than once, the first value
// received is returned.
std::optional<std::string> HttpRequest::GetResponseHeader(std::string_view name) const {
    for (const auto& [key, value] : headers_)
        if (equalsIgnoreCase(key, name)) return value;
    return std::nullopt;
}

void HttpRequest::Abort() {
    if (isDone()) return;
    HttpClient::finish(*this, HttpResult::ConnectionError, "aborted");
}

HttpRequest::~HttpRequest() { HttpClient::release(*this); }

// Safe to repeat: the second call finds transfer_ null. The handle leaves the multi handle before
// it is cleaned up, and the Transfer goes last because libcurl writes into its errorText while the
// handle lives.
void HttpClient::release(HttpRequest& r) {
    if (!r.transfer_) return;
    if (state().multi) curl_multi_remove_handle(state().multi, r.transfer_->easy);
    curl_easy_cleanup(r.transfer_->easy);
    delete r.transfer_;
    r.transfer_ = nullptr;
}

size_t HttpClient::onHeader(char* data, size_t size, size_t count, void* user) {
    auto& r = *static_cast<HttpRequest*>(user);
    const size_t bytes = size * count;
    const std::string_view line(data, bytes);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new answer (after a redirect or an interim 1xx): only the final one's headers count.
        r.headers_.clear();
        return bytes;
    }
    if (!line.empty() && (line[0] == ' ' || line[0] == '\t')) {
        // An obsolete folded continuation of the previous header.
        if (!r.headers_.empty()) r.headers_.back().second.append(" ").append(trim(line));
        return bytes;
    }
    // Only the first colon splits, so a value with colons of its own, such as a time of day, stays
    // whole.
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return bytes; // the blank line ending the block
    r.headers_.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    return bytes;
}

size_t HttpClient::onBody(char* data, size_t size, size_t count, void* user) {
    auto& r = *static_cast<HttpRequest*>(user);
    const size_t bytes = size * count;
    // A body of exactly kMaxBodyBytes is accepted; the first block that would pass it is dropped
    // whole, and what came before stays in body_.
    if (r.body_.size() + bytes > kMaxBodyBytes) {
        r.transfer_->tooLarge = true;
        return 0; // makes libcurl end the transfer with a write error
    }
    r.body_.append(data, bytes);
    return bytes;
}

// The common end of every request that was started. The list may hold the last reference, so the
// erase comes after the last write to r, and callers must not touch r afterwards unless they hold
// a reference.
void HttpClient::finish(HttpRequest& r, HttpResult result, std::string error) {
    release(r);
    r.result_ = result;
    r.error_ = std::move(error);
    auto& list = state().inFlight;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &r; }), list.end());
}

void HttpClient::ensureHooked() { worldHttp().get(); }

// Never returns null: when the transfer cannot be set up, the request comes back already ended
// with ConnectionError and never enters inFlight.
std::shared_ptr<HttpRequest> HttpClient::Get(std::string url, double timeoutSeconds) {
    auto& s = state();
    ensureHooked();
    auto request = std::shared_ptr<HttpRequest>(new HttpRequest());
    request->url_ = std::move(url);
    request->timeoutSeconds_ = timeoutSeconds;
    request->startedAt_ = clockNow();

    CURL* easy = s.multi ? curl_easy_init() : nullptr;
    if (!easy) {
        request->result_ = HttpResult::ConnectionError;
        request->error_ = "could not create a transfer";
        return request;
    }
    request->transfer_ = new HttpRequest::Transfer();
    request->transfer_->easy = easy;
    HttpRequest* raw = request.get();
    curl_easy_setopt(easy, CURLOPT_URL, raw->url_.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Requests are rare; an idle kept-alive socket would only tie up the peer.
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    // A ninth redirect ends the transfer with a libcurl error, which Poll reports as
    // ConnectionError.
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects get the same limit, so an answer cannot send the client on to another scheme such
    // as file.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, raw->transfer_->errorText);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpClient::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, raw);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpClient::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, raw);
    // Lets Poll get from a finished easy handle back to its request. The raw pointer holds because
    // the request's destructor releases the handle first.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, raw);
    if (curl_multi_add_handle(s.multi, easy) != CURLM_OK) {
        release(*raw);
        request->result_ = HttpResult::ConnectionError;
        request->error_ = "could not start the transfer";
        return request;
    }
    // From here the list shares ownership, so a caller may drop its pointer and the transfer still
    // runs to its end.
    s.inFlight.push_back(request);
    return request;
}

void HttpClient::Poll() {
    auto& s = state();
    if (!s.multi || s.inFlight.empty()) return;
    int running = 0;
    curl_multi_perform(s.multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(s.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        HttpRequest* r = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&r));
        if (!r || !r->transfer_) continue;
        // Copied out now, because the message is no longer valid once finish removes the handle.
        const CURLcode code = msg->data.result;
        // Stays 0 when the transfer ended before any status line arrived.
        long status = 0;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &status);
        r->status_ = status;
        if (code == CURLE_OK) {
            if (status >= 400)
                finish(*r, HttpResult::ProtocolError, "HTTP " + std::to_string(status));
            else
                finish(*r, HttpResult::Success, {});
        } else if (code == CURLE_WRITE_ERROR && r->transfer_->tooLarge) {
            finish(*r, HttpResult::DataProcessingError,
                   "response larger than " + std::to_string(kMaxBodyBytes) + " bytes");
        } else {
            // Copied before finish, which frees the buffer. libcurl may leave the buffer empty,
            // and then the general text for the code is used.
            std::string text = r->transfer_->errorText[0] ? r->transfer_->errorText : curl_easy_strerror(code);
            finish(*r, HttpResult::ConnectionError, std::move(text));
        }
    }
    // Time-outs are checked after the finished transfers are collected, so an answer that
    // completes in this very call counts even if it is late.
    const double now = clockNow();
    auto inFlight = s.inFlight;
    for (auto& r : inFlight)
        if (!r->isDone() && now - r->startedAt_ >= r->timeoutSeconds_)
            finish(*r, HttpResult::ConnectionError, "timed out after " + std::to_string(r->timeoutSeconds_) + " s");
}

size_t HttpClient::InFlight() { return state().inFlight.size(); }

// Waits up to frameSeconds while requests are in flight and returns the real seconds that passed,
// or nothing when there was no request to wait for.
std::optional<double> HttpClient::PaceFrame(double frameSeconds) {
    // Waits in slices, so that a long frame sees the requests' time-outs as they pass.
    constexpr double kSliceSeconds = 0.1;
    auto& s = state();
    if (!s.multi || s.inFlight.empty()) {
        // Forgets the last wait, so that time spent in unpaced frames is not counted when pacing
        // starts again.
        s.pacedLastFrame = false;
        return std::nullopt;
    }
    const double start = steadySeconds();
    const double deadline = start + std::max(0.0, frameSeconds);
    for (;;) {
        const double left = deadline - steadySeconds();
        if (left <= 0) break;
        int events = 0;
        // Rounded up to whole milliseconds: 0.0004 s left becomes 1 ms, where rounding down would
        // give 0 and spin.
        curl_multi_poll(s.multi, nullptr, 0, static_cast<int>(std::ceil(std::min(left, kSliceSeconds) * 1000.0)),
                        &events);
        if (events > 0) break; // a socket is ready: this frame's poll takes it
        // libcurl's own timers (resolve, connect) and the time-outs; the last request may end.
        Poll();
        if (s.inFlight.empty()) break;
    }
    const double end = steadySeconds();
    // After a paced frame the whole real time since its wait counts, its work included.
    const double lasted = end - (s.pacedLastFrame ? s.lastPaceEnd : start);
    // For example, a wait that ended at 10.000, then 0.010 s of work and a wait until 10.033,
    // gives 0.033 and not 0.023.
    s.pacedLastFrame = true;
    s.lastPaceEnd = end;
    return lasted;
}

void HttpClient::SetClock(std::function<double()> clock) {
    // A test's clock does not outlive its world.
    worldHttp().get().clock = std::move(clock);
}

// The names come from fixed tables and not from strftime, so the result stays English in any
// locale.
std::string FormatHttpDate(int64_t utcSeconds) {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    int64_t days = utcSeconds / 86400;
    int64_t rem = utcSeconds % 86400;
    // Division truncates toward zero, so times before 1970 need a step down: -1 gives day 0 and
    // rem -1, corrected to day -1 and rem 86399, which prints as Wed, 31 Dec 1969 23:59:59 GMT.
    if (rem < 0) {
        rem += 86400;
        --days;
    }
    const int weekday = DayOfWeek(days);
    int64_t year = 0;
    int month = 1, day = 1;
    CivilFromDays(days, year, month, day);
    char out[64];
    std::snprintf(out, sizeof out, "%s, %02d %s %04lld %02d:%02d:%02d GMT", kDays[weekday], static_cast<int>(day),
                  kMonths[month - 1], static_cast<long long>(year), static_cast<int>(rem / 3600),
                  static_cast<int>(rem / 60 % 60), static_cast<int>(rem % 60));
    return out;
}

} // namespace engine
