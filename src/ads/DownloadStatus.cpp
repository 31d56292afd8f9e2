/*
 * Polls load_ids::failure each frame: empty means still loading, and the retry object is switched
 * only when its state differs.
 */
#include "ads/DownloadStatus.h"

#include "ads/load_ids.h"

void DownloadStatus::onUpdate() {
    const bool failed = !load_ids::failure.empty();
    if (tvx::Text* t = message.get())
        t->text = failed ? "Could not load the ad settings:\n" + load_ids::failure : "Loading...";
    if (tvx::Object* r = retry.get())
        if (r->activeSelf() != failed) r->setActive(failed);
}
