#pragma once

#include "sg2d/platform/SGAudioEngine.h"

#include <memory>

namespace sg2d
{
// The audio engine over SDL2_mixer (SDL's dummy driver where there is no sound device). The device opens on first
// need; when it cannot, every operation is logged once and does nothing.
class SGMixerAudioEngine : public SGAudioEngine
{
public:
    SGMixerAudioEngine();
    ~SGMixerAudioEngine() override;

    void preloadBackgroundMusic(const char* szPath) override;
    void playBackgroundMusic(const char* szPath, bool bLoop) override;
    void stopBackgroundMusic(bool bReleaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() override;
    void setEffectsVolume(float fVolume) override;
    float getEffectsVolume() override;
    void preloadEffect(const char* szPath) override;
    unsigned int playEffect(const char* szPath, bool bLoop) override;
    void stopEffect(unsigned int uId) override;
    void pauseEffect(unsigned int uId) override;
    void resumeEffect(unsigned int uId) override;
    void stopAllEffects() override;
    void shutdown() override;

    // Whether this play of an effect is still sounding (or paused).
    bool isEffectPlaying(unsigned int uId) const;
    // Whether the file loads as an effect, or as a track (for content checks); opens the device.
    bool canLoadEffect(const char* szPath);
    bool canLoadMusic(const char* szPath);

private:
    struct SImpl;
    bool open();
    // The channel now playing that id, or -1.
    int channelOf(unsigned int uId) const;

    std::unique_ptr<SImpl> m_pImpl;
};
} // namespace sg2d
