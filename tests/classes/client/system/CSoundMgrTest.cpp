/*
 * Checks the rules of the sound manager by the calls it makes on a recording engine, which is
 * installed as the shared one. The fixture sets the engine up before Init and then drops the
 * recorded calls, so a test sees only what it causes itself. Effects are judged by the returned
 * id, where -1 means that nothing sounds, and by the engine's set of playing effects; music is
 * judged by the exact text of the calls. Update moves the time, so windows and fades can be
 * checked at chosen moments. The last test leaves the manager's rules and tries the generated
 * files on the mixer engine.
 */
#include "classes/client/system/CSoundMgr.h"

#include "classes/client/system/resources/CResource.h"
#include "classes/client/system/resources/CResourceMgr.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/platform/SGRecordingAudioEngine.h"
#include "sg2d/platform/linux/SGMixerAudioEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/TestSupport.h"

namespace
{
// The sound manager over a recording engine, in a bundle of its own (paths are then left as given).
class CSoundMgrTest : public testing::Test
{
protected:
    CSoundMgrTest()
    {
        sg2d::SGFileUtils::setBundlePath(TestSupport::MakeTempDir("nosounds").string());
        // Must come before Init, which preloads the effects into the shared engine.
        sg2d::SGAudioEngine::setSharedEngine(&m_engine);
        EXPECT_TRUE(m_sound.Init());
        m_engine.clearCalls();
    }
    ~CSoundMgrTest() override
    {
        // The manager is released while its engine is still the shared one; only then is the
        // pointer to the member cleared.
        m_sound.Release();
        sg2d::SGAudioEngine::setSharedEngine(nullptr);
        sg2d::SGFileUtils::setBundlePath("");
    }

    std::vector<std::string> Calls()
    {
        // The calls are copied out before they are cleared. Several tests use this without the
        // result, just to forget what their preparation caused.
        std::vector<std::string> calls = m_engine.getCalls();
        m_engine.clearCalls();
        return calls;
    }

    sg2d::SGRecordingAudioEngine m_engine;
    // Declared after the engine, so it is destroyed before it.
    CSoundMgr m_sound;
};

TEST_F(CSoundMgrTest, InitPreloadsEveryEffectButTheAmbience)
{
    CResourceMgr resources;
    ASSERT_TRUE(resources.Init());
    // The resource manager has to be in place before Init, because the preload also marks each
    // effect's resource as loaded.
    CResourceMgr::SetInstance(&resources);
    CSoundMgr sound;
    sg2d::SGRecordingAudioEngine engine;
    sg2d::SGAudioEngine::setSharedEngine(&engine);
    EXPECT_TRUE(sound.Init());
    size_t nPreloads = 0;
    for (const std::string& strCall : engine.getCalls())
        if (strCall.rfind("preloadEffect sound/", 0) == 0)
            ++nPreloads;
    EXPECT_EQ(nPreloads, 59u);
    EXPECT_EQ(
        std::count(engine.getCalls().begin(), engine.getCalls().end(), "preloadEffect sound/FX_MATCH_AMBIENTLOOP.aif"),
        0);
    // Every preloaded effect is a sound resource counted as loaded; the ambience is none.
    for (const std::string& strName : CSoundMgr::GetEffectNames())
    {
        const CResource* pResource = resources.FindResource(strName, CResource::kSound);
        if (strName == CSoundMgr::kAmbienceLoop)
        {
            EXPECT_EQ(pResource, nullptr);
            continue;
        }
        EXPECT_NE(pResource, nullptr) << strName;
        if (pResource == nullptr)
            continue;
        EXPECT_TRUE(pResource->IsLoaded()) << strName;
        // Loaded but used by nobody: preloading does not count as a use.
        EXPECT_EQ(pResource->GetUseCount(), 0) << strName;
    }
    // Released while the local engine and resources are still installed. The fixture's engine is
    // put back afterwards for its destructor, and the local objects are no longer reachable when
    // they go away.
    sound.Release();
    CResourceMgr::SetInstance(nullptr);
    sg2d::SGAudioEngine::setSharedEngine(&m_engine);
}

TEST_F(CSoundMgrTest, AShortEffectSoundsThreeTimesPerHalfSecond)
{
    std::vector<int> ids;
    // Four plays without an Update between them fall into one window: the first three get an id
    // and the fourth gets -1.
    for (int i = 0; i < 4; ++i)
        ids.push_back(m_sound.PlayEffect("FX_TAB", false));
    EXPECT_NE(ids[0], -1);
    EXPECT_NE(ids[2], -1);
    EXPECT_EQ(ids[3], -1);
    m_sound.Update(0.1f); // the first window ends at once
    EXPECT_NE(m_sound.PlayEffect("FX_TAB", false), -1);
    EXPECT_NE(m_sound.PlayEffect("FX_TAB", false), -1);
    EXPECT_NE(m_sound.PlayEffect("FX_TAB", false), -1);
    EXPECT_EQ(m_sound.PlayEffect("FX_TAB", false), -1);
    // Half of the window has passed, so the three plays above still count. Another 0.25 makes
    // exactly 0.5, and the effect may sound again.
    m_sound.Update(0.25f);
    EXPECT_EQ(m_sound.PlayEffect("FX_TAB", false), -1);
    m_sound.Update(0.25f);
    EXPECT_NE(m_sound.PlayEffect("FX_TAB", false), -1);
}

TEST_F(CSoundMgrTest, ALoopSharedByTwoUsersStopsAtTheSecondStop)
{
    const int nId = m_sound.PlayEffect("FX_OPENCARDS_IDLE", true);
    // The second user gets the id of the loop that is already running, so both hold the same id
    // and each has to stop it once.
    EXPECT_EQ(m_sound.PlayEffect("FX_OPENCARDS_IDLE", true), nId);
    m_sound.StopEffect(nId);
    EXPECT_EQ(m_engine.getPlayingEffects().count(static_cast<unsigned int>(nId)), 1u);
    m_sound.StopEffect(nId);
    EXPECT_TRUE(m_engine.getPlayingEffects().empty());
    // Stopping an id that has ended, or the -1 of a play that was refused, must simply return; no
    // check follows.
    m_sound.StopEffect(nId);
    m_sound.StopEffect(-1);
}

// Stopping obeys the effects switch: while effects are off the engine is not told to stop anything, a looped effect's
// stop is not counted, and stopping all still forgets every record.
struct SStopCase
{
    const char* szName;
    bool bEffectsOn;
    bool bStopAll;
    bool bStillPlaying;
    // How many looped effects the manager still has on record, apart from what the engine plays.
    size_t uLoopsKept;
};

// In "StopWhileOff" both the sound and its record stay. In "StopAllWhileOff" the sound stays too,
// but the record is gone, so the manager can no longer find it.
const SStopCase kStopCases[] = {
    {"StopWhileOn", true, false, false, 0},
    {"StopWhileOff", false, false, true, 1},
    {"StopAllWhileOn", true, true, false, 0},
    {"StopAllWhileOff", false, true, true, 0},
};

class CSoundMgrStopTest : public CSoundMgrTest, public testing::WithParamInterface<SStopCase>
{
};

TEST_P(CSoundMgrStopTest, StoppingObeysTheEffectsSwitch)
{
    const SStopCase& c = GetParam();
    // Started before the switch is set, because a play while effects are off returns -1 and there
    // would be nothing to stop.
    const int nId = m_sound.PlayEffect("FX_MATCH_COUNTER", true);
    m_sound.SetEffectsEnabled(c.bEffectsOn);
    if (c.bStopAll)
        m_sound.StopAllEffects();
    else
        m_sound.StopEffect(nId);
    EXPECT_EQ(m_engine.getPlayingEffects().count(static_cast<unsigned int>(nId)), c.bStillPlaying ? 1u : 0u);
    EXPECT_EQ(m_sound.GetLoopedEffects().size(), c.uLoopsKept);
}

INSTANTIATE_TEST_SUITE_P(Cases, CSoundMgrStopTest, testing::ValuesIn(kStopCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(CSoundMgrTest, WhileEffectsAreOffNothingPlays)
{
    m_sound.SetEffectsEnabled(false);
    EXPECT_EQ(m_sound.PlayEffect("FX_TAB", false), -1);
    EXPECT_EQ(m_sound.PlayEffect("FX_MATCH_COUNTER", true), -1);
    EXPECT_TRUE(m_engine.getPlayingEffects().empty());
}

TEST_F(CSoundMgrTest, TheCurrentTrackIsNotRestarted)
{
    m_sound.PlayMusic("MUS_001", true, false);
    m_sound.PlayMusic("MUS_001", true, false);
    // Two requests give one call. The number at the end is the loop flag: 1 here, and 0 for the
    // next track, which is asked for without a loop.
    EXPECT_EQ(Calls(), std::vector<std::string>{"playBackgroundMusic sound/MUS_001.m4a 1"});
    m_sound.PlayMusic("MUS_004", false, false);
    EXPECT_EQ(Calls(), std::vector<std::string>{"playBackgroundMusic sound/MUS_004.m4a 0"});
    m_sound.StopMusic();
    EXPECT_EQ(Calls(), std::vector<std::string>{"stopBackgroundMusic 1"});
    EXPECT_TRUE(m_sound.GetCurrentMusic().empty());
}

TEST_F(CSoundMgrTest, MusicAskedForWhileOffStartsLoopedWhenSwitchedOn)
{
    m_sound.SetMusicEnabled(false);
    // Drops whatever switching the music off has caused, so that the next check sees only
    // PlayMusic.
    Calls();
    m_sound.PlayMusic("MUS_004", false, false);
    EXPECT_TRUE(Calls().empty());
    m_sound.SetMusicEnabled(true);
    // The track was asked for without a loop and still starts with 1: the switch remembers the
    // name, not the flag.
    EXPECT_EQ(Calls(), std::vector<std::string>{"playBackgroundMusic sound/MUS_004.m4a 1"});
}

TEST_F(CSoundMgrTest, TheAmbienceFollowsTheEffectsSwitch)
{
    m_sound.SetMusicEnabled(false);
    Calls();
    // Music is off, yet this track starts, because the last argument marks it as ambience and puts
    // it under the effects switch.
    m_sound.PlayMusic("FX_MATCH_AMBIENTLOOP", true, true);
    EXPECT_EQ(Calls(), std::vector<std::string>{"playBackgroundMusic sound/FX_MATCH_AMBIENTLOOP.m4a 1"});
    m_sound.SetEffectsEnabled(false);
    // The ambience is stopped with 0, where StopMusic above gives 1. It is remembered all the
    // same, since switching effects on starts it again.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"setEffectsVolume 0.00", "stopBackgroundMusic 0"}));
    m_sound.SetEffectsEnabled(true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"setEffectsVolume 1.00",
                                                 "playBackgroundMusic sound/FX_MATCH_AMBIENTLOOP.m4a 1"}));
}

TEST_F(CSoundMgrTest, AFadeLowersTheVolumeLinearlyThenStopsEverything)
{
    m_sound.Update(0.01f);
    m_sound.PlayEffect("FX_APPLAUSE", true);
    m_sound.PlayEffect("FX_DING", false);
    Calls();
    m_sound.FadeOutEffects(0.5f);
    // Half of the fade has passed: 1 - 0.25 / 0.5 leaves a volume of 0.5.
    m_sound.Update(0.25f);
    EXPECT_FLOAT_EQ(m_engine.getEffectsVolume(), 0.5f);
    m_sound.Update(0.25f);
    // At the end the volume goes back to full once the effects are stopped; otherwise later
    // effects would stay silent.
    EXPECT_EQ(m_engine.getEffectsVolume(), 1.0f);
    EXPECT_TRUE(m_engine.getPlayingEffects().empty());
    EXPECT_TRUE(m_sound.GetLoopedEffects().empty());
}

TEST_F(CSoundMgrTest, AFadeOfNoTimeStopsAtOnce)
{
    m_sound.PlayEffect("FX_APPLAUSE", true);
    // Zero and negative times take the same path, with no fade to step through. The effect is
    // started once, so the second round finds nothing playing and must still leave the volume at
    // 1.
    for (float fSeconds : {0.0f, -2.0f})
    {
        m_sound.FadeOutEffects(fSeconds);
        EXPECT_TRUE(m_engine.getPlayingEffects().empty());
        EXPECT_EQ(m_engine.getEffectsVolume(), 1.0f);
        // One more step shows that no fade was left running that would lower the volume later.
        m_sound.Update(0.1f);
        EXPECT_EQ(m_engine.getEffectsVolume(), 1.0f);
    }
}

TEST_F(CSoundMgrTest, PauseStopsEffectsAndPausesMusic)
{
    m_sound.PlayMusic("MUS_002", true, false);
    m_sound.PlayEffect("FX_APPLAUSE", true);
    Calls();
    m_sound.Pause();
    m_sound.Resume();
    // Effects are stopped and not paused, so Resume brings back the music alone and the looped
    // applause stays silent.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"stopAllEffects", "pauseBackgroundMusic", "resumeBackgroundMusic"}));
}

TEST_F(CSoundMgrTest, TheInstancePlaysTheGameLibrarysSounds)
{
    CSoundMgr::SetInstance(&m_sound);
    EXPECT_NE(IGameSound::Get().PlayEffect("FX_DING", false), -1);
    CSoundMgr::SetInstance(nullptr);
    // Without an instance the game library can still call Get and play; it is told -1, as when
    // effects are off.
    EXPECT_EQ(IGameSound::Get().PlayEffect("FX_DING", false), -1);
}

TEST(CSoundFilesTest, TheMixerLoadsEveryGeneratedSound)
{
    const std::filesystem::path bundle = TestSupport::BundleDir();
    sg2d::SGMixerAudioEngine engine;
    // The ambience is listed among the effects but is stored as a music track, so it is left out
    // here and joined to the tracks below with the .m4a ending.
    for (const std::string& strName : CSoundMgr::GetEffectNames())
        if (strName != CSoundMgr::kAmbienceLoop)
        {
            EXPECT_TRUE(engine.canLoadEffect((bundle / ("sound/" + strName + ".aif")).c_str())) << strName;
        }
    std::vector<std::string> tracks = CSoundMgr::GetMusicNames();
    tracks.push_back(CSoundMgr::kAmbienceLoop);
    for (const std::string& strName : tracks)
        EXPECT_TRUE(engine.canLoadMusic((bundle / ("sound/" + strName + ".m4a")).c_str())) << strName;
    // Being loadable is not yet being playable, so one real track is also started on the mixer.
    engine.playBackgroundMusic((bundle / "sound/MUS_001.m4a").c_str(), true);
    EXPECT_TRUE(engine.isBackgroundMusicPlaying());
}
} // namespace
