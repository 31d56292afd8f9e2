#pragma once
// The loader screen's word on the download: "Loading..." while it runs, and
// when it fails the reason and a Retry button (scene data binds it to load
// scene 0 again), so a player never stares at a silent screen.
#include <boost/describe.hpp>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/Text.h"

class DownloadStatus : public tvx::Component {
  public:
    tvx::Ref<tvx::Text> message; // the status line
    tvx::Ref<tvx::Object> retry; // shown only after a failure

    void onUpdate() override;

    BOOST_DESCRIBE_CLASS(DownloadStatus, (tvx::Component), (message, retry), (), ())
};
