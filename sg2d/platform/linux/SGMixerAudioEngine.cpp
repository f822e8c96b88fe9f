/*
 * Plays one music track and many overlapping effects through SDL2_mixer. Calls that need the
 * device go through open(), which tries once and remembers failure; the others do nothing while it
 * is closed. Loaded sounds are cached by path, and playing an effect hands out an id that is
 * stored under the mixer channel it took. Later calls with that id search for the channel, so an
 * id whose channel was taken over finds nothing. shutdown() frees the caches and closes the
 * device, after which a new call may open it again.
 */
#include "sg2d/platform/linux/SGMixerAudioEngine.h"

#include "sg2d/platform/SGCommon.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <dlfcn.h>
#include <map>
#include <string>
#include <vector>

namespace sg2d
{
namespace
{
const int kFrequency = 22050;
const int kChannels = 2;
const int kChunkSize = 1024;
const int kFirstMixChannels = 16;
const int kMostMixChannels = 256;

// Matches the signature of ALSA's error handler and drops the message.
void Silent(const char*, int, const char*, int, const char*, ...)
{
}

// While a device is looked for, the ALSA library (which SDL loads when it tries that driver) prints lines of its
// own for every missing card; the reason SDL gives is said once instead. Without the library nothing changes.
class CQuietAlsaScope
{
public:
    using THandler = void (*)(const char*, int, const char*, int, const char*, ...);

    CQuietAlsaScope() : m_pLibrary(dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL))
    {
        // Looked up by name at run time, so a system without ALSA just leaves the pointer null.
        if (m_pLibrary != nullptr)
            m_pSetHandler = reinterpret_cast<int (*)(THandler)>(dlsym(m_pLibrary, "snd_lib_error_set_handler"));
        if (m_pSetHandler != nullptr)
            m_pSetHandler(&Silent);
    }
    ~CQuietAlsaScope()
    {
        // Null puts the library's own handler back.
        if (m_pSetHandler != nullptr)
            m_pSetHandler(nullptr);
        if (m_pLibrary != nullptr)
            dlclose(m_pLibrary);
    }
    // A copy would reset the handler and close the library handle a second time.
    CQuietAlsaScope(const CQuietAlsaScope&) = delete;
    CQuietAlsaScope& operator=(const CQuietAlsaScope&) = delete;

private:
    void* m_pLibrary;
    int (*m_pSetHandler)(THandler) = nullptr;
};
} // namespace

struct SGMixerAudioEngine::SImpl
{
    bool bOpen = false;
    // Set by a failed open() and not cleared by shutdown(), so the device is not tried again and
    // the log line comes once.
    bool bFailed = false;
    // From 0 to 1; kept while the device is closed and applied when it opens.
    float fVolume = 1.0f;
    unsigned int uNextId = 1;
    // The id of the play each mixer channel took last.
    std::vector<unsigned int> channelIds;
    // A null entry marks a file that failed to load.
    std::map<std::string, Mix_Chunk*> effects;
    std::map<std::string, Mix_Music*> tracks;
    // The path last given to playBackgroundMusic with the device open, even if its load failed; it
    // picks the track to release.
    std::string strCurrentTrack;

    // Adding 0.5 rounds to the nearest step: with a maximum of 128, 0.7 gives 89.6 and so 90.
    int mixVolume() const { return static_cast<int>(fVolume * MIX_MAX_VOLUME + 0.5f); }

    Mix_Chunk* effect(const std::string& strPath)
    {
        // A remembered failure is returned as null without reading the file or logging again,
        // until shutdown() empties the cache.
        auto it = effects.find(strPath);
        if (it != effects.end())
            return it->second;
        Mix_Chunk* pChunk = Mix_LoadWAV(strPath.c_str());
        if (pChunk == nullptr)
            SGLog("SGAudioEngine: the effect cannot be loaded: %s: %s", strPath.c_str(), Mix_GetError());
        effects[strPath] = pChunk;
        return pChunk;
    }

    Mix_Music* track(const std::string& strPath)
    {
        // Unlike effects, a track that failed before is loaded again on the next request.
        auto it = tracks.find(strPath);
        if (it != tracks.end() && it->second != nullptr)
            return it->second;
        Mix_Music* pMusic = Mix_LoadMUS(strPath.c_str());
        if (pMusic == nullptr)
            SGLog("SGAudioEngine: the track cannot be loaded: %s: %s", strPath.c_str(), Mix_GetError());
        tracks[strPath] = pMusic;
        return pMusic;
    }
};

SGMixerAudioEngine::SGMixerAudioEngine() : m_pImpl(std::make_unique<SImpl>())
{
}

SGMixerAudioEngine::~SGMixerAudioEngine()
{
    shutdown();
}

bool SGMixerAudioEngine::open()
{
    if (m_pImpl->bOpen)
        return true;
    if (m_pImpl->bFailed)
        return false;
    // Lives until open() returns, so it covers both the SDL start and the opening of the mixer.
    const CQuietAlsaScope quiet;
    const bool bInit = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!bInit || Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kChunkSize) != 0)
    {
        SGLog("SGAudioEngine: no audio device: %s: sounds are off", SDL_GetError());
        // Undoes only a start that succeeded, after the error text has been logged.
        if (bInit)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_pImpl->bFailed = true;
        return false;
    }
    m_pImpl->bOpen = true;
    // The list is as long as the mixer has channels, so an index in it is a channel number; 0
    // marks a channel without a play.
    m_pImpl->channelIds.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstMixChannels)), 0);
    Mix_Volume(-1, m_pImpl->mixVolume());
    return true;
}

int SGMixerAudioEngine::channelOf(unsigned int uId) const
{
    // Unused channels hold 0, so searching for it would find one of them.
    if (uId == 0)
        return -1;
    const auto it = std::find(m_pImpl->channelIds.begin(), m_pImpl->channelIds.end(), uId);
    return it == m_pImpl->channelIds.end() ? -1 : static_cast<int>(it - m_pImpl->channelIds.begin());
}

void SGMixerAudioEngine::preloadBackgroundMusic(const char* szPath)
{
    if (szPath && open())
        (void)m_pImpl->track(szPath);
}

void SGMixerAudioEngine::playBackgroundMusic(const char* szPath, bool bLoop)
{
    if (szPath == nullptr || !open())
        return;
    Mix_Music* pMusic = m_pImpl->track(szPath);
    m_pImpl->strCurrentTrack = szPath;
    // The number counts plays here, so 1 plays once and -1 repeats without end.
    if (pMusic && Mix_PlayMusic(pMusic, bLoop ? -1 : 1) != 0)
        SGLog("SGAudioEngine: the track cannot be played: %s: %s", szPath, Mix_GetError());
}

void SGMixerAudioEngine::stopBackgroundMusic(bool bReleaseData)
{
    if (!m_pImpl->bOpen)
        return;
    Mix_HaltMusic();
    if (!bReleaseData)
        return;
    // Only the current track is dropped; other preloaded ones stay cached.
    const auto it = m_pImpl->tracks.find(m_pImpl->strCurrentTrack);
    if (it != m_pImpl->tracks.end())
    {
        if (it->second)
            Mix_FreeMusic(it->second);
        m_pImpl->tracks.erase(it);
    }
    m_pImpl->strCurrentTrack.clear();
}

void SGMixerAudioEngine::pauseBackgroundMusic()
{
    if (m_pImpl->bOpen)
        Mix_PauseMusic();
}

void SGMixerAudioEngine::resumeBackgroundMusic()
{
    if (m_pImpl->bOpen)
        Mix_ResumeMusic();
}

bool SGMixerAudioEngine::isBackgroundMusicPlaying()
{
    // The mixer still counts paused music as playing, hence the second check.
    return m_pImpl->bOpen && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SGMixerAudioEngine::setEffectsVolume(float fVolume)
{
    m_pImpl->fVolume = std::clamp(fVolume, 0.0f, 1.0f);
    if (m_pImpl->bOpen)
        Mix_Volume(-1, m_pImpl->mixVolume());
}

float SGMixerAudioEngine::getEffectsVolume()
{
    return m_pImpl->fVolume;
}

void SGMixerAudioEngine::preloadEffect(const char* szPath)
{
    if (szPath && open())
        (void)m_pImpl->effect(szPath);
}

unsigned int SGMixerAudioEngine::playEffect(const char* szPath, bool bLoop)
{
    // Taken before anything can fail: the caller gets a nonzero id even when no sound starts, and
    // later calls with it find no channel.
    const unsigned int uId = m_pImpl->uNextId++;
    // After the largest value the counter wraps to 0, which is skipped because it means no play.
    if (m_pImpl->uNextId == 0)
        m_pImpl->uNextId = 1;
    Mix_Chunk* pChunk = szPath && open() ? m_pImpl->effect(szPath) : nullptr;
    if (pChunk == nullptr)
        return uId;
    // Here the number counts repeats, so 0 plays once. Channel -1 asks for any free one.
    int nChannel = Mix_PlayChannel(-1, pChunk, bLoop ? -1 : 0);
    // The channels double from 16 up to 256; at that limit a further effect is dropped.
    if (nChannel < 0 && static_cast<int>(m_pImpl->channelIds.size()) < kMostMixChannels)
    {
        // Every channel is busy: add more, as many again.
        const int nCount = Mix_AllocateChannels(static_cast<int>(m_pImpl->channelIds.size()) * 2);
        m_pImpl->channelIds.resize(static_cast<size_t>(nCount), 0);
        // New channels start at full volume, so the setting is applied again.
        Mix_Volume(-1, m_pImpl->mixVolume());
        nChannel = Mix_PlayChannel(-1, pChunk, bLoop ? -1 : 0);
    }
    // Replaces the id of the finished play that held this channel, which from now on resolves to
    // -1.
    if (nChannel >= 0 && static_cast<size_t>(nChannel) < m_pImpl->channelIds.size())
        m_pImpl->channelIds[static_cast<size_t>(nChannel)] = uId;
    return uId;
}

void SGMixerAudioEngine::stopEffect(unsigned int uId)
{
    const int nChannel = channelOf(uId);
    if (nChannel < 0)
        return;
    Mix_HaltChannel(nChannel);
    // Without this the stopped id would still lead to the channel until another play took it.
    m_pImpl->channelIds[static_cast<size_t>(nChannel)] = 0;
}

void SGMixerAudioEngine::pauseEffect(unsigned int uId)
{
    const int nChannel = channelOf(uId);
    if (nChannel >= 0)
        Mix_Pause(nChannel);
}

void SGMixerAudioEngine::resumeEffect(unsigned int uId)
{
    const int nChannel = channelOf(uId);
    if (nChannel >= 0)
        Mix_Resume(nChannel);
}

void SGMixerAudioEngine::stopAllEffects()
{
    if (!m_pImpl->bOpen)
        return;
    Mix_HaltChannel(-1);
    std::fill(m_pImpl->channelIds.begin(), m_pImpl->channelIds.end(), 0u);
}

void SGMixerAudioEngine::shutdown()
{
    if (!m_pImpl->bOpen)
        return;
    // Playback stops before the data it reads is freed, and the device closes last. The volume and
    // the id counter survive, so ids from before do not come back after reopening.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [strPath, pChunk] : m_pImpl->effects)
        if (pChunk)
            Mix_FreeChunk(pChunk);
    for (auto& [strPath, pMusic] : m_pImpl->tracks)
        if (pMusic)
            Mix_FreeMusic(pMusic);
    m_pImpl->effects.clear();
    m_pImpl->tracks.clear();
    m_pImpl->channelIds.clear();
    m_pImpl->strCurrentTrack.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_pImpl->bOpen = false;
}

bool SGMixerAudioEngine::isEffectPlaying(unsigned int uId) const
{
    const int nChannel = channelOf(uId);
    // A finished play keeps its id in the list until the channel is reused, so the mixer has to be
    // asked as well.
    return nChannel >= 0 && Mix_Playing(nChannel) != 0;
}

bool SGMixerAudioEngine::canLoadEffect(const char* szPath)
{
    if (!open())
        return false;
    // Loads past the cache and frees at once, so a check leaves no entry behind and logs no load
    // failure.
    Mix_Chunk* pChunk = Mix_LoadWAV(szPath);
    if (pChunk)
        Mix_FreeChunk(pChunk);
    return pChunk != nullptr;
}

bool SGMixerAudioEngine::canLoadMusic(const char* szPath)
{
    if (!open())
        return false;
    Mix_Music* pMusic = Mix_LoadMUS(szPath);
    if (pMusic)
        Mix_FreeMusic(pMusic);
    return pMusic != nullptr;
}
} // namespace sg2d
