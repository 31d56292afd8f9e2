/*
 * Answers whether to behave as on a mobile device: the build's platform decides, unless
 * overrideMobile(bool) has set an answer, which holds until overrideMobile() clears it.
 */
#include "platform/Device.h"

#include <optional>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace tvx {

namespace {
std::optional<bool> gOverride;

constexpr bool builtForMobile() {
#if defined(__ANDROID__)
    return true;
#elif defined(__APPLE__)
    return TARGET_OS_IPHONE;
#else
    return false;
#endif
}
} // namespace

bool Device::isMobile() {
    return gOverride.value_or(builtForMobile());
}
void Device::overrideMobile() {
    gOverride.reset();
}
void Device::overrideMobile(bool mobile) {
    gOverride = mobile;
}

} // namespace tvx
