/*
 * Turns effect and track names into files of the sound folder and plays them through the shared
 * audio engine, subject to the music and effects switches. Init resets the engine, turns both
 * switches on and preloads the short effects. Two lists back the effects: the plays of the current
 * time window, which cap repeats, and the shared loops, which count their users. The path of the
 * current track is kept while music is off, so that switching it on can start it. Update has to
 * run every frame, as it moves both the fade and the window.
 */
#include "classes/client/system/CSoundMgr.h"

#include "classes/client/system/resources/CResource.h"
#include "classes/client/system/resources/CResourceMgr.h"
#include "sg2d/SGDirector.h"
#include "sg2d/platform/SGAudioEngine.h"
#include "sg2d/platform/SGFileUtils.h"

#include <algorithm>

CSoundMgr* CSoundMgr::ms_pInstance = nullptr;

namespace
{
const char kFolder[] = "sound/";
const char kMusicExtension[] = ".m4a";
const char kEffectExtension[] = ".aif";

// Fetched on each call and not kept, so no pointer outlives the end() in Release.
sg2d::SGAudioEngine* Engine()
{
    return sg2d::SGAudioEngine::sharedEngine();
}

// "FX_TAB" gives "sound/FX_TAB.aif", a relative path that still has to go through FullPath before
// the engine gets it.
std::string EffectPath(const std::string& strName)
{
    return kFolder + strName + kEffectExtension;
}

// This relative form, such as "sound/MUS_001.m4a", is also what m_strCurrentMusic stores and
// PlayMusic compares.
std::string MusicPath(const std::string& strName)
{
    return kFolder + strName + kMusicExtension;
}
} // namespace

// Init preloads from this list, while PlayEffect does not consult it and takes other names too.
const std::vector<std::string>& CSoundMgr::GetEffectNames()
{
    static const std::vector<std::string> s_names = {"FX_CONSTRUCTION",
                                                     "FX_DEMOLITION",
                                                     "FX_STADIUM",
                                                     "FX_IN",
                                                     "FX_OUT",
                                                     "FX_BUTTON_001",
                                                     "FX_TAB",
                                                     "FX_DIAMONDS_001",
                                                     "FX_DIAMONDS_002",
                                                     "FX_PAG",
                                                     "FX_BOOSTER_IN",
                                                     "FX_OPENCARDS",
                                                     "FX_OPENCARDS_END",
                                                     "FX_BOOSTER_OUT",
                                                     "FX_CARDFLOW",
                                                     "FX_CARDTHROW",
                                                     "FX_BUY_CARD",
                                                     "Player_change",
                                                     "FX_TUTO_GREEN_BOX",
                                                     "FX_MATCH_AMBIENTLOOP",
                                                     "FX_MATCH_GOAL",
                                                     "FX_MATCH_NEARGOAL",
                                                     "FX_MATCH_ANGRY",
                                                     "FX_BOO",
                                                     "FX_APPLAUSE",
                                                     "FX_MATCH_MEG",
                                                     "FX_MATCH_GENWHISTLE",
                                                     "FX_MATCH_ENDWHISTLE",
                                                     "FX_MATCH_GOOFF",
                                                     "FX_MATCH_GODEF",
                                                     "FX_MATCH_GONORMAL",
                                                     "FX_MATCH_CARDBATTLE_001",
                                                     "FX_MATCH_CARDBATTLE_002",
                                                     "FX_MATCH_CARDBATTLE_003",
                                                     "FX_MATCH_CARDSKILLS",
                                                     "FX_MATCH_COUNTER",
                                                     "FX_MATCH_CARDBATTLE_WIN",
                                                     "FX_MATCH_CARDBATTLE_LOSE",
                                                     "FX_MATCH_TIMEOUT_1",
                                                     "FX_MATCH_TIMEOUT_2",
                                                     "FX_QUEST_COLLECT",
                                                     "FX_BALL_KICK",
                                                     "FX_DING",
                                                     "FX_LEVELUP",
                                                     "FX_REWARD",
                                                     "FX_ENERGYDRINK",
                                                     "FX_SUITCASE",
                                                     "FX_SUITCASE_PRIZE",
                                                     "FX_SUITCASE_OTHERS",
                                                     "FX_LEAGUE_END_GOOD",
                                                     "FX_LEAGUE_END_BAD",
                                                     "FX_LEAGUE_PRIZE",
                                                     "FX_LEAGUE_POINTS_NEG",
                                                     "FX_LEAGUE_POINTS_POS",
                                                     "FX_OPENCARDS_IDLE",
                                                     "FX_OPENCARDS_FALL",
                                                     "FX_OPENCARDS_FLASH",
                                                     "FX_STAR_1",
                                                     "FX_STAR_2",
                                                     "FX_STAR_3"};
    return s_names;
}

const std::vector<std::string>& CSoundMgr::GetMusicNames()
{
    static const std::vector<std::string> s_names = {"MUS_001", "MUS_002", "MUS_003", "MUS_004"};
    return s_names;
}

// The instance is withdrawn only when it is this one, so deleting an old manager does not
// unregister its successor.
CSoundMgr::~CSoundMgr()
{
    if (m_bOk)
        Release();
    if (ms_pInstance == this)
        SetInstance(nullptr);
}

// Takes no ownership: whoever created the manager deletes it, and must withdraw it here no later
// than that.
void CSoundMgr::SetInstance(CSoundMgr* pInstance)
{
    ms_pInstance = pInstance;
    IGameSound::Register(pInstance);
}

std::string CSoundMgr::FullPath(const std::string& strRelativePath)
{
    return sg2d::SGFileUtils::sharedFileUtils()->fullPathFromRelativePath(strRelativePath.c_str());
}

// May be called again, since Release comes first. The result does not depend on the preloads, as
// PreloadEffect reports nothing.
bool CSoundMgr::Init()
{
    Release();
    m_bOk = true;
    m_fWindowLength = kWindowLength;
    // A timer of zero makes the first Update open a full window.
    m_fWindowTimer = 0.0f;
    SetMusicEnabled(true);
    SetEffectsEnabled(true);
    m_strCurrentMusic.clear();
    m_bFading = false;
    // Each preloaded effect is a sound resource, counted as loaded, so that a preload list naming it loads nothing.
    for (const std::string& strName : GetEffectNames())
    {
        if (strName == kAmbienceLoop)
            continue;
        // The resource may be missing; the effect is preloaded all the same and only the loaded
        // mark is skipped.
        CResource* pResource = CResourceMgr::Get().GetResource(strName, CResource::kSound);
        PreloadEffect(strName);
        if (pResource != nullptr)
            pResource->MarkLoaded();
    }
    return m_bOk;
}

// The lists go together with the sounds, because their ids mean nothing once the engine has ended.
// The end() comes last, as the stops before it still need the engine.
void CSoundMgr::Release()
{
    m_bOk = false;
    m_recentEffects.clear();
    m_loopedEffects.clear();
    Engine()->stopAllEffects();
    Engine()->stopBackgroundMusic(false);
    sg2d::SGAudioEngine::end();
}

void CSoundMgr::PreloadEffect(const std::string& strName)
{
    Engine()->preloadEffect(FullPath(EffectPath(strName)).c_str());
}

// The stored path already has its folder and extension, so only FullPath is applied. A track
// started here loops, whatever bLoop PlayMusic was given.
void CSoundMgr::PlayCurrentMusicLooped()
{
    Engine()->playBackgroundMusic(FullPath(m_strCurrentMusic).c_str(), true);
}

// Switching off keeps m_strCurrentMusic, so switching on can start the remembered track. After
// StopMusic the path is empty and nothing starts.
void CSoundMgr::SetMusicEnabled(bool bEnabled)
{
    m_bMusicEnabled = bEnabled;
    if (!bEnabled)
        Engine()->stopBackgroundMusic(false);
    else if (!m_strCurrentMusic.empty())
        PlayCurrentMusicLooped();
}

// Off mutes the effects by volume and does not stop them, so a shared loop keeps its entry and its
// users. A track played as an effect runs as background music, so it is stopped and started
// separately.
void CSoundMgr::SetEffectsEnabled(bool bEnabled)
{
    m_bEffectsEnabled = bEnabled;
    Engine()->setEffectsVolume(bEnabled ? 1.0f : 0.0f);
    if (m_bMusicAsEffect)
    {
        if (!bEnabled)
            Engine()->stopBackgroundMusic(false);
        else if (!m_strCurrentMusic.empty())
            PlayCurrentMusicLooped();
    }
    if (sg2d::SGDirector* pDirector = sg2d::SGDirector::sharedDirectorIfAny())
        pDirector->setButtonSoundEnabled(bEnabled);
}

void CSoundMgr::PlayMusic(const std::string& strName, bool bLoop, bool bAsEffect)
{
    // Set before either early return, since SetEffectsEnabled reads it later even for a track that
    // was only remembered.
    m_bMusicAsEffect = bAsEffect;
    const std::string strPath = MusicPath(strName);
    if (!m_bMusicEnabled && !(bAsEffect && m_bEffectsEnabled))
    {
        m_strCurrentMusic = strPath;
        return;
    }
    // Asking for the current track again lets it play on without a restart.
    if (strPath == m_strCurrentMusic)
        return;
    m_strCurrentMusic = strPath;
    Engine()->playBackgroundMusic(FullPath(strPath).c_str(), bLoop);
}

void CSoundMgr::StopMusic()
{
    m_strCurrentMusic.clear();
    Engine()->stopBackgroundMusic(true);
}

void CSoundMgr::PreloadMusic(const std::string& strName)
{
    Engine()->preloadBackgroundMusic(FullPath(MusicPath(strName)).c_str());
}

// A looped name is started once and shared: with two users the count is 2, both hold the same id,
// and it takes two StopEffect calls to end it. A short effect gets a play of its own each time, up
// to the cap.
int CSoundMgr::PlayEffect(const std::string& strName, bool bLoop)
{
    if (!m_bEffectsEnabled)
        return -1;
    const std::string strPath = FullPath(EffectPath(strName));
    if (bLoop)
    {
        for (SEffectInfo& info : m_loopedEffects)
            if (info.strName == strName)
            {
                ++info.nUseCount;
                return static_cast<int>(info.uEffectId);
            }
        m_loopedEffects.push_back({strName, 1, Engine()->playEffect(strPath.c_str(), true)});
        return static_cast<int>(m_loopedEffects.back().uEffectId);
    }
    const auto nPlays = std::count_if(m_recentEffects.begin(), m_recentEffects.end(),
                                      [&strName](const SEffectInfo& info) { return info.strName == strName; });
    // Three plays of a name in the window make nPlays 3, so the fourth gives -1. Other names are
    // counted separately.
    if (nPlays >= kMostPlaysPerWindow)
        return -1;
    m_recentEffects.push_back({strName, 1, Engine()->playEffect(strPath.c_str(), false)});
    return static_cast<int>(m_recentEffects.back().uEffectId);
}

void CSoundMgr::StopEffect(int nEffectId)
{
    if (!m_bEffectsEnabled || nEffectId < 0)
        return;
    const auto it = std::find_if(m_loopedEffects.begin(), m_loopedEffects.end(),
                                 [nEffectId](const SEffectInfo& info)
                                 { return info.uEffectId == static_cast<unsigned int>(nEffectId); });
    // The end test comes first, so the count drops only for an id that was found. From 2 it goes
    // to 1 and the loop plays on; from 1 it goes to 0 and the stop below follows.
    if (it == m_loopedEffects.end() || --it->nUseCount > 0)
        return;
    Engine()->stopEffect(it->uEffectId);
    m_loopedEffects.erase(it);
}

// A -1 from PlayEffect may be passed in; without the check the cast would make it a huge unsigned
// id.
void CSoundMgr::PauseEffect(int nEffectId)
{
    if (nEffectId >= 0)
        Engine()->pauseEffect(static_cast<unsigned int>(nEffectId));
}

void CSoundMgr::ResumeEffect(int nEffectId)
{
    if (nEffectId >= 0)
        Engine()->resumeEffect(static_cast<unsigned int>(nEffectId));
}

void CSoundMgr::StopAllEffects()
{
    if (m_bEffectsEnabled)
        Engine()->stopAllEffects();
    m_recentEffects.clear();
    m_loopedEffects.clear();
}

// Update lowers the volume while the effects play on, and EndFade stops them at zero. The speed is
// volume per second: a fade of 2 seconds gives 0.5, so a frame of 0.1 seconds takes off 0.05.
void CSoundMgr::FadeOutEffects(float fSeconds)
{
    if (fSeconds <= 0.0f)
    {
        EndFade();
        return;
    }
    m_fFadeVolume = 1.0f;
    m_fFadeSpeed = 1.0f / fSeconds;
    m_bFading = true;
}

void CSoundMgr::EndFade()
{
    // Stopped before the volume goes back up, or the faded sounds would be heard again.
    StopAllEffects();
    m_fFadeVolume = m_bEffectsEnabled ? 1.0f : 0.0f;
    m_bFading = false;
    Engine()->setEffectsVolume(m_fFadeVolume);
}

void CSoundMgr::Update(float fDeltaTime)
{
    if (m_bFading)
    {
        m_fFadeVolume -= fDeltaTime * m_fFadeSpeed;
        if (m_fFadeVolume <= 0.0f)
            EndFade();
        else
            Engine()->setEffectsVolume(m_fFadeVolume);
    }
    m_fWindowTimer -= fDeltaTime;
    // The window is fixed, not sliding: three plays just before its end and three just after are
    // all allowed. A late frame does not shorten the next window.
    if (m_fWindowTimer <= 0.0f)
    {
        m_fWindowTimer = m_fWindowLength;
        m_recentEffects.clear();
    }
}

// Music is only paused, but effects are stopped and forgotten, so after Resume the track goes on
// while loops have to be started again by their users.
void CSoundMgr::Pause()
{
    if (m_bEffectsEnabled)
        StopAllEffects();
    if (m_bMusicEnabled)
        Engine()->pauseBackgroundMusic();
}

void CSoundMgr::Resume()
{
    if (m_bMusicEnabled)
        Engine()->resumeBackgroundMusic();
}
