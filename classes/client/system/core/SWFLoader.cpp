#include "classes/client/system/core/SWFLoader.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/system/core/SWFDescription.h"
#include "classes/client/system/resources/CResourceMgr.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/GameUtils.h"
#include "sg2d/SGDirector.h"
#include "sg2d/label_nodes/SGLabelBMFont.h"
#include "sg2d/platform/SGCommon.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/platform/SGGL.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <cmath>

using namespace sg2d;

namespace
{
struct SRegistryEntry
{
    SWFLoader* pLoader;
    int nUseCount;
    std::string strName;
};

std::vector<SRegistryEntry>& Registry()
{
    static std::vector<SRegistryEntry> s_registry;
    return s_registry;
}

const char* const kTextFont = "Common/Fonts/font.fnt";

sgColor3B ColourOf(uint32_t uColour)
{
    return sgc3(static_cast<uint8_t>(uColour >> 16), static_cast<uint8_t>(uColour >> 8), static_cast<uint8_t>(uColour));
}
} // namespace

// What one render of a frame shares down its nested animations.
struct SWFLoader::SRenderState
{
    bool bAdditive = false;
    int nDepth = 0;
    int nNodes = 0;
};

void SWFLoader::SLabelDeleter::operator()(SGLabelBMFont* pLabel) const
{
    pLabel->release();
}

SWFLoader::~SWFLoader()
{
    Clear();
}

SWFLoader* SWFLoader::GetOrLoad(const char* szName)
{
    const std::string strName = szName ? szName : "";
    for (SRegistryEntry& entry : Registry())
    {
        if (entry.strName == strName)
        {
            ++entry.nUseCount;
            return entry.pLoader;
        }
    }
    auto* pLoader = new SWFLoader();
    (void)pLoader->Load(strName.c_str());
    Registry().push_back({pLoader, 1, strName});
    return pLoader;
}

SWFLoader* SWFLoader::Find(const char* szName)
{
    const std::string strName = szName ? szName : "";
    for (const SRegistryEntry& entry : Registry())
        if (entry.strName == strName)
            return entry.pLoader;
    return nullptr;
}

void SWFLoader::PurgeAll()
{
    for (SRegistryEntry& entry : Registry())
        delete entry.pLoader;
    Registry().clear();
}

bool SWFLoader::Load(const char* szName)
{
    Clear();
    const std::string strName = szName ? szName : "";
    const std::string strRelative = CResourceMgr::Get().GetEffectsFolder() + strName;
    const std::string strPath = SGFileUtils::getBundlePath() + "/" + strRelative;
    std::string strText;
    if (strName.empty() || !GameUtils::ReadFile(strPath, strText))
    {
        g_pLogFunc("ERROR", "SWFLoader::Load(): cannot read description: %s", strRelative.c_str());
        return false;
    }
    return Parse(strText, strRelative.c_str());
}

bool SWFLoader::Parse(const std::string& strText, const char* szWhere)
{
    Clear();
    // The default allocation hooks: other threads build JSON trees at the same time.
    cJSON* pRoot = cJSON_ParseWithLength(strText.data(), strText.size());
    SWFDescription::SContents contents;
    std::string strError = "not valid JSON";
    const bool bRead = pRoot != nullptr && SWFDescription::Read(pRoot, contents, strError);
    cJSON_Delete(pRoot);
    if (!bRead)
    {
        g_pLogFunc("ERROR", "SWFLoader::Load(): refused description %s: %s", szWhere, strError.c_str());
        return false;
    }
    m_nBackground = contents.nBackground;
    m_nFps = contents.nFps;
    std::copy(std::begin(contents.rect), std::end(contents.rect), m_rect);
    m_nFrameCount = contents.nFrameCount;
    m_bitmaps = std::move(contents.bitmaps);
    m_characters = std::move(contents.characters);
    m_timeline = std::move(contents.timeline);
    m_labels = std::move(contents.labels);
    m_all = {"all", 0, m_nFrameCount};
    BuildTextLabels();
    m_bLoaded = true;
    return true;
}

void SWFLoader::BuildTextLabels()
{
    for (SCharacter& character : m_characters)
    {
        if (character.nBitmap >= 0 || !character.timeline.empty() || character.strText.empty())
            continue;
        character.strText = IGameLocalization::Get().Localize(character.strText);
        SGLabelBMFont* pLabel =
            SGLabelBMFont::create(character.strText.c_str(), kTextFont, -1, kSGTextAlignmentLeft, SGPointZero);
        if (pLabel != nullptr)
            pLabel->retain();
        character.pLabel.reset(pLabel);
    }
}

void SWFLoader::Clear()
{
    m_bitmaps.clear();
    m_characters.clear();
    m_timeline.clear();
    m_labels.clear();
    m_logged.clear();
    m_all = {"all", 0, 0};
    m_nFrameCount = 0;
    m_bLoaded = false;
}

SWFLoader::SLabel SWFLoader::FindLabel(const char* szName) const
{
    if (szName != nullptr && szName[0] != '\0')
    {
        for (const SLabel& label : m_labels)
            if (label.strName == szName)
                return label;
    }
    return m_all;
}

void SWFLoader::RenderMainFrame(SGNode* pParent, int nFrame, const char* szBlend)
{
    if (pParent == nullptr || !m_bLoaded)
        return;
    SRenderState state;
    state.bAdditive = szBlend != nullptr && szBlend[0] != '\0';
    RenderFrame(m_timeline, pParent, nFrame, 0xFFFFFFFFu, state);
}

void SWFLoader::RenderFrame(const TTimeline& timeline, SGNode* pParent, int nFrame, uint32_t uTint, SRenderState& state)
{
    if (timeline.empty())
        return;
    if (state.nDepth >= kMaxNesting)
    {
        LogOnce("SWFLoader: animations nested too deep, the inner ones are not drawn");
        return;
    }
    const TFrame& frame = timeline[static_cast<uint32_t>(nFrame) % timeline.size()];
    const float fScale = SGDirector::sharedDirector()->getContentScaleFactor();
    for (const SEntry& entry : frame)
    {
        if (state.nNodes >= kMaxNodesPerFrame)
        {
            LogOnce("SWFLoader: a frame builds too many nodes, the rest are not drawn");
            return;
        }
        SGNode* pNode = RenderTimelineSprite(entry, nFrame, uTint, state);
        if (pNode == nullptr)
            continue;
        ++state.nNodes;
        ApplyMatrix(pNode, entry.matrix);
        pNode->setAnchorPoint(SGPoint(0, 1));
        pParent->addChild(pNode, entry.nDepth);
        if (fScale > 2)
            pNode->setPosition(ContentScaled(pNode->getPosition(), fScale));
    }
}

SGNode* SWFLoader::RenderTimelineSprite(const SEntry& entry, int nFrame, uint32_t uTint, SRenderState& state)
{
    if (entry.nId < 0 || static_cast<size_t>(entry.nId) >= m_characters.size())
    {
        LogOnce("SWFLoader: character " + std::to_string(entry.nId) + " is not in the library");
        return nullptr;
    }
    const SCharacter& character = m_characters[static_cast<size_t>(entry.nId)];
    if (character.nSelected >= 0)
        return BitmapNode(character, 0, false, state);
    const uint32_t uCombined = MultiplyTint(entry.uTint, uTint);
    if (character.nBitmap >= 0)
        return BitmapNode(character, uCombined, true, state);
    if (!character.timeline.empty())
    {
        SGNode* pNode = SGNode::create();
        ++state.nDepth;
        RenderFrame(character.timeline, pNode, nFrame - entry.nBaseFrame, uCombined, state);
        --state.nDepth;
        return pNode;
    }
    return character.strText.empty() ? nullptr : TextNode(character);
}

SGNode* SWFLoader::BitmapNode(const SCharacter& character, uint32_t uTint, bool bTinted, const SRenderState& state)
{
    if (character.nBitmap < 0 || static_cast<size_t>(character.nBitmap) >= m_bitmaps.size())
    {
        LogOnce("SWFLoader: bitmap " + std::to_string(character.nBitmap) + " is not in the list");
        return nullptr;
    }
    const std::string& strBitmap = m_bitmaps[static_cast<size_t>(character.nBitmap)];
    SGSpriteFrame* pFrame = SGSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(strBitmap.c_str());
    if (pFrame == nullptr)
    {
        SGLog("Bitmap %s is not loader", strBitmap.c_str());
        return nullptr;
    }
    SGSprite* pSprite = SGSprite::createWithSpriteFrame(pFrame);
    ApplyMatrix(pSprite, character.matrix);
    pSprite->setAnchorPoint(SGPoint(0, 1));
    if (bTinted)
    {
        pSprite->setOpacityModifyRGB(true);
        pSprite->setColor(ColourOf(uTint));
        pSprite->setOpacity(static_cast<uint8_t>(uTint >> 24));
        pSprite->setBlendFunc({GL_ONE, static_cast<uint32_t>(state.bAdditive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA)});
    }
    SGNode* pNode = SGNode::create();
    pNode->addChild(pSprite);
    return pNode;
}

SGNode* SWFLoader::TextNode(const SCharacter& character)
{
    SGLabelBMFont* pLabel = character.pLabel.get();
    if (pLabel == nullptr)
        return nullptr;
    // A text node of an earlier render that has been taken down gives its label back.
    if (pLabel->getParent() != nullptr && pLabel->getParent()->getParent() == nullptr)
        pLabel->removeFromParentAndCleanup(false);
    // The label has one parent: a second node playing this animation at the same time draws its own copy.
    if (pLabel->getParent() != nullptr)
        pLabel = SGLabelBMFont::create(character.strText.c_str(), kTextFont, -1, kSGTextAlignmentLeft, SGPointZero);
    if (pLabel == nullptr)
        return nullptr;
    SGNode* pNode = SGNode::create();
    pNode->setContentSize(SGSize(character.rect[2], character.rect[3]));
    const float fAnchorX = character.nAlign == 1 ? 1.0f : character.nAlign == 2 ? 0.5f : 0.0f;
    pLabel->setAnchorPoint(SGPoint(fAnchorX, 1));
    pLabel->setColor(ColourOf(character.uColour));
    pLabel->setOpacity(static_cast<uint8_t>(character.uColour >> 24));
    pNode->addChild(pLabel);
    return pNode;
}

void SWFLoader::ApplyMatrix(SGNode* pNode, const float matrix[6])
{
    pNode->setPosition(matrix[2] * 0.5f, -matrix[5] * 0.5f);
    pNode->setScaleX(std::sqrt(matrix[0] * matrix[0] + matrix[1] * matrix[1]));
    pNode->setScaleY(std::sqrt(matrix[3] * matrix[3] + matrix[4] * matrix[4]));
    pNode->setRotation(-std::atan2(matrix[3], matrix[4]) * 57.29578f);
}

SGPoint SWFLoader::ContentScaled(const SGPoint& position, float fContentScale)
{
    if (fContentScale <= 2)
        return position;
    return SGPoint(position.x * 2 / fContentScale, position.y * 2 / fContentScale);
}

uint32_t SWFLoader::MultiplyTint(uint32_t a, uint32_t b)
{
    uint32_t uResult = 0;
    for (int nShift = 0; nShift < 32; nShift += 8)
        uResult |= (((a >> nShift) & 0xFFu) * ((b >> nShift) & 0xFFu) / 255u) << nShift;
    return uResult;
}

void SWFLoader::LogOnce(const std::string& strLine)
{
    if (std::find(m_logged.begin(), m_logged.end(), strLine) != m_logged.end())
        return;
    m_logged.push_back(strLine);
    g_pLogFunc("WARN", "%s", strLine.c_str());
}
