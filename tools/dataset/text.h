// Plain text helpers of the data-set tool: trimming, splitting, whole numbers, files.
#pragma once
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace ralvo::dataset {

std::string Trim(const std::string& s);
std::string Lower(std::string s);
std::vector<std::string> Tokens(const std::string& s);
// The line without its "#" comment, trimmed.
std::string StripComment(const std::string& line);
// The whole string as a decimal number.
bool ParseInt(const std::string& s, int& v);
bool ReadText(const std::filesystem::path& p, std::string& text);
// Lines without their LF or CRLF ends.
std::vector<std::string> Lines(const std::string& text);

template <typename... A>
std::string Cat(const A&... a) {
    std::ostringstream o;
    (o << ... << a);
    return o.str();
}

}  // namespace ralvo::dataset
