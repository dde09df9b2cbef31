// The browser's transfer: emscripten's fetch, answered on the page's thread between frames.
// The browser follows redirects itself and has no connect time-out of its own: the total
// time-out bounds both. A body past the cap (announced or arriving) aborts the transfer.
// Statuses outside 2xx are answers as on the desktop, not network errors.
#include <emscripten/fetch.h>

#include <cstring>

#include "engine/platform/HttpState.h"

namespace engine {

namespace {
struct Transfer {
    std::shared_ptr<HttpRequest::State> state;
    bool aborting = false;  // we closed it in flight: the error is already written
};

Transfer& transferOf(emscripten_fetch_t* fetch) { return *static_cast<Transfer*>(fetch->userData); }

void answer(HttpRequest::State& s, emscripten_fetch_t* fetch) {
    const size_t size = static_cast<size_t>(fetch->numBytes);
    if (size > s.limits.maxBodyBytes) {
        s.networkError = true;
        s.error = httpBodyTooLarge(s.limits);
        s.received = size;
        return;
    }
    s.status = fetch->status;
    s.body.assign(fetch->data ? fetch->data : "", fetch->data ? size : 0);
    s.received = s.body.size();
}

void onSuccess(emscripten_fetch_t* fetch) {
    Transfer* t = &transferOf(fetch);
    answer(*t->state, fetch);
    t->state->done.store(true, std::memory_order_release);
    fetch->userData = nullptr;
    delete t;
    emscripten_fetch_close(fetch);
}

void onError(emscripten_fetch_t* fetch) {
    Transfer* t = &transferOf(fetch);
    HttpRequest::State& s = *t->state;
    const bool aborting = t->aborting;
    if (!aborting) {
        // A status is an answer from the server; none (0) is no answer at all.
        if (fetch->status > 0 && fetch->status != static_cast<unsigned short>(-1)) {
            answer(s, fetch);
        } else {
            s.networkError = true;
            s.error = fetch->statusText[0] ? std::string("the request failed: ") + fetch->statusText
                                           : std::string("the request failed or timed out");
        }
    }
    s.done.store(true, std::memory_order_release);
    fetch->userData = nullptr;
    delete t;
    // A transfer we abort is being closed already; any other is closed here.
    if (!aborting) emscripten_fetch_close(fetch);
}

void onProgress(emscripten_fetch_t* fetch) {
    Transfer& t = transferOf(fetch);
    HttpRequest::State& s = *t.state;
    const size_t arrived = static_cast<size_t>(fetch->dataOffset + fetch->numBytes);
    const size_t announced = static_cast<size_t>(fetch->totalBytes);
    const bool tooLarge = arrived > s.limits.maxBodyBytes || announced > s.limits.maxBodyBytes;
    if (!tooLarge && !s.abandoned.load()) return;
    s.networkError = true;
    s.error = tooLarge ? httpBodyTooLarge(s.limits) : "the request was abandoned";
    s.received = arrived;
    t.aborting = true;
    // Closing in flight calls onError at once, which ends the transfer.
    emscripten_fetch_close(fetch);
}
}  // namespace

void startHttpTransfer(const std::shared_ptr<HttpRequest::State>& state) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(state->limits.totalTimeoutMs > 0 ? state->limits.totalTimeoutMs : 0);
    attr.onsuccess = onSuccess;
    attr.onerror = onError;
    attr.onprogress = onProgress;
    attr.userData = new Transfer{state};
    emscripten_fetch(&attr, state->url.c_str());
}

}  // namespace engine
