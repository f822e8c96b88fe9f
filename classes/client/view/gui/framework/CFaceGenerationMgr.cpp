/*
 * Turns a face string into a sprite node, either one image file or a stack of part sprites. Init
 * reads the frame names of the sheet through LoadSheet, ParseSheet and AddPart into a map from
 * layer to number to part, and registers the manager as face generator only afterwards.
 * CreateFaceSprite then picks ImageFace or ComposeFace, and the latter looks its numbers up in
 * that map. The manager owns the parts and frees them in Clear, which leaves the sheet held.
 */
#include "classes/client/view/gui/framework/CFaceGenerationMgr.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/system/resources/CImageResource.h"
#include "classes/client/system/resources/CResourceMgr.h"
#include "classes/client/view/gui/framework/CFacePart.h"
#include "classes/common/data/GameUtils.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/cocoa/SGDictionary.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

using namespace sg2d;

CFaceGenerationMgr* CFaceGenerationMgr::ms_pInstance = nullptr;

namespace
{
const char* const kFilePrefix = "file:";
// A sheet frame whose name holds one of these anywhere is a face part.
const char* const kPartWords[] = {"cara", "pelo", "barba", "ojos", "cejas", "prop"};

// The text from uFrom up to the separator and the separator; false when the separator is missing or the field empty.
bool NextField(const std::string& strText, size_t& uFrom, char cSeparator, std::string& strField)
{
    const size_t uEnd = strText.find(cSeparator, uFrom);
    if (uEnd == std::string::npos || uEnd == uFrom)
        return false;
    strField = strText.substr(uFrom, uEnd - uFrom);
    uFrom = uEnd + 1;
    return true;
}

// Rejects names with a slash, a backslash or "..", which could lead out of the resource directory;
// an empty name fails too.
bool IsBareName(const std::string& strName)
{
    return !strName.empty() && strName.find('/') == std::string::npos && strName.find('\\') == std::string::npos &&
           strName.find("..") == std::string::npos;
}
} // namespace

CFaceGenerationMgr::~CFaceGenerationMgr()
{
    Clear();
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

CFaceGenerationMgr& CFaceGenerationMgr::Get()
{
    static CFaceGenerationMgr s_fallback;
    return ms_pInstance ? *ms_pInstance : s_fallback;
}

void CFaceGenerationMgr::SetInstance(CFaceGenerationMgr* pInstance)
{
    ms_pInstance = pInstance;
}

// Clearing first lets a repeated Init start from an empty map. A sheet that cannot be loaded does
// not fail Init: the manager still registers, and ComposeFace returns null for a string that holds
// a number.
bool CFaceGenerationMgr::Init()
{
    Clear();
    LoadSheet();
    m_bInitialised = true;
    IFaceGenerator::Register(this);
    return true;
}

void CFaceGenerationMgr::Clear()
{
    // Parts read by a direct ParseSheet go as well.
    for (auto& layer : m_parts)
        for (auto& part : layer.second)
            delete part.second;
    m_parts.clear();
    m_unknownParts.Clear();
    m_bInitialised = false;
    if (&IFaceGenerator::Get() == this)
        IFaceGenerator::Register(nullptr);
}

void CFaceGenerationMgr::LoadSheet()
{
    auto* pSheet = dynamic_cast<CImageResource*>(CResourceMgr::Get().GetResource(kSheet, CResource::kAtlas));
    if (pSheet == nullptr)
        return;
    pSheet->SetPixelFormat(0);
    if (!pSheet->IsLoaded() && !pSheet->LoadNow())
    {
        g_pLogFunc("WARN", "CFaceGenerationMgr::LoadSheet(): no face sheet %s: no portraits", kSheet);
        return;
    }
    // Faces are drawn for the whole run: the sheet is held once and never given back.
    if (m_pSheet != pSheet)
        pSheet->AddRef();
    // Clear leaves this pointer set, so a second Init that gets the same sheet takes no second
    // reference.
    m_pSheet = pSheet;
    ParseSheet(pSheet->GetName());
}

void CFaceGenerationMgr::ParseSheet(const std::string& strSheet)
{
    SGDictionary* pSheet = SGFileUtils::sharedFileUtils()->createSGDictionaryWithContentsOfFile(strSheet);
    auto* pFrames = dynamic_cast<SGDictionary*>(pSheet->objectForKey("frames"));
    SGArray* pKeys = pFrames ? pFrames->allKeys() : nullptr;
    for (unsigned int i = 0; pKeys && i < pKeys->count(); ++i)
    {
        const std::string strFrame = static_cast<SGString*>(pKeys->objectAtIndex(i))->getCString();
        // The word may stand anywhere in the name here, while AddPart takes the text before the
        // first underscore as the kind. A frame with none of the words is skipped without a log
        // line.
        if (std::any_of(std::begin(kPartWords), std::end(kPartWords),
                        [&](const char* szWord) { return strFrame.find(szWord) != std::string::npos; }) &&
            !AddPart(strFrame))
            g_pLogFunc("WARN", "CFaceGenerationMgr::ParseSheet(): face part without its fields: %s", strFrame.c_str());
    }
    pSheet->release();
}

// For example, "cara_3_10-24.png" gives layer 1, number 3, x 10 and y 24, stored as offset (5,
// 12). An x with a leading minus leaves an empty field before the '-', so that frame is rejected.
bool CFaceGenerationMgr::AddPart(const std::string& strFrame)
{
    size_t uAt = 0;
    std::string strKind, strNumber, strX, strY;
    if (!NextField(strFrame, uAt, '_', strKind) || !NextField(strFrame, uAt, '_', strNumber) ||
        !NextField(strFrame, uAt, '-', strX) || !NextField(strFrame, uAt, '.', strY))
        return false;
    const int nLayer = CFacePart::GetPartType(strKind);
    const int nNumber = GameUtils::ToInt(strNumber);
    const float fX = std::strtof(strX.c_str(), nullptr);
    const float fY = std::strtof(strY.c_str(), nullptr);
    // The lookup creates a missing slot as null. A slot already filled keeps its first part, and
    // the duplicate still counts as handled.
    CFacePart*& pSlot = m_parts[nLayer][nNumber];
    if (pSlot != nullptr)
        return true;
    pSlot = new CFacePart();
    pSlot->Init(nNumber, nLayer, fX * 0.5f, fY * 0.5f, strFrame);
    return true;
}

CFacePart* CFaceGenerationMgr::FindPart(int nLayer, int nNumber) const
{
    const auto layer = m_parts.find(nLayer);
    if (layer == m_parts.end())
        return nullptr;
    const auto part = layer->second.find(nNumber);
    return part == layer->second.end() ? nullptr : part->second;
}

SGNode* CFaceGenerationMgr::CreateFaceSprite(const std::string& strFace)
{
    if (strFace.compare(0, 5, kFilePrefix) == 0)
        return ImageFace(strFace.substr(5));
    return ComposeFace(strFace);
}

SGNode* CFaceGenerationMgr::ImageFace(const std::string& strName)
{
    SGFileUtils* pFiles = SGFileUtils::sharedFileUtils();
    const std::filesystem::path path =
        std::filesystem::path(SGFileUtils::getBundlePath()) / (pFiles->getResourceDirectory() + strName);
    std::error_code error;
    // The name is checked before the disk is asked, and the error_code overload reports a failed
    // lookup as false instead of throwing.
    if (!IsBareName(strName) || !std::filesystem::is_regular_file(path, error))
    {
        g_pLogFunc("WARN", "CFaceGenerationMgr::CreateFaceSprite(): no portrait image: %s", strName.c_str());
        return nullptr;
    }
    return SGSprite::create(path.string().c_str());
}

SGNode* CFaceGenerationMgr::ComposeFace(const std::string& strFace)
{
    std::vector<std::string> numbers = GameUtils::Split(strFace, '-');
    // Empty pieces go before positions are counted, so "4--7" reads as "4-7": 4 belongs to layer 0
    // and 7 to layer 1.
    numbers.erase(std::remove(numbers.begin(), numbers.end(), std::string()), numbers.end());
    SGNode* pFace = SGNode::create();
    pFace->setAnchorPoint(SGPoint(0, 0));
    for (size_t i = 0; i < numbers.size(); ++i)
    {
        // The position picks the layer: 0 to 4 are eyes, face, hair, beard and eyebrows, and
        // everything from 5 on is a prop. In "1-2-3-4-5-6-7" both 6 and 7 are props.
        const int nLayer = static_cast<int>(std::min<size_t>(i, CFacePart::kProp));
        const int nNumber = GameUtils::ToInt(numbers[i]);
        const CFacePart* pPart = FindPart(nLayer, nNumber);
        // The log key holds the layer in the upper 32 bits and the number in the lower ones; the
        // unsigned cast keeps a negative number from overwriting the layer's half.
        if (pPart == nullptr)
        {
            // Faces come from other players' cards: a part the sheet lacks draws no face. Without a sheet every part
            // is missing, which LoadSheet has said once already.
            if (!m_parts.empty())
                (void)m_unknownParts.Report(static_cast<int64_t>(nLayer) << 32 | static_cast<uint32_t>(nNumber),
                                            "kind " + std::to_string(nLayer) + " number " + std::to_string(nNumber));
            return nullptr;
        }
        SGSprite* pSprite = SGSprite::createWithSpriteFrameName(pPart->GetFrameName().c_str());
        if (pSprite == nullptr)
            return nullptr;
        pSprite->setAnchorPoint(SGPoint(0, 0));
        pSprite->setPosition(pPart->GetOffset());
        pFace->addChild(pSprite);
    }
    return pFace;
}
