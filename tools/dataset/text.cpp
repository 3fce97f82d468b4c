/*
 * Loads whole files, splits them into lines, strips "#" comments and splits lines into tokens and
 * decimal whole numbers; the source parsers use ReadText, then Lines, then StripComment and Tokens
 * on each line, then ParseInt on each token.
 */
#include "text.h"

#include <cctype>
#include <cstdlib>
#include <fstream>

namespace ralvo::dataset {
namespace fs = std::filesystem;

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    // A string of only spaces, tabs or line ends trims to empty.
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::vector<std::string> Tokens(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    std::string t;
    while (in >> t) out.push_back(t);
    return out;
}

std::string StripComment(const std::string& line) {
    size_t h = line.find('#');
    return Trim(h == std::string::npos ? line : line.substr(0, h));
}

bool ParseInt(const std::string& s, int& v) {
    if (s.empty()) return false;
    char* end = nullptr;
    long x = std::strtol(s.c_str(), &end, 10);
    // Any character after the digits, as in "12x", makes the parse fail.
    if (*end != '\0') return false;
    v = static_cast<int>(x);
    return true;
}

bool ReadText(const fs::path& p, std::string& text) {
    // Binary mode keeps CRLF ends as they are, so Lines removes the CR itself.
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream o;
    o << in.rdbuf();
    text = o.str();
    return true;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : text) {
        if (c == '\n') {
            if (!cur.empty() && cur.back() == '\r') cur.pop_back();
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // A last line without a final newline is still kept, while text ending in a newline adds no
    // empty last line.
    if (!cur.empty()) out.push_back(cur);
    return out;
}

}  // namespace ralvo::dataset
