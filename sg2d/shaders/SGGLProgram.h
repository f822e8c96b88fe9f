#pragma once

#include "sg2d/cocoa/SGObject.h"
#include "sg2d/platform/SGGL.h"
#include "sg2d/vecmath/src/mat4.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace sg2d
{
// Names shared by the built-in programs and the engine's drawing code.
inline constexpr const char* kSGShader_PositionTextureColor = "ShaderPositionTextureColor";
inline constexpr const char* kSGShader_PositionTextureColorAlphaTest = "ShaderPositionTextureColorAlphaTest";
inline constexpr const char* kSGShader_PositionColor = "ShaderPositionColor";
inline constexpr const char* kSGShader_PositionTexture = "ShaderPositionTexture";
inline constexpr const char* kSGShader_PositionTexture_uColor = "ShaderPositionTexture_uColor";
inline constexpr const char* kSGShader_PositionTextureA8Color = "ShaderPositionTextureA8Color";
inline constexpr const char* kSGShader_Position_uColor = "ShaderPosition_uColor";

inline constexpr const char* kSGUniformMVPMatrix_s = "u_MVPMatrix";
inline constexpr const char* kSGUniformSampler_s = "u_texture";
inline constexpr const char* kSGUniformAlphaTestValue = "u_alpha_value";
inline constexpr const char* kSGUniformColor = "u_color";
inline constexpr const char* kSGUniformPointSize = "u_pointSize";

inline constexpr const char* kSGAttributeNameColor = "a_color";
inline constexpr const char* kSGAttributeNamePosition = "a_position";
inline constexpr const char* kSGAttributeNameTexCoord = "a_texCoord";

// One GL shader program: compiled from source, its attributes bound to the engine's fixed indices, linked, with
// the two standard uniforms looked up. Uniform uploads whose value has not changed are skipped.
class SGGLProgram : public SGObject
{
public:
    SGGLProgram();
    // Asserts that the program was linked (a compiled program still holding its shaders is a programming error).
    ~SGGLProgram() override;

    // Creates the program and compiles and attaches each shader that has source. A compile error is logged; the
    // program then fails to link and draws nothing.
    bool initWithVertexShaderByteArray(const GLchar* vShaderByteArray, const GLchar* fShaderByteArray);
    void addAttribute(const char* attributeName, GLuint index);
    // Links and deletes both shaders (a link error is logged).
    bool link();
    // Looks up the model-view-projection matrix and the sampler, which reads texture unit 0.
    void updateUniforms();
    void use();

    GLint getUniformLocationForName(const char* name) const;
    GLint getUniformMVPMatrix() const { return m_nUniformMVPMatrix; }
    GLint getUniformSampler() const { return m_nUniformSampler; }
    GLuint getProgram() const { return m_uProgram; }

    // Each uploads only when the location's cached value differs. The program must be in use.
    void setUniformLocationWith1i(GLint location, GLint i1);
    void setUniformLocationWith1f(GLint location, GLfloat f1);
    void setUniformLocationWith4fv(GLint location, const GLfloat* floats, unsigned int numberOfArrays);
    void setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrixArray, unsigned int numberOfMatrices);
    // Projection × model-view from the tops of the matrix stacks, uploaded to the matrix uniform.
    void setUniformForModelViewProjectionMatrix();
    // Projection × model-view from the tops of the matrix stacks: what the engine's programs draw with.
    static void currentModelViewProjection(vmMat4* pOut);

private:
    bool compileShader(GLuint* pShader, GLenum type, const GLchar* source);
    // True when the bytes differ from the location's cached value (which they then replace).
    bool updateUniformLocation(GLint location, const void* data, size_t nBytes);

    GLuint m_uProgram;
    GLuint m_uVertShader;
    GLuint m_uFragShader;
    GLint m_nUniformMVPMatrix;
    GLint m_nUniformSampler;
    std::unordered_map<GLint, std::vector<unsigned char>> m_uniformCache;
};
} // namespace sg2d
