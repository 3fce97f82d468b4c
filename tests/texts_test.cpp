// The catalogue lookup and the choice of the language shown.
#include "platform/texts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/files.h"
#include "shell/errors.h"
#include "shell/options.h"
#include "test_support.h"

namespace ralvo {
namespace {

const std::string kCatalogue = std::string(RALVO_BIN_DIR) + "/" + kEnglishCatalogue;

// The lookup takes the environment through get, so each case checks a made-up set of variables.
// The cases show the rule: LC_ALL, then LC_MESSAGES, then LANG, and the first one that is set and
// not empty decides. No locale, C, C.UTF-8 and POSIX give Japanese, a locale whose language is
// exactly "ja" gives Japanese, and any other gives English.
TEST(LocaleLanguage, TheFirstSetLocaleVariableDecides) {
    using Env = std::map<std::string, std::string>;
    const struct {
        Env env;
        Language expected;
    } cases[] = {
        {{}, kLangJapanese},
        {{{"LANG", "ja_JP.UTF-8"}}, kLangJapanese},
        {{{"LANG", "ja"}}, kLangJapanese},
        {{{"LANG", "C"}}, kLangJapanese},
        {{{"LANG", "C.UTF-8"}}, kLangJapanese},
        {{{"LANG", "POSIX"}}, kLangJapanese},
        {{{"LANG", "en_US.UTF-8"}}, kLangEnglish},
        {{{"LANG", "de_DE.UTF-8"}}, kLangEnglish},
        {{{"LANG", "fr_FR"}}, kLangEnglish},
        {{{"LANG", "jv_ID"}}, kLangEnglish},  // Javanese is not Japanese
        {{{"LANG", "ja_JP.UTF-8"}, {"LC_ALL", "C"}}, kLangJapanese},
        {{{"LANG", "ja_JP.UTF-8"}, {"LC_ALL", "en_US.UTF-8"}}, kLangEnglish},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, kLangJapanese},
        {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", ""}}, kLangEnglish},  // set but empty counts as unset
        // LANGUAGE lists preferences, but only when the locale is not C or POSIX.
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "de:ja:en"}}, kLangJapanese},
        {{{"LANG", "ja_JP.UTF-8"}, {"LANGUAGE", "en_GB"}}, kLangEnglish},
        {{{"LANG", "C"}, {"LANGUAGE", "en"}}, kLangJapanese},
        {{{"LANGUAGE", "en"}}, kLangJapanese},
        {{{"LANG", "ja_JP.UTF-8"}, {"LANGUAGE", "de:fr"}}, kLangJapanese},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& [k, v] : c.env) shown += k + "=" + v + " ";
        SCOPED_TRACE(shown);
        // Stands in for getenv: nullptr for an unset name. The pointer stays valid because c.env
        // outlives the call.
        const auto get = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(LocaleLanguage(get), c.expected);
    }
}

// Each of option, key and locale wins over the ones after it when present; with none present the
// result is Japanese.
TEST(StartLanguage, TheOptionComesBeforeTheSettingsWhichComeBeforeTheLocale) {
    constexpr auto ja = kLangJapanese, en = kLangEnglish;
    const struct {
        std::optional<Language> option, key, locale;
        Language expected;
    } cases[] = {
        {{}, {}, {}, ja}, {{}, {}, en, en}, {{}, ja, en, ja}, {{}, en, ja, en},
        {ja, en, en, ja}, {en, ja, ja, en}, {en, {}, {}, en},
    };
    for (const auto& c : cases) EXPECT_EQ(StartLanguage(c.option, c.key, c.locale), c.expected);
    EXPECT_EQ(LanguageFromCode("en"), en);
    EXPECT_EQ(LanguageFromCode("ja"), ja);
    // Only the exact lower-case codes are accepted; blanks, case, region suffixes and unknown
    // languages all give nullopt.
    for (const char* bad : {"", "EN", "english", "en_US", "fr", " en"}) EXPECT_EQ(LanguageFromCode(bad), std::nullopt) << bad;
}

TEST(Texts, EnglishComesFromTheCatalogueAndJapaneseIsTheSource) {
    Texts texts;
    // SetLanguage returns the language actually in force, so asking for English before a catalogue
    // is loaded yields Japanese.
    EXPECT_EQ(texts.SetLanguage(kLangEnglish), kLangJapanese) << "no catalogue yet";
    EXPECT_EQ(texts.Tr("Window", "ラルボ"), "ラルボ");
    ASSERT_TRUE(texts.LoadEnglish(kCatalogue));
    EXPECT_EQ(texts.Tr("Window", "ラルボ"), "ラルボ") << "loading alone changes nothing";
    EXPECT_EQ(texts.SetLanguage(kLangEnglish), kLangEnglish);
    EXPECT_EQ(texts.Tr("Window", "ラルボ"), "Ralvo");
    EXPECT_EQ(texts.Tr("Menu", "スタート(&G)"), "&Start");
    EXPECT_EQ(texts.Tr("Menu", "日本語"), "日本語") << "a text without an entry shows as it is";
    EXPECT_EQ(texts.Tr("Window", "スタート(&G)"), "スタート(&G)") << "entries belong to their context";
    EXPECT_EQ(texts.SetLanguage(kLangJapanese), kLangJapanese);
    EXPECT_EQ(texts.Tr("Menu", "スタート(&G)"), "スタート(&G)");
}

// Each damaged catalogue must make LoadEnglish fail and leave a fresh Texts on Japanese, so no
// partly read catalogue is ever used.
TEST(Texts, AMissingOrDamagedCatalogueLeavesJapanese) {
    test::TempDir dir;
    std::string good;
    ASSERT_EQ(ReadWholeFile(kCatalogue, good), ReadResult::Ok);
    dir.Write("empty.qm", "");
    dir.Write("garbage.qm", std::string(4096, '\x5a'));
    dir.Write("text.qm", "[Setup]\r\nLanguage=en\r\n");
    // Only the first 16 bytes; the block search below starts at offset 16, after them.
    dir.Write("head.qm", good.substr(0, 16));
    dir.Write("half.qm", good.substr(0, good.size() / 2));
    // Whole blocks whose offsets and lengths lead out of the file: QTranslator would read
    // wherever they point.
    const size_t hashes = good.find('\x42', 16);  // the block of message offsets
    ASSERT_NE(hashes, std::string::npos);
    std::string offset = good;
    // Overwrites the four bytes that start four bytes into that block's contents, keeping the
    // file's size.
    offset.replace(hashes + 5 + 4, 4, "\xff\xff\xff\x00");
    dir.Write("offset.qm", offset);
    const auto byte = [&](size_t at) { return static_cast<size_t>(static_cast<unsigned char>(good[at])); };
    // The next block starts after the five header bytes and the length just read, big-endian from
    // the four bytes after the tag.
    const size_t messages = hashes + 5 + (byte(hashes + 1) << 24 | byte(hashes + 2) << 16 | byte(hashes + 3) << 8 | byte(hashes + 4));
    ASSERT_EQ(good[messages], '\x69');
    std::string length = good;
    // The length field of that block becomes the largest positive 32-bit value, far beyond the end
    // of the file.
    length.replace(messages + 1, 4, "\x7f\xff\xff\xff");
    dir.Write("length.qm", length);
    dir.Write("found.qm", test::ReadFile(std::string(RALVO_SOURCE_DIR) + "/fuzz/corpus/catalogue/damaged-message-offset"));
    for (const char* name :
         {"missing.qm", "empty.qm", "garbage.qm", "text.qm", "head.qm", "half.qm", "offset.qm", "length.qm", "found.qm", "."}) {
        SCOPED_TRACE(name);
        Texts texts;
        EXPECT_FALSE(texts.LoadEnglish(dir.file(name)));
        EXPECT_EQ(texts.SetLanguage(kLangEnglish), kLangJapanese);
        EXPECT_EQ(texts.Tr("Window", "ラルボ"), "ラルボ");
    }
}

TEST(Texts, FatalErrorsKeepTheirCodesInEnglish) {
    Texts english;
    ASSERT_TRUE(english.LoadEnglish(kCatalogue));
    english.SetLanguage(kLangEnglish);
    // For these errors the message ends with the number passed as the second argument.
    EXPECT_EQ(ErrorMessage(21, 901, english), "Configuration file error 901");
    EXPECT_EQ(ErrorMessage(9, 160, english), "Internal logic error 160");
    EXPECT_EQ(ErrorMessage(12, 7, english), "SelectObject error ");
    EXPECT_EQ(ErrorMessage(5, 3, english), "Unexpected error ");
    // Every listed error code must have an English text, so none of them falls back to the
    // Japanese source.
    for (int16_t err : {1, 2, 9, 11, 12, 13, 14, 15, 16, 21, 31, 99})
        EXPECT_FALSE(test::HasJapanese(ErrorMessage(err, 1, english))) << ErrorMessage(err, 1, english);
}

}  // namespace
}  // namespace ralvo
