// The player's preferences file, preferences.json beside settings.json.
#include "inputs/Readers.h"
#include "inputs/StoredFileInput.h"
#include "platform/Preferences.h"

namespace tvxfuzz {

Verdict feedPreferences(std::string_view bytes) {
    return feedStoredFile<tvx::Preferences>(bytes, "preferences.json", "preferences");
}

} // namespace tvxfuzz
