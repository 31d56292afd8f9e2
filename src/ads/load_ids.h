#pragma once
// The loader scene's download of the ad-unit document: on its first frame it
// fetches `url`, fills idsholder, starts the ads plugin and opens scene 1. A
// network error or an HTTP error status (400 and up) is logged and the loader
// stays (DownloadStatus shows it and offers Retry). A document that gives no
// identifier at all is taken like any other, with a warning line beside the
// success line.
#include <string>

#include <boost/describe.hpp>

#include "ads/adunit.h"
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/WebRequest.h"

class load_ids : public tvx::Component {
  public:
    // The document's shape: fourteen strings, read by their exact names.
    using adunit = ::adunit;

    // An address (http, https, file) or a path inside the game's assets.
    std::string url;

    // --ad-url for this run: replaces every loader's `url`; never stored.
    static inline std::string urlOverride;
    // How the download goes (tests shorten the timeouts).
    static inline tvx::WebRequestOptions requestOptions;
    // Why the last download left the loader standing; "" when it did not.
    static inline std::string failure;
    // True while a download runs.
    static inline bool downloading = false;

    void onStart() override;
    void onDestroy() override;

    // Reads a document into a record; false (the record untouched) when the
    // text is not a JSON object. Members that are not strings are logged.
    static bool readDocument(std::string_view text, adunit& out, std::string& problem);
    // When no member of the document gave an identifier (every one missing,
    // empty or not a string), the fourteen names; "" when any did.
    static std::string missingIdentifiers(const adunit& ids);
    // The address actually fetched: the override, or `url` (a bare path is an asset).
    std::string address() const;

    BOOST_DESCRIBE_CLASS(load_ids, (tvx::Component), (url), (), ())

  private:
    tvx::Routine download(std::string address);
};
