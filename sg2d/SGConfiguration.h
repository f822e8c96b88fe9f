#pragma once

#include "sg2d/cocoa/SGObject.h"

#include <string>

namespace sg2d
{
// The GL capabilities and limits the engine checks (texture size, compressed and BGRA formats, ...).
class SGConfiguration : public SGObject
{
public:
    // What GL reports: the extension string (not owned; may be null) and three limits.
    struct GLInfo
    {
        const char* szExtensions = nullptr;
        int nMaxTextureSize = 0;
        int nMaxTextureUnits = 0;
        int nMaxSamplesAllowed = 0;
    };
    typedef GLInfo (*GLInfoQuery)();

    // Created with every field zero and initialised from the GL info query on first call.
    static SGConfiguration* sharedConfiguration();
    static void purgeConfiguration();
    // The GL side installs its query once a context exists; without one every capability reads zero.
    // Returns the query it replaces.
    static GLInfoQuery setGLInfoQuery(GLInfoQuery pfnQuery);

    SGConfiguration();

    bool init();
    // Fills every field from the GL info (PVRTC, BGRA8888, discard framebuffer and shareable vertex arrays from
    // extension names; non-power-of-two textures always supported).
    bool initWithGLInfo(const GLInfo& info);

    int getMaxTextureSize() const { return m_nMaxTextureSize; }
    int getMaxTextureUnits() const { return m_nMaxTextureUnits; }
    int getMaxSamplesAllowed() const { return m_nMaxSamplesAllowed; }
    bool supportsNPOT() const { return m_bSupportsNPOT; }
    bool supportsPVRTC() const { return m_bSupportsPVRTC; }
    bool supportsBGRA8888() const { return m_bSupportsBGRA8888; }
    bool supportsDiscardFramebuffer() const { return m_bSupportsDiscardFramebuffer; }
    bool supportsShareableVAO() const { return m_bSupportsShareableVAO; }
    // True when the extension string contains the name.
    bool checkForGLExtension(const std::string& searchName) const;

private:
    int m_nMaxTextureSize;
    bool m_bSupportsPVRTC;
    bool m_bSupportsNPOT;
    bool m_bSupportsBGRA8888;
    bool m_bSupportsDiscardFramebuffer;
    bool m_bSupportsShareableVAO;
    int m_nMaxSamplesAllowed;
    int m_nMaxTextureUnits;
    const char* m_pGlExtensions;
};
} // namespace sg2d
