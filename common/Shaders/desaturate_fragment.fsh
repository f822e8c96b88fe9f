precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    vec4 colour = texture2D(u_texture, v_texCoord) * v_fragmentColor;
    float grey = dot(colour.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(mix(colour.rgb, vec3(grey), 0.6), colour.a);
}
