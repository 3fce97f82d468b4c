// Reading a number at the start of a text typed or stored by a person.
#pragma once
#include <cstdint>
#include <string_view>

namespace ralvo {

// The number the text starts with: blanks and tabs are skipped wherever they
// stand, then an optional sign, digits, an optional fraction and exponent;
// reading stops at the first character that cannot belong to the number.
// A text that does not start with a number gives 0.
double LeadingNumber(std::string_view text);

// LeadingNumber rounded to the nearest integer (ties to even), held within 32 bits.
int32_t LeadingInt32(std::string_view text);

}  // namespace ralvo
