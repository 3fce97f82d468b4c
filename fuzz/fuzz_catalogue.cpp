// The English catalogue on any bytes: loading a damaged file and looking texts up in it
// never crashes; what it cannot be is refused and Japanese stays.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/texts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ralvo::Texts texts;
    if (!texts.LoadEnglishBytes(std::string(reinterpret_cast<const char*>(data), size))) {
        if (texts.SetLanguage(ralvo::kLangEnglish) != ralvo::kLangJapanese) __builtin_trap();
        return 0;
    }
    texts.SetLanguage(ralvo::kLangEnglish);
    for (const char* context : {"Window", "Menu", "Error", "Message", "", "ScoreTable"})
        for (const char* source : {"ラルボ", "スタート(&G)", "構成ファイルエラー ", "", "x"}) texts.Tr(context, source);
    return 0;
}
