// The HTTP client against loopback servers: results, headers, time-out, and the loopback date source.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/Http.h"
#include "engine/LoopbackDateServer.h"
#include "engine/Time.h"
#include "support/EngineTest.h"
#include "support/HttpTestServer.h"

namespace {

using engine::HttpClient;
using engine::HttpResult;
using prison::testing::PumpUntil;

using prison::testing::SilentListener;

// Runs the HTTP client against servers on this machine and checks results, headers, time-outs and
// pacing, then the date source that answers from the device clock. Requests progress as the driver
// steps frames, so a test starts one and pumps until it is done. The fixture's server offers a
// route for each kind of answer, while silent listeners stand for a peer that never replies.
// Several tests compare simulated, device and wall time, because a request in flight ties the
// frames to real time.
class HttpTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& s = server.server();
        // The header name is in lower case here and asked for as "DATE" and "Date", so only a
        // lookup that ignores case finds it.
        s.Get("/date", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("date", "Thu, 01 Jan 2026 00:00:00 GMT");
            res.set_content("ok", "text/plain");
        });
        s.Get("/nodate", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
        s.Get("/error", [](const httplib::Request&, httplib::Response& res) {
            res.status = 503;
            res.set_header("Date", "Thu, 01 Jan 2026 00:00:00 GMT");
        });
        // The first hop sets a header that the final answer lacks, which shows whether headers of
        // the redirect leak into the result.
        s.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Hop", "first");
            res.set_redirect("/date");
        });
        // The delay is real time, spent in the server, so it bounds the wall time of a request
        // from below at 0.3 s.
        s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            res.set_content("late", "text/plain");
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // One byte over the limit is the smallest body that must be refused.
            res.set_content(std::string(HttpClient::kMaxBodyBytes + 1, 'x'), "text/plain");
        });
    }

    std::shared_ptr<engine::HttpRequest> fetch(const std::string& url) {
        auto request = HttpClient::Get(url);
        // An EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a
        // value. If the pump gives up, the failure is recorded and the caller still gets the
        // unfinished request.
        EXPECT_TRUE(PumpUntil(driver, [&] { return request->isDone(); })) << url;
        return request;
    }

    prison::testing::HttpTestServer server;
};

TEST_F(HttpTest, AnswersAreToldApartFromNetworkAndHttpErrors) {
    // A status of 0 means that no HTTP answer came: the port is closed, the scheme is not HTTP or
    // the address is empty. A server that answers with 404 or 503 gives a ProtocolError and keeps
    // its status.
    struct Case {
        std::string url;
        HttpResult result;
        long status;
    } cases[] = {
        {server.url("/date"), HttpResult::Success, 200},
        {server.url("/nodate"), HttpResult::Success, 200},
        {server.url("/error"), HttpResult::ProtocolError, 503},
        {server.url("/missing"), HttpResult::ProtocolError, 404},
        {"http://127.0.0.1:" + std::to_string(prison::testing::ClosedPort()) + "/", HttpResult::ConnectionError, 0},
        {"ftp://127.0.0.1/", HttpResult::ConnectionError, 0},
        {"", HttpResult::ConnectionError, 0},
    };
    for (const auto& c : cases) {
        auto request = fetch(c.url);
        EXPECT_EQ(request->result(), c.result) << c.url << ": " << request->error();
        EXPECT_EQ(request->responseCode(), c.status) << c.url;
        EXPECT_EQ(request->error().empty(), c.result == HttpResult::Success) << c.url;
    }
    EXPECT_EQ(HttpClient::InFlight(), 0u);
}

TEST_F(HttpTest, HeadersAreFoundWhateverTheirCase) {
    auto request = fetch(server.url("/date"));
    ASSERT_EQ(request->result(), HttpResult::Success);
    EXPECT_EQ(request->GetResponseHeader("DATE"), "Thu, 01 Jan 2026 00:00:00 GMT");
    EXPECT_EQ(request->GetResponseHeader("Date"), "Thu, 01 Jan 2026 00:00:00 GMT");
    // An absent header gives no value at all, which differs from a header with empty text.
    EXPECT_EQ(request->GetResponseHeader("X-None"), std::nullopt);
    EXPECT_EQ(request->body(), "ok");
    EXPECT_EQ(fetch(server.url("/nodate"))->GetResponseHeader("DATE"), std::nullopt);
}

TEST_F(HttpTest, RedirectKeepsOnlyTheFinalAnswersHeaders) {
    auto request = fetch(server.url("/moved"));
    ASSERT_EQ(request->result(), HttpResult::Success);
    EXPECT_EQ(request->GetResponseHeader("date"), "Thu, 01 Jan 2026 00:00:00 GMT");
    EXPECT_EQ(request->GetResponseHeader("X-Hop"), std::nullopt);
}

TEST_F(HttpTest, OversizedBodyIsADataError) {
    auto request = fetch(server.url("/big"));
    EXPECT_EQ(request->result(), HttpResult::DataProcessingError);
    // Even after the error, the body that was kept must not exceed the limit.
    EXPECT_LE(request->body().size(), HttpClient::kMaxBodyBytes);
}

TEST_F(HttpTest, UnansweredRequestTimesOutOnTheClientsClock) {
    SilentListener silent;
    double now = 1000.0;
    // The client now reads the test's variable, so the 15 s pass by assignment and without
    // waiting.
    HttpClient::SetClock([&] { return now; });
    auto request = HttpClient::Get(silent.url(), 15.0);
    // The condition is never true, so this pumps until its limit and the result is ignored. The
    // client's clock stands still meanwhile, so none of it counts towards the time-out.
    PumpUntil(
        driver, [] { return false; }, 0.05);
    // At 1014.9 the request is 0.1 s short of its limit and must still be open; the next addition
    // brings it to 15 s.
    now += 14.9;
    driver.step();
    EXPECT_FALSE(request->isDone());
    now += 0.1;
    driver.step();
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), HttpResult::ConnectionError);
    EXPECT_NE(request->error().find("timed out"), std::string::npos);
}

TEST_F(HttpTest, FramesLastRealTimeOnlyWhileARequestIsInFlight) {
    EXPECT_FALSE(HttpClient::PaceFrame(1.0)); // nothing in flight: full speed
    const auto wallStart = std::chrono::steady_clock::now();
    const double deviceStart = engine::DeviceClock::UtcNowSeconds();
    const double simulatedStart = engine::Time::unscaledTimeAsDouble();
    auto request = HttpClient::Get(server.url("/slow"));
    // Five simulated seconds would pass in a few milliseconds unpaced, long before the answer.
    ASSERT_TRUE(driver.runUntil([&] { return request->isDone(); }, 5.0f));
    EXPECT_EQ(request->body(), "late");
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    EXPECT_GE(wall, 0.3);
    // Simulated time may lead wall time by three frames at most. Unpaced frames would run far
    // ahead while the server sleeps.
    EXPECT_LE(engine::Time::unscaledTimeAsDouble() - simulatedStart, wall + 3 * driver.frameSeconds());
    // The device clock went on by the real time waited.
    EXPECT_NEAR(engine::DeviceClock::UtcNowSeconds() - deviceStart, wall, 0.05);
    EXPECT_FALSE(HttpClient::PaceFrame(1.0));
}

TEST_F(HttpTest, ALongFrameWaitsNoLongerThanTheRequestsTimeOut) {
    SilentListener silent;
    // The time-out of 0.3 s is far shorter than the frames of 60 s below, so a frame that slept
    // its full length would break the 5 s bound.
    auto request = HttpClient::Get(silent.url(), 0.3);
    const auto wallStart = std::chrono::steady_clock::now();
    // Frames of a minute: each waits until a socket moves or the request ends, not a whole minute.
    for (int i = 0; i < 5 && !request->isDone(); ++i) driver.step(60.0f);
    ASSERT_TRUE(request->isDone());
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    EXPECT_NE(request->error().find("timed out"), std::string::npos);
    EXPECT_LT(wall, 5.0);
}

TEST_F(HttpTest, AbortAndWorldResetEndRequests) {
    SilentListener silent;
    auto aborted = HttpClient::Get(silent.url());
    aborted->Abort();
    // Asked with no frame in between: Abort ends the request on the spot.
    EXPECT_EQ(aborted->result(), HttpResult::ConnectionError);
    EXPECT_EQ(aborted->error(), "aborted");

    auto dropped = HttpClient::Get(silent.url());
    // The reset ends requests still in flight. The test's shared pointer keeps the request alive,
    // so its state can be read afterwards.
    engine::test::ResetEngineState();
    EXPECT_TRUE(dropped->isDone());
    EXPECT_EQ(HttpClient::InFlight(), 0u);
    // The client hooks itself into the new world.
    EXPECT_EQ(fetch(server.url("/date"))->result(), HttpResult::Success);
}

TEST(HttpDate, FormatsTheStandardLayout) {
    // The rows cover a day padded to two digits, the leap day of 2000 (a century year that has
    // one) and the second before the epoch. For -1 the day must round down to 31 December 1969, as
    // rounding towards zero would give 1 January 1970.
    struct Case {
        int64_t seconds;
        const char* text;
    } cases[] = {
        {0, "Thu, 01 Jan 1970 00:00:00 GMT"},          {784111777, "Sun, 06 Nov 1994 08:49:37 GMT"},
        {1767225600, "Thu, 01 Jan 2026 00:00:00 GMT"}, {951782400, "Tue, 29 Feb 2000 00:00:00 GMT"},
        {-1, "Wed, 31 Dec 1969 23:59:59 GMT"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::FormatHttpDate(c.seconds), c.text) << c.seconds;
}

TEST_F(HttpTest, LoopbackDateSourceAnswersWithTheDeviceClock) {
    const std::string url = engine::LoopbackDateServer::Start();
    ASSERT_FALSE(url.empty());
    // rfind with position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(url.rfind("http://127.0.0.1:", 0), 0u);
    EXPECT_EQ(engine::LoopbackDateServer::Start(), url); // already running
    auto request = fetch(url);
    ASSERT_EQ(request->result(), HttpResult::Success) << request->error();
    // The header carries whole seconds, so the fraction of the device time is cut off before
    // formatting.
    const auto expected = engine::FormatHttpDate(static_cast<int64_t>(engine::DeviceClock::UtcNowSeconds()));
    EXPECT_EQ(request->GetResponseHeader("Date"), expected);
    // The second Start neither opened another source nor counted as a request.
    EXPECT_EQ(engine::LoopbackDateServer::Served(), 1);
    engine::test::ResetEngineState();
    EXPECT_FALSE(engine::LoopbackDateServer::Running());
}

// The source serves this process's own client: while the client asks nothing it makes no system
// call, and a peer that came meanwhile is answered with the client's next request.
TEST_F(HttpTest, LoopbackDateSourceSleepsWhileTheClientAsksNothing) {
    const std::string url = engine::LoopbackDateServer::Start();
    ASSERT_FALSE(url.empty());
    const int port = std::stoi(url.substr(std::string("http://127.0.0.1:").size()));
    // A raw socket is used because a request through HttpClient would itself wake the source.
    const int peer = ::socket(AF_INET, SOCK_STREAM, 0);
    const timeval patience{5, 0}; // a regression fails the test instead of hanging it
    ::setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // This succeeds while the source sleeps, since the system completes connections to a listening
    // socket by itself.
    ASSERT_EQ(::connect(peer, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    const std::string ask = "GET / HTTP/1.1\r\nHost: x\r\n\r\n";
    ASSERT_EQ(::send(peer, ask.data(), ask.size(), 0), static_cast<ssize_t>(ask.size()));
    // The pauses give the peer's bytes time to arrive, so the count of 0 below means that the
    // source did not look, not that nothing had come.
    for (int i = 0; i < 20; ++i) {
        driver.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(engine::LoopbackDateServer::Served(), 0);
    EXPECT_EQ(fetch(url)->result(), HttpResult::Success);
    // The count covers the client's request and the peer's earlier one. The second answer may take
    // more frames, hence the pump.
    EXPECT_TRUE(PumpUntil(driver, [] { return engine::LoopbackDateServer::Served() == 2; }));
    char answer[512] = {};
    // One byte less than the buffer is read, so the zeroed last byte still ends the text for the
    // string below.
    EXPECT_GT(::recv(peer, answer, sizeof answer - 1, 0), 0);
    EXPECT_EQ(std::string(answer).rfind("HTTP/1.1 200 OK", 0), 0u);
    ::close(peer);
}

} // namespace
