#include "platform/texts.h"

#include <QString>
#include <QTranslator>
#include <vector>

#include "platform/files.h"

namespace ralvo {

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
