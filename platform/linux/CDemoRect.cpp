/*
 * Draws a node's content area in one opaque colour with a four-vertex strip. The constructor takes
 * the shared position-and-colour program, SetColour stores the colour as floats, and draw sends
 * size and colour anew on each call, so a change shows at the next draw.
 */
#include "platform/linux/CDemoRect.h"

#include "sg2d/platform/SGGL.h"
#include "sg2d/sgMacros.h"
#include "sg2d/shaders/SGGLProgram.h"
#include "sg2d/shaders/SGShaderCache.h"
#include "sg2d/shaders/sgGLStateCache.h"

CDemoRect::CDemoRect()
{
    setShaderProgram(sg2d::SGShaderCache::sharedShaderCache()->programForKey(sg2d::kSGShader_PositionColor));
}

CDemoRect* CDemoRect::Create(const sg2d::SGSize& size, int nRed, int nGreen, int nBlue)
{
    CDemoRect* pRect = new CDemoRect();
    pRect->setContentSize(size);
    pRect->SetColour(nRed, nGreen, nBlue);
    pRect->autorelease();
    return pRect;
}

void CDemoRect::SetColour(int nRed, int nGreen, int nBlue)
{
    // The float divisor keeps the fraction: 51 gives 0.2, where integer division would give 0. The
    // fourth component stays 1.
    m_afColour[0] = nRed / 255.0f;
    m_afColour[1] = nGreen / 255.0f;
    m_afColour[2] = nBlue / 255.0f;
}

void CDemoRect::draw()
{
    sg2d::SGGLProgram* pProgram = getShaderProgram();
    if (pProgram == nullptr)
        return;
    const sg2d::SGSize size = getContentSize();
    // Two corners at y 0, then two at the full height, so that the strip's triangles 0-1-2 and
    // 1-2-3 fill the rectangle.
    const GLfloat afVertices[] = {0, 0, size.width, 0, 0, size.height, size.width, size.height};
    GLfloat afColours[16];
    for (int i = 0; i < 16; ++i)
        afColours[i] = m_afColour[i % 4];
    pProgram->use();
    pProgram->setUniformForModelViewProjectionMatrix();
    sg2d::sgGLEnableVertexAttribs(sg2d::kSGVertexAttribFlag_Position | sg2d::kSGVertexAttribFlag_Color);
    // The attribute pointers refer to the local arrays, so the draw call must come before the
    // method returns.
    glVertexAttribPointer(sg2d::kSGVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, afVertices);
    glVertexAttribPointer(sg2d::kSGVertexAttrib_Color, 4, GL_FLOAT, GL_FALSE, 0, afColours);
    sg2d::sgGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    SG_INCREMENT_GL_DRAWS(1);
}
