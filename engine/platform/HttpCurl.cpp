// The desktop's transfer: libcurl on a worker thread of its own per request.
#include <curl/curl.h>

#include <mutex>
#include <thread>

#include "engine/platform/HttpState.h"

namespace engine {

namespace {
// Takes the body piece by piece and refuses whole a piece that would pass the cap: with a cap of
// 100 and 90 bytes held, 10 more fit and 11 do not. The received count stays when fetch() clears
// the body of a failed transfer.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto& s = *static_cast<HttpRequest::State*>(user);
    const size_t n = size * count;
    if (s.body.size() + n > s.limits.maxBodyBytes) {
        s.error = httpBodyTooLarge(s.limits);
        return 0;  // aborts the transfer
    }
    s.body.append(data, n);
    s.received = s.body.size();
    return n;
}

// A non-zero return makes curl give up, which ends an abandoned request before its time-out.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<HttpRequest::State*>(user)->abandoned.load() ? 1 : 0;
}

void fetch(const std::shared_ptr<HttpRequest::State>& state) {
    HttpRequest::State& s = *state;
    CURL* curl = curl_easy_init();
    if (!curl) {
        s.networkError = true;
        s.error = "the HTTP client could not start";
        s.done.store(true, std::memory_order_release);
        return;
    }
    // Zeroed so that "no message" can be told below. It must outlive the perform call, which
    // writes to it.
    char message[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, s.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, s.limits.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, s.limits.totalTimeoutMs);
    // Refuses a body whose announced length is past the cap; onBody catches one that announces
    // none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.limits.maxBodyBytes));
    // Keeps curl from using signals for time-outs, which do not mix with worker threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &s);
    // curl calls the progress callback only when this is 0.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &s);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    const CURLcode rc = curl_easy_perform(curl);
    if (rc == CURLE_OK) {
        // A 404 or 500 comes here too, as an answer with its status.
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &s.status);
    } else {
        s.networkError = true;
        // A message onBody already wrote is kept, as curl's own would only report a failed write.
        if (rc == CURLE_FILESIZE_EXCEEDED)
            s.error = httpBodyTooLarge(s.limits);
        else if (s.error.empty())
            s.error = message[0] ? message : curl_easy_strerror(rc);
        s.body.clear();
    }
    curl_easy_cleanup(curl);
    s.done.store(true, std::memory_order_release);
}

std::once_flag curlStarted;
}  // namespace

void startHttpTransfer(const std::shared_ptr<HttpRequest::State>& state) {
    // Runs once, before the first worker makes a handle; concurrent callers wait for it to finish.
    std::call_once(curlStarted, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // The worker holds the state, so an abandoned request can end without waiting for it.
    std::thread([state] { fetch(state); }).detach();
}

}  // namespace engine
