/*
 * Holds one shared record of the graphics limits and extensions, filled from a replaceable query
 * function. The query runs once, when sharedConfiguration first creates the object, so
 * setGLInfoQuery has to come before that to affect it.
 */
#include "sg2d/SGConfiguration.h"

#include "sg2d/sgMacros.h"

#include <cstring>

namespace sg2d
{
namespace
{
SGConfiguration* s_pSharedConfiguration = nullptr;

// The stand-by query returns a default-constructed GLInfo, so s_pfnGLInfoQuery can be called
// without a null test.
SGConfiguration::GLInfo NoGLInfo()
{
    return SGConfiguration::GLInfo();
}

SGConfiguration::GLInfoQuery s_pfnGLInfoQuery = NoGLInfo;
} // namespace

SGConfiguration* SGConfiguration::sharedConfiguration()
{
    if (s_pSharedConfiguration == nullptr)
    {
        s_pSharedConfiguration = new SGConfiguration();
        s_pSharedConfiguration->init();
    }
    return s_pSharedConfiguration;
}

void SGConfiguration::purgeConfiguration()
{
    sgReleaseShared(s_pSharedConfiguration);
}

SGConfiguration::GLInfoQuery SGConfiguration::setGLInfoQuery(GLInfoQuery pfnQuery)
{
    GLInfoQuery pfnPrevious = s_pfnGLInfoQuery;
    // Null puts the stand-by query back; the returned previous one lets a caller restore it later.
    s_pfnGLInfoQuery = pfnQuery ? pfnQuery : NoGLInfo;
    return pfnPrevious;
}

SGConfiguration::SGConfiguration()
    : m_nMaxTextureSize(0), m_bSupportsPVRTC(false), m_bSupportsNPOT(false), m_bSupportsBGRA8888(false),
      m_bSupportsDiscardFramebuffer(false), m_bSupportsShareableVAO(false), m_nMaxSamplesAllowed(0),
      m_nMaxTextureUnits(0), m_pGlExtensions(nullptr)
{
}

bool SGConfiguration::init()
{
    return initWithGLInfo(s_pfnGLInfoQuery());
}

bool SGConfiguration::initWithGLInfo(const GLInfo& info)
{
    // Set first because the checks below search it. Only the pointer is kept, so the text must
    // outlive its use here.
    m_pGlExtensions = info.szExtensions;
    m_nMaxTextureSize = info.nMaxTextureSize;
    m_nMaxTextureUnits = info.nMaxTextureUnits;
    m_nMaxSamplesAllowed = info.nMaxSamplesAllowed;
    m_bSupportsPVRTC = checkForGLExtension("GL_IMG_texture_compression_pvrtc");
    m_bSupportsNPOT = true;
    m_bSupportsBGRA8888 = checkForGLExtension("GL_IMG_texture_format_BGRA888");
    m_bSupportsDiscardFramebuffer = checkForGLExtension("GL_EXT_discard_framebuffer");
    m_bSupportsShareableVAO = checkForGLExtension("vertex_array_object");
    return true;
}

bool SGConfiguration::checkForGLExtension(const std::string& searchName) const
{
    // This is a substring search: "vertex_array_object" also matches "GL_OES_vertex_array_object".
    // Without an extension text the answer is false.
    return m_pGlExtensions != nullptr && std::strstr(m_pGlExtensions, searchName.c_str()) != nullptr;
}
} // namespace sg2d
