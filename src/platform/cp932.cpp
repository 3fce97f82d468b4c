// CP932 <-> UTF-8 for the profile files and the dump (declared in platform/profile.h).
#include <iconv.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "platform/profile.h"

namespace ralvo {

namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts in; on a byte sequence that cannot be converted, appends bad and
    // skips skip(pos) input bytes.
    template <typename Skip>
    std::string Run(const std::string& in, std::string_view bad, Skip skip) {
        std::string out;
        if (!ok()) return out;
        char buf[1024];
        size_t pos = 0;
        while (pos < in.size()) {
            char* src = const_cast<char*>(in.data() + pos);
            size_t srcLeft = in.size() - pos;
            char* dst = buf;
            size_t dstLeft = sizeof buf;
            const size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            const int err = errno;
            out.append(buf, static_cast<size_t>(dst - buf));
            pos = in.size() - srcLeft;
            if (r != static_cast<size_t>(-1)) break;
            if (err == E2BIG) continue;
            out += bad;
            if (err == EINVAL) break;  // incomplete sequence at the end
            pos += skip(in, pos);
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t cd_;
};

// Bytes taken by the UTF-8 character at pos (1 for a malformed one).
size_t Utf8CharLength(const std::string& s, size_t pos) {
    const auto c = static_cast<unsigned char>(s[pos]);
    size_t n = c < 0x80 ? 1 : (c & 0xe0) == 0xc0 ? 2 : (c & 0xf0) == 0xe0 ? 3 : (c & 0xf8) == 0xf0 ? 4 : 1;
    if (pos + n > s.size()) return 1;
    for (size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(s[pos + i]) & 0xc0) != 0x80) return 1;
    return n;
}

// Both encodings hold ASCII unchanged; most texts are nothing else.
bool IsAscii(const std::string& s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

std::string Cp932ToUtf8(const std::string& bytes) {
    if (IsAscii(bytes)) return bytes;
    Converter conv("UTF-8", "CP932");
    return conv.Run(bytes, "\xEF\xBF\xBD", [](const std::string&, size_t) { return size_t{1}; });
}

std::string Utf8ToCp932(const std::string& text) {
    if (IsAscii(text)) return text;
    Converter conv("CP932", "UTF-8");
    return conv.Run(text, "?", [](const std::string& s, size_t pos) { return Utf8CharLength(s, pos); });
}

}  // namespace ralvo
