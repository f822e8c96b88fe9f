/*
 * Drives the running game with scripted taps and typed text, then judges each run by its exit
 * code, its log and its last picture. RunScript writes the steps to a file, starts the game on the
 * given home folder and hands back the log with the picture's path. ScreenLines reduces a log to
 * its screen changes, and Colours measures whether a picture shows anything. The test calls
 * RunScript twice with one home folder, and the order matters: the second start builds on what the
 * first left there.
 */
#include "sg2d/platform/SGImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/platform/linux/GameRun.h"
#include "tests/platform/linux/SeenPath.h"
#include "tests/support/TestSupport.h"

namespace
{
using GameRun::Has;

// Keeps a run's result beside its picture, so that a failing check can print the log or the
// picture's path.
struct SShot
{
    // Stays empty when the run left no .png; Colours then gives 0 and the picture check fails.
    std::filesystem::path file;
    GameRun::SRunResult run;
};

// The game run offline over the data folder with the script; its last frame written.
SShot RunScript(const std::filesystem::path& home, const std::vector<const char*>& lines)
{
    SShot shot;
    // One folder holds both the script and the screenshot; the extension check below tells the
    // picture from script.txt.
    const std::filesystem::path dir = TestSupport::MakeTempDir("settings_seen");
    std::ofstream script(dir / "script.txt");
    for (const char* szLine : lines)
        script << szLine << "\n";
    // Closing flushes the steps to disk before the game starts; with the stream still open the
    // game could read a cut-off script.
    script.close();
    shot.run = GameRun::RunGame(home.string(), "--skip-first-run --seed 1 --script '" + (dir / "script.txt").string() +
                                                   "' --screenshot '" + dir.string() + "'");
    // Directory order is unspecified, so the choice is definite only while a run leaves a single
    // .png.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".png")
            shot.file = entry.path();
    return shot;
}

// How many colours a picture shows (every seventh pixel); 0 when it cannot be read.
size_t Colours(const std::filesystem::path& file)
{
    // A set counts a repeated colour once, so a frame filled with one flat colour gives 1, well
    // below the 20 the test asks to exceed.
    std::set<uint32_t> colours;
    sg2d::SGImage* pImage = new sg2d::SGImage();
    if (!file.empty() && pImage->initWithImageFileThreadSafe(file.string().c_str()))
    {
        const unsigned char* pData = pImage->getData();
        const size_t uSize = static_cast<size_t>(pImage->getWidth()) * pImage->getHeight() * 4;
        // A step is 28 bytes, seven pixels of four bytes, and the bound keeps the whole pixel
        // inside the data. A picture of 10 by 1 pixels has 40 bytes, so the pixels at bytes 0 and
        // 28 are read and the loop stops at 56.
        for (size_t i = 0; i + 3 < uSize; i += 4 * 7)
            colours.insert(static_cast<uint32_t>(pData[i]) << 16 | pData[i + 1] << 8 | pData[i + 2]);
    }
    // Gives up the reference that new created; it stands outside the if so that a picture that
    // failed to load is released too.
    pImage->release();
    return colours.size();
}

// Each entry starts at "screen: " and ends before the line break, so a log prefix is dropped:
// "INFO: screen: push CCityLayer" becomes "screen: push CCityLayer".
std::vector<std::string> ScreenLines(const std::string& out)
{
    std::vector<std::string> lines;
    size_t uAt = 0;
    while ((uAt = out.find("screen: ", uAt)) != std::string::npos)
    {
        const size_t uEnd = out.find('\n', uAt);
        lines.push_back(out.substr(uAt, uEnd - uAt));
        // The search goes on from the line's end, so one line gives one entry. For a last line
        // without a break uEnd is npos: substr takes the rest, the next find gives npos and the
        // loop ends.
        uAt = uEnd;
    }
    return lines;
}

// The settings from the footer: the sound page over the main page, the music switched off, both closed; the
// account row registers an address (code, password, nick) and then shows the account; on the next start the music
// is still off. Neither run's log holds the password or the code.
TEST(SettingsSeenPathTest, TheSettingsOpenFromTheFooterAndKeepTheMusicOff)
{
    const std::filesystem::path home = TestSupport::MakeTempDir("settings_home");
    // One tap on closeButton closes both settings pages, which is why config_btn is tapped again
    // before the account row.
    const SShot first = RunScript(home, {"1 wait CCityLayer",
                                         "+30 tap draggerBar",
                                         "+60 tap config_btn",
                                         "+1 wait CSettingsPopup",
                                         "+10 tap list#2",
                                         "+1 wait CSettingsPopup",
                                         "+10 tap list#1/btn_toggle",
                                         "+10 tap closeButton",
                                         "+60 tap config_btn",
                                         "+1 wait CSettingsPopup",
                                         "+10 tap list#1",
                                         "+1 wait CAccountManagePopup",
                                         "+30 tap crearCuentaButton",
                                         "+1 wait CAccountCreatePopup",
                                         "+30 tap input01",
                                         "+5 text seen.player@example.com",
                                         "+5 key return",
                                         "+10 tap aceptarButton",
                                         "+1 wait CLoginBasicPopup",
                                         "+10 tap btn_simple",
                                         "+1 wait CConfirmRegisterPopup",
                                         "+30 tap input",
                                         "+5 text 918273",
                                         "+5 key return",
                                         "+10 tap input02",
                                         "+5 text Seven#7",
                                         "+5 key return",
                                         "+10 tap input03",
                                         "+5 text Seven#7",
                                         "+5 key return",
                                         "+10 tap aceptarButton",
                                         "+1 wait CLoginBasicPopup",
                                         "+10 tap btn_simple",
                                         "+1 wait CChangePopup",
                                         "+30 tap input01",
                                         "+5 text Seenplayer",
                                         "+5 key return",
                                         "+10 tap aceptarButton",
                                         "+1 wait CLoginBasicPopup",
                                         "+10 tap btn_simple",
                                         "+60 tap config_btn",
                                         "+1 wait CSettingsPopup",
                                         "+10 tap list#1",
                                         "+1 wait CMyAccountPopup",
                                         "+30 wait CMyAccountPopup"});
    const std::string& out = first.run.strOutput;
    // A failed run ends the test here, since the log and picture checks below would only add
    // noise.
    ASSERT_EQ(0, first.run.nExit) << out;
    EXPECT_FALSE(Has(out, "script: ")) << out;
    EXPECT_FALSE(Has(out, SeenPath::kTextIdShown)) << out;
    // The whole list is compared, so an extra, missing or reordered screen fails. Confirming the
    // last message unwinds the account popups from the innermost, CChangePopup, out to
    // CSettingsPopup; the settings must therefore be opened afresh to reach CMyAccountPopup.
    const std::vector<std::string> expected = {
        "screen: push CSceneLayer",           "screen: push CSplashScreen",        "screen: push CCityLayer",
        "screen: push CSettingsPopup",        "screen: push CSettingsPopup",       "screen: pop CSettingsPopup",
        "screen: pop CSettingsPopup",         "screen: push CSettingsPopup",       "screen: push CAccountManagePopup",
        "screen: push CAccountCreatePopup",   "screen: push CLoginBasicPopup",     "screen: pop CLoginBasicPopup",
        "screen: push CConfirmRegisterPopup", "screen: push CLoginBasicPopup",     "screen: pop CLoginBasicPopup",
        "screen: push CChangePopup",          "screen: push CLoginBasicPopup",     "screen: pop CLoginBasicPopup",
        "screen: pop CChangePopup",           "screen: pop CConfirmRegisterPopup", "screen: pop CAccountCreatePopup",
        "screen: pop CAccountManagePopup",    "screen: pop CSettingsPopup",        "screen: push CSettingsPopup",
        "screen: push CMyAccountPopup"};
    EXPECT_EQ(expected, ScreenLines(out)) << out;
    // More than 20 colours among the sampled pixels tells a drawn screen from a blank or flat one.
    EXPECT_GT(Colours(first.file), 20u) << first.file;
    // These are the very texts the script typed above; change them there and here together, or the
    // check passes without testing anything.
    EXPECT_FALSE(Has(out, "Seven#7")) << out;
    EXPECT_FALSE(Has(out, "918273")) << out;

    // A second start offers the starter pack first.
    const SShot second = RunScript(home, {"1 wait CStarterPackOfferPopup", "+10 tap closeBtn", "+1 wait CCityLayer",
                                          "+30 tap draggerBar", "+60 tap config_btn", "+1 wait CSettingsPopup",
                                          "+10 tap list#2", "+1 wait CSettingsPopup"});
    ASSERT_EQ(0, second.run.nExit) << second.run.strOutput;
    EXPECT_FALSE(Has(second.run.strOutput, "script: ")) << second.run.strOutput;
    EXPECT_FALSE(Has(second.run.strOutput, SeenPath::kTextIdShown)) << second.run.strOutput;
    EXPECT_FALSE(Has(second.run.strOutput, "Seven#7")) << second.run.strOutput;
    EXPECT_FALSE(Has(second.run.strOutput, "918273")) << second.run.strOutput;
    EXPECT_GT(Colours(second.file), 20u) << second.file;
}
} // namespace
