#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/TTypedInit.h"

#include <string>

class CShadowLabel;

// A header that only shows a title on its one label, bound under the name the concrete header gives.
class CHeaderTitleBase : public TTypedInit<CHeaderTitleBase, CBaseSGBLayer, EOtherInfo::kDefaultsForOthers>
{
public:
    struct TTitleInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        std::string title;
    };

    ~CHeaderTitleBase() override;

    [[nodiscard]] bool Init(const TTitleInitInfo& info);
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CShadowLabel* GetTitleLabel() const { return m_pTitle; }

protected:
    explicit CHeaderTitleBase(const char* szLabelMember) : m_szLabelMember(szLabelMember) {}

private:
    const char* m_szLabelMember;
    CShadowLabel* m_pTitle = nullptr;
};
