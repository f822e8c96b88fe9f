#pragma once

// The engine's one door to OpenGL ES 2.0: every engine file that calls GL includes this header.
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

namespace sg2d
{
// Logs every pending GL error as "OpenGL error 0x0500 in <file> line <n>"; returns false when there was one.
bool sgCheckGLError(const char* szFile, int nLine);
} // namespace sg2d

// A failed GL call is logged with its file and line in debug builds; release builds skip the query.
#ifdef NDEBUG
#define SG_CHECK_GL_ERROR_DEBUG() ((void)0)
#else
#define SG_CHECK_GL_ERROR_DEBUG() ((void)::sg2d::sgCheckGLError(__FILE__, __LINE__))
#endif
