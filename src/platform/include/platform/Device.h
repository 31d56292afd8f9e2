#pragma once
// What kind of device the game runs on.
namespace tvx {

struct Device {
    // True on Android and iPhone builds, false elsewhere (desktop, headless).
    static bool isMobile();
    // Lets tests and tools play the other kind of device; cleared by passing
    // nothing (Device::overrideMobile()).
    static void overrideMobile();
    static void overrideMobile(bool mobile);
};

} // namespace tvx
