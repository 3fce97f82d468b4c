// ralvo-dataset: build, check and dump the game's track data set.
#include <cstdio>
#include <cstring>
#include <string>

#include "dataset_lib.h"

using namespace ralvo::dataset;

namespace {

// Returns 2, so misuse can be told apart from a failed build or check, which return 1.
int Usage() {
    std::fprintf(stderr,
                 "usage: ralvo-dataset build SRC_DIR OUT_DIR   make PATH.DAT, CELL.DAT and Ralvo.CFG from the sources\n"
                 "       ralvo-dataset check DIR               name every rule the data files in DIR break\n"
                 "       ralvo-dataset dump DIR                print the data files for a person\n");
    return 2;
}

// Problems go to stdout one per line, followed by the hazard-proof sizes that CheckFiles fills in.
// Exit status is 1 if CheckFiles names any problem, and also if the files cannot be read.
int Check(const std::string& dir) {
    DataFiles files;
    std::string err;
    if (!ReadFiles(dir, files, err)) {
        std::fprintf(stderr, "%s\n", err.c_str());
        return 1;
    }
    HazardProofSize proof;
    auto bad = CheckFiles(files, &proof);
    for (const auto& b : bad) std::printf("%s\n", b.c_str());
    std::printf("hazard proof: %d cells can lie on a board; bombs and marsh collapse leave them %ld path tables "
                "(the most, %d, for cell %d)\n",
                proof.cells, proof.tables, proof.largest, proof.largestCell);
    if (!bad.empty()) {
        std::printf("%zu problem%s in %s\n", bad.size(), bad.size() == 1 ? "" : "s", dir.c_str());
        return 1;
    }
    std::printf("%s: data set is sound\n", dir.c_str());
    return 0;
}

}  // namespace

// Each command needs its exact argument count. A known command with the wrong count falls through
// to Usage, like an unknown one.
int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    std::string cmd = argv[1];
    if (cmd == "build" && argc == 4) {
        DataFiles files;
        std::vector<std::string> errors;
        if (!BuildFromSources(argv[2], files, errors)) {
            for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
            return 1;
        }
        std::string err;
        // The files are written before they are checked. Output that fails the check stays on
        // disk, and the run only warns and exits with 1.
        if (!WriteFiles(files, argv[3], err)) {
            std::fprintf(stderr, "%s\n", err.c_str());
            return 1;
        }
        // Runs without a proof-size pointer, so only the rule breaks are printed.
        auto bad = CheckFiles(files);
        for (const auto& b : bad) std::fprintf(stderr, "warning: %s\n", b.c_str());
        std::printf("wrote PATH.DAT, CELL.DAT, Ralvo.CFG to %s%s\n", argv[3], bad.empty() ? "" : " (they do not pass check)");
        return bad.empty() ? 0 : 1;
    }
    if (cmd == "check" && argc == 3) return Check(argv[2]);
    if (cmd == "dump" && argc == 3) {
        DataFiles files;
        std::string err;
        if (!ReadFiles(argv[2], files, err)) {
            std::fprintf(stderr, "%s\n", err.c_str());
            return 1;
        }
        // Dump needs only readable files. It never fails on bad contents, which show up in the
        // text instead.
        std::fputs(DumpFiles(files).c_str(), stdout);
        return 0;
    }
    return Usage();
}
