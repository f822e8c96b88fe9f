// Design files into the content manager: the input stands for one design file (its first byte picks which), the
// others empty. Whatever the text, the reader refuses it or loads it without raising the framework's exception.
#include "KeloFramework/classes/core/CKeloException.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/common/data/CGameContentMgr.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "tests/fuzz/FuzzSupport.h"

namespace
{
std::filesystem::path g_bundle;
std::vector<std::string> g_files;

struct STrap
{
    void OnRaised(const CKeloException&) { __builtin_trap(); }
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::SilenceLogs();
    g_bundle = std::filesystem::temp_directory_path() / ("design-fuzz-" + std::to_string(getpid()));
    const std::filesystem::path design = g_bundle / "common" / "content" / "design";
    std::filesystem::create_directories(design);
    g_files = CGameContentMgr::GetDesignFileNames();
    for (const std::string& strFile : g_files)
        std::ofstream(design / strFile) << "[]";
    // Design data is refused by the reader, never through the framework's exception.
    static STrap s_trap;
    static TEventListener<const CKeloException&> s_raised;
    s_raised.Connect(CKeloException::GetExceptionSignal(), &s_trap, &STrap::OnRaised);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    if (uSize == 0 || g_files.empty())
        return 0;
    CGameContentMgr content;
    content.SetBundleDir(g_bundle);
    content.SetDownloadedDesignText(g_files[pData[0] % g_files.size()], FuzzSupport::Text(pData + 1, uSize - 1));
    content.LoadAll();
    return 0;
}
