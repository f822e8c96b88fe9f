/*
 * Looks up the OES vertex array functions through EGL on the first call and hands out one shared
 * table, or null.
 */
#include "sg2d/platform/SGGLVertexArrays.h"

#include "sg2d/SGConfiguration.h"

#include <EGL/egl.h>

namespace sg2d
{
const SGGLVertexArrays* sgGLVertexArrays()
{
    static const SGGLVertexArrays functions = {
        reinterpret_cast<PFNGLGENVERTEXARRAYSOESPROC>(eglGetProcAddress("glGenVertexArraysOES")),
        reinterpret_cast<PFNGLBINDVERTEXARRAYOESPROC>(eglGetProcAddress("glBindVertexArrayOES")),
        reinterpret_cast<PFNGLDELETEVERTEXARRAYSOESPROC>(eglGetProcAddress("glDeleteVertexArraysOES"))};
    // eglGetProcAddress() can return an address for a function the context lacks, so the
    // configuration is asked too.
    if (!SGConfiguration::sharedConfiguration()->supportsShareableVAO() || !functions.gen || !functions.bind ||
        !functions.remove)
        return nullptr;
    return &functions;
}
} // namespace sg2d
