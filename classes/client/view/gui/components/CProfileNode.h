#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <string>
#include <vector>

struct TProfileItem;

// Another player's crest in a host layout (a match result, a league row, a duel report): tapping it opens that
// player's public profile.
class CProfileNode : public CBaseSGBLayer
{
public:
    static constexpr float kPressedGrowth = 0.05f;

    struct SPNInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        SPNInitInfo() { touchEnabled = true; }
        std::string strUserId;
        std::string strMainDataId;
        // Taken as a child; it replaces the crest an earlier Init gave.
        sg2d::SGNode* pCrest = nullptr;
    };

    ~CProfileNode() override;

    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchMoved(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    // Initialises the node (null: nothing) with a club's crest built from its layers and that club's IDs.
    static void ShowCrest(CProfileNode* pNode, const std::string& strUserId, const std::string& strMainDataId,
                          const std::vector<TProfileItem>& layers);

    bool IsPressed() const { return m_bPressed; }
    const std::string& GetUserId() const { return m_strUserId; }
    const std::string& GetMainDataId() const { return m_strMainDataId; }
    sg2d::SGNode* GetCrest() const { return m_pCrest; }

private:
    bool Contains(sg2d::SGTouch* pTouch);
    void OpenProfile();

    bool m_bPressed = false;
    std::string m_strUserId;
    std::string m_strMainDataId;
    sg2d::SGNode* m_pCrest = nullptr;
};
