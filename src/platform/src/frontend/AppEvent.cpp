#include "platform/AppEvent.h"

#include <array>
#include <iostream>
#include <utility>

#include "input/InputSystem.h"
#include "platform/Audio.h"
#include "platform/Display.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"

namespace tvx {

namespace {

constexpr std::array<std::pair<AppEvent, std::string_view>, 5> kNames{{
    {AppEvent::Background, "background"},
    {AppEvent::Foreground, "foreground"},
    {AppEvent::FocusLost, "focusLost"},
    {AppEvent::FocusGained, "focusGained"},
    {AppEvent::DeviceReset, "deviceReset"},
}};

std::function<void(AppEvent)>& gameHandler() {
    static std::function<void(AppEvent)> handler;
    return handler;
}

} // namespace

std::string_view appEventName(AppEvent e) {
    for (const auto& [event, name] : kNames)
        if (event == e) return name;
    return "";
}

std::optional<AppEvent> appEventFromName(std::string_view name) {
    for (const auto& [event, n] : kNames)
        if (n == name) return event;
    return std::nullopt;
}

const char* appEventNameList() {
    return "\"background\", \"foreground\", \"focusLost\", \"focusGained\", \"deviceReset\"";
}

namespace appEvents {

void setGameHandler(std::function<void(AppEvent)> handler) {
    gameHandler() = std::move(handler);
}

void deliver(AppEvent e) {
    switch (e) {
    case AppEvent::Background:
    case AppEvent::FocusLost: {
        Audio::pause();
        // A phone may end a backgrounded app without another word: what the
        // player set and earned is on disk before that.
        const bool preferences = Preferences::save();
        if (!Settings::save() || !preferences)
            log::error(std::string("App: the stored files were not all written on ") +
                       std::string(appEventName(e)));
        break;
    }
    case AppEvent::Foreground:
    case AppEvent::FocusGained:
        Audio::resume();
        break;
    case AppEvent::DeviceReset:
        if (Display* d = Display::current()) {
            d->rebuildTextures();
            // About the machine, not the game: kept out of the game's log, so a
            // window that lost its device dumps as a headless run.
            std::cerr << "Display: the graphics device was reset; its textures were rebuilt\n";
        }
        break;
    }
    if (gameHandler()) gameHandler()(e);
}

void deliverFromSystem(AppEvent e) {
    // A lost device is lost whoever plays: the picture needs its textures back.
    if (e != AppEvent::DeviceReset && input::system().devicesIgnored()) return;
    deliver(e);
}

} // namespace appEvents

} // namespace tvx
