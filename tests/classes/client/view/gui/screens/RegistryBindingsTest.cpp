#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/CBindingProbe.h"
#include "classes/client/view/gui/framework/CLoaderFactories.h"
#include "classes/client/view/gui/framework/registry/CLayoutClassTable.h"
#include "extensions/SGBReader/SGBReader.h"
#include "extensions/SGBReader/SGNodeLoader.h"
#include "sg2d/cocoa/SGString.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/sg2d/SGTestSupport.h"

// What each registered class's code binds by name is what its registry row declares: the layout compiler checks
// layouts against the rows, so a row that drifts from the code lets a layout name a member nobody keeps, or
// refuses one the code waits for.
namespace
{
const char* const kNoName = "\x7f no such name";

class RegistryBindingsTest : public sg2d_test::SGEngineTest
{
protected:
    // A bare instance of the row's class, as a layout read makes it; null for a class with no name bindings.
    CBaseSGBLayer* Make(const TLayoutClassRow& row)
    {
        CLoaderFactories::TFactory factory = CLoaderFactories::Find(row.strClass);
        if (factory == nullptr)
            return nullptr;
        sg2d::extension::SGNodeLoader* pLoader = factory(row.strName.c_str());
        sg2d::extension::SGBReader* pReader = new sg2d::extension::SGBReader(nullptr, nullptr, nullptr, nullptr);
        sg2d::SGNode* pNode = pLoader != nullptr ? pLoader->loadSGNode(nullptr, pReader) : nullptr;
        pReader->release();
        return dynamic_cast<CBaseSGBLayer*>(pNode);
    }

    // True when the class's own code took the member, rather than the base's catch-all.
    bool Claims(CBaseSGBLayer* pLayer, const char* szName)
    {
        m_probe.Clear();
        const bool bTaken = pLayer->onAssignSGBMemberVariable(pLayer, sg2d::SGString::create(szName), nullptr);
        return bTaken && !m_probe.ReachedBase();
    }

    bool Resolves(CBaseSGBLayer* pLayer, const char* szName)
    {
        sg2d::SGString* pName = sg2d::SGString::create(szName);
        return pLayer->onResolveSGBSGControlSelector(pLayer, pName) != nullptr ||
               pLayer->onResolveSGBSGMenuItemSelector(pLayer, pName) != nullptr;
    }

    // The names the class's binding tables offer to an unknown one.
    std::set<std::string> OfferedMembers(CBaseSGBLayer* pLayer)
    {
        m_probe.Clear();
        (void)pLayer->onAssignSGBMemberVariable(pLayer, sg2d::SGString::create(kNoName), nullptr);
        return m_probe.GetOffered();
    }

    std::set<std::string> OfferedCallbacks(CBaseSGBLayer* pLayer)
    {
        m_probe.Clear();
        (void)Resolves(pLayer, kNoName);
        return m_probe.GetOffered();
    }

    CBindingProbe m_probe;
};

TEST_F(RegistryBindingsTest, EveryRegisteredClassBindsExactlyTheMembersAndCallbacksOfItsRow)
{
    int nChecked = 0;
    for (const TLayoutClassRow& row : CLayoutClassTable::Rows())
    {
        CBaseSGBLayer* pLayer = row.strClass.empty() ? nullptr : Make(row);
        if (pLayer == nullptr)
            continue;
        ++nChecked;
        std::set<std::string> members;
        for (const TLayoutMember& member : row.members)
        {
            members.insert(member.strName);
            EXPECT_TRUE(Claims(pLayer, member.strName.c_str()))
                << row.strName << " (" << row.strClass << "): the row's member " << member.strName
                << " is bound by no code";
        }
        for (const std::string& strName : OfferedMembers(pLayer))
            EXPECT_TRUE(members.count(strName) != 0)
                << row.strName << " (" << row.strClass << "): binds member " << strName << ", not in its row";
        const std::set<std::string> callbacks(row.callbacks.begin(), row.callbacks.end());
        for (const std::string& strName : callbacks)
            EXPECT_TRUE(Resolves(pLayer, strName.c_str()))
                << row.strName << " (" << row.strClass << "): the row's callback " << strName
                << " is resolved by no code";
        for (const std::string& strName : OfferedCallbacks(pLayer))
            EXPECT_TRUE(callbacks.count(strName) != 0)
                << row.strName << " (" << row.strClass << "): resolves callback " << strName << ", not in its row";
        drainPool();
    }
    EXPECT_GT(nChecked, 200);
}

// The probe sees the base's catch-all and the names a table offers, and nothing once it is closed.
TEST_F(RegistryBindingsTest, TheProbeTellsAClaimedMemberFromOneLeftToTheBase)
{
    const TLayoutClassRow* pRow = CLayoutClassTable::Find("basicPopUp");
    ASSERT_NE(pRow, nullptr);
    CBaseSGBLayer* pLayer = Make(*pRow);
    ASSERT_NE(pLayer, nullptr);
    EXPECT_TRUE(Claims(pLayer, "tituloLbl"));
    EXPECT_FALSE(Claims(pLayer, kNoName));
    EXPECT_EQ(OfferedMembers(pLayer),
              (std::set<std::string>{"tituloLbl", "btn_simple", "descripcionTxt_v2", "nodeToAnim"}));
    EXPECT_EQ(OfferedCallbacks(pLayer), (std::set<std::string>{"onAcept"}));
}
} // namespace
