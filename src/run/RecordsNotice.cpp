/*
 * Shows on the object's Text that unreadable run records were set aside; onStart asks line() once,
 * and an empty answer hides the whole object instead.
 */
#include "run/RecordsNotice.h"

#include "platform/Object.h"
#include "platform/Text.h"
#include "run/RunRecords.h"

namespace Tolvex {

std::string RecordsNotice::line() {
    if (!RunRecords::keptAside()) return {};
    return "Run records could not be read and were kept aside as " + RunRecords::keptAs() +
           "; they start afresh.";
}

void RecordsNotice::onStart() {
    const std::string text = line();
    if (text.empty()) {
        object().setActive(false);
        return;
    }
    if (tvx::Text* t = getComponent<tvx::Text>()) t->text = text;
}

} // namespace Tolvex
