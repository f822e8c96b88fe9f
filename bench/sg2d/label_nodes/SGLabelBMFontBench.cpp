#include "sg2d/cocoa/SGAutoreleasePool.h"
#include "sg2d/label_nodes/SGBMFontConfiguration.h"
#include "sg2d/label_nodes/SGLabelBMFont.h"
#include "sg2d/platform/SGFileUtils.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/sg2d/SGBenchDirector.h"
#include "bench/support/BenchSupport.h"

using namespace sg2d;

namespace
{
const char* const kFont = "Common/Fonts/font.fnt";

// The generated font of the built bundle, through the resolution folder the game picks.
bool UseBundleFont()
{
    if (!sg2d_bench::UseDirectorOfSize(960, 640))
        return false;
    const char* szBundle = std::getenv("GAME_BUNDLE_DIR");
    SGFileUtils::setBundlePath(szBundle ? szBundle : "");
    SGFileUtils::sharedFileUtils()->setResourceDirectory("hd/");
    return FNTConfigLoadFile(kFont) != nullptr;
}

// 500 characters of words, set on a label that wraps them to 400 points and centres the lines.
void BM_LabelBMFontSet500WrappedCentred(benchmark::State& state)
{
    if (!UseBundleFont())
    {
        state.SkipWithError("no GL context or no generated font (set GAME_BUNDLE_DIR)");
        return;
    }
    std::string text;
    while (text.size() < 500)
        text += "Liga de f\xC3\xBAtbol 2026 ";
    text.resize(500);
    SGLabelBMFont* pLabel = SGLabelBMFont::create("", kFont, 400, kSGTextAlignmentCenter, SGPointZero);
    pLabel->retain();
    bool bOdd = false;
    double fGlyphs = 0.0;
    for (auto _ : state)
    {
        // Alternate the last character so that every set lays the text out again.
        text.back() = bOdd ? 'a' : 'b';
        bOdd = !bOdd;
        pLabel->setString(text.c_str());
        fGlyphs += pLabel->getChildrenCount();
    }
    BenchSupport::ReportWork(state, "glyphs", fGlyphs);
    pLabel->release();
    SGPoolManager::sharedPoolManager()->pop();
}
BENCHMARK(BM_LabelBMFontSet500WrappedCentred)->Unit(benchmark::kMillisecond);

// Parsing the generated font's description.
void BM_BMFontConfigurationParse(benchmark::State& state)
{
    if (!UseBundleFont())
    {
        state.SkipWithError("no GL context or no generated font (set GAME_BUNDLE_DIR)");
        return;
    }
    double fCharacters = 0.0;
    for (auto _ : state)
    {
        SGBMFontConfiguration config;
        if (config.initWithFNTfile(kFont))
            fCharacters += static_cast<double>(config.characterCount());
    }
    BenchSupport::ReportWork(state, "characters", fCharacters);
}
BENCHMARK(BM_BMFontConfigurationParse)->Unit(benchmark::kMillisecond);
} // namespace
