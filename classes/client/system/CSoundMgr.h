#pragma once

#include "classes/common/IGameSound.h"

#include <string>
#include <vector>

// The game's front end to the audio engine: one background track, any number of effects, the player's music and
// effects switches, looped effects shared by several users, at most three plays of one short effect per half
// second, fading effects out, and the preload of the game's effects at start-up.
class CSoundMgr : public IGameSound
{
public:
    struct SEffectInfo
    {
        std::string strName;
        int nUseCount = 0;
        unsigned int uEffectId = 0;
    };

    static constexpr float kWindowLength = 0.5f;
    static constexpr int kMostPlaysPerWindow = 3;
    // The effects (every one but the ambience loop is preloaded) and the music tracks, by name.
    static const std::vector<std::string>& GetEffectNames();
    static const std::vector<std::string>& GetMusicNames();
    static constexpr const char* kAmbienceLoop = "FX_MATCH_AMBIENTLOOP";

    CSoundMgr() = default;
    ~CSoundMgr() override;
    CSoundMgr(const CSoundMgr&) = delete;
    CSoundMgr& operator=(const CSoundMgr&) = delete;

    static CSoundMgr* GetInstance() { return ms_pInstance; }
    // Also plays the game library's sounds (null: neither).
    static void SetInstance(CSoundMgr* pInstance);

    bool Init();
    void Release();
    bool IsOk() const { return m_bOk; }

    void SetMusicEnabled(bool bEnabled);
    void SetEffectsEnabled(bool bEnabled);
    bool IsMusicEnabled() const { return m_bMusicEnabled; }
    bool IsEffectsEnabled() const { return m_bEffectsEnabled; }

    // bAsEffect: the track obeys the effects switch instead of the music switch.
    void PlayMusic(const std::string& strName, bool bLoop, bool bAsEffect);
    void StopMusic();
    void PreloadMusic(const std::string& strName);
    // Preloads one effect ("sound/<name>.aif"), as Init does for the game's effects.
    void PreloadEffect(const std::string& strName);

    // The id of this play, or -1 when nothing was started.
    int PlayEffect(const std::string& strName, bool bLoop) override;
    // For looped effects, while effects are on: the last user's stop ends the sound.
    void StopEffect(int nEffectId) override;
    void PauseEffect(int nEffectId);
    void ResumeEffect(int nEffectId);
    // Forgets every effect; the audio engine stops them only while effects are on.
    void StopAllEffects();
    // A fade of 0 or fewer seconds stops the effects at once.
    void FadeOutEffects(float fSeconds);

    void Update(float fDeltaTime);
    void Pause();
    void Resume();

    const std::string& GetCurrentMusic() const { return m_strCurrentMusic; }
    const std::vector<SEffectInfo>& GetRecentEffects() const { return m_recentEffects; }
    const std::vector<SEffectInfo>& GetLoopedEffects() const { return m_loopedEffects; }

private:
    static std::string FullPath(const std::string& strRelativePath);
    void PlayCurrentMusicLooped();
    void EndFade();

    std::vector<SEffectInfo> m_recentEffects;
    std::vector<SEffectInfo> m_loopedEffects;
    std::string m_strCurrentMusic;
    float m_fWindowLength = kWindowLength;
    float m_fWindowTimer = 0.0f;
    float m_fFadeVolume = 1.0f;
    float m_fFadeSpeed = 0.0f;
    bool m_bFading = false;
    bool m_bEffectsEnabled = true;
    bool m_bMusicEnabled = true;
    bool m_bMusicAsEffect = false;
    bool m_bOk = false;
    static CSoundMgr* ms_pInstance;
};
