#include "sg2d/platform/SGGL.h"

#include "sg2d/platform/SGCommon.h"

namespace sg2d
{
bool sgCheckGLError(const char* szFile, int nLine)
{
    bool bClean = true;
    // GL keeps one flag per kind of error; a bounded loop also ends when no context is current.
    for (int i = 0; i < 8; ++i)
    {
        const GLenum eError = glGetError();
        if (eError == GL_NO_ERROR)
            break;
        SGLog("OpenGL error 0x%04X in %s line %d", eError, szFile, nLine);
        bClean = false;
    }
    return bClean;
}
} // namespace sg2d
