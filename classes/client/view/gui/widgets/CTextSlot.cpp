#include "classes/client/view/gui/widgets/CTextSlot.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/widgets/CGenericScrollList.h"
#include "classes/client/view/gui/widgets/WidgetBinding.h"
#include "classes/common/data/GameUtils.h"

void CTextSlot::AddTextLines(const std::string& strText, CGenericScrollList* pList)
{
    if (pList == nullptr)
        return;
    for (const std::string& strLine : GameUtils::Split(strText, '\n'))
    {
        STSInitInfo info;
        info.text = strLine;
        pList->AddSlot(info, false);
    }
}

bool CTextSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const STSInitInfo& slotInfo = WidgetBinding::InfoAs<STSInitInfo>(info);
    if (!CBaseSGBSlot::Init(info))
        return false;
    if (m_pLabel != nullptr)
    {
        m_pLabel->SetText(slotInfo.text);
        m_pLabel->SetLabelPosition(sg2d::SGPoint(0, 5));
        const sg2d::SGSize size = m_pLabel->GetLabelSize();
        setContentSize(sg2d::SGSize(size.width, size.height + 10));
    }
    return true;
}

bool CTextSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode, {{"text", WidgetBinding::Slot(m_pLabel)}});
}
