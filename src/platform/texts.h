// The texts shown to the player. The game's texts are written in Japanese, which is the
// interface as designed; the English catalogue (translations/ralvo_en.ts, compiled to
// ralvo_en.qm beside the data set) gives each of them in English.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// Marks a text kept in a table so that the catalogue lists it under context; the text is
// looked up with Texts::Tr where it is shown. (lupdate reads this as QT_TRANSLATE_NOOP.)
#define RALVO_TEXT(context, text) text

namespace ralvo {

enum Language : int32_t { kLangJapanese = 0, kLangEnglish = 1 };

// The file name of the English catalogue, in the data set's folder.
inline constexpr const char* kEnglishCatalogue = "ralvo_en.qm";

class Texts {
public:
    Texts();
    ~Texts();
    Texts(const Texts&) = delete;
    Texts& operator=(const Texts&) = delete;

    // Reads the English catalogue. False, keeping Japanese alone, when the file is missing
    // or is not this game's catalogue.
    bool LoadEnglish(const std::string& file);
    // The same from the catalogue's bytes.
    bool LoadEnglishBytes(std::string bytes);
    bool EnglishLoaded() const;
    // English only once its catalogue is loaded; returns the language now shown.
    Language SetLanguage(Language lang);
    Language language() const { return language_; }

    // The text shown for a source text under context: the source itself in Japanese, and in
    // English too when the catalogue lacks it (a test keeps the catalogue complete).
    // (lupdate reads calls of Tr with literal texts as translate.)
    std::string Tr(const char* context, const char* source) const;
    std::string Tr(const char* context, const std::string& source) const { return Tr(context, source.c_str()); }

private:
    struct Catalogue;
    std::unique_ptr<Catalogue> english_;
    Language language_ = kLangJapanese;
};

// The language the locale asks for, from the environment as getenv gives it: the first of
// LC_ALL, LC_MESSAGES and LANG that is set decides; C and POSIX (and none at all) mean
// Japanese, the game's own language; otherwise LANGUAGE's list, when set, is searched for
// Japanese or English first, and then the locale's own language: Japanese for ja, English
// for any other.
Language LocaleLanguage(const std::function<const char*(const char*)>& getenv);

// "ja" and "en", as the settings file and --lang spell them; nullopt for anything else.
std::optional<Language> LanguageFromCode(const std::string& code);
const char* LanguageCode(Language lang);

}  // namespace ralvo
