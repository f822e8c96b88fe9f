/*
 * Shares the shader texts with the code that builds programs from them, such as the table in
 * SGShaderCache.
 */
#pragma once

// GLSL ES 1.00 sources of the built-in programs.
namespace sg2d
{
// Without extern, a const pointer at namespace scope would be local to one source file.
extern const char* const sgPositionTextureColor_vert;
extern const char* const sgPositionTextureColor_frag;
// Has no vertex text of its own: the table pairs it with sgPositionTextureColor_vert.
extern const char* const sgPositionTextureColorAlphaTest_frag;
extern const char* const sgPositionColor_vert;
extern const char* const sgPositionColor_frag;
extern const char* const sgPositionTexture_vert;
extern const char* const sgPositionTexture_frag;
extern const char* const sgPositionTexture_uColor_vert;
extern const char* const sgPositionTexture_uColor_frag;
extern const char* const sgPositionTextureA8Color_vert;
extern const char* const sgPositionTextureA8Color_frag;
extern const char* const sgPosition_uColor_vert;
extern const char* const sgPosition_uColor_frag;
} // namespace sg2d
