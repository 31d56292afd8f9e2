#include "platform/WebRequest.h"

#include <atomic>
#include <cctype>
#include <mutex>
#include <thread>

#include <curl/curl.h>

#include "platform/Assets.h"
#include "platform/Files.h"

namespace tvx {

// Apart from the two atomics, the result fields belong to the thread in run until done is set; url
// and options are filled in before it starts.
struct WebRequest::State {
    std::string url;
    WebRequestOptions options;
    std::atomic<bool> done{false};
    std::atomic<bool> abort{false};
    bool overCap = false;
    bool networkError = false;
    std::string error;
    long status = 0;
    std::string body;
};

namespace {

void initCurlOnce() {
    // curl_global_init is not thread-safe; the first request does it on the game thread.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Appends one chunk as it arrives. A body of exactly maxBodyBytes still passes; one byte more ends
// the transfer.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* s = static_cast<WebRequest::State*>(user);
    const size_t n = size * count;
    if (s->body.size() + n > s->options.maxBodyBytes) {
        s->overCap = true;
        return 0; // curl ends the transfer with a write error
    }
    s->body.append(data, n);
    return n;
}

// curl calls this throughout the transfer, and a nonzero result makes it give up. This is how
// dropping a request reaches its thread.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<WebRequest::State*>(user)->abort.load() ? 1 : 0;
}

// "asset:ads/adunits.json": a file of the asset folder, or of the app's package
// on Android, where no file address reaches it.
constexpr std::string_view kAssetScheme = "asset:";

bool isFileAddress(const std::string& url) {
    if (url.size() < 5) return false;
    std::string scheme = url.substr(0, 5);
    for (char& c : scheme)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "file:";
}

// Rounds to the nearest millisecond, so 0.25 gives 250. Zero and negative values become 1, because
// curl takes 0 as a request for its default limit.
long millis(float seconds) {
    return seconds > 0.0f ? long(seconds * 1000.0f + 0.5f) : 1L;
}

void run(WebRequest::State& s) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        s.networkError = true;
        s.error = "could not start a transfer";
        s.done = true;
        return;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, s.url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    // Transfers run on several threads, and without this curl may use signals for timeouts, which
    // are process-wide.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A server may send us elsewhere on the web, never into the local disk.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, long(s.options.maxRedirects));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, millis(s.options.connectTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, millis(s.options.totalTimeoutSeconds));
    // Refuses early when the size is announced in advance; onBody covers replies that do not state
    // it.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(s.options.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &s);
    // curl leaves the progress callback uncalled unless this is switched off.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &s);
    const CURLcode rc = curl_easy_perform(curl);
    if (rc != CURLE_OK) {
        s.networkError = true;
        // The cap is tested first because stopping in onBody surfaces as a plain write error,
        // which would hide the real cause.
        if (s.overCap || rc == CURLE_FILESIZE_EXCEEDED)
            s.error = "the response is larger than " + std::to_string(s.options.maxBodyBytes) + " bytes";
        else if (s.abort)
            s.error = "the request was cancelled";
        else
            s.error = errorText[0] ? errorText : curl_easy_strerror(rc);
        s.body.clear();
    } else {
        // An HTTP error such as 404 still arrives here: networkError stays false, and the status
        // and body are kept. A file address has no response code and leaves 0.
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &s.status);
    }
    curl_easy_cleanup(curl);
    // Must stay the last write to the state: it publishes the plain fields above to the polling
    // thread.
    s.done = true;
}

// A file address is read here rather than by curl, which would open a FIFO and
// wait for a writer, or read a device without end: only a regular file, at
// most the body cap.
void readFile(WebRequest::State& s) {
    s.done = false;
    CURLU* u = curl_url();
    char* path = nullptr;
    const bool parsed =
        u &&
        curl_url_set(u, CURLUPART_URL, s.url.c_str(), CURLU_ALLOW_SPACE | CURLU_PATH_AS_IS) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_PATH, &path, CURLU_URLDECODE) == CURLUE_OK && path;
    std::string why;
    if (!parsed) {
        s.networkError = true;
        s.error = s.url + ": not a file address that can be read";
    } else if (!files::readText(path, s.body, why, s.options.maxBodyBytes, "a response")) {
        s.networkError = true;
        s.error = why;
        s.body.clear();
    }
    curl_free(path);
    curl_url_cleanup(u);
    s.done = true;
}

void readAsset(WebRequest::State& s) {
    s.done = false;
    std::string why;
    if (!Assets::readText(std::string_view(s.url).substr(kAssetScheme.size()), s.body, why,
                          s.options.maxBodyBytes, "a response")) {
        s.networkError = true;
        s.error = s.url + ": " + why;
        s.body.clear();
    }
    s.done = true;
}

} // namespace

std::shared_ptr<WebRequest> WebRequest::get(std::string url, WebRequestOptions options) {
    initCurlOnce();
    auto state = std::make_shared<State>();
    state->url = std::move(url);
    state->options = options;
    std::shared_ptr<WebRequest> req(new WebRequest(state));
    // A local file never stalls the frame, and answering it at once keeps a run
    // from a file address repeatable frame for frame (the shipped document).
    if (isFileAddress(state->url)) {
        readFile(*state);
        return req;
    }
    if (state->url.starts_with(kAssetScheme)) {
        readAsset(*state);
        return req;
    }
    // The thread keeps the state alive, so dropping the request never waits for it.
    std::thread([state] { run(*state); }).detach();
    return req;
}

WebRequest::WebRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}

// Asks a running transfer to stop without waiting; the thread's own share of the state keeps it
// valid until run returns.
WebRequest::~WebRequest() {
    state_->abort = true;
}

const std::string& WebRequest::url() const {
    return state_->url;
}
bool WebRequest::done() const {
    return state_->done.load();
}
bool WebRequest::networkError() const {
    return state_->networkError;
}
const std::string& WebRequest::error() const {
    return state_->error;
}
long WebRequest::status() const {
    return state_->status;
}
const std::string& WebRequest::body() const {
    return state_->body;
}

} // namespace tvx
