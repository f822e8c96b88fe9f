// Face strings, as downloaded content and other players' records carry them, into the face generator.
#include "classes/client/view/gui/framework/CFaceGenerationMgr.h"
#include "sg2d/SGDirector.h"
#include "sg2d/cocoa/SGAutoreleasePool.h"
#include "sg2d/platform/SGFileUtils.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "tests/fuzz/FuzzSupport.h"

namespace
{
// Made once at start-up and shared by all inputs, so state it keeps carries over from one input to
// the next.
CFaceGenerationMgr* g_pFaces = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::SilenceLogs();
    sg2d::SGDirector::sharedDirector();
    // The process id keeps fuzzers running side by side out of each other's directory.
    const std::filesystem::path bundle =
        std::filesystem::temp_directory_path() / ("face-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(bundle);
    sg2d::SGFileUtils::setBundlePath(bundle.string());
    // The temporary stream closes at the end of this statement, so the sheet is complete on disk
    // before ParseSheet opens it. The frames are empty dictionaries: only their names carry data.
    std::ofstream(bundle / "faces.plist") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                                             "<key>frames</key><dict><key>ojos_1_2-4.png</key><dict/>"
                                             "<key>prop_3_1.5-2.png</key><dict/></dict></dict></plist>\n";
    g_pFaces = new CFaceGenerationMgr();
    g_pFaces->ParseSheet((bundle / "faces.plist").string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    (void)g_pFaces->CreateFaceSprite(FuzzSupport::Text(pData, uSize));
    // No main loop runs here to drain the pool, so autoreleased objects would pile up from input
    // to input.
    sg2d::SGPoolManager::sharedPoolManager()->pop();
    return 0;
}
