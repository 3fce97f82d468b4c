// paths.txt: track paths described by shape, read into the path records.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "dataset_lib.h"

namespace ralvo::dataset {

// Fills t.path and t.pathRecords; errors name the file and line.
bool ParsePaths(const std::filesystem::path& file, Tables& t, std::vector<std::string>& errors);

}  // namespace ralvo::dataset
