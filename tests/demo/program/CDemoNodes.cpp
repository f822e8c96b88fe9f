/*
 * Fills the demo scene with examples of the engine's own nodes. AddTo runs the helpers in turn;
 * they build their nodes, place them at fixed points and add them to the scene. The helpers share
 * no nodes, so one that returns early leaves the others unaffected. File-local code supplies the
 * particle texture, the sprite frames and the object that hears the menu item.
 */
#include "tests/demo/program/CDemoNodes.h"

#include "sg2d/actions/SGProgressFromTo.h"
#include "sg2d/actions/SGRepeatForever.h"
#include "sg2d/label_nodes/SGLabelBMFont.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerColor.h"
#include "sg2d/layers_scenes_transitions_nodes/SGScene.h"
#include "sg2d/menu_nodes/SGMenu.h"
#include "sg2d/menu_nodes/SGMenuItemImage.h"
#include "sg2d/misc_nodes/SGProgressTimer.h"
#include "sg2d/misc_nodes/SGRenderTexture.h"
#include "sg2d/particle_nodes/SGParticleSystemQuad.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"
#include "sg2d/textures/SGTexture2D.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tests/demo/program/CDemoTextField.h"
#include "tests/demo/program/CDemoWave.h"

namespace
{
const char* const kFont = "Common/Fonts/font.fnt";

// Prints the activation of the demo's menu item.
class CMenuReceiver : public sg2d::SGObject
{
public:
    void OnItem(sg2d::SGObject*) { std::printf("engine scene: menu item activated\n"); }
};

// A white disc fading at its edge, for the particles.
sg2d::SGTexture2D* CreateDiscTexture()
{
    constexpr int kSide = 16;
    // Every byte starts at 255, which makes all pixels opaque white; the loop then rewrites only
    // the fourth byte of each, its alpha.
    std::vector<uint8_t> pixels(kSide * kSide * 4, 255);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
        {
            // Distance of the pixel's centre from the middle of the disc, as a fraction of the
            // radius 8. Pixel (8, 8) gives about 0.09 and alpha 253; the corner (0, 0) gives about
            // 1.33, outside the disc, and alpha 0.
            const float d = std::hypot(x + 0.5f - kSide / 2.0f, y + 0.5f - kSide / 2.0f) / (kSide / 2.0f);
            pixels[(y * kSide + x) * 4 + 3] = static_cast<uint8_t>(d >= 1 ? 0 : 255 * (1 - d * d));
        }
    sg2d::SGTexture2D* pTexture = new sg2d::SGTexture2D();
    pTexture->initWithData(pixels.data(), sg2d::kSGTexture2DPixelFormat_RGBA8888, kSide, kSide,
                           sg2d::SGSize(kSide, kSide));
    // The caller gets no reference of its own, so it must pass the texture at once to something
    // that retains it.
    pTexture->autorelease();
    return pTexture;
}

sg2d::SGSpriteFrame* Frame(const char* szName)
{
    return sg2d::SGSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(szName);
}
} // namespace

void CDemoNodes::AddTo(sg2d::SGNode* pScene)
{
    AddWavingGrid(pScene);
    AddProgressTimer(pScene);
    AddRenderTexture(pScene);
    AddParticles(pScene);
    AddMenu(pScene);
    AddLabels(pScene);
    CDemoTextField* pField = CDemoTextField::Create(sg2d::SGPoint(290, 85), sg2d::SGSize(180, 30));
    if (pField)
        pScene->addChild(pField);
}

// A window-sized holder waves, with a yellow panel in it; the grid covers the window.
void CDemoNodes::AddWavingGrid(sg2d::SGNode* pScene)
{
    sg2d::SGNode* pHolder = sg2d::SGNode::create();
    pHolder->setContentSize(sg2d::SGSize(480, 320));
    sg2d::SGLayerColor* pPanel = sg2d::SGLayerColor::createWithColorAndSize(sg2d::sgColor4B{230, 200, 40, 255}, 70, 40);
    pPanel->setPosition(sg2d::SGPoint(140, 85));
    pHolder->addChild(pPanel);
    // The wave runs on the holder, so it bends the panel inside it and not the scene's other
    // nodes. Over 480 by 320 points, 24 by 16 cells are 20 points square.
    pHolder->runAction(sg2d::SGRepeatForever::create(CDemoWave::Create(2.0f, sg2d::sgGridSize{24, 16}, 6.0f)));
    pScene->addChild(pHolder);
}

void CDemoNodes::AddProgressTimer(sg2d::SGNode* pScene)
{
    sg2d::SGSprite* pSprite = sg2d::SGSprite::createWithSpriteFrame(Frame("grpEsp_iconsilverleague@2x.png"));
    if (pSprite == nullptr)
        return;
    pSprite->setScale(0.5f);
    sg2d::SGProgressTimer* pTimer = sg2d::SGProgressTimer::create(pSprite);
    pTimer->setPosition(sg2d::SGPoint(50, 100));
    // The action sets its own starting value, so each repeat drops back to 0 and fills to 100
    // again in two seconds.
    pTimer->runAction(sg2d::SGRepeatForever::create(sg2d::SGProgressFromTo::create(2.0f, 0, 100)));
    pScene->addChild(pTimer);
}

// Drawn into once at the start: two squares, shown through the render texture's sprite.
void CDemoNodes::AddRenderTexture(sg2d::SGNode* pScene)
{
    sg2d::SGRenderTexture* pTarget = sg2d::SGRenderTexture::create(56, 56, sg2d::kSGTexture2DPixelFormat_RGBA8888);
    if (pTarget == nullptr)
        return;
    sg2d::SGLayerColor* pBack = sg2d::SGLayerColor::createWithColorAndSize(sg2d::sgColor4B{250, 250, 250, 255}, 56, 56);
    sg2d::SGLayerColor* pFront = sg2d::SGLayerColor::createWithColorAndSize(sg2d::sgColor4B{30, 160, 60, 255}, 28, 28);
    // (56 - 28) / 2 = 14 centres the small square on the large one.
    pFront->setPosition(sg2d::SGPoint(14, 14));
    // The squares are drawn by hand between begin and end and never join the scene; their pixels
    // stay in the texture. The second begin does not clear it, so the green square lands on top of
    // the white one.
    pTarget->begin();
    pBack->visit();
    pTarget->end();
    pTarget->begin();
    pFront->visit();
    pTarget->end();
    pTarget->setPosition(sg2d::SGPoint(440, 250));
    pScene->addChild(pTarget);
}

void CDemoNodes::AddParticles(sg2d::SGNode* pScene)
{
    // The same sparks on every run, so that screenshots compare.
    std::srand(1);
    // The limit leaves headroom: 50 sparks a second, each living at most 1.2 + 0.3 seconds, make
    // about 75 alive at once.
    sg2d::SGParticleSystemQuad* pSparks = sg2d::SGParticleSystemQuad::createWithTotalParticles(120);
    if (pSparks == nullptr)
        return;
    pSparks->setTexture(CreateDiscTexture());
    pSparks->setDuration(sg2d::kSGParticleDurationInfinity);
    pSparks->setEmissionRate(50);
    pSparks->setLife(1.2f);
    pSparks->setLifeVar(0.3f);
    // Sparks leave upwards, between 65 and 115 degrees, and the negative vertical gravity then
    // pulls them back down.
    pSparks->setAngle(90);
    pSparks->setAngleVar(25);
    pSparks->setSpeed(70);
    pSparks->setSpeedVar(20);
    pSparks->setGravity(sg2d::SGPoint(0, -50));
    pSparks->setStartColor(sg2d::sgColor4F{1, 0.85f, 0.2f, 1});
    pSparks->setEndColor(sg2d::sgColor4F{1, 0.2f, 0, 0});
    pSparks->setStartSize(10);
    pSparks->setEndSize(3);
    pSparks->setPosition(sg2d::SGPoint(440, 150));
    pScene->addChild(pSparks);
}

void CDemoNodes::AddMenu(sg2d::SGNode* pScene)
{
    CMenuReceiver* pReceiver = new CMenuReceiver();
    // This gives up the reference from new, so the item's hold on the receiver must be in place
    // before the pool is drained.
    pReceiver->autorelease();
    sg2d::SGMenuItemImage* pItem = sg2d::SGMenuItemImage::create();
    // The item keeps its receiver alive.
    pItem->setUserObject(pReceiver);
    pItem->setNormalSpriteFrame(Frame("grpEsp_iconbronzeleague@2x.png"));
    pItem->setSelectedSpriteFrame(Frame("grpEsp_icongoldleague@2x.png"));
    pItem->setTarget(pReceiver, SG_MENU_SELECTOR(CMenuReceiver::OnItem));
    pItem->setScale(0.5f);
    pItem->setPosition(sg2d::SGPoint(100, 150));
    // The argument list is variadic, and the null pointer marks its end.
    sg2d::SGMenu* pMenu = sg2d::SGMenu::create(pItem, nullptr);
    // With the menu at the origin, the item's position (100, 150) is also its place in the scene.
    pMenu->setPosition(sg2d::SGPointZero);
    pScene->addChild(pMenu);
}

void CDemoNodes::AddLabels(sg2d::SGNode* pScene)
{
    // The text is UTF-8, written as bytes. The literal is split because a hex escape takes in
    // every hex digit that follows: joined up, the "a" of "and" would become part of \x91.
    sg2d::SGLabelBMFont* pLabel =
        sg2d::SGLabelBMFont::create("Bitmap font: \xC3\x91"
                                    "and\xC3\xBA 2026",
                                    kFont, -1, sg2d::kSGTextAlignmentCenter, sg2d::SGPointZero);
    if (pLabel == nullptr)
        return;
    pLabel->setScale(0.5f);
    pLabel->setPosition(sg2d::SGPoint(240, 190));
    pScene->addChild(pLabel);
}
