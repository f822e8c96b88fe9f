#pragma once

#include "sg2d/cocoa/SGObject.h"
#include "sg2d/platform/SGGL.h"
#include "sg2d/textures/SGTexture2D.h"

#include <string>

namespace sg2d
{
// The most mipmap levels a PVR file may hold.
constexpr unsigned int SG_PVRMIPMAP_MAX = 16;

// One level of a PVR file: where its bytes start in the file data and how many there are.
struct SGPVRMipmap
{
    unsigned char* address;
    unsigned int len;
};

// Reads a PVR version 2 file (plain, gzip or SGZ) and makes its GL texture with every mipmap level. Lives only
// while a texture loads; it deletes its GL texture unless told to hand the name over.
class SGTexturePVR : public SGObject
{
public:
    SGTexturePVR();
    ~SGTexturePVR() override;

    // On failure (unreadable, a header that breaks the format or asks for what the GL lacks, a failed upload;
    // logged) the reader RELEASES ITSELF and false is returned.
    bool initWithContentsOfFile(const char* path);

    // Checks the header and cuts the data into levels; false with the reason in getError().
    [[nodiscard]] bool unpackPVRData(unsigned char* data, unsigned int len);
    // Uploads every level; false with the reason in getError().
    [[nodiscard]] bool createGLTexture();

    GLuint getName() const { return m_uName; }
    unsigned int getWidth() const { return m_uWidth; }
    unsigned int getHeight() const { return m_uHeight; }
    bool hasAlpha() const { return m_bHasAlpha; }
    unsigned int getNumberOfMipmaps() const { return m_uNumberOfMipmaps; }
    const SGPVRMipmap& getMipmap(unsigned int uIndex) const { return m_asMipmaps[uIndex]; }
    SGTexture2DPixelFormat getFormat() const { return m_eFormat; }
    bool isRetainName() const { return m_bRetainName; }
    void setRetainName(bool bRetainName) { m_bRetainName = bRetainName; }
    const std::string& getError() const { return m_strError; }

private:
    bool refuse(const std::string& strReason);

    SGPVRMipmap m_asMipmaps[SG_PVRMIPMAP_MAX];
    unsigned int m_uNumberOfMipmaps;
    unsigned int m_uTableFormatIndex;
    unsigned int m_uWidth;
    unsigned int m_uHeight;
    GLuint m_uName;
    bool m_bHasAlpha;
    bool m_bRetainName;
    SGTexture2DPixelFormat m_eFormat;
    std::string m_strError;
};
} // namespace sg2d
