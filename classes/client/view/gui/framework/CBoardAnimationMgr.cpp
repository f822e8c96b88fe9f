/*
 * Loads the LED board's named animations and its font, and owns the animations it hands out. Load
 * reads both bundle files and passes them to LoadTexts, which drops the earlier content before
 * filling the map and the font. CreateTextAnimation uses that font, so it belongs after loading.
 * Callers get bare pointers: those from FindAnimation end with Clear or a reload, those of texts
 * also with DestroyTextAnimation.
 */
#include "classes/client/view/gui/framework/CBoardAnimationMgr.h"

#include "KeloFramework/classes/core/Encrypt.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/common/data/GameUtils.h"

#include <cjson/cJSON.h>

#include <filesystem>

namespace
{
// The JSON array a design text holds (after unscrambling), or null.
cJSON* ParseArray(const std::string& strText, const char* szFile)
{
    // No text, as for a missing file, gives null without an error; the callers' loops and
    // cJSON_Delete both accept a null root.
    if (strText.empty())
        return nullptr;
    std::string strPlain;
    DecryptString(strText, strPlain);
    cJSON* pRoot = cJSON_ParseWithLength(strPlain.data(), strPlain.size());
    // A text that does not parse gives null, which fails this test too, so one branch covers both
    // cases.
    if (!cJSON_IsArray(pRoot))
    {
        g_pLogFunc("ERROR", "CBoardAnimationMgr::Load(): %s: not a JSON array", szFile);
        cJSON_Delete(pRoot);
        return nullptr;
    }
    // The caller owns the tree and has to delete it.
    return pRoot;
}

// A bundle without the board's files (a test's own) shows no board: logged, without the read error's message box.
std::string ReadBundleFile(const char* szPath)
{
    const std::filesystem::path path = CKeloPlatformPaths::GetBundleDir() / szPath;
    std::error_code error;
    std::string strText;
    // The error_code form does not throw; a path that cannot be examined counts as missing.
    if (!std::filesystem::exists(path, error))
        g_pLogFunc("WARN", "CBoardAnimationMgr::Load(): %s: no such file", szPath);
    else if (!GameUtils::ReadFile(path.string(), strText))
        strText.clear();
    return strText;
}
} // namespace

CBoardAnimationMgr::~CBoardAnimationMgr()
{
    Clear();
}

CBoardAnimationMgr* CBoardAnimationMgr::GetInstance()
{
    CGameViewDirector* pDirector = CGameViewDirector::Get();
    return pDirector != nullptr ? &pDirector->GetBoardAnimationMgr() : nullptr;
}

bool CBoardAnimationMgr::Load()
{
    return LoadTexts(ReadBundleFile(kAnimationsFile), ReadBundleFile(kFontFile));
}

bool CBoardAnimationMgr::LoadTexts(const std::string& strAnimations, const std::string& strFont)
{
    Clear();
    // Set even when both texts are empty, because Clear does its work only under this mark.
    m_bLoaded = true;
    LoadAnimations(strAnimations);
    m_font = ParseFont(strFont);
    return true;
}

void CBoardAnimationMgr::Clear()
{
    if (!m_bLoaded)
        return;
    m_animations.clear();
    m_texts.clear();
    m_font.clear();
    m_bLoaded = false;
}

void CBoardAnimationMgr::LoadAnimations(const std::string& strText)
{
    cJSON* pRoot = ParseArray(strText, kAnimationsFile);
    const cJSON* pItem = nullptr;
    cJSON_ArrayForEach(pItem, pRoot)
    {
        auto pAnimation = std::make_unique<CBoardAnimation>();
        if (!cJSON_IsObject(pItem) || !pAnimation->Load(pItem))
            continue;
        const std::string strID = pAnimation->GetID();
        // A later definition with the same ID replaces the earlier one, and those without an ID
        // share the empty key.
        m_animations[strID] = std::move(pAnimation);
    }
    cJSON_Delete(pRoot);
}

CBoardTextAnimation::TFont CBoardAnimationMgr::ParseFont(const std::string& strText)
{
    CBoardTextAnimation::TFont font;
    cJSON* pRoot = ParseArray(strText, kFontFile);
    const cJSON* pItem = nullptr;
    cJSON_ArrayForEach(pItem, pRoot)
    {
        const cJSON* pID = cJSON_GetObjectItemCaseSensitive(pItem, "ID");
        const cJSON* pFormat = cJSON_GetObjectItemCaseSensitive(pItem, "format");
        // An entry needs both a numeric ID and a string format, or it is skipped; a repeated ID
        // keeps the last bitmap.
        if (cJSON_IsNumber(pID) && cJSON_IsString(pFormat))
            font[pID->valueint] = CBoardAnimation::ParseBitmap(pFormat->valuestring);
    }
    cJSON_Delete(pRoot);
    return font;
}

CBoardAnimation* CBoardAnimationMgr::FindAnimation(const std::string& strName) const
{
    const auto it = m_animations.find(strName);
    return it != m_animations.end() ? it->second.get() : nullptr;
}

CBoardTextAnimation* CBoardAnimationMgr::CreateTextAnimation(const TTextInfo& info)
{
    auto pText = std::make_unique<CBoardTextAnimation>();
    pText->SetRect(info.rect);
    pText->SetKind(info.kind);
    pText->SetTotalTime(info.holdTime);
    pText->SetText(info.text, m_font);
    m_texts.push_back(std::move(pText));
    // pText is null after the move, so the pointer is taken from the stored element.
    return m_texts.back().get();
}

void CBoardAnimationMgr::DestroyTextAnimation(CBoardAnimation* pText)
{
    // Matched by address: null or a pointer not in the list removes nothing, while a match is
    // destroyed here and the caller's pointer must not be used again.
    m_texts.remove_if([pText](const std::unique_ptr<CBoardTextAnimation>& pLive) { return pLive.get() == pText; });
}
