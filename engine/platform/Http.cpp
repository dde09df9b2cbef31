/*
 * Answers HTTP GETs from three places in turn: canned answers, a bundled folder, then a real
 * transfer. One process-wide table behind a mutex holds the limits, the canned answers and the
 * bundle. A get copies what it needs out of the table under the lock, then either fills the
 * request's state on the spot or hands it to the platform's transfer. The answer is written first
 * and the done flag last, so game code must see done before it reads the rest.
 */
#include "engine/platform/Http.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>

#include "engine/core/Printable.h"
#include "engine/platform/HttpState.h"

namespace engine {

namespace {
struct Table {
    // Not recursive: code that holds it must not call limits() or bundled(), which lock it again.
    std::mutex mutex;
    HttpLimits limits;
    std::map<std::string, HttpAnswer> served;
    std::string bundleUrl;
    std::filesystem::path bundleFolder;
};
Table& table() {
    static Table t;
    return t;
}

// Puts a canned answer under the same body cap as a transfer. A failed or oversized one ends with
// status 0 and an empty body. With a cap of 10, a body of 10 bytes passes and one of 11 is an
// error.
void finish(HttpRequest::State& s, const HttpAnswer& a) {
    s.networkError = a.fail || a.body.size() > s.limits.maxBodyBytes;
    if (a.fail)
        s.error = "the request failed (served as a network error)";
    else if (s.networkError)
        s.error = httpBodyTooLarge(s.limits);
    s.status = s.networkError ? 0 : a.status;
    s.body = s.networkError ? std::string() : a.body;
    s.received = s.body.size();
    // Stored last with release order, so a thread that loads true with acquire also sees the
    // fields written above.
    s.done.store(true, std::memory_order_release);
}

// A bundled file for this URL: a plain file name right under the bundle's folder, never a
// path that climbs out of it.
std::optional<HttpAnswer> bundled(const std::string& url) {
    std::string base;
    std::filesystem::path folder;
    {
        // Copied out so that the file is read without holding the lock.
        Table& t = table();
        std::lock_guard lock(t.mutex);
        base = t.bundleUrl;
        folder = t.bundleFolder;
    }
    // An address outside the base gets no answer here and get() goes on. Under the base, a bad or
    // missing name is a 404, which counts as an answer and not as a network error.
    if (base.empty() || url.rfind(base, 0) != 0) return std::nullopt;
    std::string name = url.substr(base.size());
    HttpAnswer a;
    const bool plain = !name.empty() && name.find_first_of("/\\?#") == std::string::npos && name != "." && name != "..";
    std::ifstream in(folder / name, std::ios::binary);
    if (!plain || !in) {
        a.status = 404;
        return a;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    a.body = bytes.str();
    return a;
}

}  // namespace

std::string httpBodyTooLarge(const HttpLimits& limits) {
    return "the body is larger than " + std::to_string(limits.maxBodyBytes) + " bytes";
}

// Raises a flag and waits for nothing: the transfer shares the state and may still be running.
HttpRequest::~HttpRequest() { state_->abandoned.store(true); }

const std::string& HttpRequest::url() const { return state_->url; }
bool HttpRequest::isDone() const { return state_->done.load(std::memory_order_acquire); }
bool HttpRequest::networkError() const { return state_->networkError; }
const std::string& HttpRequest::error() const { return state_->error; }
long HttpRequest::status() const { return state_->status; }
const std::string& HttpRequest::body() const { return state_->body; }
size_t HttpRequest::bytesReceived() const { return state_->received; }

WaitUntil HttpRequest::operator co_await() const {
    // The lambda holds the state, not the request, so the wait does not depend on the request's
    // lifetime.
    std::shared_ptr<State> s = state_;
    return until([s] { return s->done.load(std::memory_order_acquire); });
}

std::shared_ptr<HttpRequest> Http::get(const std::string& url) { return get(url, limits()); }

std::shared_ptr<HttpRequest> Http::get(const std::string& url, const HttpLimits& tighter) {
    auto state = std::make_shared<HttpRequest::State>();
    state->url = url;
    std::optional<HttpAnswer> canned;
    {
        Table& t = table();
        std::lock_guard lock(t.mutex);
        // curl reads a time-out of 0 as none at all: a budget never loosens a limit.
        auto least = [](long a, long b) { return b > 0 ? std::min(a, b) : a; };
        // With a process limit of 5000, a budget of 2000 gives 2000, while 9000 or 0 gives 5000.
        state->limits.connectTimeoutMs = least(t.limits.connectTimeoutMs, tighter.connectTimeoutMs);
        state->limits.totalTimeoutMs = least(t.limits.totalTimeoutMs, tighter.totalTimeoutMs);
        state->limits.maxBodyBytes = std::min(t.limits.maxBodyBytes, tighter.maxBodyBytes);
        if (auto it = t.served.find(url); it != t.served.end()) canned = it->second;
        // The wildcard stands for the whole network a test puts in place, so it comes before
        // the content's bundled files too: `*` failing is a phone with no network at all.
        else if (auto any = t.served.find("*"); any != t.served.end()) canned = any->second;
    }
    // Called after the block above has released the mutex, since bundled() locks it too.
    if (!canned) canned = bundled(url);
    auto request = std::make_shared<HttpRequest>(state);
    if (canned) {
        finish(*state, *canned);
    } else if (!isWebUrl(url)) {
        state->networkError = true;
        state->error = "only http and https addresses are fetched, not \"" + printable(url) + "\"";
        state->done.store(true, std::memory_order_release);
    } else {
        startHttpTransfer(state);
    }
    return request;
}

void Http::setLimits(const HttpLimits& limits) {
    std::lock_guard lock(table().mutex);
    table().limits = limits;
}

HttpLimits Http::limits() {
    std::lock_guard lock(table().mutex);
    return table().limits;
}

void Http::serve(const std::string& url, HttpAnswer answer) {
    std::lock_guard lock(table().mutex);
    table().served[url] = std::move(answer);
}

void Http::clearServed() {
    std::lock_guard lock(table().mutex);
    table().served.clear();
}

void Http::setBundle(const std::string& baseUrl, const std::filesystem::path& folder) {
    std::lock_guard lock(table().mutex);
    table().bundleUrl = baseUrl;
    table().bundleFolder = folder;
}

void Http::clearBundle() { setBundle({}, {}); }

bool Http::isWebUrl(const std::string& url) {
    auto starts = [&](const char* p) {
        const std::string prefix(p);
        if (url.size() <= prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

}  // namespace engine
