#pragma once
// An HTTP GET of a small text body (http, https and file addresses). The
// transfer runs on a thread of its own, so the game thread never waits on the
// network: a routine polls done() once a frame. A file address is read at once
// (done() is true on return), so a run from a local file is repeatable; so is
// an asset address ("asset:ads/adunits.json"), a file of platform/Assets.h's
// folder, or of the APK on Android, where it has no file address.
//
//   auto req = tvx::WebRequest::get(url);
//   while (!req->done()) co_await tvx::nextFrame();
//   if (req->networkError()) ... req->error() ...
//
// A network error is anything that kept a whole response from arriving: no
// connection, a timeout, too many redirects, a body over the cap, an address
// of another kind. An HTTP error status is not one: its body is delivered
// like any other.
#include <cstddef>
#include <memory>
#include <string>

namespace tvx {

struct WebRequestOptions {
    float connectTimeoutSeconds = 5.0f; // to open the connection
    float totalTimeoutSeconds = 10.0f;  // for the whole transfer, redirects included
    int maxRedirects = 3;
    size_t maxBodyBytes = 64 * 1024; // a longer body is a network error
};

class WebRequest {
  public:
    // Starts the transfer at once.
    static std::shared_ptr<WebRequest> get(std::string url, WebRequestOptions options = {});

    // Tells a transfer still running to stop (it ends on its own thread, at the
    // latest a second later); never waits for it.
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const;
    bool done() const;
    // The rest are valid once done() is true.
    bool networkError() const;
    const std::string& error() const; // why, when networkError()
    long status() const;              // the HTTP status (0 for file addresses and errors)
    const std::string& body() const;

    struct State;

  private:
    explicit WebRequest(std::shared_ptr<State> state);
    std::shared_ptr<State> state_;
};

} // namespace tvx
