// The profile reader and the writer's text edit on any bytes: no crash, a value just
// written always reads back, and several edits made in one pass give the bytes of the
// single edits one after the other.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/profile.h"

namespace {

// Names the game uses, and a few that trip the parser.
const char* const kSections[] = {"Setup", "Config", "Score", "Debug", "setup", "ア", "", "[x]"};
const char* const kKeys[] = {"Sound", "Stage00", "Check", "Gamer01", "Score10", "sound", "ア", "", "k=v", ";c"};

bool Plain(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const ralvo::ProfileFile file = ralvo::ProfileFile::FromBytes(bytes);
    for (const char* section : kSections)
        for (const char* key : kKeys) {
            file.GetInt(section, key, -1);
            file.GetString(section, key, "EOL");
        }

    // One edit, chosen by the first byte; the value by the second.
    const uint8_t pick = size > 0 ? data[0] : 0;
    const std::string section = kSections[pick % 8];
    const std::string key = kKeys[(pick / 8) % 10];
    const std::string value = size > 1 ? std::to_string(static_cast<int>(data[1]) - 128) : "-1";
    const std::string edited = ralvo::EditProfileText(bytes, section, key, value);
    if (Plain(section) && Plain(key)) {
        const ralvo::ProfileFile after = ralvo::ProfileFile::FromBytes(edited);
        if (after.GetString(section, key, "EOL") != value) __builtin_trap();
    }

    // Up to four more edits into the same section, chosen by the next bytes.
    std::vector<ralvo::ProfileEntry> entries = {{key, value}};
    for (size_t i = 2; i < size && i < 6; ++i) entries.emplace_back(kKeys[data[i] % 10], std::to_string(data[i]));
    std::string oneByOne = bytes;
    for (const auto& [k, v] : entries) oneByOne = ralvo::EditProfileText(oneByOne, section, k, v);
    if (ralvo::EditProfileText(bytes, section, entries) != oneByOne) __builtin_trap();
    return 0;
}
