#pragma once

#include "sg2d/platform/SGImage.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "tests/platform/linux/GameRun.h"
#include "tests/support/TestSupport.h"

// A scripted path through the running game, its log lines and its last frame.
namespace SeenPath
{
struct SShot
{
    std::filesystem::path file;
    GameRun::SRunResult run;
};

// Fresh data's empty forward place filled from the city, as a player does it: the squad screen, place 10 (the
// second forward) tapped by its point in window pixels, a card pulled up from the carousel, back to the city.
inline const std::vector<std::string> kFillForward = {
    "+30 open CTeamLayer", "+60 wait CTeamLayer",        "+10 down 472 237",
    "+3 up 472 237",       "+60 wait CPlayerCardsLayer", "+10 drag cardFlow 0 -160",
    "+90 wait CTeamLayer", "+10 tap header/m_backBtn",   "+60 wait CCityLayer",
};

// From the statistics screen of a match to its pre-match screen, while the match is prepared.
inline const std::vector<std::string> kToPreMatch = {
    "+10 tap playButton",
    "+60 wait CMatchPreviousInfo",
    "+120 wait CMatchPreviousInfo",
};

// From the pre-match screen: the match skipped, simulated to its finish screen, and continued from there.
inline const std::vector<std::string> kSimulateToFinish = {
    "+10 tap skipBtn",        "+30 wait CConfirmationPopup", "+10 tap cancelBtn",
    "+200 wait CMatchFinish", "+300 wait CMatchFinish",      "+10 tap playbtn",
};

// After the live screen's skip button: the rest simulated on screen to "FINAL", then continue to the finish screen.
inline const std::vector<std::string> kLiveSkipToFinish = {
    "+30 wait CMatchPausePopup", "+10 tap simularBtn",       "+30 wait CConfirmationPopup", "+10 tap cancelBtn",
    "+60 wait CMatchMainLayer",  "+60 wait CMatchMainLayer", "+10 tap btn_continue",        "+60 wait CMatchFinish",
};

// The lines of the parts of a path, in order.
inline std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> path;
    for (const std::vector<std::string>& part : parts)
        path.insert(path.end(), part.begin(), part.end());
    return path;
}

// From a new game's city to the challenge's pre-match screen: the forward place filled first, then the challenge's
// statistics screen and its play button.
inline const std::vector<std::string> kChallengeToPreMatch = Join({
    {"1 wait CCityLayer"},
    kFillForward,
    {"+10 open CMatchStatistics challenge", "+60 wait CMatchStatistics"},
    kToPreMatch,
});

// On the live screen once play has begun: the first clash's picker, its centred card pulled up.
inline const std::vector<std::string> kFirstClashPulled = {
    "+700 wait CPlayerCardsPopup",
    "+30 drag cardFlow 0 -160",
    "+60 wait CMatchMainLayer",
};

// A game run on the first nSteps lines of the path, its last frame written: offline on fresh data unless the options
// and the user data folder say otherwise; the options and the prefix (an environment change) are fixed texts of the
// test.
inline SShot Run(const std::vector<std::string>& path, size_t nSteps,
                 const std::string& strOptions = "--skip-first-run", const std::string& strPrefix = "",
                 const std::string& strHome = "")
{
    SShot shot;
    const std::filesystem::path dir = TestSupport::MakeTempDir("seen");
    std::ofstream script(dir / "script.txt");
    for (size_t i = 0; i < nSteps && i < path.size(); ++i)
        script << path[i] << "\n";
    script.close();
    shot.run = GameRun::RunGame(strHome.empty() ? TestSupport::MakeTempDir("home").string() : strHome,
                                strOptions + " --seed 1 --script '" + (dir / "script.txt").string() +
                                    "' --screenshot '" + dir.string() + "'",
                                strPrefix);
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".png")
            shot.file = entry.path();
    return shot;
}

// The positions of the lines in the output, in order; npos for a line not found after the one before.
inline std::vector<size_t> Positions(const std::string& out, const std::vector<std::string>& lines)
{
    std::vector<size_t> positions;
    size_t nFrom = 0;
    for (const std::string& line : lines)
    {
        const size_t nAt = nFrom == std::string::npos ? std::string::npos : out.find(line + "\n", nFrom);
        positions.push_back(nAt);
        nFrom = nAt == std::string::npos ? nAt : nAt + 1;
    }
    return positions;
}

// The RGBA pixels of a PNG file, read through the engine; empty when it cannot be read.
struct SPicture
{
    explicit SPicture(const std::filesystem::path& file)
    {
        sg2d::SGImage* pImage = new sg2d::SGImage();
        if (!file.empty() && pImage->initWithImageFileThreadSafe(file.string().c_str()))
        {
            nWidth = pImage->getWidth();
            nHeight = pImage->getHeight();
            pixels.assign(pImage->getData(), pImage->getData() + static_cast<size_t>(nWidth) * nHeight * 4);
        }
        pImage->release();
    }
    // The pixel at a point in design points from the top-left corner (the picture may be drawn at a scale).
    std::array<int, 3> At(float x, float y) const
    {
        const float fScale = static_cast<float>(nWidth) / 320.0f;
        const size_t i = (static_cast<size_t>(y * fScale) * nWidth + static_cast<size_t>(x * fScale)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // How many colours a sample of every seventh pixel holds: a blank or half-drawn frame holds few.
    size_t Colours() const
    {
        std::set<uint32_t> colours;
        for (size_t i = 0; i + 3 < pixels.size(); i += 4 * 7)
            colours.insert(static_cast<uint32_t>(pixels[i]) << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
        return colours.size();
    }
    int nWidth = 0;
    int nHeight = 0;
    std::vector<unsigned char> pixels;
};

// One step of a path: the lines its log holds in that order and those it must not hold.
struct SStep
{
    const char* name;
    size_t nSteps;
    std::vector<std::string> lines;
    std::vector<std::string> absent;
};

// The line a checked run writes for each text id a label showed (a text the player should never read).
inline constexpr const char* kTextIdShown = "screen: text id shown";

// The run of a path ended well: a clean exit, no script complaint, no text id on screen, the lines in order and
// none of the absent ones, and a last frame that is drawn.
inline void ExpectShot(const SShot& shot, const std::vector<std::string>& lines,
                       const std::vector<std::string>& absent = {})
{
    const std::string& out = shot.run.strOutput;
    ASSERT_EQ(0, shot.run.nExit) << out;
    EXPECT_FALSE(GameRun::Has(out, "script: ")) << out;
    EXPECT_FALSE(GameRun::Has(out, kTextIdShown)) << out;
    const std::vector<size_t> positions = Positions(out, lines);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(std::string::npos, positions[i]) << lines[i] << "\n" << out;
    for (const std::string& line : absent)
        EXPECT_FALSE(GameRun::Has(out, line)) << line << "\n" << out;
    const SPicture last(shot.file);
    ASSERT_GT(last.nWidth, 0) << shot.file;
    EXPECT_GT(last.Colours(), 20u);
}

// Runs the path up to the step and checks its log and that its last frame is drawn.
inline void Expect(const std::vector<std::string>& path, const SStep& step,
                   const std::string& strOptions = "--skip-first-run", const std::string& strPrefix = "")
{
    ExpectShot(Run(path, step.nSteps, strOptions, strPrefix), step.lines, step.absent);
}
} // namespace SeenPath

namespace SeenPath
{
// How many times the line stands in the output.
inline size_t Count(const std::string& out, const std::string& line)
{
    size_t n = 0;
    for (size_t at = out.find(line); at != std::string::npos; at = out.find(line, at + 1))
        ++n;
    return n;
}
} // namespace SeenPath
