precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    const float step = 1.0 / 256.0;
    vec4 sum = texture2D(u_texture, v_texCoord) * 4.0;
    sum += texture2D(u_texture, v_texCoord + vec2(step, 0.0)) * 2.0;
    sum += texture2D(u_texture, v_texCoord - vec2(step, 0.0)) * 2.0;
    sum += texture2D(u_texture, v_texCoord + vec2(0.0, step)) * 2.0;
    sum += texture2D(u_texture, v_texCoord - vec2(0.0, step)) * 2.0;
    sum += texture2D(u_texture, v_texCoord + vec2(step, step));
    sum += texture2D(u_texture, v_texCoord - vec2(step, step));
    sum += texture2D(u_texture, v_texCoord + vec2(step, -step));
    sum += texture2D(u_texture, v_texCoord - vec2(step, -step));
    gl_FragColor = (sum / 16.0) * v_fragmentColor;
}
