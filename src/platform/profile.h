// Private-profile ("INI") files: CP932 on disk, UTF-8 in memory.
// Writes go through a temporary file and a rename, so a crash or a full disk
// never leaves a half-written settings or score file.
// The text editing alone, without a file, is EditProfileText (for tests and fuzzing).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ralvo {

// The default when the file, the section or the key is missing; otherwise the
// value read as a signed decimal integer (leading blanks and sign allowed, reading
// stops at the first non-digit; no digits gives 0).
int32_t GetPrivateProfileInt(const std::string& section, const std::string& key, int32_t defaultValue,
                             const std::string& fileName);

// The value text (at most 199 bytes of CP932, never a split character), or the default
// when the file, the section or the key is missing.
std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultText, const std::string& fileName);

// A profile file read once for many look-ups; each answers as the functions above do.
// Use one per load instead of the functions above when reading many keys of a file.
class ProfileFile {
public:
    // Reads the file; a missing, unreadable or special file (a FIFO, a device) reads
    // as one without sections.
    explicit ProfileFile(const std::string& fileName);
    // A profile whose content (CP932 bytes) is already in memory.
    static ProfileFile FromBytes(std::string bytes);
    ProfileFile(ProfileFile&&) noexcept;
    ProfileFile& operator=(ProfileFile&&) noexcept;
    ~ProfileFile();

    int32_t GetInt(const std::string& section, const std::string& key, int32_t defaultValue) const;
    std::string GetString(const std::string& section, const std::string& key, const std::string& defaultText) const;

private:
    ProfileFile() = default;
    struct Section;
    const Section& Find(const std::string& section) const;

    std::string bytes_;
    mutable std::vector<std::unique_ptr<Section>> sections_;  // indexed on their first look-up
};

// Creates the file and the section when missing, replaces an existing key's value in
// place, adds a new key at the end of its section. False when the file could not be written
// (see RewriteFile in platform/files.h: a link is followed to its file, a read-only or
// special file is never replaced).
bool WritePrivateProfileString(const std::string& section, const std::string& key, const std::string& value,
                               const std::string& fileName);

// Key and value of one write.
using ProfileEntry = std::pair<std::string, std::string>;
// The same writes into one section, in this order, made as one change of the file:
// a reader sees either none of them or all of them.
bool WritePrivateProfileStrings(const std::string& section, const std::vector<ProfileEntry>& entries,
                                const std::string& fileName);

// The bytes of a profile file after WritePrivateProfileString's edit (section, key and
// value given in UTF-8).
std::string EditProfileText(const std::string& bytes, const std::string& section, const std::string& key,
                            const std::string& value);

// The bytes after the edits of WritePrivateProfileStrings: exactly those of the single
// edits above one after the other, made in one pass over the file.
std::string EditProfileText(const std::string& bytes, const std::string& section,
                            const std::vector<ProfileEntry>& entries);

// CP932 <-> UTF-8. A character CP932 cannot hold becomes '?'; an invalid byte sequence
// becomes U+FFFD on the way in.
std::string Cp932ToUtf8(const std::string& bytes);
std::string Utf8ToCp932(const std::string& text);

}  // namespace ralvo
