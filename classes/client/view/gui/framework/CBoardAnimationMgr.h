#pragma once

#include "classes/client/view/gui/framework/CBoardTextAnimation.h"
#include "sg2d/cocoa/SGGeometry.h"

#include <list>
#include <map>
#include <memory>
#include <string>

// Everything behind the LED board: the named animations of "ledAnimations.json", the LED font of "ledFont.json"
// and the texts composed in it while a board shows them. The view director owns the one instance.
class CBoardAnimationMgr
{
public:
    static constexpr const char* kAnimationsFile = "common/content/design/ledAnimations.json";
    static constexpr const char* kFontFile = "common/content/design/ledFont.json";

    struct TTextInfo
    {
        std::string text;
        int kind = CBoardAnimation::kRise;
        float holdTime = 0.0f;
        sg2d::SGRect rect;
    };

    CBoardAnimationMgr() = default;
    virtual ~CBoardAnimationMgr();
    CBoardAnimationMgr(const CBoardAnimationMgr&) = delete;
    CBoardAnimationMgr& operator=(const CBoardAnimationMgr&) = delete;

    // The view director's manager; null without a view director.
    static CBoardAnimationMgr* GetInstance();

    // Reads both files from the bundle. A file that cannot be had leaves its part empty; the load still succeeds.
    bool Load();
    // Reads the two texts as the files hold them (possibly scrambled).
    bool LoadTexts(const std::string& strAnimations, const std::string& strFont);
    void Clear();
    CBoardAnimation* FindAnimation(const std::string& strName) const;
    CBoardTextAnimation* CreateTextAnimation(const TTextInfo& info);
    // Deletes a text this manager made; any other pointer is ignored.
    void DestroyTextAnimation(CBoardAnimation* pText);

    // The glyphs of a font text, by character code; entries that are not {"ID": number, "format": string} are
    // skipped.
    static CBoardTextAnimation::TFont ParseFont(const std::string& strText);

    bool IsLoaded() const { return m_bLoaded; }
    const CBoardTextAnimation::TFont& GetFont() const { return m_font; }
    const std::map<std::string, std::unique_ptr<CBoardAnimation>>& GetAnimations() const { return m_animations; }
    size_t GetLiveTextCount() const { return m_texts.size(); }

private:
    void LoadAnimations(const std::string& strText);

    bool m_bLoaded = false;
    CBoardTextAnimation::TFont m_font;
    std::map<std::string, std::unique_ptr<CBoardAnimation>> m_animations;
    std::list<std::unique_ptr<CBoardTextAnimation>> m_texts;
};
