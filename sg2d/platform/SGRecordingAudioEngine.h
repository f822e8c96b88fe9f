/*
 * Stands in for a sounding engine behind the same interface, so that a run's audio commands can be
 * read back in order. The play and stop calls change the recorded state, and the getters show both
 * the history and what would be sounding now.
 */
#pragma once

#include "sg2d/platform/SGAudioEngine.h"

#include <set>
#include <string>
#include <vector>

namespace sg2d
{
// An audio engine that plays nothing and records every call ("playEffect /b/sound/FX_TAB.aif 0 -> 3"), for tests
// and runs without sound.
class SGRecordingAudioEngine : public SGAudioEngine
{
public:
    void preloadBackgroundMusic(const char* szPath) override;
    void playBackgroundMusic(const char* szPath, bool bLoop) override;
    void stopBackgroundMusic(bool bReleaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() override { return m_bMusicPlaying; }
    void setEffectsVolume(float fVolume) override;
    float getEffectsVolume() override { return m_fVolume; }
    void preloadEffect(const char* szPath) override;
    unsigned int playEffect(const char* szPath, bool bLoop) override;
    void stopEffect(unsigned int uId) override;
    void pauseEffect(unsigned int uId) override;
    void resumeEffect(unsigned int uId) override;
    void stopAllEffects() override;
    void shutdown() override;

    // A reference to the live list: later calls appear in it, and clearCalls empties it.
    const std::vector<std::string>& getCalls() const { return m_calls; }
    // Forgets the history only; music, playing effects and id numbering go on.
    void clearCalls() { m_calls.clear(); }
    // The ids of the effects playing now.
    const std::set<unsigned int>& getPlayingEffects() const { return m_playing; }
    // Still set while the music is paused; empty once it is stopped.
    const std::string& getMusic() const { return m_strMusic; }

private:
    std::vector<std::string> m_calls;
    // No effect ends by itself here: an id stays until it is stopped, looped or not.
    std::set<unsigned int> m_playing;
    std::string m_strMusic;
    bool m_bMusicPlaying = false;
    float m_fVolume = 1.0f;
    // The first effect gets 1, and stopping effects does not free their ids for reuse.
    unsigned int m_uNextId = 1;
};
} // namespace sg2d
