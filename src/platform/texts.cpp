#include "platform/texts.h"

#include <QString>
#include <QTranslator>
#include <cstdint>
#include <string_view>

#include "platform/files.h"

namespace ralvo {

namespace {

// A compiled catalogue (.qm): a magic number, then blocks of a tag and a length.
constexpr unsigned char kMagic[16] = {0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95,
                                      0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd};
enum : uint8_t { kBlockHashes = 0x42, kBlockMessages = 0x69, kBlockNumerus = 0x88, kBlockLanguage = 0xa7 };
enum : uint8_t { kTagEnd = 1, kTagTranslation = 3, kTagObsolete1 = 5, kTagSource = 6, kTagContext = 7, kTagComment = 8 };

uint32_t Read32(std::string_view b, size_t at) {
    return uint32_t{static_cast<uint8_t>(b[at])} << 24 | uint32_t{static_cast<uint8_t>(b[at + 1])} << 16 |
           uint32_t{static_cast<uint8_t>(b[at + 2])} << 8 | uint32_t{static_cast<uint8_t>(b[at + 3])};
}

// The message at offset `at` of the messages block: fields of a tag and a length, each
// within the block, up to its end tag.
bool MessageFits(std::string_view messages, size_t at) {
    for (size_t p = at;;) {
        if (p >= messages.size()) return false;
        const auto tag = static_cast<uint8_t>(messages[p++]);
        if (tag == kTagEnd) return true;
        if (messages.size() - p < 4) return false;
        if (tag == kTagObsolete1) {
            p += 4;
            continue;
        }
        if (tag != kTagTranslation && tag != kTagSource && tag != kTagContext && tag != kTagComment) return false;
        const uint32_t length = Read32(messages, p);
        p += 4;
        if (length > messages.size() - p) return false;
        // An empty comment is still looked at by its first byte.
        if (tag == kTagComment && length == 0 && p >= messages.size()) return false;
        p += length;
    }
}

// QTranslator follows a catalogue's offsets and lengths without checking them, so a damaged
// file could make it read anywhere: everything it can reach is checked here first. Blocks it
// could be led astray by (a context table, other catalogues to load) are refused; this game's
// catalogue has neither.
bool CatalogueFits(std::string_view b) {
    const std::string_view magic(reinterpret_cast<const char*>(kMagic), sizeof kMagic);
    if (b.substr(0, magic.size()) != magic) return false;
    std::string_view hashes, messages;
    for (size_t pos = sizeof kMagic; pos < b.size();) {
        if (b.size() - pos < 5) return false;
        const auto tag = static_cast<uint8_t>(b[pos]);
        const uint32_t length = Read32(b, pos + 1);
        pos += 5;
        if (length > b.size() - pos) return false;
        const std::string_view block = b.substr(pos, length);
        switch (tag) {
            case kBlockHashes: hashes = block; break;
            case kBlockMessages: messages = block; break;
            case kBlockNumerus: case kBlockLanguage: break;  // QTranslator checks the rules itself
            default: return false;
        }
        pos += length;
    }
    if (hashes.empty() || messages.empty() || hashes.size() % 8 != 0) return false;
    for (size_t h = 0; h < hashes.size(); h += 8)
        if (!MessageFits(messages, Read32(hashes, h + 4))) return false;
    return true;
}

}  // namespace

struct Texts::Catalogue {
    // QTranslator reads from these bytes for as long as it lives.
    std::string bytes;
    QTranslator translator;
};

Texts::Texts() = default;
Texts::~Texts() = default;

bool Texts::LoadEnglish(const std::string& file) {
    // Read by our own file layer, so a folder name that is not UTF-8 is no obstacle.
    std::string bytes;
    return ReadWholeFile(file, bytes) == ReadResult::Ok && LoadEnglishBytes(std::move(bytes));
}

bool Texts::LoadEnglishBytes(std::string bytes) {
    if (!CatalogueFits(bytes)) return false;
    auto catalogue = std::make_unique<Catalogue>();
    catalogue->bytes = std::move(bytes);
    const auto* data = reinterpret_cast<const uchar*>(catalogue->bytes.data());
    if (catalogue->bytes.empty() || !catalogue->translator.load(data, static_cast<int>(catalogue->bytes.size())))
        return false;
    // A catalogue that does not give the window's own name is some other file.
    if (catalogue->translator.translate("Window", "ラルボ").isEmpty()) return false;
    english_ = std::move(catalogue);
    return true;
}

bool Texts::EnglishLoaded() const { return english_ != nullptr; }

Language Texts::SetLanguage(Language lang) {
    language_ = lang == kLangEnglish && english_ ? kLangEnglish : kLangJapanese;
    return language_;
}

std::string Texts::Tr(const char* context, const char* source) const {
    if (language_ == kLangEnglish) {
        const QString text = english_->translator.translate(context, source);
        if (!text.isEmpty()) return text.toStdString();
    }
    return source;
}

namespace {

bool StartsWithLanguage(const std::string& locale, const char* lang) {
    const std::string l = lang;
    return locale.compare(0, l.size(), l) == 0 &&
           (locale.size() == l.size() || locale[l.size()] == '_' || locale[l.size()] == '.' || locale[l.size()] == '@');
}

bool IsCLocale(const std::string& locale) {
    return locale == "POSIX" || StartsWithLanguage(locale, "C");
}

}  // namespace

Language LocaleLanguage(const std::function<const char*(const char*)>& getenv) {
    auto value = [&](const char* name) {
        const char* v = getenv(name);
        return std::string(v != nullptr ? v : "");
    };
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (!(locale = value(name)).empty()) break;
    if (locale.empty() || IsCLocale(locale)) return kLangJapanese;
    // LANGUAGE lists languages by preference; the first this game has wins.
    const std::string list = value("LANGUAGE");
    for (size_t start = 0; start < list.size();) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        const std::string entry = list.substr(start, end - start);
        if (StartsWithLanguage(entry, "ja")) return kLangJapanese;
        if (StartsWithLanguage(entry, "en")) return kLangEnglish;
        start = end + 1;
    }
    return StartsWithLanguage(locale, "ja") ? kLangJapanese : kLangEnglish;
}

std::optional<Language> LanguageFromCode(const std::string& code) {
    if (code == "ja") return kLangJapanese;
    if (code == "en") return kLangEnglish;
    return std::nullopt;
}

const char* LanguageCode(Language lang) { return lang == kLangEnglish ? "en" : "ja"; }

}  // namespace ralvo
