// The real program against its surroundings.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_support.h"

namespace ralvo {
namespace {

namespace fs = std::filesystem;
using test::CopyDataSet;
using test::RalvoPath;
using test::RunCommandInDir;

TEST(CommandLine, AFolderNameThatIsNoUtf8FindsTheDataSetAndNamesAMissingFile) {
    const struct {
        const char* name;
        const char* removed;
        int exitCode;
    } cases[] = {
        {"the data set beside the executable", nullptr, 0},
        {"CELL.DAT missing", "CELL.DAT", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir root;
        const std::string folder = root.file("lat\xe9");
        fs::create_directory(folder);
        fs::copy_file(RalvoPath(), folder + "/ralvo");
        test::TempDir data;
        CopyDataSet(data);
        for (const auto& e : fs::directory_iterator(data.str()))
            if (!c.removed || e.path().filename() != c.removed) fs::copy_file(e.path(), fs::path(folder) / e.path().filename());
        // A folder without the data set sends the writable files to the per-user folder: keep that here too.
        const std::string command =
            "env XDG_DATA_HOME=" + root.str() + " '" + folder + "/ralvo' --headless --log effects.log";
        EXPECT_EQ(RunCommandInDir(root, command), c.exitCode) << root.Read("err.txt");
        const std::string log = root.Read("effects.log");
        EXPECT_EQ(log.find("構成ファイルエラー"), std::string::npos) << log;
        if (c.removed) {
            EXPECT_NE(log.find("note text=\"data file not found: " + folder + "/" + c.removed + "\""), std::string::npos)
                << log;
            EXPECT_NE(log.find("text=\"セルファイル オープンエラー\""), std::string::npos) << log;
        } else {
            EXPECT_EQ(log.find("msgbox"), std::string::npos) << log;
        }
    }
}

}  // namespace
}  // namespace ralvo
