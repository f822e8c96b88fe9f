#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sg2d
{
class SGDictionary;

// The engine's one door to files: resource names resolved inside the bundle, whole-file reads and property lists.
// Main thread; the reading operations also run on the texture loader thread.
class SGFileUtils
{
public:
    static SGFileUtils* sharedFileUtils();
    // Deletes the singleton; the next sharedFileUtils makes a fresh one (empty resource directory).
    static void purgeFileUtils();
    // There is no path cache: nothing to do.
    void purgeCachedEntries() {}

    // The bundle folder holding the game's data (common/, server/). Process-wide and kept across purges; empty (the
    // default) stands for the folder "bundle" beside the executable.
    static void setBundlePath(const std::string& strPath);
    static std::string getBundlePath();

    // The folder chosen by screen size, searched first ("hd" is stored as "hd/"; empty stays empty).
    void setResourceDirectory(const char* szDirectory);
    const std::string& getResourceDirectory() const { return m_strResourceDirectory; }

    // The bundle path of a resource name: under the resource directory first, then without it; an absolute path,
    // or a name found nowhere, comes back unchanged. The text lives until the end of the frame.
    const char* fullPathFromRelativePath(const char* szRelativePath);
    // The folder of relativeFile's full path followed by the file name (text of an autoreleased SGString).
    const char* fullPathFromRelativeFile(const char* szFileName, const char* szRelativeFile);

    // The property list's root dictionary converted to engine containers (every number and boolean as text),
    // owned by the caller (count 1). Missing file or another root: empty. A malformed file is refused with a log
    // line and also gives an empty dictionary.
    SGDictionary* createSGDictionaryWithContentsOfFile(const std::string& strPlistName);

    // The whole file in a new[] buffer the caller deletes, its length in *pSize; null (size 0) on failure, after
    // a "Get data from file(...) failed!" message box. The path is used as passed.
    unsigned char* getFileData(const char* szPath, const char* szMode, unsigned long* pSize);
    // The largest file the engine reads whole; a larger one is not a resource of ours.
    static constexpr uint64_t kMaxFileBytes = 64u * 1024u * 1024u;
    // The same read without any message box: for threads other than the main one, whose caller reports the failure.
    // Only regular files up to kMaxFileBytes are read (others are refused with a log line, or with the reason in
    // *pStrError when that is given: a worker whose caller reads the file again to report it stays silent).
    [[nodiscard]] static bool readFile(const char* szPath, std::vector<unsigned char>& data,
                                       std::string* pStrError = nullptr);
    // The message box getFileData shows for a failed read.
    static void reportReadFailure(const char* szPath);

    // The per-user cache folder followed by "/".
    std::string getWriteablePath();

private:
    SGFileUtils() = default;

    std::string m_strResourceDirectory;
};
} // namespace sg2d
