/*
 * Writes each command as one line of text and keeps just enough state to answer questions about
 * music, volume and effects. Null paths are recorded as empty text, and flags as 1 or 0. Music is
 * held as a path and a playing flag: pausing clears only the flag, stopping clears both, and
 * resuming depends on the path.
 */
#include "sg2d/platform/SGRecordingAudioEngine.h"

#include <algorithm>

namespace sg2d
{
namespace
{
std::string Path(const char* szPath)
{
    return szPath ? szPath : "";
}
} // namespace

void SGRecordingAudioEngine::preloadBackgroundMusic(const char* szPath)
{
    m_calls.push_back("preloadBackgroundMusic " + Path(szPath));
}

void SGRecordingAudioEngine::playBackgroundMusic(const char* szPath, bool bLoop)
{
    m_calls.push_back("playBackgroundMusic " + Path(szPath) + (bLoop ? " 1" : " 0"));
    m_strMusic = Path(szPath);
    m_bMusicPlaying = true;
}

void SGRecordingAudioEngine::stopBackgroundMusic(bool bReleaseData)
{
    m_calls.push_back(std::string("stopBackgroundMusic") + (bReleaseData ? " 1" : " 0"));
    m_bMusicPlaying = false;
    m_strMusic.clear();
}

void SGRecordingAudioEngine::pauseBackgroundMusic()
{
    m_calls.push_back("pauseBackgroundMusic");
    m_bMusicPlaying = false;
}

void SGRecordingAudioEngine::resumeBackgroundMusic()
{
    m_calls.push_back("resumeBackgroundMusic");
    // Resuming after a stop, or before the first play, is recorded but starts nothing, because the
    // path is empty.
    m_bMusicPlaying = !m_strMusic.empty();
}

void SGRecordingAudioEngine::setEffectsVolume(float fVolume)
{
    // Clamped before it is recorded, so the line shows the volume in force: 1.7 gives "1.00" and
    // 0.5, from "0.500000", gives "0.50".
    m_fVolume = std::clamp(fVolume, 0.0f, 1.0f);
    m_calls.push_back("setEffectsVolume " + std::to_string(m_fVolume).substr(0, 4));
}

void SGRecordingAudioEngine::preloadEffect(const char* szPath)
{
    m_calls.push_back("preloadEffect " + Path(szPath));
}

unsigned int SGRecordingAudioEngine::playEffect(const char* szPath, bool bLoop)
{
    const unsigned int uId = m_uNextId++;
    m_playing.insert(uId);
    m_calls.push_back("playEffect " + Path(szPath) + (bLoop ? " 1" : " 0") + " -> " + std::to_string(uId));
    return uId;
}

void SGRecordingAudioEngine::stopEffect(unsigned int uId)
{
    m_calls.push_back("stopEffect " + std::to_string(uId));
    // An unknown or already stopped id is recorded too; erasing it changes nothing.
    m_playing.erase(uId);
}

void SGRecordingAudioEngine::pauseEffect(unsigned int uId)
{
    // Only recorded: a paused effect stays in the playing set.
    m_calls.push_back("pauseEffect " + std::to_string(uId));
}

void SGRecordingAudioEngine::resumeEffect(unsigned int uId)
{
    m_calls.push_back("resumeEffect " + std::to_string(uId));
}

void SGRecordingAudioEngine::stopAllEffects()
{
    m_calls.push_back("stopAllEffects");
    m_playing.clear();
}

// The recorded calls, the volume and the id counter survive, so effects played later still get new
// ids.
void SGRecordingAudioEngine::shutdown()
{
    m_calls.push_back("shutdown");
    m_playing.clear();
    m_bMusicPlaying = false;
    m_strMusic.clear();
}
} // namespace sg2d
