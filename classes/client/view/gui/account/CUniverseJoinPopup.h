#pragma once

#include "KeloFramework/classes/core/TKeloLatentResult.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <string>

class CCustomButton;
class CGameViewDirector;
class CKeloLatentResult;
class CShadowLabel;

// The welcome screen of a player without a world: it proposes a world by language and priority, lets the player
// pick another in the world list or log in with an account instead, and answers the world to join on Play.
class CUniverseJoinPopup : public CBaseSGBLayer
{
public:
    struct TPopupInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        int language = 0;     // 0 English, 1 Spanish, 2 Chinese, 3 German
        std::string universe; // proposed as it stands; empty: chosen by language and priority
    };

    using TResult = TKeloLatentResult<std::string>;

    // Every showing answers through this one result; a result still pending is kept with its listeners, so two
    // screens shown together answer the same result. A screen that cannot be shown fails it.
    static TResult& Show(const TPopupInitInfo& info);
    static TResult& GetResult() { return ms_result; }
    static CUniverseJoinPopup* GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent);
    // The world of the language with the best priority (one of them at random), else the best of the worlds open
    // to every language; empty when none fits. Hidden worlds take part.
    static std::string ChooseUniverse(int nLanguage);

    ~CUniverseJoinPopup() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnPlay(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnChangeUniverse(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnLogin(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnUniverseSelected(CKeloLatentResult* pResult);

    const std::string& GetUniverse() const { return m_strUniverse; }
    CShadowLabel* GetCurrentLabel() const { return m_pCurrent; }
    CCustomButton* GetPlayButton() const { return m_pPlay; }
    CCustomButton* GetChangeButton() const { return m_pChange; }
    CCustomButton* GetLoginButton() const { return m_pLogin; }

private:
    // The current-world label: the lead, a blank and the world.
    void ShowUniverse();

    static inline TResult ms_result;
    std::string m_strUniverse;
    bool m_bAnswering = false; // this screen still owes the result an answer
    CKeloLatentResult* m_pListResult = nullptr;
    CShadowLabel* m_pTitle = nullptr;
    CShadowLabel* m_pDescription = nullptr;
    CShadowLabel* m_pCurrent = nullptr;
    CShadowLabel* m_pChangeLabel = nullptr;
    CShadowLabel* m_pLoginLabel = nullptr;
    CCustomButton* m_pLogin = nullptr;
    CCustomButton* m_pPlay = nullptr;
    CCustomButton* m_pChange = nullptr;
};
