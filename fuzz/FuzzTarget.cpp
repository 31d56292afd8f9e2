// The libFuzzer target of one reader, chosen at build time (TOLVEX_FUZZ_READER).
// A broken promise (an exception let out, a refusal without a message naming the
// file, settings that do not read back) aborts, so libFuzzer keeps the input.
// TOLVEX_FUZZ_IGNORE=TEXT lets pass the faults whose description holds TEXT, so
// a fault already known and being mended does not hide the others.
// TOLVEX_FUZZ_SHOW=1 prints what the reader made of each input (for replaying one).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "inputs/Readers.h"
#include "platform/Log.h"

namespace {

const tvxfuzz::Reader* reader = nullptr;
const char* ignored = nullptr;
bool show = false;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tvx::log::setEcho(false);
    reader = tvxfuzz::findReader(TOLVEX_FUZZ_READER);
    ignored = std::getenv("TOLVEX_FUZZ_IGNORE");
    if (ignored && !*ignored) ignored = nullptr;
    show = std::getenv("TOLVEX_FUZZ_SHOW") != nullptr;
    if (!reader) {
        std::fprintf(stderr, "fuzz: no reader named %s\n", TOLVEX_FUZZ_READER);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const tvxfuzz::Verdict v = reader->feed(std::string_view(reinterpret_cast<const char*>(data), size));
    if (show)
        std::fprintf(stderr, "fuzz: %s reader %s the input%s%s\n", TOLVEX_FUZZ_READER,
                     v.accepted ? "accepted" : "refused", v.message.empty() ? "" : ":\n", v.message.c_str());
    if (!v.fault.empty() && !(ignored && v.fault.find(ignored) != std::string::npos)) {
        std::fprintf(stderr, "fuzz: %s reader: %s\n", TOLVEX_FUZZ_READER, v.fault.c_str());
        if (!v.message.empty()) std::fprintf(stderr, "fuzz: its whole message:\n%s\n", v.message.c_str());
        std::abort();
    }
    return 0;
}
