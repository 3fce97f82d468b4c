#include "platform/profile.h"

#include <algorithm>
#include <climits>
#include <string_view>
#include <unordered_map>

#include "platform/files.h"
#include "platform/profile_text.h"

namespace ralvo {

using namespace profile_text;

namespace {

// The value is read into a 200-byte buffer: at most 199 bytes, whole characters only.
std::string_view LimitValue(std::string_view value) {
    constexpr size_t kMaxBytes = 199;
    size_t keep = 0;
    while (keep < value.size()) {
        const size_t n = CharLen(value, keep);
        if (keep + n > kMaxBytes) break;
        keep += n;
    }
    return value.substr(0, keep);
}

int32_t ParseInt(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && IsBlank(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    // Values beyond the 32-bit range are clamped to its ends.
    int64_t magnitude = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (s[i] - '0');
        if (magnitude > int64_t{INT32_MAX} + 1) magnitude = int64_t{INT32_MAX} + 1;
    }
    const int64_t v = negative ? -magnitude : magnitude;
    return static_cast<int32_t>(v > INT32_MAX ? INT32_MAX : v);
}

// A name or value on one line: line breaks would split the entry.
std::string OneLine(std::string s) {
    for (char& c : s)
        if (c == '\r' || c == '\n') c = ' ';
    return s;
}

}  // namespace

// --- Reading

// One section's keys, the first of each name, in an open-addressing table so that a
// file with a great many keys is still indexed in one pass.
struct ProfileFile::Section {
    struct Entry {
        uint64_t hash;
        size_t nameAt, nameLen, valueAt, valueLen;  // offsets into the file's bytes
    };
    struct Slot {
        uint32_t entry = 0;  // index + 1; 0 = free
        uint32_t hash = 0;   // low bits of the name's hash, tested before the entry is looked at
    };
    std::string name;  // CP932, as looked up
    std::vector<Entry> entries;
    std::vector<Slot> slots = std::vector<Slot>(64);

    size_t Probe(std::string_view bytes, uint64_t hash, std::string_view key) const {
        const size_t mask = slots.size() - 1;
        size_t i = static_cast<size_t>(hash) & mask;
        for (; slots[i].entry != 0; i = (i + 1) & mask) {
            if (slots[i].hash != static_cast<uint32_t>(hash >> 32)) continue;
            const Entry& e = entries[slots[i].entry - 1];
            if (SameName(bytes.substr(e.nameAt, e.nameLen), key)) break;
        }
        return i;
    }

    void Add(std::string_view bytes, const Entry& e) {
        const size_t slot = Probe(bytes, e.hash, bytes.substr(e.nameAt, e.nameLen));
        if (slots[slot].entry != 0) return;  // a later key of the same name is never seen
        entries.push_back(e);
        slots[slot] = {static_cast<uint32_t>(entries.size()), static_cast<uint32_t>(e.hash >> 32)};
        if (entries.size() * 2 < slots.size()) return;
        slots.assign(slots.size() * 2, Slot{});
        const size_t mask = slots.size() - 1;
        for (size_t k = 0; k < entries.size(); ++k) {
            size_t i = static_cast<size_t>(entries[k].hash) & mask;
            while (slots[i].entry != 0) i = (i + 1) & mask;
            slots[i] = {static_cast<uint32_t>(k + 1), static_cast<uint32_t>(entries[k].hash >> 32)};
        }
    }

    const Entry* Lookup(std::string_view bytes, std::string_view key) const {
        const size_t slot = Probe(bytes, NameHash(key), key);
        return slots[slot].entry == 0 ? nullptr : &entries[slots[slot].entry - 1];
    }
};

ProfileFile::ProfileFile(const std::string& fileName) {
    if (ReadWholeFile(fileName, bytes_) != ReadResult::Ok) bytes_.clear();
}

ProfileFile ProfileFile::FromBytes(std::string bytes) {
    ProfileFile f;
    f.bytes_ = std::move(bytes);
    return f;
}

ProfileFile::ProfileFile(ProfileFile&&) noexcept = default;
ProfileFile& ProfileFile::operator=(ProfileFile&&) noexcept = default;
ProfileFile::~ProfileFile() = default;

const ProfileFile::Section& ProfileFile::Find(const std::string& section) const {
    for (const auto& s : sections_)
        if (SameName(s->name, section)) return *s;
    auto s = std::make_unique<Section>();
    s->name = section;
    // Only the first section of the name counts; its keys run to the next section line.
    bool inside = false;
    const std::string_view all = bytes_;
    ForEachLine(all, [&](std::string_view text, std::string_view) {
        if (text.empty()) return true;
        const Parsed p = ParseLine(text);
        if (p.kind == LineKind::Section) {
            if (inside) return false;
            inside = SameName(p.name, section);
        } else if (inside && p.kind == LineKind::Key) {
            const auto at = [&](std::string_view v) { return static_cast<size_t>(v.data() - all.data()); };
            s->Add(all, {NameHash(p.name), at(p.name), p.name.size(), at(p.value), p.value.size()});
        }
        return true;
    });
    sections_.push_back(std::move(s));
    return *sections_.back();
}

int32_t ProfileFile::GetInt(const std::string& section, const std::string& key, int32_t defaultValue) const {
    const Section::Entry* e = Find(Utf8ToCp932(section)).Lookup(bytes_, Utf8ToCp932(key));
    return e ? ParseInt(std::string_view(bytes_).substr(e->valueAt, e->valueLen)) : defaultValue;
}

std::string ProfileFile::GetString(const std::string& section, const std::string& key,
                                   const std::string& defaultText) const {
    const Section::Entry* e = Find(Utf8ToCp932(section)).Lookup(bytes_, Utf8ToCp932(key));
    if (!e) return defaultText;
    return Cp932ToUtf8(std::string(LimitValue(std::string_view(bytes_).substr(e->valueAt, e->valueLen))));
}

std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultText, const std::string& fileName) {
    return ProfileFile(fileName).GetString(section, key, defaultText);
}

int32_t GetPrivateProfileInt(const std::string& section, const std::string& key, int32_t defaultValue,
                             const std::string& fileName) {
    return ProfileFile(fileName).GetInt(section, key, defaultValue);
}

// --- Writing

std::string EditProfileText(const std::string& bytes, const std::string& section, const std::string& key,
                            const std::string& value) {
    const std::string sec = Utf8ToCp932(OneLine(section));
    const std::string k = Utf8ToCp932(OneLine(key));
    const std::string v = Utf8ToCp932(OneLine(value));
    std::vector<Line> lines = SplitLines(bytes);

    // New lines follow the file's own line ends; a new file gets CR LF.
    std::string eol = "\r\n";
    for (const Line& line : lines)
        if (!line.eol.empty()) {
            eol = line.eol;
            break;
        }
    if (!lines.empty() && lines.back().eol.empty()) lines.back().eol = eol;

    const Location loc = Locate(lines, sec, k);
    if (loc.key >= 0) {
        Line& line = lines[static_cast<size_t>(loc.key)];
        line.text = line.text.substr(0, ParseLine(line.text).valueStart) + v;
    } else if (loc.section >= 0) {
        const int after = loc.lastKey >= 0 ? loc.lastKey : loc.section;
        lines.insert(lines.begin() + after + 1, Line{k + "=" + v, eol});
    } else {
        // A new section at the end, set off from the one before by a blank line.
        if (!lines.empty() && !TrimBlanks(lines.back().text).empty()) lines.push_back(Line{"", eol});
        lines.push_back(Line{"[" + sec + "]", eol});
        lines.push_back(Line{k + "=" + v, eol});
    }

    std::string out;
    out.reserve(bytes.size() + k.size() + v.size() + sec.size() + 8);
    for (const Line& line : lines) out += line.text + line.eol;
    return out;
}

namespace {

// One edit in the file's code page, on one line.
struct Edit {
    std::string key, value;
};

// The line end that new lines take: the file's first, CR LF in a file without any.
std::string NewLineEnd(std::string_view bytes) {
    const size_t nl = bytes.find('\n');
    if (nl == std::string_view::npos) return "\r\n";
    return nl > 0 && bytes[nl - 1] == '\r' ? "\r\n" : "\n";
}

// Whether the line an edit adds reads back as a key of that name, so that a later edit of
// the same key finds it. Names with blanks around them, a leading '[' or ';', or a '=' do not.
bool AddsReadableKey(const Edit& e) {
    const std::string line = e.key + "=" + e.value;
    const Parsed p = ParseLine(line);
    return p.kind == LineKind::Key && SameName(p.name, e.key);
}

bool AddsReadableSection(const std::string& section) {
    const std::string line = "[" + section + "]";
    const Parsed p = ParseLine(line);
    return p.kind == LineKind::Section && SameName(p.name, section);
}

// The edits [first, last) one after the other, in one pass. Every edit but the last must add
// a readable key line and the section line must read back (unless there is only one edit):
// then the lines the edits add or change are the only ones later edits look at, and the
// first section of the name and its key lines are found once.
std::string EditRun(std::string_view bytes, const std::string& section, const Edit* first, const Edit* last) {
    const std::string eol = NewLineEnd(bytes);

    // The distinct keys (by SameName), in the spelling of their first edit, and where each
    // ends up: an existing line of the section or a line the run adds.
    struct Key {
        std::string_view name;
        size_t at = std::string_view::npos;  // its existing line's text: offset and length
        size_t length = 0;
        bool added = false;
        std::string text;  // the line's text as the edits leave it
    };
    std::vector<Key> keys;
    std::unordered_multimap<uint64_t, size_t> byHash;
    const auto find = [&](std::string_view name) {
        const auto [from, to] = byHash.equal_range(NameHash(name));
        for (auto it = from; it != to; ++it)
            if (SameName(keys[it->second].name, name)) return it->second;
        return std::string_view::npos;
    };
    std::vector<size_t> keyOf;  // each edit's key
    for (const Edit* e = first; e != last; ++e) {
        size_t k = find(e->key);
        if (k == std::string_view::npos) {
            k = keys.size();
            byHash.emplace(NameHash(e->key), k);
            keys.emplace_back().name = e->key;
        }
        keyOf.push_back(k);
    }

    // The section's first key line of each name and its last key line; the lines after the
    // section are never looked at.
    bool inside = false, found = false;
    size_t insertAt = 0;  // past the section's last key line (or its section line), line end included
    std::string_view lastText;
    ForEachLine(bytes, [&](std::string_view text, std::string_view lineEol) {
        const size_t at = static_cast<size_t>(text.data() - bytes.data());
        lastText = text;
        const Parsed p = ParseLine(text);
        if (!inside) {
            if (p.kind == LineKind::Section && SameName(p.name, section)) inside = found = true;
            if (inside) insertAt = at + text.size() + lineEol.size();
            return true;
        }
        if (p.kind == LineKind::Section) return false;
        if (p.kind == LineKind::Key) {
            insertAt = at + text.size() + lineEol.size();
            const size_t k = find(p.name);
            if (k != std::string_view::npos && keys[k].at == std::string_view::npos) {
                keys[k].at = at;
                keys[k].length = text.size();
                keys[k].text = std::string(text);
            }
        }
        return true;
    });

    std::vector<const Key*> added;
    for (size_t i = 0; i < keyOf.size(); ++i) {
        Key& k = keys[keyOf[i]];
        const Edit& e = first[i];
        if (k.at == std::string_view::npos && !k.added) {
            k.added = true;
            k.text = e.key + "=" + e.value;
            added.push_back(&k);
        } else {
            k.text = k.text.substr(0, ParseLine(k.text).valueStart) + e.value;
        }
    }

    // A last line without a line end gets one, as every line the edits touch.
    const bool openEnd = !bytes.empty() && bytes.back() != '\n';
    std::string out;
    out.reserve(bytes.size() + 64 + (section.size() + 64) * keys.size());
    if (!found) {
        out.append(bytes);
        if (openEnd) out += eol;
        // A new section at the end, set off from the one before by a blank line.
        if (!bytes.empty() && !TrimBlanks(lastText).empty()) out += eol;
        out += "[" + section + "]" + eol;
        for (const Key* k : added) out += k->text + eol;
        return out;
    }
    std::vector<const Key*> changed;
    for (const Key& k : keys)
        if (k.at != std::string_view::npos) changed.push_back(&k);
    std::sort(changed.begin(), changed.end(), [](const Key* a, const Key* b) { return a->at < b->at; });
    size_t pos = 0;
    for (const Key* k : changed) {
        out.append(bytes.substr(pos, k->at - pos));
        out += k->text;
        pos = k->at + k->length;
    }
    out.append(bytes.substr(pos, insertAt - pos));
    pos = insertAt;
    bool ended = false;
    if (!added.empty() && openEnd && insertAt == bytes.size()) {
        out += eol;
        ended = true;
    }
    for (const Key* k : added) out += k->text + eol;
    out.append(bytes.substr(pos));
    if (openEnd && !ended) out += eol;
    return out;
}

}  // namespace

std::string EditProfileText(const std::string& bytes, const std::string& section,
                            const std::vector<ProfileEntry>& entries) {
    if (entries.empty()) return bytes;
    const std::string sec = Utf8ToCp932(OneLine(section));
    std::vector<Edit> edits;
    edits.reserve(entries.size());
    for (const auto& [key, value] : entries) edits.push_back({Utf8ToCp932(OneLine(key)), Utf8ToCp932(OneLine(value))});
    // Runs of edits made in one pass each; only names that do not read back as written
    // (never the game's own) cut a run short.
    const bool readableSection = AddsReadableSection(sec);
    std::string text = bytes;
    for (size_t i = 0; i < edits.size();) {
        size_t end = i + 1;
        if (readableSection)
            while (end < edits.size() && AddsReadableKey(edits[end - 1])) ++end;
        text = EditRun(text, sec, edits.data() + i, edits.data() + end);
        i = end;
    }
    return text;
}

bool WritePrivateProfileString(const std::string& section, const std::string& key, const std::string& value,
                               const std::string& fileName) {
    return WritePrivateProfileStrings(section, {{key, value}}, fileName);
}

bool WritePrivateProfileStrings(const std::string& section, const std::vector<ProfileEntry>& entries,
                                const std::string& fileName) {
    return RewriteFile(fileName, [&](const std::string& old) { return EditProfileText(old, section, entries); });
}

}  // namespace ralvo
