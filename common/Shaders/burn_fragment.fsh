precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    vec4 colour = texture2D(u_texture, v_texCoord) * v_fragmentColor;
    vec3 burnt = colour.rgb * vec3(1.0, 0.55, 0.25) * 0.6;
    gl_FragColor = vec4(burnt, colour.a);
}
