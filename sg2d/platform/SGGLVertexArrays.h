#pragma once

#include "sg2d/platform/SGGL.h"

namespace sg2d
{
// The vertex-array-object calls of the GL extension, looked up once from the platform; null when the platform
// has none, and then the caller binds its buffers at each draw.
struct SGGLVertexArrays
{
    PFNGLGENVERTEXARRAYSOESPROC gen;
    PFNGLBINDVERTEXARRAYOESPROC bind;
    PFNGLDELETEVERTEXARRAYSOESPROC remove;
};
const SGGLVertexArrays* sgGLVertexArrays();
} // namespace sg2d
