#pragma once

#include <string>

// The files of this process whose last write failed (a full disk, a folder that cannot be written): each one until a
// later write of the same file succeeds, for the exit's account of what the device keeps. Every write of the
// framework's private files reports here, whichever thread makes it.
class CKeloWriteFailures
{
public:
    static void Failed(const std::string& strPath, const std::string& strWhy);
    static void Written(const std::string& strPath);
    // Why the first file still unwritten failed, in the order they failed; empty when every file holds its last
    // write.
    static std::string GetFirst();
    static void Clear();
};
