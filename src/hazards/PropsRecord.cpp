/*
 * Lets copies of one prefab share a single count.
 */
#include "hazards/PropsRecord.h"

#include "platform/Object.h"

namespace Tolvex {

std::string PropsRecord::keyOf(const tvx::Object& o) {
    return o.prefabFile().empty() ? o.name() : o.prefabFile();
}

} // namespace Tolvex
