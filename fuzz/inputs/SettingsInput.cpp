// The stored settings file, settings.json in the settings folder.
#include "inputs/Readers.h"
#include "inputs/StoredFileInput.h"
#include "platform/Settings.h"

namespace tvxfuzz {

Verdict feedSettings(std::string_view bytes) {
    return feedStoredFile<tvx::Settings>(bytes, "settings.json", "settings");
}

} // namespace tvxfuzz
