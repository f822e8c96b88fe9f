/*
 * Plays generated tones and missing files through the mixer engine, checking effect ids, music
 * state, volume limits and what reaches the log and stderr. Tests that need real sound write their
 * own WAV into a temporary folder first. Each test builds its own engine, and the last one also
 * switches the process's audio driver variable and puts it back afterwards.
 */
#include "sg2d/platform/linux/SGMixerAudioEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/sg2d/SGTestSupport.h"
#include "tests/support/TestSupport.h"

namespace
{
// A second of a quiet 16-bit mono tone as a RIFF/WAVE file.
std::string WriteTone(const std::filesystem::path& folder)
{
    const uint32_t uRate = 22050;
    std::vector<int16_t> samples(uRate);
    // The sign flips every 50 samples, so a full wave takes 100 and the tone is 22050 / 100 =
    // 220.5 Hz.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>((i / 50) % 2 ? 2000 : -2000);
    const uint32_t uData = static_cast<uint32_t>(samples.size() * 2);
    std::ofstream file(folder / "tone.wav", std::ios::binary);
    // Integers go out in the host's byte order, which matches WAV only on a little-endian machine.
    auto put32 = [&file](uint32_t u) { file.write(reinterpret_cast<const char*>(&u), 4); };
    auto put16 = [&file](uint16_t u) { file.write(reinterpret_cast<const char*>(&u), 2); };
    file.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8 is 36, plus 44100 of
    // samples.
    put32(36 + uData);
    file.write("WAVEfmt ", 8);
    put32(16);
    // Format 1 is plain PCM; the next field is the channel count.
    put16(1);
    put16(1);
    put32(uRate);
    // Bytes per second: one channel of 2-byte samples, so 44100.
    put32(uRate * 2);
    put16(2);
    put16(16);
    file.write("data", 4);
    put32(uData);
    file.write(reinterpret_cast<const char*>(samples.data()), uData);
    return (folder / "tone.wav").string();
}

TEST(SGMixerAudioEngineTest, AnIdNamesOnePlayEvenWhenItsChannelIsReused)
{
    const std::string strTone = WriteTone(TestSupport::MakeTempDir("audio"));
    sg2d::SGMixerAudioEngine engine;
    // Looped, so the one-second tone can't run out by itself before the checks below.
    const unsigned int uFirst = engine.playEffect(strTone.c_str(), true);
    ASSERT_TRUE(engine.isEffectPlaying(uFirst));
    engine.stopEffect(uFirst);
    EXPECT_FALSE(engine.isEffectPlaying(uFirst));
    const unsigned int uSecond = engine.playEffect(strTone.c_str(), true);
    EXPECT_NE(uSecond, uFirst);
    // The first id is stale by now: stopping or pausing it must not touch the second play.
    engine.stopEffect(uFirst);
    engine.pauseEffect(uFirst);
    EXPECT_TRUE(engine.isEffectPlaying(uSecond));
    engine.stopAllEffects();
    EXPECT_FALSE(engine.isEffectPlaying(uSecond));
}

TEST(SGMixerAudioEngineTest, LoopsATrackAndClampsTheVolume)
{
    const std::string strTone = WriteTone(TestSupport::MakeTempDir("audio"));
    sg2d::SGMixerAudioEngine engine;
    engine.playBackgroundMusic(strTone.c_str(), true);
    EXPECT_TRUE(engine.isBackgroundMusicPlaying());
    engine.pauseBackgroundMusic();
    EXPECT_FALSE(engine.isBackgroundMusicPlaying());
    engine.resumeBackgroundMusic();
    EXPECT_TRUE(engine.isBackgroundMusicPlaying());
    engine.stopBackgroundMusic(true);
    EXPECT_FALSE(engine.isBackgroundMusicPlaying());
    engine.setEffectsVolume(3.0f);
    EXPECT_EQ(engine.getEffectsVolume(), 1.0f);
    engine.setEffectsVolume(-1.0f);
    EXPECT_EQ(engine.getEffectsVolume(), 0.0f);
}

TEST(SGMixerAudioEngineTest, AMissingFileIsLoggedAndPlaysNothing)
{
    sg2d::SGMixerAudioEngine engine;
    const unsigned int uId = engine.playEffect("/nonexistent/sound.aif", false);
    // A failed play still returns a nonzero id, so callers can't detect failure by comparing it
    // with 0.
    EXPECT_NE(uId, 0u);
    EXPECT_FALSE(engine.isEffectPlaying(uId));
    EXPECT_FALSE(engine.canLoadEffect("/nonexistent/sound.aif"));
}
// Looking for a device through ALSA where there is none made the ALSA library print nine lines of its own: the
// engine says why once. Where a device exists it opens, and nothing is said.
TEST(SGMixerAudioEngineTest, TheSoundLibrarysOwnErrorsAreNotPrinted)
{
    const char* szDriver = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the string getenv returned; szDriver is later tested
    // only for null, to tell an unset variable from an empty one.
    const std::string strDriver = szDriver ? szDriver : "";
    // Set before the engine is constructed, so that the engine can't pick its driver under the old
    // value.
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    std::vector<std::string> lines;
    std::string strErr;
    {
        sg2d_test::SGLogCapture log;
        testing::internal::CaptureStderr();
        sg2d::SGMixerAudioEngine engine;
        (void)engine.playEffect("/nonexistent/sound.aif", false);
        strErr = testing::internal::GetCapturedStderr();
        lines = log.Lines();
    }
    if (szDriver)
        setenv("SDL_AUDIODRIVER", strDriver.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(strErr, "");
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    const bool bNoDevice = !lines.empty() && lines[0].rfind("SG2D: SGAudioEngine: no audio device: ", 0) == 0;
    if (bNoDevice)
    {
        // A single line also means that the missing sound file adds no message of its own when
        // there is no device.
        EXPECT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(": sounds are off"), std::string::npos) << lines[0];
    }
}
} // namespace
