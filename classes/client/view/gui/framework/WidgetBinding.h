#pragma once

#include "classes/client/view/gui/framework/CSceneLayer.h"
#include "sg2d/sgMacros.h"

#include <functional>
#include <initializer_list>
#include <string>

namespace sg2d
{
class SGNode;
class SGString;
} // namespace sg2d

// What the widgets share to bind their layouts: members by name into typed fields, callback names, and their
// init infos, where a foreign one is a programming error.
namespace WidgetBinding
{
// Stores a node into a field when it is of the field's class; false when it is not.
using TSlot = std::function<bool(sg2d::SGNode*)>;

struct TMember
{
    const char* szName;
    TSlot slot;
};

template <class T> TSlot Slot(T*& pField)
{
    return [&pField](sg2d::SGNode* pNode)
    {
        pField = dynamic_cast<T*>(pNode);
        return pField != nullptr || pNode == nullptr;
    };
}

// Claims a member named in the table (a node of another class is logged and left out); false for other names.
bool Bind(sg2d::SGString* pName, sg2d::SGNode* pNode, std::initializer_list<TMember> members);

bool Is(sg2d::SGString* pName, const char* szName);

// Logs that a claimed member's node is not of its field's class, so the member is left out.
void WarnNotOfClass(const char* szMember);

template <class T> const T& InfoAs(const CSceneLayer::TInitInfo& info)
{
    const T* pInfo = dynamic_cast<const T*>(&info);
    SGAssert(pInfo != nullptr);
    return *pInfo;
}

// The stack behaviour of a popup of the kind: the screens below stay visible, no transition.
inline CSceneLayer::TLayerInfo PopupLayerInfo(int nKind)
{
    CSceneLayer::TLayerInfo info;
    info.hidesPrevious = false;
    info.kind = nKind;
    return info;
}

template <class TLabel> void SetText(TLabel* pLabel, const std::string& strText)
{
    if (pLabel != nullptr)
        pLabel->SetText(strText);
}
} // namespace WidgetBinding
