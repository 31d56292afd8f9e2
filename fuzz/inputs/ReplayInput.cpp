// A replay script the way `tolvex --input FILE` reads it.
#include <string>

#include "inputs/Readers.h"
#include "inputs/Sandbox.h"
#include "platform/Input.h"

namespace tvxfuzz {

Verdict feedReplay(std::string_view bytes) {
    return guarded([&] {
        FreshGame game;
        const std::string file = sandboxScratch() + "/replay.json";
        writeInput(file, bytes);
        Verdict v;
        v.accepted = tvx::Input::loadReplay(file, v.message);
        if (!v.accepted) v.fault = refusalFault(v.message, file);
        return v;
    });
}

} // namespace tvxfuzz
