// What `ralvo --help` and `ralvo --version` print.
#pragma once
#include <string>

namespace ralvo {

constexpr const char* kUsage =
    "usage: ralvo [--headless] [--dir DIR] [--seed N] [--script FILE] [--record] [--log FILE] [--lang ja|en]\n"
    "       ralvo [--headless] [--dir DIR] [--log FILE] --replay FILE\n";

// The usage line, every option with its meaning, the files and the exit codes.
std::string HelpText();
// "ralvo 2.0.0" and a newline.
std::string VersionText();

}  // namespace ralvo
