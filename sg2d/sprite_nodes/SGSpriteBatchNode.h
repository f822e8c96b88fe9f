#pragma once

#include "sg2d/SGTextureProtocol.h"
#include "sg2d/base_nodes/SGNode.h"

namespace sg2d
{
class SGSprite;
class SGTexture2D;
class SGTextureAtlas;

// The quads a batch node holds before its first growth when no capacity is given.
constexpr unsigned int kSGDefaultSpriteBatchCapacity = 29;

// Draws many sprites sharing one texture with one draw call: its sprites and their sprite descendants keep
// their quads in the batch node's atlas, in drawing order (descendant i has atlas index i).
class SGSpriteBatchNode : public SGNode, public SGTextureProtocol
{
public:
    SGSpriteBatchNode();
    ~SGSpriteBatchNode() override;

    static SGSpriteBatchNode* createWithTexture(SGTexture2D* pTexture,
                                                unsigned int capacity = kSGDefaultSpriteBatchCapacity);
    // Null when the image cannot become a texture.
    static SGSpriteBatchNode* create(const char* fileImage, unsigned int capacity = kSGDefaultSpriteBatchCapacity);
    bool initWithTexture(SGTexture2D* pTexture, unsigned int capacity);

    SGTexture2D* getTexture() override;
    void setTexture(SGTexture2D* texture) override;
    void setBlendFunc(sgBlendFunc blendFunc) override
    {
        markDrawingChanged();
        m_blendFunc = blendFunc;
    }
    sgBlendFunc getBlendFunc() override { return m_blendFunc; }

    void addChild(SGNode* child) override;
    void addChild(SGNode* child, int zOrder) override;
    void addChild(SGNode* child, int zOrder, int tag) override;
    void removeChild(SGNode* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void reorderChild(SGNode* child, int zOrder) override;
    void sortAllChildren() override;
    void draw() override;
    void visit() override;

    // Gives the sprite (and its sprite children, depth first) quads at the end of the atlas.
    void appendChild(SGSprite* sprite);
    void removeSpriteFromAtlas(SGSprite* sprite);
    void reorderBatch(bool reorder) { m_bReorderChildDirty = reorder; }

    SGTextureAtlas* getTextureAtlas() { return m_pobTextureAtlas; }
    SGArray* getDescendants() { return m_pobDescendants; }

private:
    // Textures without premultiplied alpha blend by their alpha; a premultiplied one keeps the blend as it is.
    void useStraightAlphaBlendFor(SGTexture2D* pTexture);
    void increaseAtlasCapacity();
    void updateAtlasIndex(SGSprite* sprite, int* curIndex);
    void takeAtlasIndex(SGSprite* sprite, int* curIndex);
    void swap(int oldIndex, int newIndex);

    SGTextureAtlas* m_pobTextureAtlas;
    sgBlendFunc m_blendFunc;
    SGArray* m_pobDescendants;
};
} // namespace sg2d
