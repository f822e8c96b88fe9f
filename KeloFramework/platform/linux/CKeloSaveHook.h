#pragma once

#include <filesystem>

// The kill tests' hook in the atomic saves: once set, every rename that completes a save is counted and logged
// ("save K: NAME"), and the N-th is never made: the process kills itself with SIGKILL in its place, as a power cut
// would. It can also copy the save's folder, as a kill there would leave it, before each rename. Off unless set.
class CKeloSaveHook
{
public:
    // "N", a whole number above 0, kills at the N-th save; any other text only counts; null turns the hook off.
    static void KillAt(const char* szSave);
    // Before the K-th rename, the save's folder is copied into DIR/K (temporary files and all); null or an empty
    // text turns the copies off.
    static void CopyBeforeEachSave(const char* szDir);
    // Called right before the rename that puts the saved file at the path.
    static void BeforeRename(const std::filesystem::path& path);
};
