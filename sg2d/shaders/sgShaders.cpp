/*
 * Holds the shader texts that SGShaderCache compiles in vertex and fragment pairs. Each vertex
 * shader multiplies the position by u_MVPMatrix and passes on what its partner needs, so varying
 * names must agree within a pair. Fragment shaders set a default float precision because GLSL ES
 * gives them none.
 */
#include "sg2d/shaders/sgShaders.h"

namespace sg2d
{
const char* const sgPositionTextureColor_vert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// The product is taken per channel, so vertex alpha scales only the texel's alpha: white with
// alpha 0.5 leaves the texel's red, green and blue as they are.
const char* const sgPositionTextureColor_frag = R"(
precision lowp float;
varying vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";

// The test reads the texel's own alpha, before the vertex colour is applied, and a value equal to
// the limit is dropped too: with u_alpha_value 0, only fully clear texels go.
const char* const sgPositionTextureColorAlphaTest_frag = R"(
precision lowp float;
varying vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alpha_value;
void main()
{
    vec4 texColor = texture2D(u_texture, v_texCoord);
    if (texColor.a <= u_alpha_value)
        discard;
    gl_FragColor = texColor * v_fragmentColor;
}
)";

const char* const sgPositionColor_vert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_fragmentColor;
void main()
{
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

const char* const sgPositionColor_frag = R"(
precision lowp float;
varying vec4 v_fragmentColor;
void main()
{
    gl_FragColor = v_fragmentColor;
}
)";

const char* const sgPositionTexture_vert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = u_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
}
)";

const char* const sgPositionTexture_frag = R"(
precision lowp float;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

// Shares the text above, as the colour comes from a uniform in the fragment shader and no vertex
// carries one.
const char* const sgPositionTexture_uColor_vert = sgPositionTexture_vert;

const char* const sgPositionTexture_uColor_frag = R"(
precision lowp float;
uniform vec4 u_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    gl_FragColor = texture2D(u_texture, v_texCoord) * u_color;
}
)";

const char* const sgPositionTextureA8Color_vert = sgPositionTextureColor_vert;

// Takes only alpha from the texture, so its red, green and blue do not matter: colour (1, 0, 0,
// 0.5) over texel alpha 0.5 gives (1, 0, 0, 0.25).
const char* const sgPositionTextureA8Color_frag = R"(
precision lowp float;
varying vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    gl_FragColor = vec4(v_fragmentColor.rgb, v_fragmentColor.a * texture2D(u_texture, v_texCoord).a);
}
)";

// gl_PointSize matters only when points are drawn; lines and triangles ignore it.
const char* const sgPosition_uColor_vert = R"(
attribute vec4 a_position;
uniform mat4 u_MVPMatrix;
uniform vec4 u_color;
uniform float u_pointSize;
varying lowp vec4 v_fragmentColor;
void main()
{
    gl_Position = u_MVPMatrix * a_position;
    gl_PointSize = u_pointSize;
    v_fragmentColor = u_color;
}
)";

const char* const sgPosition_uColor_frag = R"(
precision lowp float;
varying vec4 v_fragmentColor;
void main()
{
    gl_FragColor = v_fragmentColor;
}
)";
} // namespace sg2d
