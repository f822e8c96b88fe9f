#include "classes/client/system/CGameControllerBase.h"

#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/platform/linux/CKeloKeyValueStore_linux.h"
#include "KeloFramework/platform/linux/CKeloUserDefaults_linux.h"
#include "classes/client/system/CGameTimeMgr.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct SKeyMoveCase
{
    const char* szName;
    const char* szAuthType;
    bool bStoreFileFirst;
    bool bMoved;
};

class CKeyMoveTest : public testing::TestWithParam<SKeyMoveCase>
{
};

const SKeyMoveCase kKeyMoveCases[] = {
    {"old install", "email", false, true},
    {"no auth type", "", false, false},
    {"store already there", "email", true, false},
};
} // namespace

TEST_P(CKeyMoveTest, MovesAnOlderClientsKeysOnce)
{
    const SKeyMoveCase& c = GetParam();
    {
        auto pDefaults = CKeloUserDefaults_linux::Create();
        pDefaults->RemoveAll();
        if (*c.szAuthType)
            pDefaults->SetString("authType", c.szAuthType);
        pDefaults->SetString("authID", "player@example.com");
        pDefaults->SetBool("alwaysLoginPopup", true);
        ASSERT_TRUE(pDefaults->Synchronize());
        auto pStore = CKeloKeyValueStore_linux::Create(CGameControllerBase::kStoreFile);
        pStore->Clear();
        ASSERT_TRUE(pStore->SaveToFile());
        if (!c.bStoreFileFirst)
            std::remove((pStore->GetStorageDirectory() + "/" + CGameControllerBase::kStoreFile).c_str());
    }
    CGameControllerBase controller;
    ASSERT_TRUE(controller.Init()) << c.szName;
    CKeloKeyValueStore* pStore = controller.GetKeyValueStore();
    EXPECT_EQ(pStore->HasKey("authType"), c.bMoved) << c.szName;
    if (c.bMoved)
    {
        for (const char* szKey : CGameControllerBase::kMovedKeys)
            EXPECT_TRUE(pStore->HasKey(szKey)) << szKey;
        EXPECT_EQ(pStore->GetString("authID", ""), "player@example.com");
        EXPECT_EQ(pStore->GetString("alwaysLoginPopup", ""), "true");
        EXPECT_EQ(pStore->GetString("sessionToken", "x"), "");
        EXPECT_FALSE(controller.GetUserDefaults()->HasKey("authID"));
    }
    else
    {
        EXPECT_TRUE(controller.GetUserDefaults()->HasKey("authID")) << c.szName;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CKeyMoveTest, testing::ValuesIn(kKeyMoveCases),
                         [](const testing::TestParamInfo<SKeyMoveCase>& info)
                         {
                             std::string strName = info.param.szName;
                             for (char& ch : strName)
                                 ch = ch == ' ' ? '_' : ch;
                             return strName;
                         });

TEST(CGameTimeMgrTest, InitResetsTimeForwardAndASavedValueComesBack)
{
    CGameTimeMgr timeMgr;
    timeMgr.SetTimeForward(4.0f);
    ASSERT_TRUE(timeMgr.Init(CKeloTimeMgr::SInitInfo{1}));
    EXPECT_EQ(timeMgr.GetTimeForward(), 0.0f);

    timeMgr.SetTimeForward(12.5f);
    CDataSnapshot::CObjectItemHandler saved(timeMgr);
    CGameTimeMgr loaded;
    ASSERT_TRUE(loaded.Load(saved));
    EXPECT_EQ(loaded.GetTimeForward(), 12.5f);
}
