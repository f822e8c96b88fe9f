#pragma once

#include <string>

namespace sg2d
{
// The platform's audio: one background track and any number of effects. Each play of an effect gets its own id;
// an id that no longer names a playing effect is ignored. Full paths are given (see SGFileUtils). Main thread only.
class SGAudioEngine
{
public:
    virtual ~SGAudioEngine() = default;

    // The engine in use, made on first use (the platform's mixer unless another was installed).
    static SGAudioEngine* sharedEngine();
    // Installs an engine (the caller keeps ownership; null returns to the platform's mixer, made afresh).
    static void setSharedEngine(SGAudioEngine* pEngine);
    // Shuts the engine in use down and deletes it when the engine made it.
    static void end();

    virtual void preloadBackgroundMusic(const char* szPath) = 0;
    virtual void playBackgroundMusic(const char* szPath, bool bLoop) = 0;
    // With bReleaseData the track's data is freed too.
    virtual void stopBackgroundMusic(bool bReleaseData) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() = 0;

    // Clamped to 0..1.
    virtual void setEffectsVolume(float fVolume) = 0;
    virtual float getEffectsVolume() = 0;
    virtual void preloadEffect(const char* szPath) = 0;
    // The id of this play (never 0).
    virtual unsigned int playEffect(const char* szPath, bool bLoop) = 0;
    virtual void stopEffect(unsigned int uId) = 0;
    virtual void pauseEffect(unsigned int uId) = 0;
    virtual void resumeEffect(unsigned int uId) = 0;
    virtual void stopAllEffects() = 0;
    // Frees every sound and the device.
    virtual void shutdown() = 0;
};
} // namespace sg2d
