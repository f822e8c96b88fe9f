precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    vec4 colour = texture2D(u_texture, v_texCoord) * v_fragmentColor;
    float band = 0.5 + 0.5 * sin((v_texCoord.x + v_texCoord.y) * 12.0);
    vec3 sheen = colour.rgb + vec3(0.25, 0.22, 0.12) * band * colour.a;
    gl_FragColor = vec4(min(sheen, vec3(1.0)), colour.a);
}
