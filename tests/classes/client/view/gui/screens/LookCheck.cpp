#include "tests/classes/client/view/gui/screens/LookCheck.h"

#include "classes/client/view/gui/components/CScissorNode.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CSceneLayer.h"
#include "classes/client/view/gui/kit/CCardFlow.h"
#include "classes/client/view/gui/kit/CCardFlowCard.h"
#include "extensions/GUI/SGControl.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "extensions/GUI/SGScrollView.h"
#include "sg2d/SGDirector.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/label_nodes/SGLabelBMFont.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerColor.h"
#include "sg2d/misc_nodes/SGRenderTexture.h"
#include "sg2d/platform/SGGL.h"
#include "sg2d/platform/SGTextLayout.h"
#include "sg2d/platform/linux/SGFreeTypeFont.h"
#include "sg2d/platform/linux/SGImageEncoder.h"
#include "sg2d/shaders/SGQuadBatch.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/support/TransformUtils.h"
#include "sg2d/vecmath/src/GL/matrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cxxabi.h>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <typeinfo>

#include "tests/support/NodeBounds.h"

namespace LookCheck
{
namespace
{
using NodeBounds::SBox;

// Tolerances in points: rounding of positions, and a line of anti-aliased pixels at an edge.
constexpr float kSlack = 1.0f;
// The contrast a text needs against what lies behind it.
constexpr float kMinContrast = 3.0f;

enum class EKind
{
    Label,
    Picture,
    Fill
};

// A shown node as it is drawn: its order among the drawn nodes, its box on the screen and the part of the screen
// its clips let it show in (a scroll view's clip apart: a row scrolled half out of its list is no fault).
struct SItem
{
    sg2d::SGNode* pNode = nullptr;
    EKind eKind = EKind::Picture;
    int nOrder = 0;
    SBox box;
    SBox fixedClip;
    SBox scrollClip;
    // Where the scroll views above it can bring it: beyond, it is cut however they scroll.
    SBox reach{-1e9f, -1e9f, 1e9f, 1e9f};
    CSceneLayer* pLayer = nullptr;
    // A label another one repeats over it.
    bool bRepeated = false;
};

// Pixels of a part of the screen, bottom row first, at the content scale.
struct SPixels
{
    int nX = 0, nY = 0, nWidth = 0, nHeight = 0;
    std::vector<uint8_t> rgba;

    bool Holds(int x, int y) const { return x >= nX && y >= nY && x < nX + nWidth && y < nY + nHeight; }
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y - nY) * nWidth + (x - nX)) * 4]; }
};

float Scale()
{
    return sg2d::SGDirector::sharedDirector()->getContentScaleFactor();
}

float Channel(int c)
{
    const float f = static_cast<float>(c) / 255.0f;
    return f <= 0.03928f ? f / 12.92f : std::pow((f + 0.055f) / 1.055f, 2.4f);
}

float Luminance(int r, int g, int b)
{
    return 0.2126f * Channel(r) + 0.7152f * Channel(g) + 0.0722f * Channel(b);
}

float Contrast(float fA, float fB)
{
    return (std::max(fA, fB) + 0.05f) / (std::min(fA, fB) + 0.05f);
}

SBox Intersect(const SBox& a, const SBox& b)
{
    return {std::max(a.fLeft, b.fLeft), std::max(a.fBottom, b.fBottom), std::min(a.fRight, b.fRight),
            std::min(a.fTop, b.fTop)};
}

bool InsideWithSlack(const SBox& inner, const SBox& outer)
{
    return inner.fLeft >= outer.fLeft - kSlack && inner.fRight <= outer.fRight + kSlack &&
           inner.fBottom >= outer.fBottom - kSlack && inner.fTop <= outer.fTop + kSlack;
}

std::string ClassOf(const sg2d::SGNode* pNode)
{
    int nStatus = 0;
    std::unique_ptr<char, void (*)(void*)> pName(abi::__cxa_demangle(typeid(*pNode).name(), nullptr, nullptr, &nStatus),
                                                 std::free);
    std::string strName = nStatus == 0 && pName ? std::string(pName.get()) : std::string(typeid(*pNode).name());
    const size_t nColons = strName.rfind("::");
    return nColons == std::string::npos ? strName : strName.substr(nColons + 2);
}

std::string BoxText(const SBox& box)
{
    std::ostringstream out;
    out << box;
    return out.str();
}

// Draws a tree (the scene, or one node at its place on the screen) into an off-screen picture a screen large, or
// three screens large with the screen in the middle, and reads a part of it back.
class CPainter
{
public:
    CPainter()
    {
        const sg2d::SGSize size = sg2d::SGDirector::sharedDirector()->getWinSizeInPixels();
        m_nWidth = static_cast<int>(size.width);
        m_nHeight = static_cast<int>(size.height);
        m_pScreen = sg2d::SGRenderTexture::create(m_nWidth, m_nHeight, sg2d::kSGTexture2DPixelFormat_RGBA8888);
        m_pScreen->retain();
    }
    ~CPainter()
    {
        m_pScreen->release();
        if (m_pWide != nullptr)
            m_pWide->release();
    }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }

    // The whole scene as the screen shows it.
    SPixels Scene(sg2d::SGNode* pScene)
    {
        return Draw(
            m_pScreen, 0, 0, m_nWidth, m_nHeight, [pScene] { pScene->visit(); }, true);
    }
    // The node alone, at its place, over nothing, in the part of the screen (pixels) asked for.
    SPixels Alone(sg2d::SGNode* pNode, int nX, int nY, int nWidth, int nHeight)
    {
        return Draw(
            m_pScreen, nX, nY, nWidth, nHeight, [pNode] { DrawAtPlace(pNode); }, false);
    }
    // The node alone on a picture three screens wide and high; coordinates count from the screen's corner.
    SPixels AloneWide(sg2d::SGNode* pNode)
    {
        if (m_pWide == nullptr)
        {
            m_pWide =
                sg2d::SGRenderTexture::create(m_nWidth * 3, m_nHeight * 3, sg2d::kSGTexture2DPixelFormat_RGBA8888);
            m_pWide->retain();
        }
        // The screen's corner moved to the middle screen of the picture.
        const sg2d::SGSize margin = sg2d::SGDirector::sharedDirector()->getWinSize();
        SPixels pixels = Draw(
            m_pWide, 0, 0, m_nWidth * 3, m_nHeight * 3,
            [pNode, margin] { DrawAtPlace(pNode, margin.width, margin.height); }, false);
        pixels.nX = -m_nWidth;
        pixels.nY = -m_nHeight;
        return pixels;
    }

private:
    static void DrawAtPlace(sg2d::SGNode* pNode, float fX = 0, float fY = 0)
    {
        sg2d::vmGLPushMatrix();
        sg2d::vmGLTranslatef(fX, fY, 0);
        if (sg2d::SGNode* pParent = pNode->getParent())
        {
            sg2d::SGAffineTransform world = pParent->nodeToWorldTransform();
            sg2d::vmMat4 matrix;
            sg2d::CGAffineToGL(&world, matrix.mat);
            sg2d::vmGLMultMatrix(&matrix);
        }
        pNode->visit();
        sg2d::vmGLPopMatrix();
    }
    template <class F>
    static SPixels Draw(sg2d::SGRenderTexture* pTarget, int nX, int nY, int nWidth, int nHeight, const F& draw,
                        bool bOpaque)
    {
        SPixels pixels;
        pixels.nX = nX;
        pixels.nY = nY;
        pixels.nWidth = std::max(nWidth, 0);
        pixels.nHeight = std::max(nHeight, 0);
        pixels.rgba.resize(static_cast<size_t>(pixels.nWidth) * pixels.nHeight * 4);
        pTarget->begin();
        glClearColor(0, 0, 0, bOpaque ? 1.0f : 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        draw();
        sg2d::sgFlushQueuedQuads();
        if (!pixels.rgba.empty())
            glReadPixels(nX, nY, pixels.nWidth, pixels.nHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
        pTarget->end();
        return pixels;
    }

    int m_nWidth = 0;
    int m_nHeight = 0;
    sg2d::SGRenderTexture* m_pScreen = nullptr;
    sg2d::SGRenderTexture* m_pWide = nullptr;
};

// Where a label's glyphs are, as the coverage of its own drawing (0 to 255), over its box on the screen.
struct SInk
{
    SPixels pixels;
    SBox box; // of the pixels with ink, in points; empty without ink
    int nCount = 0;

    int Alpha(int x, int y) const { return pixels.Holds(x, y) ? pixels.At(x, y)[3] : 0; }
};

// The pixels as a PNG file, top row first.
void Write(const SPixels& pixels, const std::string& strPath)
{
    std::vector<uint8_t> rows(pixels.rgba.size());
    const size_t uRow = static_cast<size_t>(pixels.nWidth) * 4;
    for (int y = 0; y < pixels.nHeight; ++y)
        std::copy_n(&pixels.rgba[y * uRow], uRow, &rows[(pixels.nHeight - 1 - y) * uRow]);
    std::string strError;
    if (!sg2d::SGImageEncoder::writePNG(strPath, rows.data(), pixels.nWidth, pixels.nHeight, false, strError))
        ADD_FAILURE() << strPath << ": " << strError;
}

SBox InkBox(const SPixels& pixels, int& nCount)
{
    int nLeft = INT32_MAX, nBottom = INT32_MAX, nRight = INT32_MIN, nTop = INT32_MIN;
    nCount = 0;
    for (int y = pixels.nY; y < pixels.nY + pixels.nHeight; ++y)
        for (int x = pixels.nX; x < pixels.nX + pixels.nWidth; ++x)
            if (pixels.At(x, y)[3] >= 64)
            {
                ++nCount;
                nLeft = std::min(nLeft, x);
                nRight = std::max(nRight, x + 1);
                nBottom = std::min(nBottom, y);
                nTop = std::max(nTop, y + 1);
            }
    if (nCount == 0)
        return {0, 0, 0, 0};
    const float s = Scale();
    return {nLeft / s, nBottom / s, nRight / s, nTop / s};
}

// The game's texts with their arguments as wildcards, for telling them from the players' own.
class COwnTexts
{
public:
    explicit COwnTexts(const std::vector<std::string>& texts)
    {
        for (const std::string& strText : texts)
        {
            std::vector<std::string> parts;
            size_t nFrom = 0;
            for (size_t nAt = strText.find("%s"); nAt != std::string::npos; nAt = strText.find("%s", nFrom))
            {
                parts.push_back(strText.substr(nFrom, nAt - nFrom));
                nFrom = nAt + 2;
                while (nFrom < strText.size() && std::isdigit(static_cast<unsigned char>(strText[nFrom])))
                    ++nFrom;
            }
            parts.push_back(strText.substr(nFrom));
            if (parts.size() > 1 || !parts[0].empty())
                m_patterns.push_back(parts);
        }
    }
    // Whether the text (possibly cut at its end) is one of the game's own or begins like one, a part of it
    // at least ten bytes long.
    bool IsOwn(const std::string& strText, bool bCut) const
    {
        for (const std::vector<std::string>& parts : m_patterns)
            if (Matches(parts, strText, bCut))
                return true;
        return false;
    }

private:
    static bool Matches(const std::vector<std::string>& parts, const std::string& strText, bool bCut)
    {
        if (parts.size() == 1)
            return bCut ? strText.size() >= 10 && parts[0].compare(0, strText.size(), strText) == 0
                        : parts[0] == strText;
        // Texts with arguments: their fixed parts in order, the first at the start.
        if (strText.compare(0, parts[0].size(), parts[0]) != 0 || parts[0].size() + parts[1].size() < 6)
            return false;
        size_t nAt = parts[0].size();
        for (size_t i = 1; i < parts.size(); ++i)
        {
            const size_t nFound = strText.find(parts[i], nAt);
            if (nFound == std::string::npos)
                return bCut;
            nAt = nFound + parts[i].size();
        }
        return true;
    }

    std::vector<std::vector<std::string>> m_patterns;
};

class CChecker
{
public:
    CChecker(const std::vector<std::string>& ownTexts) : m_ownTexts(ownTexts) {}

    std::vector<SFinding> Run(const std::string& strShot)
    {
        CGameScene* pScene = CGameScene::GetRunning();
        if (pScene == nullptr)
            return {{"no scene", "", ""}};
        m_pTop = TopOf(pScene);
        m_bChrome = m_pTop == nullptr || m_pTop->GetLayerInfo().kind == CSceneLayer::kKindScreen;
        m_pScreens = pScene->GetScreensLayer();
        m_pOverlay = pScene->GetOverlayNode();
        m_screen = NodeBounds::ScreenBox();
        NameMembers(pScene);
        Collect(pScene, m_screen, m_screen, {-1e9f, -1e9f, 1e9f, 1e9f}, nullptr);
        MarkRepeatedLabels();
        m_pFrame = m_bChrome ? nullptr : FrameOf(m_pTop);
        m_frame = m_painter.Scene(pScene);
        if (!strShot.empty())
            Write(m_frame, strShot);
        m_bare = DrawWithoutLabels(pScene);
        if (!strShot.empty() && std::getenv("LOOK_CHECK_DUMP") != nullptr)
            Write(m_bare, strShot + ".bare.png");
        const bool bDump = std::getenv("LOOK_CHECK_DUMP") != nullptr;
        for (const SItem& item : m_items)
            if (InScope(item))
            {
                if (bDump)
                    Dump(item);
                CheckItem(item);
            }
        CheckOverlaps();
        CheckMagenta();
        CheckCards(pScene);
        return m_findings;
    }

    // The layer a player sees on top: a popup laid over the whole scene (the error popup), else the stack's top.
    static CSceneLayer* TopOf(CGameScene* pScene)
    {
        sg2d::SGNode* pOverlay = pScene->GetOverlayNode();
        if (pOverlay != nullptr && pOverlay->getChildrenCount() > 0)
            if (auto* pLayer = dynamic_cast<CSceneLayer*>(pOverlay->getChildren()->lastObject()))
                return pLayer;
        return pScene->GetTopLayer();
    }

private:
    void Dump(const SItem& item) const
    {
        std::cout << "  item " << int(item.eKind) << " " << PathOf(item.pNode) << " " << item.box << " "
                  << TextOf(item.pNode) << " reach " << item.reach << " scroll " << item.scrollClip;
        if (auto* pRGBA = dynamic_cast<sg2d::SGRGBAProtocol*>(item.pNode))
            std::cout << " rgb " << int(pRGBA->getColor().r) << "," << int(pRGBA->getColor().g) << ","
                      << int(pRGBA->getColor().b) << " a " << int(pRGBA->getOpacity());
        std::cout << "\n";
    }

    bool InScope(const SItem& item) const { return item.pLayer == m_pTop || (item.pLayer == nullptr && m_bChrome); }

    // Member names for the messages: each layout-bound layer names its members.
    void NameMembers(sg2d::SGNode* pRoot)
    {
        NodeBounds::ForEachNode(pRoot,
                                [this](sg2d::SGNode* pNode)
                                {
                                    if (auto* pLayer = dynamic_cast<CBaseSGBLayer*>(pNode))
                                        for (const auto& [strName, pMember] : pLayer->GetNamedMembers())
                                            if (pMember != nullptr && !m_names.count(pMember))
                                                m_names[pMember] = strName;
                                });
    }

    std::string PathOf(sg2d::SGNode* pNode) const
    {
        std::string strPath;
        for (sg2d::SGNode* pAt = pNode; pAt != nullptr && pAt != m_pScreens; pAt = pAt->getParent())
        {
            const auto it = m_names.find(pAt);
            if (it == m_names.end() && pAt != pNode && pAt != m_pTop)
                continue;
            const std::string strName = it != m_names.end() ? it->second : ClassOf(pAt);
            strPath = strPath.empty() ? strName : strName + "/" + strPath;
            if (dynamic_cast<CSceneLayer*>(pAt) != nullptr &&
                (pAt->getParent() == m_pScreens || pAt->getParent() == m_pOverlay))
                break;
        }
        return strPath;
    }

    // The shown nodes in the order the scene draws them, with the clips above them.
    void Collect(sg2d::SGNode* pNode, SBox fixedClip, SBox scrollClip, SBox reach, CSceneLayer* pLayer)
    {
        if (!pNode->isVisible())
            return;
        if (pNode->getParent() != nullptr && (pNode->getParent() == m_pScreens || pNode->getParent() == m_pOverlay))
            pLayer = dynamic_cast<CSceneLayer*>(pNode);
        if (auto* pScroll = dynamic_cast<sg2d::extension::SGScrollView*>(pNode);
            pScroll != nullptr && pScroll->isClippingToBounds())
        {
            const sg2d::SGPoint at = pNode->getParent() != nullptr
                                         ? pNode->getParent()->convertToWorldSpace(pNode->getPosition())
                                         : pNode->getPosition();
            const float s = pNode->getScaleX();
            const SBox view{at.x * s, at.y * s, (at.x + pScroll->getViewSize().width) * s,
                            (at.y + pScroll->getViewSize().height) * s};
            // Only the way it scrolls cuts its content on purpose: a list that scrolls up and down cuts no line
            // of a row's text at its sides.
            const int nDirection = pScroll->getDirection();
            SBox across = m_screen, along = m_screen;
            if (nDirection != sg2d::extension::kSGScrollViewDirectionVertical)
                along.fLeft = view.fLeft, along.fRight = view.fRight;
            else
                across.fLeft = view.fLeft, across.fRight = view.fRight;
            if (nDirection != sg2d::extension::kSGScrollViewDirectionHorizontal)
                along.fBottom = view.fBottom, along.fTop = view.fTop;
            else
                across.fBottom = view.fBottom, across.fTop = view.fTop;
            scrollClip = Intersect(scrollClip, along);
            fixedClip = Intersect(fixedClip, across);
            // What lies beyond the scrolled content's own box no scroll brings into view.
            if (sg2d::SGNode* pContainer = pScroll->getContainer())
            {
                const SBox content = NodeBounds::BoxOf(pContainer);
                if (nDirection != sg2d::extension::kSGScrollViewDirectionVertical)
                    reach.fLeft = std::max(reach.fLeft, std::min(content.fLeft, view.fLeft)),
                    reach.fRight = std::min(reach.fRight, std::max(content.fRight, view.fRight));
                if (nDirection != sg2d::extension::kSGScrollViewDirectionHorizontal)
                    reach.fBottom = std::max(reach.fBottom, std::min(content.fBottom, view.fBottom)),
                    reach.fTop = std::min(reach.fTop, std::max(content.fTop, view.fTop));
            }
        }
        else if (dynamic_cast<CScissorNode*>(pNode) != nullptr && pNode->getChildrenCount() > 0)
            fixedClip = Intersect(fixedClip, NodeBounds::BoxOf(pNode));
        pNode->sortAllChildren();
        sg2d::SGArray* pChildren = pNode->getChildren();
        const unsigned int nCount = pChildren != nullptr ? pChildren->count() : 0;
        unsigned int i = 0;
        for (; i < nCount; ++i)
        {
            auto* pChild = static_cast<sg2d::SGNode*>(pChildren->objectAtIndex(i));
            if (pChild->getZOrder() >= 0)
                break;
            CollectChild(pNode, pChild, fixedClip, scrollClip, reach, pLayer);
        }
        AddSelf(pNode, fixedClip, scrollClip, reach, pLayer);
        for (; i < nCount; ++i)
            CollectChild(pNode, static_cast<sg2d::SGNode*>(pChildren->objectAtIndex(i)), fixedClip, scrollClip, reach,
                         pLayer);
    }

    void CollectChild(sg2d::SGNode* pParent, sg2d::SGNode* pChild, const SBox& fixedClip, const SBox& scrollClip,
                      const SBox& reach, CSceneLayer* pLayer)
    {
        // A label's or a nine-slice picture's pieces are drawn as the whole they make.
        if (dynamic_cast<sg2d::SGLabelBMFont*>(pParent) != nullptr ||
            dynamic_cast<sg2d::extension::SGScale9Sprite*>(pParent) != nullptr)
            return;
        Collect(pChild, fixedClip, scrollClip, reach, pLayer);
    }

    bool IsShadowOfAnother(sg2d::SGNode* pNode) const
    {
        auto* pShadowed = dynamic_cast<CShadowLabel*>(pNode->getParent());
        return pShadowed != nullptr && pShadowed->GetMainLabel() != pNode;
    }

    void AddSelf(sg2d::SGNode* pNode, const SBox& fixedClip, const SBox& scrollClip, const SBox& reach,
                 CSceneLayer* pLayer)
    {
        SItem item;
        item.pNode = pNode;
        item.nOrder = static_cast<int>(m_items.size());
        item.fixedClip = fixedClip;
        item.scrollClip = scrollClip;
        item.reach = reach;
        item.pLayer = pLayer;
        if (auto* pLabel = dynamic_cast<sg2d::SGLabelProtocol*>(pNode))
        {
            auto* pRGBA = dynamic_cast<sg2d::SGRGBAProtocol*>(pNode);
            const char* szText = pLabel->getString();
            if (szText == nullptr || *szText == '\0' || IsShadowOfAnother(pNode) || pRGBA == nullptr ||
                pRGBA->getOpacity() < 32)
                return;
            item.eKind = EKind::Label;
        }
        else if (auto* pNine = dynamic_cast<sg2d::extension::SGScale9Sprite*>(pNode))
        {
            if (pNine->getOpacity() < 32)
                return;
            item.eKind = EKind::Picture;
        }
        else if (auto* pSprite = dynamic_cast<sg2d::SGSprite*>(pNode))
        {
            if (pSprite->getOpacity() < 32 || pSprite->getTexture() == nullptr)
                return;
            item.eKind = EKind::Picture;
        }
        else if (auto* pFill = dynamic_cast<sg2d::SGLayerColor*>(pNode))
        {
            if (pFill->getOpacity() < 32)
                return;
            item.eKind = EKind::Fill;
        }
        else
            return;
        item.box = NodeBounds::BoxOf(pNode);
        if (item.box.IsEmpty())
            return;
        m_items.push_back(item);
    }

    // A text drawn again over itself a point or two aside (a shadow, a button's title and its shade) is one text:
    // only the copy on top is checked.
    void MarkRepeatedLabels()
    {
        for (size_t i = 0; i < m_items.size(); ++i)
        {
            if (m_items[i].eKind != EKind::Label)
                continue;
            for (size_t j = i + 1; j < m_items.size(); ++j)
            {
                const SBox& a = m_items[i].box;
                const SBox& b = m_items[j].box;
                if (m_items[j].eKind == EKind::Label && TextOf(m_items[i].pNode) == TextOf(m_items[j].pNode) &&
                    std::abs((a.fRight - a.fLeft) - (b.fRight - b.fLeft)) < 0.5f &&
                    std::abs((a.fTop - a.fBottom) - (b.fTop - b.fBottom)) < 0.5f &&
                    std::abs(a.fLeft - b.fLeft) <= 2.5f && std::abs(a.fBottom - b.fBottom) <= 2.5f)
                {
                    m_items[i].bRepeated = true;
                    break;
                }
            }
        }
    }

    SPixels DrawWithoutLabels(sg2d::SGNode* pScene)
    {
        std::vector<std::pair<sg2d::SGRGBAProtocol*, uint8_t>> hidden;
        for (const SItem& item : m_items)
            if (item.eKind == EKind::Label)
                if (auto* pRGBA = dynamic_cast<sg2d::SGRGBAProtocol*>(item.pNode))
                {
                    hidden.emplace_back(pRGBA, pRGBA->getOpacity());
                    pRGBA->setOpacity(0);
                }
        SPixels pixels = m_painter.Scene(pScene);
        for (const auto& [pRGBA, uOpacity] : hidden)
            pRGBA->setOpacity(uOpacity);
        return pixels;
    }

    void Add(const std::string& strRule, sg2d::SGNode* pNode, const std::string& strDetail)
    {
        m_findings.push_back({strRule, PathOf(pNode), strDetail});
    }

    static std::string TextOf(sg2d::SGNode* pNode)
    {
        auto* pLabel = dynamic_cast<sg2d::SGLabelProtocol*>(pNode);
        return pLabel != nullptr && pLabel->getString() != nullptr ? pLabel->getString() : "";
    }

    void CheckItem(const SItem& item)
    {
        if (item.eKind == EKind::Label && !item.bRepeated)
            CheckLabel(item);
        else if (item.eKind == EKind::Picture)
            CheckPicture(item);
    }

    // The ink of the node drawn alone over its box on the screen, or over three screens when its box leaves it.
    SInk InkOf(const SItem& item, bool bWide)
    {
        SInk ink;
        const float s = Scale();
        if (bWide)
            ink.pixels = m_painter.AloneWide(item.pNode);
        else
        {
            const SBox part = Intersect(item.box, m_screen);
            const int nX = std::max(0, static_cast<int>(std::floor(part.fLeft * s)));
            const int nY = std::max(0, static_cast<int>(std::floor(part.fBottom * s)));
            const int nRight = std::min(m_painter.Width(), static_cast<int>(std::ceil(part.fRight * s)));
            const int nTop = std::min(m_painter.Height(), static_cast<int>(std::ceil(part.fTop * s)));
            ink.pixels = m_painter.Alone(item.pNode, nX, nY, nRight - nX, nTop - nY);
        }
        ink.box = InkBox(ink.pixels, ink.nCount);
        return ink;
    }

    void CheckLabel(const SItem& item)
    {
        const std::string strText = TextOf(item.pNode);
        if (Intersect(item.box, Intersect(m_screen, item.scrollClip)).IsEmpty())
            return;
        const bool bLeaves = !item.box.Inside(m_screen);
        SInk ink = InkOf(item, bLeaves);
        if (ink.nCount == 0)
            return;
        const SBox drawn = ink.box;
        if (bLeaves)
            ink = InkOf(item, false);
        if (!CheckLegible(item, ink, strText))
            return;
        if (auto* pTTF = dynamic_cast<sg2d::SGLabelTTF*>(item.pNode))
            CheckTextFits(pTTF, strText);
        CheckPlace(item, drawn, "\"" + strText + "\"");
        m_inks.push_back({item, std::move(ink)});
    }

    void CheckPicture(const SItem& item)
    {
        // Backgrounds and bars wider or higher than the screen are cut by it on purpose.
        if (item.box.fRight - item.box.fLeft >= m_screen.fRight - kSlack ||
            item.box.fTop - item.box.fBottom >= m_screen.fTop - kSlack)
            return;
        const SBox shown = Intersect(item.box, item.scrollClip);
        if (shown.IsEmpty() || Intersect(shown, m_screen).IsEmpty())
            return;
        if (shown.Inside(Intersect(m_screen, item.fixedClip)) && InsideWithSlack(item.box, item.reach) &&
            (m_pFrame == nullptr || item.pLayer != m_pTop || item.nOrder <= m_pFrame->nOrder ||
             InsideWithSlack(shown, m_pFrame->box)))
            return;
        // Only what the picture really draws counts: its transparent margins may leave the screen.
        const SInk ink = InkOf(item, true);
        if (std::getenv("LOOK_CHECK_DUMP") != nullptr)
            std::cout << "  picture " << PathOf(item.pNode) << " ink " << ink.box << " " << ink.nCount << "\n";
        if (ink.nCount > 0)
            CheckPlace(item, ink.box, ClassOf(item.pNode));
    }

    static float Area(const SBox& box) { return (box.fRight - box.fLeft) * (box.fTop - box.fBottom); }

    static bool IsUnder(sg2d::SGNode* pNode, sg2d::SGNode* pAncestor)
    {
        for (sg2d::SGNode* pAt = pNode; pAt != nullptr; pAt = pAt->getParent())
            if (pAt == pAncestor)
                return true;
        return false;
    }

    // The panel a drawing lies on: the last picture or fill of the checked screen drawn before it where its centre
    // is, at least twice its size and short of the whole screen; null when there is none.
    const SItem* PanelOf(const SItem& item, const SBox& drawn) const
    {
        const float fX = (drawn.fLeft + drawn.fRight) / 2, fY = (drawn.fBottom + drawn.fTop) / 2;
        const SItem* pPanel = nullptr;
        for (const SItem& other : m_items)
        {
            if (other.nOrder >= item.nOrder)
                break;
            if (other.eKind == EKind::Label || !InScope(other) || IsUnder(other.pNode, item.pNode))
                continue;
            const SBox box = Intersect(Intersect(other.box, other.scrollClip), other.fixedClip);
            const float fArea = Area(other.box);
            if (fX >= box.fLeft && fX <= box.fRight && fY >= box.fBottom && fY <= box.fTop &&
                fArea >= 2 * Area(drawn) && fArea < Area(m_screen) * 0.9f && box.fRight - box.fLeft >= 10 &&
                box.fTop - box.fBottom >= 10)
                pPanel = &other;
        }
        return pPanel;
    }

    // On the screen and not cut by a clip that does not scroll.
    void CheckPlace(const SItem& item, const SBox& drawn, const std::string& strWhat)
    {
        if (drawn.IsEmpty())
            return;
        // A node wholly off the screen (a drawer parked below it) is not shown; one the edge cuts is. A carousel's
        // cards come in from beyond the edges.
        if (Intersect(drawn, m_screen).IsEmpty() || IsUnderA<CCardFlow>(item.pNode))
            return;
        // A picture its scissor cuts away whole (a card's shine parked past the card between sweeps) shows nothing.
        if (item.eKind != EKind::Label && Intersect(drawn, item.fixedClip).IsEmpty())
            return;
        // A row its list has scrolled partly out of view is cut by the list, not by the screen's edge the list runs to.
        const bool bScrolledOut = Area(item.scrollClip) < Area(m_screen) && !InsideWithSlack(drawn, item.scrollClip);
        if (!bScrolledOut && !InsideWithSlack(drawn, m_screen))
            Add("off screen", item.pNode, strWhat + " at " + BoxText(drawn));
        else if (!bScrolledOut && !InsideWithSlack(drawn, item.fixedClip))
            Add("clipped", item.pNode, strWhat + " at " + BoxText(drawn) + " cut by " + BoxText(item.fixedClip));
        else if (!InsideWithSlack(drawn, item.reach))
            Add("clipped", item.pNode,
                strWhat + " at " + BoxText(drawn) + " cut however its list scrolls, beyond " + BoxText(item.reach));
        else if (m_pFrame != nullptr && item.pLayer == m_pTop && item.nOrder > m_pFrame->nOrder &&
                 !InsideWithSlack(Intersect(drawn, item.scrollClip), m_pFrame->box))
            Add("off panel", item.pNode,
                strWhat + " at " + BoxText(drawn) + " hangs off the popup's panel " + BoxText(m_pFrame->box));
        else if (const SItem* pPanel = item.eKind == EKind::Label ? PanelOf(item, drawn) : nullptr;
                 pPanel != nullptr && !InsideWithSlack(Intersect(drawn, item.scrollClip), pPanel->box) &&
                 !IsSeeThroughAt(*pPanel, drawn))
            Add("off panel", item.pNode,
                strWhat + " at " + BoxText(drawn) + " hangs off " + PathOf(pPanel->pNode) + " " + BoxText(pPanel->box));
    }

    // Whether the picture is a light (a glow behind a mark) rather than a panel where the drawing stands: drawn
    // alone, it leaves the middle of the drawing more than half see-through.
    bool IsSeeThroughAt(const SItem& panel, const SBox& drawn)
    {
        if (panel.eKind != EKind::Picture)
            return false;
        const float s = Scale();
        const int nX = static_cast<int>((drawn.fLeft + drawn.fRight) / 2 * s);
        const int nY = static_cast<int>((drawn.fBottom + drawn.fTop) / 2 * s);
        if (nX < 0 || nY < 0 || nX >= m_painter.Width() || nY >= m_painter.Height())
            return false;
        const SPixels pixels = m_painter.Alone(panel.pNode, nX, nY, 1, 1);
        return pixels.At(nX, nY)[3] < 128;
    }

    // A popup's panel: the largest picture or fill of the popup short of the whole screen (its veil).
    const SItem* FrameOf(const CSceneLayer* pLayer) const
    {
        const SItem* pFrame = nullptr;
        for (const SItem& item : m_items)
            if (item.pLayer == pLayer && item.eKind != EKind::Label && Area(item.box) < Area(m_screen) * 0.9f &&
                (pFrame == nullptr || Area(item.box) > Area(pFrame->box)))
                pFrame = &item;
        return pFrame;
    }

    void CheckTextFits(sg2d::SGLabelTTF* pLabel, const std::string& strText)
    {
        const sg2d::SGSize& box = pLabel->getDimensions();
        const float s = Scale();
        auto pFont = sg2d::SGFreeTypeFont::create(pLabel->getFontName(), static_cast<int>(pLabel->getFontSize() * s));
        if (pFont == nullptr)
            return;
        const std::u32string text = sg2d::SGTextLayout::decodeUTF8(strText.c_str());
        const float fWidth = static_cast<float>(static_cast<int>(box.width * s));
        const float fHeight = static_cast<float>(static_cast<int>(box.height * s));
        if (pLabel->isTruncateWithEllipsis())
        {
            if (fWidth > 0 && sg2d::SGTextLayout::measure(*pFont, text, 0, fHeight).fWidth > fWidth &&
                m_ownTexts.IsOwn(strText, false))
                Add("ellipsis", pLabel, "\"" + strText + "\" is the game's own text");
            return;
        }
        if (fHeight > 0 && sg2d::SGTextLayout::measure(*pFont, text, fWidth, fHeight).lines.size() !=
                               sg2d::SGTextLayout::measure(*pFont, text, fWidth, 0).lines.size())
            Add("cut", pLabel,
                "\"" + strText + "\" has lines left out of its box " + std::to_string(box.width) + "x" +
                    std::to_string(box.height));
        else if (fWidth > 0)
        {
            size_t nStart = 0;
            while (nStart < text.size())
            {
                size_t nEnd = nStart;
                while (nEnd < text.size() && text[nEnd] != U' ' && text[nEnd] != U'\n')
                    ++nEnd;
                const std::u32string word = text.substr(nStart, nEnd - nStart);
                // Chinese breaks between any two characters.
                const bool bWide = std::any_of(word.begin(), word.end(), [](char32_t c) { return c >= 0x2E80; });
                if (!word.empty() && !bWide && sg2d::SGTextLayout::width(*pFont, word) > fWidth + 0.5f)
                {
                    Add("broken word", pLabel,
                        "\"" + strText + "\" breaks a word inside its box of width " + std::to_string(box.width));
                    break;
                }
                nStart = nEnd + 1;
            }
        }
        // A text cut short by its screen with an ellipsis of its own.
        for (const char* szDots : {"...", "\xE2\x80\xA6"})
        {
            const size_t nDots = std::char_traits<char>::length(szDots);
            if (strText.size() > nDots && strText.compare(strText.size() - nDots, nDots, szDots) == 0 &&
                m_ownTexts.IsOwn(strText.substr(0, strText.size() - nDots), true) && !m_ownTexts.IsOwn(strText, false))
                Add("ellipsis", pLabel, "\"" + strText + "\" cuts the game's own text");
        }
    }

    // A disabled button's title is greyed on purpose.
    static bool IsOfDisabledControl(sg2d::SGNode* pNode)
    {
        for (sg2d::SGNode* pAt = pNode; pAt != nullptr; pAt = pAt->getParent())
            if (auto* pControl = dynamic_cast<sg2d::extension::SGControl*>(pAt))
                return !pControl->isEnabled();
        return false;
    }

    // The text as drawn against what lies behind its glyphs, and nothing drawn over them; false when the text is
    // wholly hidden under a cover laid over it on purpose (a drawer, a card in front, a layer above), so not shown.
    // Hidden under a picture of its own panel (a mark, a highlight, an icon), it is a text the player cannot read.
    bool CheckLegible(const SItem& item, const SInk& ink, const std::string& strText)
    {
        const float s = Scale();
        const SBox visible = Intersect(Intersect(m_screen, item.fixedClip), item.scrollClip);
        // Where a card of a fan lies over another's text, what shows there is that card (its own texts included),
        // not the text.
        const std::vector<SBox> cardsOver = CardsOver(item);
        std::vector<float> behind, drawn;
        // The glyph pixels nothing shows: of the fully inked ones, and of all the inked ones for a text too fine
        // to have any fully inked (a dash a pixel thick, its ink shared between two rows).
        std::vector<sg2d::SGPoint> hidden, hiddenFaint;
        int nStrong = 0, nCovered = 0, nInked = 0;
        int nDarkest = 0;
        for (int y = ink.pixels.nY; y < ink.pixels.nY + ink.pixels.nHeight; ++y)
            for (int x = ink.pixels.nX; x < ink.pixels.nX + ink.pixels.nWidth; ++x)
                nDarkest = std::max(nDarkest, ink.Alpha(x, y));
        const int nInkedAlpha = std::clamp(nDarkest * 3 / 4, 48, 128);
        for (int y = ink.pixels.nY; y < ink.pixels.nY + ink.pixels.nHeight; ++y)
            for (int x = ink.pixels.nX; x < ink.pixels.nX + ink.pixels.nWidth; ++x)
            {
                const int nAlpha = ink.Alpha(x, y);
                const float fx = (x + 0.5f) / s, fy = (y + 0.5f) / s;
                if (nAlpha < nInkedAlpha || fx < visible.fLeft || fx > visible.fRight || fy < visible.fBottom ||
                    fy > visible.fTop || !m_bare.Holds(x, y) ||
                    std::any_of(cardsOver.begin(), cardsOver.end(),
                                [fx, fy](const SBox& box)
                                { return fx >= box.fLeft && fx <= box.fRight && fy >= box.fBottom && fy <= box.fTop; }))
                    continue;
                const uint8_t* pBare = m_bare.At(x, y);
                if (nAlpha >= 128)
                    behind.push_back(Luminance(pBare[0], pBare[1], pBare[2]));
                const uint8_t* pShown = m_frame.At(x, y);
                const bool bHidden = std::abs(pShown[0] - pBare[0]) <= 6 && std::abs(pShown[1] - pBare[1]) <= 6 &&
                                     std::abs(pShown[2] - pBare[2]) <= 6;
                ++nInked;
                if (bHidden)
                    hiddenFaint.emplace_back(fx, fy);
                if (nAlpha < 200)
                    continue;
                ++nStrong;
                if (bHidden)
                {
                    ++nCovered;
                    hidden.emplace_back(fx, fy);
                }
                else
                    drawn.push_back(Luminance(pShown[0], pShown[1], pShown[2]));
            }
        if (nInked == 0)
            return true;
        const bool bFine = nStrong == 0;
        if (bFine ? hiddenFaint.size() * 10 >= static_cast<size_t>(nInked) * 9 : nCovered * 10 >= nStrong * 9)
        {
            const SItem* pIcon = IconOver(item, ink, bFine ? hiddenFaint : hidden);
            if (pIcon == nullptr)
                return false;
            Add("icon covers a label", item.pNode,
                "\"" + strText + "\" is hidden under " + PathOf(pIcon->pNode) + " " + BoxText(pIcon->box) +
                    ", drawn over it on its own panel");
            return true;
        }
        if (bFine || behind.empty())
            return true;
        if (nCovered * 5 > nStrong)
            Add("covered", item.pNode,
                "\"" + strText + "\": " + std::to_string(nCovered * 100 / nStrong) + "% of its glyphs drawn over");
        // A card sent back behind the one in front is dimmed whole, its texts with it.
        if (drawn.empty() || IsOfDimmedCard(item.pNode))
            return true;
        const float fBehind = Median(behind), fDrawn = Median(drawn);
        const float fRatio = Contrast(fDrawn, fBehind);
        if (std::getenv("LOOK_CHECK_DUMP") != nullptr)
            std::cout << "  label " << PathOf(item.pNode) << " behind " << fBehind << " drawn " << fDrawn << " n "
                      << behind.size() << " strong " << nStrong << " covered " << nCovered << " ink " << ink.pixels.nX
                      << "," << ink.pixels.nY << " " << ink.pixels.nWidth << "x" << ink.pixels.nHeight << "\n";
        if (fRatio < kMinContrast && !IsOfDisabledControl(item.pNode))
        {
            std::ostringstream out;
            out << "\"" << strText << "\" has a contrast of " << std::round(fRatio * 10) / 10
                << ":1 with what lies behind it";
            Add("contrast", item.pNode, out.str());
        }
        return true;
    }

    // What hides a label's glyphs: the pictures and fills drawn after it over most of its hidden glyph pixels. When
    // one of them is a cover of its own (in another layer, another card of a fan, or a panel that reaches past the
    // one the label lies on or is about as large) the label is put away on purpose; else the topmost is a picture of
    // the label's own panel drawn over its text, returned.
    const SItem* IconOver(const SItem& item, const SInk& ink, const std::vector<sg2d::SGPoint>& hidden) const
    {
        const SItem* pPanel = PanelOf(item, ink.box);
        const SBox panel = pPanel != nullptr ? pPanel->box : m_screen;
        CCardFlowCard* pOwnCard = CardOf(item.pNode);
        const SItem* pIcon = nullptr;
        for (const SItem& other : m_items)
        {
            if (other.nOrder <= item.nOrder || other.eKind == EKind::Label || !other.box.Overlaps(ink.box))
                continue;
            const SBox shown = Intersect(Intersect(other.box, other.fixedClip), other.scrollClip);
            const size_t uOver =
                static_cast<size_t>(std::count_if(hidden.begin(), hidden.end(),
                                                  [&shown](const sg2d::SGPoint& at) {
                                                      return at.x >= shown.fLeft && at.x <= shown.fRight &&
                                                             at.y >= shown.fBottom && at.y <= shown.fTop;
                                                  }));
            if (uOver * 2 <= hidden.size())
                continue;
            CCardFlowCard* pCard = CardOf(other.pNode);
            if (other.pLayer != item.pLayer || (pCard != nullptr && pCard != pOwnCard) ||
                !InsideWithSlack(other.box, panel) || Area(other.box) * 2 >= Area(panel))
                return nullptr;
            pIcon = &other;
        }
        return pIcon;
    }

    static float Median(std::vector<float>& values)
    {
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2];
    }

    template <class T> static T* IsUnderA(sg2d::SGNode* pNode)
    {
        for (sg2d::SGNode* pAt = pNode; pAt != nullptr; pAt = pAt->getParent())
            if (auto* pFound = dynamic_cast<T*>(pAt))
                return pFound;
        return nullptr;
    }

    static CCardFlowCard* CardOf(sg2d::SGNode* pNode) { return IsUnderA<CCardFlowCard>(pNode); }

    // The boxes of the other cards drawn over the item's card.
    std::vector<SBox> CardsOver(const SItem& item) const
    {
        std::vector<SBox> boxes;
        CCardFlowCard* pOwn = CardOf(item.pNode);
        if (pOwn != nullptr)
            for (const SItem& other : m_items)
                if (other.nOrder > item.nOrder && other.eKind == EKind::Picture && other.box.Overlaps(item.box))
                    if (CCardFlowCard* pCard = CardOf(other.pNode); pCard != nullptr && pCard != pOwn)
                        boxes.push_back(other.box);
        return boxes;
    }

    static bool IsOfDimmedCard(sg2d::SGNode* pNode)
    {
        CCardFlowCard* pCard = CardOf(pNode);
        auto* pOverlay =
            pCard != nullptr ? dynamic_cast<sg2d::SGRGBAProtocol*>(pCard->Member("unSelectionEffect")) : nullptr;
        return pOverlay != nullptr && pCard->Member("unSelectionEffect")->isVisible() && pOverlay->getOpacity() >= 32;
    }

    // No two shown texts share glyph pixels.
    void CheckOverlaps()
    {
        for (size_t i = 0; i < m_inks.size(); ++i)
            for (size_t j = i + 1; j < m_inks.size(); ++j)
            {
                const SInk& a = m_inks[i].second;
                const SInk& b = m_inks[j].second;
                CCardFlowCard* pCardA = CardOf(m_inks[i].first.pNode);
                CCardFlowCard* pCardB = CardOf(m_inks[j].first.pNode);
                if (!a.box.Overlaps(b.box) || (pCardA != nullptr && pCardB != nullptr && pCardA != pCardB))
                    continue;
                int nShared = 0;
                for (int y = a.pixels.nY; y < a.pixels.nY + a.pixels.nHeight; ++y)
                    for (int x = a.pixels.nX; x < a.pixels.nX + a.pixels.nWidth; ++x)
                        if (a.Alpha(x, y) >= 96 && b.Alpha(x, y) >= 96)
                            ++nShared;
                if (nShared >= 4)
                    Add("overlap", m_inks[i].first.pNode,
                        "\"" + TextOf(m_inks[i].first.pNode) + "\" and \"" + TextOf(m_inks[j].first.pNode) + "\" (" +
                            PathOf(m_inks[j].first.pNode) + ") share " + std::to_string(nShared) + " pixels");
            }
    }

    // The magenta that marks a missing picture.
    void CheckMagenta()
    {
        int nCount = 0;
        SBox where{1e9f, 1e9f, -1e9f, -1e9f};
        const float s = Scale();
        for (int y = 0; y < m_frame.nHeight; ++y)
            for (int x = 0; x < m_frame.nWidth; ++x)
            {
                const uint8_t* p = m_frame.At(x, y);
                if (p[0] >= 230 && p[1] <= 40 && p[2] >= 230)
                {
                    ++nCount;
                    where = {std::min(where.fLeft, x / s), std::min(where.fBottom, y / s),
                             std::max(where.fRight, (x + 1) / s), std::max(where.fTop, (y + 1) / s)};
                }
            }
        if (nCount > 0)
            m_findings.push_back({"magenta", "", std::to_string(nCount) + " pixels at " + BoxText(where)});
    }

    // A card shows its art: no card is a bare white slab.
    void CheckCards(sg2d::SGNode* pScene)
    {
        const float s = Scale();
        NodeBounds::ForEachNode(pScene,
                                [&](sg2d::SGNode* pNode)
                                {
                                    auto* pCard = dynamic_cast<CCardFlowCard*>(pNode);
                                    if (pCard == nullptr || !pNode->isVisible(true))
                                        return;
                                    const SBox box = Intersect(NodeBounds::DrawnBox(pNode), m_screen);
                                    if (box.IsEmpty())
                                        return;
                                    int nAll = 0, nWhite = 0;
                                    for (int y = int(box.fBottom * s); y < int(box.fTop * s); ++y)
                                        for (int x = int(box.fLeft * s); x < int(box.fRight * s); ++x)
                                        {
                                            const uint8_t* p = m_frame.At(x, y);
                                            ++nAll;
                                            nWhite += p[0] >= 235 && p[1] >= 235 && p[2] >= 235;
                                        }
                                    if (std::getenv("LOOK_CHECK_DUMP") != nullptr)
                                        std::cout << "  card " << box << " white " << nWhite << " of " << nAll << "\n";
                                    if (nAll > 0 && nWhite * 2 > nAll)
                                        Add("blank card", pNode,
                                            std::to_string(nWhite * 100 / nAll) + "% white at " + BoxText(box));
                                });
    }

    COwnTexts m_ownTexts;
    CSceneLayer* m_pTop = nullptr;
    bool m_bChrome = true;
    sg2d::SGNode* m_pScreens = nullptr;
    sg2d::SGNode* m_pOverlay = nullptr;
    const SItem* m_pFrame = nullptr;
    SBox m_screen;
    std::map<sg2d::SGNode*, std::string> m_names;
    std::vector<SItem> m_items;
    std::vector<std::pair<SItem, SInk>> m_inks;
    CPainter m_painter;
    SPixels m_frame;
    SPixels m_bare;
    std::vector<SFinding> m_findings;
};
} // namespace

std::vector<SFinding> Check(const std::vector<std::string>& ownTexts, const std::string& strShot)
{
    return CChecker(ownTexts).Run(strShot);
}

CSceneLayer* TopLayer()
{
    CGameScene* pScene = CGameScene::GetRunning();
    return pScene != nullptr ? CChecker::TopOf(pScene) : nullptr;
}

std::string Describe(const SFinding& finding)
{
    return finding.strRule + ": " + finding.strNode + ": " + finding.strDetail;
}
} // namespace LookCheck
