// The one fatal-error path (ErrorStop in model/shell_hooks.h, carried out in errors.cpp).
#pragma once
#include <cstdint>
#include <string>

#include "platform/texts.h"

namespace ralvo {
struct Game;

// The message ErrorStop shows for (err, cod), in the language of texts.
std::string ErrorMessage(int16_t err, int16_t cod, const Texts& texts = {});

// Shows a data-file error (critical box titled Ralvo), given as its source text, and ends
// the program.
[[noreturn]] void DataFileError(Game& g, const std::string& message);

}  // namespace ralvo
