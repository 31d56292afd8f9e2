/*
 * Turns the text of a replay script into a list of timed events, and maps script positions onto
 * the current screen. parseReplay reads the JSON, lets readEvent build each entry, sorts the
 * entries by frame and then checks that presses and releases pair up. The small readers below it
 * throw a Fault carrying the JSON path of the bad value, and parseReplay turns that into the
 * one-line error message. Pointer positions stay in script coordinates until replayToScreen
 * converts them, which InputSystem asks for as each event falls due.
 */
#include "input/Replay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "input/KeyNames.h"
#include "platform/AppEvent.h"
#include "platform/Files.h"
#include "platform/JsonParse.h"
#include "platform/Screen.h"

namespace tvx::input {

namespace {

using nlohmann::json;

// Thrown only inside this file, to unwind one fault to the caller's message.
struct Fault {
    std::string path;
    std::string what;
};

// Takes the entry's place in the file, counted from 0, not its place after sorting, so the path in
// a message leads to the right entry.
std::string at(size_t i) {
    return "events[" + std::to_string(i) + "]";
}

const char* kindName(const json& v) {
    switch (v.type()) {
    case json::value_t::null:
        return "null";
    case json::value_t::boolean:
        return "true/false";
    case json::value_t::string:
        return "a string";
    case json::value_t::array:
        return "a list";
    case json::value_t::object:
        return "an object";
    case json::value_t::discarded:
        return "nothing";
    default:
        return "a number";
    }
}

// The reference points into the parsed document, so it is good only while that document lives;
// parseReplay keeps it until all events are read.
const json& member(const json& e, const std::string& path, const char* name) {
    auto it = e.find(name);
    if (it == e.end()) throw Fault{path + "." + name, "missing"};
    return *it;
}

double number(const json& e, const std::string& path, const char* name, double lo, double hi,
              const char* range) {
    const json& v = member(e, path, name);
    const std::string p = path + "." + name;
    if (!v.is_number()) throw Fault{p, std::string("expected a number, got ") + kindName(v)};
    const double d = v.get<double>();
    // Written as a negated range test so that a NaN, which fails both comparisons, is rejected
    // too.
    if (!(d >= lo && d <= hi)) {
        std::ostringstream s;
        s << "expected " << range << ", got " << v.dump();
        throw Fault{p, s.str()};
    }
    return d;
}

// The value is read as a double first, so 3.0 passes and 3.5 is a fault. The largest bound used,
// 1e15, lies below 2^53, where a double still holds each whole number exactly, and it fits a long
// long with room to spare.
long long whole(const json& e, const std::string& path, const char* name, double hi, const char* range) {
    const double d = number(e, path, name, 0.0, hi, range);
    if (d != std::floor(d))
        throw Fault{path + "." + name,
                    std::string("expected ") + range + ", got " + member(e, path, name).dump()};
    return (long long)d;
}

std::string text(const json& e, const std::string& path, const char* name) {
    const json& v = member(e, path, name);
    if (!v.is_string()) throw Fault{path + "." + name, std::string("expected a string, got ") + kindName(v)};
    return v.get<std::string>();
}

// Called before the members of a kind are read, so a mistyped "dwon" is reported as unknown, with
// the accepted names, rather than as a missing "down".
void onlyMembers(const json& e, const std::string& path, std::initializer_list<const char*> allowed) {
    for (auto it = e.begin(); it != e.end(); ++it) {
        const bool ok =
            std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return it.key() == a; });
        if (!ok) {
            std::string list;
            for (const char* a : allowed)
                list += std::string(list.empty() ? "" : ", ") + '"' + a + '"';
            throw Fault{path + "." + it.key(), "unknown member (this event takes " + list + ")"};
        }
    }
}

ReplayEvent readEvent(const json& e, size_t i) {
    const std::string p = at(i);
    if (!e.is_object()) throw Fault{p, std::string("expected an object, got ") + kindName(e)};
    ReplayEvent r;
    r.frame = whole(e, p, "frame", 1e15, "a whole frame number of 0 or more");

    // The members present decide the kind. Exactly one must be there: with none the entry does
    // nothing, and with two the chain below would silently take the first. It also means the last
    // branch can only be a pointer event.
    const int kinds = int(e.contains("key")) + int(e.contains("axis")) + int(e.contains("pointer")) +
                      int(e.contains("app"));
    if (kinds != 1)
        throw Fault{p, kinds == 0 ? "expected one of \"key\", \"axis\", \"pointer\" or \"app\""
                                  : "names more than one of \"key\", \"axis\", \"pointer\" and \"app\"; one "
                                    "event does one thing"};

    if (e.contains("key")) {
        onlyMembers(e, p, {"frame", "key", "down"});
        const std::string name = text(e, p, "key");
        const int code = keyCodeFromName(name);
        if (code < 0)
            throw Fault{p + ".key", "unknown key name \"" + name +
                                        "\" (SDL key names: \"D\", \"Left\", "
                                        "\"Space\", \"Mouse Left\" ...)"};
        // A press and its release are separate entries, so "down" has no default and must be a
        // real boolean; 0 or 1 is a fault.
        const json& down = member(e, p, "down");
        if (!down.is_boolean())
            throw Fault{p + ".down", std::string("expected true or false, got ") + kindName(down)};
        r.event = RawEvent::key(code, down.get<bool>());
    } else if (e.contains("app")) {
        onlyMembers(e, p, {"frame", "app"});
        const std::string name = text(e, p, "app");
        const std::optional<AppEvent> app = appEventFromName(name);
        if (!app)
            throw Fault{p + ".app", "unknown app event \"" + name + "\" (known: " + appEventNameList() + ")"};
        r.event = RawEvent::app(int(*app));
    } else if (e.contains("axis")) {
        onlyMembers(e, p, {"frame", "axis", "value"});
        const std::string name = text(e, p, "axis");
        const int axis = axisFromName(name);
        if (axis < 0)
            throw Fault{p + ".axis", "unknown axis \"" + name + "\" (known: " + axisNameList() + ")"};
        const double v = number(e, p, "value", -1.0, 1.0, "a number from -1 to 1");
        // Script values get their own source slot, apart from the controller's, and
        // InputSystem::axis picks the larger deflection. The slot keeps its value, so a script has
        // to send 0 to let an axis go.
        r.event = RawEvent::axis(Axis(axis), float(v), AxisSource::Script);
    } else {
        onlyMembers(e, p, {"frame", "pointer", "phase", "x", "y"});
        // Checked to lie within 0 and 9 here because checkPointerOrder uses it as an index into an
        // array of kMaxPointers entries.
        const int id = int(whole(e, p, "pointer", kMaxPointers - 1, "a pointer number from 0 (mouse) to 9"));
        const std::string phase = text(e, p, "phase");
        PointerPhase ph;
        if (phase == "down")
            ph = PointerPhase::Down;
        else if (phase == "move")
            ph = PointerPhase::Move;
        else if (phase == "up")
            ph = PointerPhase::Up;
        else
            throw Fault{p + ".phase", "expected \"down\", \"move\" or \"up\", got \"" + phase + "\""};
        // Both ends are allowed, so x = 1280 is the right edge itself. The values are stored as
        // written, with y counted from the top.
        const double x = number(e, p, "x", 0.0, kReplayWidth, "a number from 0 to 1280");
        const double y = number(e, p, "y", 0.0, kReplayHeight, "a number from 0 to 720");
        r.event = RawEvent::pointer(id, ph, {float(x), float(y)});
    }
    return r;
}

// A finger cannot move before it touches, nor touch twice; catching that here
// keeps a mistyped script from silently testing something else.
void checkPointerOrder(const std::vector<ReplayEvent>& sorted, const std::vector<size_t>& fileIndex) {
    // For each pointer, the file index of the press still open, or -1 while it is up. Keeping the
    // index rather than a flag lets the message for a second press name the first one. A pointer
    // still pressed when the script ends is accepted.
    std::array<long long, kMaxPointers> pressedAt;
    pressedAt.fill(-1);
    for (size_t k = 0; k < sorted.size(); ++k) {
        const RawEvent& e = sorted[k].event;
        if (e.kind != RawEvent::Kind::Pointer) continue;
        const std::string p = at(fileIndex[k]);
        long long& pressed = pressedAt[size_t(e.code)];
        const std::string who = "pointer " + std::to_string(e.code);
        // A press needs the pointer up; a release needs it down. A move needs it down as well,
        // except for the mouse, which may hover. A move that passes changes nothing here.
        if (e.phase == PointerPhase::Down) {
            if (pressed >= 0)
                throw Fault{p, who + " is pressed again without a release (pressed at " +
                                   at(size_t(pressed)) + ")"};
            pressed = (long long)fileIndex[k];
        } else if (pressed < 0 && (e.phase == PointerPhase::Up || e.code != PointerEvent::kMouse)) {
            throw Fault{p, who + (e.phase == PointerPhase::Up ? " is released" : " moves") +
                               " while not pressed (a finger touches with \"down\" first)"};
        } else if (e.phase == PointerPhase::Up) {
            pressed = -1;
        }
    }
}

} // namespace

bool parseReplay(const std::string& textIn, const std::string& label, std::vector<ReplayEvent>& out,
                 std::string& error) {
    // Cleared first and filled only after the last check, so each failing return leaves the list
    // empty. On success the error string is not touched.
    out.clear();
    std::string problem;
    std::optional<json> parsed = parseJsonText(textIn, problem);
    if (!parsed) {
        error = label + ": not valid JSON: " + problem;
        return false;
    }
    const json& root = *parsed;
    try {
        if (!root.is_object())
            throw Fault{"", std::string("expected an object {\"events\": [...]}, got ") + kindName(root)};
        // Runs before the lookup of "events", so a file holding {"event": []} is told about its
        // unknown member and not just that the list is missing.
        for (auto it = root.begin(); it != root.end(); ++it)
            if (it.key() != "events")
                throw Fault{it.key(), "unknown member (a replay holds only \"events\")"};
        auto ev = root.find("events");
        if (ev == root.end()) throw Fault{"events", "missing (expected a list of events)"};
        if (!ev->is_array()) throw Fault{"events", std::string("expected a list, got ") + kindName(*ev)};

        // An empty list is a valid script; InputSystem then does not count as replaying, and the
        // devices stay in charge.
        std::vector<ReplayEvent> events;
        events.reserve(ev->size());
        for (size_t i = 0; i < ev->size(); ++i)
            events.push_back(readEvent((*ev)[i], i));

        // Indices are sorted instead of the events, so each event's place in the file survives for
        // checkPointerOrder. With a release at frame 10 listed first and its press at frame 5
        // second, the order becomes 1, 0 and the pair passes. The sort must be stable: a press and
        // release in the same frame have to keep their file order.
        std::vector<size_t> order(events.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return events[a].frame < events[b].frame; });
        std::vector<ReplayEvent> sorted;
        sorted.reserve(events.size());
        for (size_t i : order)
            sorted.push_back(events[i]);
        checkPointerOrder(sorted, order);
        out = std::move(sorted);
        return true;
    } catch (const Fault& f) {
        // Reads, for example, "run.json: events[2].down: missing". A fault in the root value has
        // no path, and that part is left out.
        error = label + ": " + (f.path.empty() ? "" : f.path + ": ") + f.what;
        return false;
    } catch (const std::exception& e) {
        // Nothing above should throw; should a check miss a case, the run still stops cleanly.
        error = label + ": cannot be read: " + exceptionText(e);
        return false;
    }
}

bool loadReplayFile(const std::string& path, std::vector<ReplayEvent>& out, std::string& error) {
    out.clear();
    std::string text;
    // Recorded input for hours of play fits many times over; a device or a FIFO is no replay.
    if (!files::readText(path, text, error, size_t(64) << 20, "a replay")) return false;
    // The path doubles as the label, so a fault in the script names its file.
    return parseReplay(text, path, out, error);
}

// Scales to the screen's size at the time of the call and flips y, as scripts count from the top
// and screen points from the bottom. On a 1920 by 1080 screen, script point (320, 180) gives x =
// 320 * 1920 / 1280 = 480 and y = (720 - 180) * 1080 / 720 = 810.
glm::vec2 replayToScreen(glm::vec2 p) {
    const glm::vec2 screen = Screen::size();
    return {p.x * screen.x / kReplayWidth, (kReplayHeight - p.y) * screen.y / kReplayHeight};
}

} // namespace tvx::input
