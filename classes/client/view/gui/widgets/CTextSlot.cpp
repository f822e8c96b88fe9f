/*
 * Turns text into list rows. AddTextLines makes one record per line, the list creates a slot from
 * each, and Init writes the text, fits the label and sizes the row from the result. A slot whose
 * layout bound no label keeps its size.
 */
#include "classes/client/view/gui/widgets/CTextSlot.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/widgets/CGenericScrollList.h"
#include "classes/common/data/GameUtils.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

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
        // Must run before the label is measured, since it may change the wrapping and so the
        // height. A label 20 high makes a row of 30.
        FitLabelToText();
        const sg2d::SGSize size = m_pLabel->GetLabelSize();
        setContentSize(sg2d::SGSize(size.width, size.height + 10));
    }
    return true;
}

void CTextSlot::FitLabelToText()
{
    const sg2d::SGLabelTTF* pMain = m_pLabel->GetMainLabel();
    if (pMain == nullptr)
        return;
    const sg2d::SGSize box = pMain->getDimensions();
    if (box.width <= 0.0f)
        return;
    // A width of 0 lifts the wrap limit, so the next line measures the text's natural width. With
    // a box 200 wide, a text of 120 stays 120 wide, while one of 260 gets the box back and wraps.
    m_pLabel->SetDimensions(sg2d::SGSize(0, box.height));
    if (m_pLabel->GetLabelSize().width > box.width)
        m_pLabel->SetDimensions(box);
}

bool CTextSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode, {{"text", WidgetBinding::Slot(m_pLabel)}});
}
