// What a request and its transfer share, and the transfer each platform starts: libcurl on a
// worker thread on the desktop (HttpCurl.cpp), the browser's fetch in the page (HttpFetch.cpp).
// Both keep to the request's limits and report a body past its cap as a network error.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/platform/Http.h"

namespace engine {

// Shared by the request and its transfer: the transfer writes the answer, then sets
// `done`; the game thread reads the answer only after seeing `done`.
struct HttpRequest::State {
    std::string url;
    HttpLimits limits;
    std::atomic<bool> done{false};
    std::atomic<bool> abandoned{false};
    bool networkError = false;
    std::string error;
    long status = 0;
    std::string body;
    size_t received = 0;
};

// The message of a body past the cap.
std::string httpBodyTooLarge(const HttpLimits& limits);

// Starts fetching `state->url` (an http or https address not answered from the table or the
// bundle); sets `done` when the answer or the error is in. An abandoned request's transfer
// stops early where the platform can.
void startHttpTransfer(const std::shared_ptr<HttpRequest::State>& state);

}  // namespace engine
