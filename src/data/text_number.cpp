/*
 * Reads the number at the start of a typed or stored text, skipping blanks, and gives it as a
 * double or as a rounded, clamped 32-bit integer.
 */
#include "data/text_number.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "data/rounding.h"

namespace ralvo {

double LeadingNumber(std::string_view text) {
    // Collect the characters that can form a number, skipping blanks, then read the
    // longest valid prefix. from_chars ignores the C locale's decimal separator.
    std::string s;
    bool digits = false, point = false, exponent = false;
    for (char ch : text) {
        if (ch == ' ' || ch == '\t') continue;
        const bool sign = ch == '+' || ch == '-';
        // A sign is taken only as the first character kept or right after the e: "-3e-2" keeps
        // both, while "5-2" stops at the minus and reads 5.
        if (sign && (s.empty() || (s.back() == 'e' && exponent))) {
            s += ch;
        } else if (ch >= '0' && ch <= '9') {
            digits = true;
            s += ch;
        } else if (ch == '.' && !point && !exponent) {
            point = true;
            s += ch;
        } else if ((ch == 'e' || ch == 'E') && digits && !exponent) {
            exponent = true;
            s += 'e';
        } else {
            break;
        }
    }
    if (!digits) return 0;
    size_t start = s[0] == '+' ? 1 : 0;  // from_chars takes no plus sign
    if (start == 1 && s.size() > 1 && s[1] == '-') return 0;
    double v = 0;
    const auto [end, err] = std::from_chars(s.data() + start, s.data() + s.size(), v);
    if (err == std::errc::result_out_of_range) {
        const size_t e = s.find('e');
        // An overflowing value gives the largest finite double with its sign, not infinity; a
        // negative exponent is taken as underflow and gives 0.
        if (e != std::string::npos && e + 1 < s.size() && s[e + 1] == '-') return 0;  // too small
        const bool negative = s[start] == '-';
        return negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    }
    if (err != std::errc{} || end == s.data() + start) return 0;
    return std::isfinite(v) ? v : 0;
}

int32_t LeadingInt32(std::string_view text) {
    // Rounds ties to even, then clamps: 2.5 gives 2, and 3e10 gives 2147483647.
    const double v = RoundEven(LeadingNumber(text));
    if (v <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (v >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}

}  // namespace ralvo
