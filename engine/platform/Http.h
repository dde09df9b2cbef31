// HTTP GET for game code: libcurl on a worker thread, awaited by a timed sequence on the
// game thread.
//
//   auto request = engine::Http::get(url);
//   co_await *request;                  // resumes in a later frame, once the answer is in
//   if (request->networkError()) ...;   // else request->status(), request->body()
//
// Only http and https are fetched, redirects included. Every transfer has a connect and a
// total time-out and a cap on the body; going past either is a network error. Ending the
// request (the sequence holding it ends) abandons the transfer. A caller with a budget of its
// own (bytes and time over several requests) gives each request tighter limits and counts
// what it received, failed or not.
//
// Answers can also come from a table instead of the network: the console's `http serve`
// and tests put canned answers there, and the content may bundle a folder of files answered
// under one base address, so the bundled sample data works offline. The table comes first,
// then the bundle, then the network.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/scene/Sequence.h"

namespace engine {

struct HttpLimits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 20000;
    size_t maxBodyBytes = 4u << 20;
};

// What a canned answer gives: a status with a body, or a network error.
struct HttpAnswer {
    bool fail = false;
    long status = 200;
    std::string body;
};

class HttpRequest {
public:
    struct State;
    explicit HttpRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    [[nodiscard]] const std::string& url() const;
    [[nodiscard]] bool isDone() const;
    // Read these once done.
    [[nodiscard]] bool networkError() const;
    [[nodiscard]] const std::string& error() const;  // what went wrong, for a network error
    [[nodiscard]] long status() const;
    [[nodiscard]] const std::string& body() const;
    // Body bytes that arrived, also when the transfer then failed.
    [[nodiscard]] size_t bytesReceived() const;

    // Awaiting a request parks the sequence until the answer is in.
    [[nodiscard]] WaitUntil operator co_await() const;

private:
    std::shared_ptr<State> state_;
};

class Http {
public:
    // Starts a GET at once; never null.
    [[nodiscard]] static std::shared_ptr<HttpRequest> get(const std::string& url);
    // The same, within `limits` where they are tighter than the process-wide ones.
    [[nodiscard]] static std::shared_ptr<HttpRequest> get(const std::string& url, const HttpLimits& limits);

    // Canned and bundled answers keep to the body cap as the network does.
    static void setLimits(const HttpLimits& limits);
    [[nodiscard]] static HttpLimits limits();

    // Canned answers by exact URL; "*" answers every URL not served by its own, ahead of the
    // bundle.
    static void serve(const std::string& url, HttpAnswer answer);
    static void clearServed();
    // Files of `folder` answer "baseUrl + file name" (a 404 for a name not there).
    static void setBundle(const std::string& baseUrl, const std::filesystem::path& folder);
    static void clearBundle();

    // True for http:// and https:// addresses: the only ones ever fetched.
    [[nodiscard]] static bool isWebUrl(const std::string& url);
};

}  // namespace engine
