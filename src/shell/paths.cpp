/*
 * Decides where the data set and the player's files live, then names every game file within those
 * folders. ChooseFolders probes the file system through ReadFolderFacts and applies the fixed
 * precedence of LocateFiles; NameFiles then builds the paths into GameFiles. Later helpers work
 * from those GameFiles fields, except the catalogue search, which also looks beside the executable
 * and in the installed folder. The three files in kDataFiles decide both whether a folder holds
 * the data set and the replay identity.
 */
#include "shell/paths.h"

#include <filesystem>

#include "build_info.h"
#include "model/state.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/replay.h"

namespace ralvo {

namespace {

// The files whose presence marks a folder as holding the data set; a replay plays the same
// only on the same three.
constexpr const char* kDataFiles[] = {"CELL.DAT", "PATH.DAT", "Ralvo.CFG"};

// True only when all three files exist; a single missing file rules the folder out.
bool HoldsDataSet(const std::string& dir) {
    for (const char* name : kDataFiles)
        if (!FileExists(dir + "/" + name)) return false;
    return true;
}

}  // namespace

std::string InstalledDataFolder(const std::string& exeDir) {
    // Without the "..", so the dump and the messages name the folder plainly.
    return (std::filesystem::path(exeDir) / kDataFolderFromExecutable).lexically_normal().string();
}

FolderFacts ReadFolderFacts(const std::string& exeDir, const std::string& dirOption, const std::string& perUserDir,
                            const std::string& perUserConfigDir) {
    FolderFacts f;
    f.dirOption = dirOption;
    f.exeDir = exeDir;
    f.exeHoldsData = HoldsDataSet(exeDir);
    f.exeWritable = IsWritableFolder(exeDir);
    f.installedDir = InstalledDataFolder(exeDir);
    f.installedHoldsData = HoldsDataSet(f.installedDir);
    f.perUserDir = perUserDir;
    f.perUserConfigDir = perUserConfigDir;
    return f;
}

FileFolders LocateFiles(const FolderFacts& f) {
    // --dir wins over every probe. After it, a writable executable folder that holds the data
    // keeps everything beside it.
    if (!f.dirOption.empty()) return {f.dirOption, f.dirOption, f.dirOption};
    if (f.exeHoldsData && f.exeWritable) return {f.exeDir, f.exeDir, f.exeDir};
    // With no data set anywhere the executable's folder is named, so the data-file
    // messages appear as they always did.
    const bool installed = !f.exeHoldsData && f.installedHoldsData;
    // Example: if the executable folder holds the data but is read-only, installed is false, so
    // the data is read there while the writable files go to the per-user folders.
    return {installed ? f.installedDir : f.exeDir, f.perUserDir, f.perUserConfigDir};
}

void ChooseFolders(GameFiles& files, const std::string& dirOption) {
    const FileFolders f =
        LocateFiles(ReadFolderFacts(ExecutableFolder(), dirOption, PerUserFolder(), PerUserConfigFolder()));
    files.AppDir = f.dataDir;
    files.UserDir = f.userDir;
    // An empty userDir means there is nowhere to write; NameFiles then leaves the player's file
    // names empty.
    files.NoUserDir = f.userDir.empty();
    files.ConfigDir = f.configDir;
}

void NameFiles(GameFiles& files) {
    const std::string dir = files.AppDir + "/";
    files.ClickFileName = dir + "Click.wav";
    files.CrashFileName = dir + "Crash.wav";
    files.BombFileName = dir + "Bomb.wav";
    files.SplashFileName = dir + "Splash.wav";
    files.GoalFileName = dir + "Goal.wav";
    // The data set is read where it lies; settings, scores and the debug switch belong to the player.
    const std::string base = dir + kBaseName;
    auto userFile = [](const std::string& folder, const char* ext) {
        return folder.empty() ? std::string() : folder + "/" + kBaseName + ext;
    };
    // Japanese to start with; ApplyLanguage replaces it once the language is known.
    files.HelpFileName = HelpFileName(files, kLangJapanese);
    files.IniFileName = userFile(SettingsFolder(files), ".INI");
    files.CfgFileName = base + ".CFG";
    files.ScoFileName = userFile(WritableFolder(files), ".SCO");
    files.DbgFileName = userFile(SettingsFolder(files), ".DBG");
}

std::string HelpFileName(const GameFiles& files, Language lang) {
    return files.AppDir + "/" + kBaseName + (lang == kLangEnglish ? ".en.HLP" : ".HLP");
}

std::string CatalogueFileName(const GameFiles& files) {
    const std::string exeDir = ExecutableFolder();
    for (const std::string& dir : {files.AppDir, exeDir, InstalledDataFolder(exeDir)})
        if (FileExists(dir + "/" + kEnglishCatalogue)) return dir + "/" + kEnglishCatalogue;
    // When no copy is found, the data folder's path is still returned, so a failed load can name
    // it.
    return files.AppDir + "/" + kEnglishCatalogue;
}

std::vector<std::string> MissingDataFiles(const GameFiles& files) {
    std::vector<std::string> missing;
    for (const char* name : kDataFiles) {
        const std::string path = files.AppDir + "/" + name;
        std::error_code ec;
        // A failed check (ec set) does not count as missing; only a clear "not there" does.
        if (!std::filesystem::exists(path, ec) && !ec) missing.push_back(path);
    }
    return missing;
}

std::string DataSetIdentity(const GameFiles& files) {
    Fnv64 hash;
    for (const char* name : kDataFiles) {
        std::string bytes;
        ReadWholeFile(files.AppDir + "/" + name, bytes);
        // Each file's length first, so that bytes moved from one file to the next still count.
        hash.Add(std::string(name) + '\0' + std::to_string(bytes.size()) + '\0');
        hash.Add(bytes);
    }
    return "fnv1a64:" + hash.Hex();
}

std::vector<std::string> GameFileNames(const GameFiles& files) {
    std::vector<std::string> names;
    for (const char* name : kDataFiles) names.push_back(files.AppDir + "/" + name);
    const std::string userDir = WritableFolder(files);
    // Dump.Log is listed only when there is a writable folder.
    if (!userDir.empty()) names.push_back(userDir + "/Dump.Log");
    names.push_back(HelpFileName(files, kLangEnglish));
    names.push_back(CatalogueFileName(files));
    // Empty names, left by having no writable folder, are skipped.
    for (const std::string* name : {&files.ClickFileName, &files.CrashFileName, &files.BombFileName,
                                    &files.SplashFileName, &files.GoalFileName, &files.HelpFileName, &files.IniFileName,
                                    &files.ScoFileName, &files.DbgFileName})
        if (!name->empty()) names.push_back(*name);
    return names;
}

}  // namespace ralvo
