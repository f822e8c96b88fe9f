#include "sg2d/SGDirector.h"
#include "sg2d/cocoa/SGAutoreleasePool.h"
#include "sg2d/cocoa/SGDictionary.h"
#include "sg2d/platform/SGImage.h"
#include "sg2d/platform/SGPropertyListReader.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "tests/sg2d/ImageFixtures.h"

using namespace sg2d;

namespace
{
// A 512 x 512 PNG with alpha: a gradient, so that it compresses like art rather than a flat colour.
std::string GradientPNG()
{
    const int kSide = 512;
    sg2d_test::Pixels pixels{kSide, kSide, std::vector<uint8_t>(static_cast<size_t>(kSide) * kSide * 4)};
    for (size_t i = 0; i < pixels.rgba.size(); i += 4)
    {
        const size_t nPixel = i / 4;
        pixels.rgba[i] = static_cast<uint8_t>(nPixel % kSide);
        pixels.rgba[i + 1] = static_cast<uint8_t>(nPixel / kSide);
        pixels.rgba[i + 2] = static_cast<uint8_t>(nPixel * 7);
        pixels.rgba[i + 3] = static_cast<uint8_t>(255 - nPixel % 200);
    }
    return sg2d_test::EncodePNG(pixels, true);
}

// Decoding and premultiplying a 512 x 512 PNG, as the texture loader thread does for each sheet.
void BM_DecodePNG512(benchmark::State& state)
{
    const std::string strPNG = GradientPNG();
    double fPixels = 0.0;
    for (auto _ : state)
    {
        SGImage* pImage = new SGImage();
        if (pImage->initWithImageData(strPNG.data(), static_cast<int>(strPNG.size())))
            fPixels += pImage->getWidth() * pImage->getHeight();
        pImage->release();
    }
    BenchSupport::ReportWork(state, "pixels", fPixels);
}
BENCHMARK(BM_DecodePNG512)->Unit(benchmark::kMillisecond);

// Rendering a two-line label of 20 pixels, wrapped in 200 pixels: the cost of a label's setString.
void BM_RenderLabelText(benchmark::State& state)
{
    double fPixels = 0.0;
    for (auto _ : state)
    {
        SGImage* pImage = new SGImage();
        if (pImage->initWithString("Partido amistoso contra el campeón de la liga", 200, 0, SGImage::kAlignCenter,
                                   "Helvetica", 20, false))
            fPixels += pImage->getWidth() * pImage->getHeight();
        pImage->release();
    }
    BenchSupport::ReportWork(state, "pixels", fPixels);
}
BENCHMARK(BM_RenderLabelText)->Unit(benchmark::kMicrosecond);

// A nick of 100,000 characters another player wrote, cut with "..." to a one-line label of 150 x 24 pixels, and
// the same label without a height: the label's typesetting when nothing bounds the text before it.
void BM_RenderLongTruncatedLabel(benchmark::State& state)
{
    const std::string strText(100000, 'W');
    const int nHeight = static_cast<int>(state.range(0));
    double fPixels = 0.0;
    for (auto _ : state)
    {
        SGImage* pImage = new SGImage();
        if (pImage->initWithString(strText.c_str(), 150, nHeight, SGImage::kAlignLeft, "Helvetica", 20, true))
            fPixels += pImage->getWidth() * pImage->getHeight();
        pImage->release();
    }
    BenchSupport::ReportWork(state, "pixels", fPixels);
}
BENCHMARK(BM_RenderLongTruncatedLabel)->Arg(24)->Arg(0)->Unit(benchmark::kMillisecond);

// Reading a sprite-sheet-like property list of 500 frames, each a dictionary of five values.
void BM_ReadPropertyList500Frames(benchmark::State& state)
{
    std::string strPlist = "<plist version=\"1.0\"><dict><key>frames</key><dict>";
    for (int i = 0; i < 500; ++i)
        strPlist += "<key>frame" + std::to_string(i) +
                    ".png</key><dict><key>frame</key><string>{{0,0},{32,32}}</string><key>offset</key>"
                    "<string>{0,0}</string><key>rotated</key><false/><key>sourceSize</key><string>{32,32}</string>"
                    "<key>index</key><integer>" +
                    std::to_string(i) + "</integer></dict>";
    strPlist += "</dict></dict></plist>";
    double fFrames = 0.0;
    for (auto _ : state)
    {
        SGDictionary* pDictionary =
            SGPropertyListReader::readDictionaryFromData(strPlist.data(), strPlist.size(), "bench");
        if (pDictionary == nullptr)
            continue;
        if (auto* pFrames = dynamic_cast<SGDictionary*>(pDictionary->objectForKey("frames")))
            fFrames += pFrames->count();
        pDictionary->release();
    }
    BenchSupport::ReportWork(state, "frames", fFrames);
}
BENCHMARK(BM_ReadPropertyList500Frames)->Unit(benchmark::kMicrosecond);
} // namespace
