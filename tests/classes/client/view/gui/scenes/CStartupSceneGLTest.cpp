#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/server/CKeloServerDummy.h"
#include "KeloFramework/platform/linux/CKeloKeyValueStore_linux.h"
#include "KeloFramework/platform/linux/CKeloNotificationsMgr_linux.h"
#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "KeloFramework/platform/linux/CKeloUserDefaults_linux.h"
#include "classes/client/system/CGameService.h"
#include "classes/client/system/CServersConfig.h"
#include "classes/client/system/core/SWFLoader.h"
#include "classes/client/system/resources/CResourceMgr.h"
#include "classes/client/system/resources/CSpriteMgr.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/scenes/CGameServiceView.h"
#include "classes/client/view/gui/scenes/CSplashScreen.h"
#include "classes/client/view/gui/scenes/CStartupPopups.h"
#include "classes/client/view/gui/scenes/CStartupPopupsDefault.h"
#include "classes/client/view/gui/scenes/CStartupScene.h"
#include "classes/client/view/gui/widgets/CBasicPopupImage.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/game/CBulletinMgr.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/touch_dispatcher/SGTouchDispatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <sys/inotify.h>
#include <unistd.h>

#include "tests/BrevCore/loopback/CLoopbackServer.h"
#include "tests/KeloFramework/LogCapture.h"
#include "tests/KeloFramework/classes/server/ResultCapture.h"
#include "tests/classes/client/system/GameServiceTestSupport.h"
#include "tests/classes/client/view/gui/framework/FrameworkTestSupport.h"
#include "tests/classes/client/view/gui/scenes/StartupSceneTestSupport.h"
#include "tests/classes/client/view/gui/widgets/ImagePopupClosedCount.h"
#include "tests/support/TestSupport.h"

using KeloServer::CKeloServer;

namespace
{
// Every test of the screens draws players' portraits from the bundle's face sheet: each layer's parts 0 to 3 compose
// a face, whichever tests ran before.
TEST_F(CStartupSceneGLTest, PortraitsComposeFromTheBundlesFaceSheet)
{
    for (const char* szFace : {"0-0-0-0-0", "1-1-1-1-1-1", "2-2-2-2-2", "3-3-3-3-3-3"})
        EXPECT_NE(nullptr, CFaceGenerationMgr::Get().CreateFaceSprite(szFace)) << szFace;
}

TEST_F(CStartupSceneGLTest, AFreshOfflineRunJoinsAWorldAndReachesTheCity)
{
    CStartupScene* pScene = RunStartup();
    ASSERT_TRUE(RunUntil([] { return CityRunning(); })) << "stopped at " << pScene->GetStep();
    EXPECT_EQ(m_popups.shown, std::vector<std::string>{"welcome"});
    EXPECT_NE(m_service.GetUniverse(), "limbo");
    EXPECT_TRUE(m_service.IsGameRunning());
    EXPECT_EQ(m_service.GetCredentials().strType, "internal2");
    // Its first layer comes with its first frame.
    EXPECT_TRUE(RunUntil([] { return CCityScene::IsCityOnTop(); }, 5));
}
TEST_F(CStartupSceneGLTest, ASecondRunRestoresTheSessionAndLoadsTheSameGame)
{
    CStartupScene* pScene = RunStartup();
    ASSERT_TRUE(RunUntil([] { return CityRunning(); })) << "stopped at " << pScene->GetStep();
    const std::string strMainID = m_service.GetDataMgr()->GetMainDataEntityID();
    const std::string strUniverse = m_service.GetUniverse();
    // The run ends as the application does: an immediate save on the way to the background.
    TKeloLatentResult<bool>* pSave = m_service.SaveGame(true);
    ASSERT_NE(pSave, nullptr);
    ASSERT_TRUE(RunUntil([pSave] { return pSave->IsReady(); }));
    EXPECT_EQ(pSave->GetState(), CKeloLatentObject::STATE_DONE);
    (void)m_service.Shutdown();
    m_popups.shown.clear();
    ASSERT_TRUE(m_service.Init());
    m_config.SetKeyValueStore(m_service.GetKeyValueStore());
    pScene = CStartupScene::Create(CGameScene::TInitInfo());
    m_pDirector->ReplaceScene(pScene);
    ASSERT_TRUE(RunUntil([pScene] { return pScene->isRunning(); }, 5));
    ASSERT_TRUE(RunUntil([] { return CityRunning(); })) << "stopped at " << pScene->GetStep();
    EXPECT_EQ(m_popups.shown, std::vector<std::string>{});
    EXPECT_EQ(m_service.GetDataMgr()->GetMainDataEntityID(), strMainID);
    EXPECT_EQ(m_service.GetUniverse(), strUniverse);
}

// The saved game on the device can no longer be read: whatever is in its place is kept aside under a dated name
// (it may hold the account's secret), the start goes on as a new guest's would and reaches the city, and the player
// is told once.
struct SLostStoreCase
{
    const char* name;
    std::function<void(const std::filesystem::path&)> damage;
};

const SLostStoreCase kLostStoreCases[] = {
    {"Garbage", [](const std::filesystem::path& file) { std::ofstream(file, std::ios::binary) << "\x89garbage"; }},
    {"LargerThanALoadReads", [](const std::filesystem::path& file)
     { std::filesystem::resize_file(file, CKeloKeyValueStore::kMaxFileBytes + 1); }},
    {"LinkToAnotherFile",
     [](const std::filesystem::path& file)
     {
         std::filesystem::remove(file);
         std::ofstream(file.parent_path() / "notes.txt") << "not a store";
         std::filesystem::create_symlink("notes.txt", file);
     }},
    {"DanglingLink",
     [](const std::filesystem::path& file)
     {
         std::filesystem::remove(file);
         std::filesystem::create_symlink("gone.dat", file);
     }},
    {"LoopingLink",
     [](const std::filesystem::path& file)
     {
         std::filesystem::remove(file);
         std::filesystem::create_symlink(file.filename(), file);
     }},
};

// Runs one after the other on the same data folder, with damage done to it in between.
template <class TBase> class TNextRunGLTest : public TBase
{
protected:
    // Ends the run as the application does and starts the next one on a new controller; the hook runs just before
    // the next start-up scene is made.
    CStartupScene* NextRun(const std::function<void()>& beforeStart = nullptr)
    {
        TKeloLatentResult<bool>* pSave = this->m_service.SaveGame(true);
        EXPECT_TRUE(pSave != nullptr && this->RunUntil([pSave] { return pSave->IsReady(); }));
        (void)this->m_service.Shutdown();
        this->m_popups.shown.clear();
        if (m_damage)
            m_damage(CKeloPlatformPaths::GetUserDataDir() / CGameControllerBase::kStoreFile);
        m_damage = nullptr;
        EXPECT_TRUE(this->m_service.Init());
        this->m_config.SetKeyValueStore(this->m_service.GetKeyValueStore());
        if (beforeStart)
            beforeStart();
        CStartupScene* pScene = CStartupScene::Create(CGameScene::TInitInfo());
        this->m_pDirector->ReplaceScene(pScene);
        EXPECT_TRUE(this->RunUntil([pScene] { return pScene->isRunning(); }, 5));
        return pScene;
    }
    // The saved stores the start put aside under the name's dated form.
    static int KeptAside(const std::string& strName)
    {
        int nKept = 0;
        for (const auto& entry : std::filesystem::directory_iterator(CKeloPlatformPaths::GetUserDataDir()))
            nKept += entry.path().filename().string().rfind(strName, 0) == 0 ? 1 : 0;
        return nKept;
    }

    std::function<void(const std::filesystem::path&)> m_damage;
};
using CNextRunGLTest = TNextRunGLTest<CStartupSceneGLTest>;

class CLostStoreGLTest : public CNextRunGLTest, public ::testing::WithParamInterface<SLostStoreCase>
{
};

TEST_P(CLostStoreGLTest, IsKeptAsideTheStartGoesOnAsANewGuestAndThePlayerIsToldOnce)
{
    CStartupScene* pScene = RunStartup();
    ASSERT_TRUE(RunUntil([] { return CityRunning(); })) << "stopped at " << pScene->GetStep();
    const std::string strFirstUser = CKeloServer::GetInstance()->GetLoggedUser()->id;

    m_damage = GetParam().damage;
    pScene = NextRun();
    ASSERT_TRUE(RunUntil([] { return CityRunning(); })) << "stopped at " << pScene->GetStep();
    const std::string strNotice = "error:" + IGameLocalization::Get().Localize("##IDS_STARTUP_SAVE_KEPT_ASIDE##");
    EXPECT_EQ(m_popups.shown, (std::vector<std::string>{"welcome", strNotice}));
    EXPECT_NE(CKeloServer::GetInstance()->GetLoggedUser()->id, strFirstUser);
    EXPECT_EQ(KeptAside("GameData.dat.unreadable-"), 1);

    // The next run loads the new guest's game and says nothing more.
    const std::string strSecondUser = CKeloServer::GetInstance()->GetLoggedUser()->id;
    pScene = NextRun();
    ASSERT_TRUE(RunUntil([] { return CityRunning(); })) << "stopped at " << pScene->GetStep();
    EXPECT_EQ(m_popups.shown, std::vector<std::string>{});
    EXPECT_EQ(CKeloServer::GetInstance()->GetLoggedUser()->id, strSecondUser);
}

INSTANTIATE_TEST_SUITE_P(Stores, CLostStoreGLTest, ::testing::ValuesIn(kLostStoreCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Offline, the back end's users live in the user defaults, and the store carries a copy of them: a damaged file is
// written again from that copy and the same player goes on, with nothing to tell.
TEST_F(CNextRunGLTest, DamagedUserDefaultsAreWrittenAgainFromTheStoresCopy)
{
    CStartupScene* pScene = RunStartup();
    ASSERT_TRUE(RunUntil([] { return CityRunning(); })) << "stopped at " << pScene->GetStep();
    const std::string strUser = CKeloServer::GetInstance()->GetLoggedUser()->id;
    m_damage = [](const std::filesystem::path& store)
    { std::ofstream(store.parent_path() / CKeloUserDefaults_linux::kFileName, std::ios::trunc) << "{"; };
    pScene = NextRun();
    ASSERT_TRUE(RunUntil([] { return CityRunning(); })) << "stopped at " << pScene->GetStep();
    EXPECT_EQ(m_popups.shown, std::vector<std::string>{});
    EXPECT_EQ(CKeloServer::GetInstance()->GetLoggedUser()->id, strUser);
    EXPECT_EQ(KeptAside("GameData.dat.orphaned-"), 0);
}

// Once the user defaults are damaged and the store holds no copy of them (a store written before the copy was
// kept), the account the store holds is unknown for good. Rather than stopping every start at the connection, the
// store is kept aside, the start goes on as a new guest's and the player is told once, as for a store that cannot be
// read.
TEST_F(CNextRunGLTest, AnAccountTheOfflineBackEndLostIsKeptAsideAndANewGuestStarts)
{
    CStartupScene* pScene = RunStartup();
    ASSERT_TRUE(RunUntil([] { return CityRunning(); })) << "stopped at " << pScene->GetStep();
    m_damage = [](const std::filesystem::path& store)
    {
        std::ofstream(store.parent_path() / CKeloUserDefaults_linux::kFileName, std::ios::trunc) << "{";
        const auto pStore = CKeloKeyValueStore_linux::Create(CGameControllerBase::kStoreFile);
        ASSERT_TRUE(pStore != nullptr);
        pStore->Remove(CKeloUserDefaults_linux::kCopyKey);
        ASSERT_TRUE(pStore->SaveToFileNow());
    };
    CLogCapture log;
    pScene = NextRun();
    ASSERT_TRUE(RunUntil([] { return CityRunning(); })) << "stopped at " << pScene->GetStep();
    const std::string strNotice = "error:" + IGameLocalization::Get().Localize("##IDS_STARTUP_SAVE_KEPT_ASIDE##");
    EXPECT_EQ(m_popups.shown, (std::vector<std::string>{"welcome", strNotice}));
    EXPECT_TRUE(log.Contains("WARN: CGameService::Connect(): the offline back end does not know this device's "
                             "account: its store is kept aside and a new guest starts"));
    EXPECT_EQ(KeptAside("GameData.dat.orphaned-"), 1);

    const std::string strGuest = CKeloServer::GetInstance()->GetLoggedUser()->id;
    pScene = NextRun();
    ASSERT_TRUE(RunUntil([] { return CityRunning(); })) << "stopped at " << pScene->GetStep();
    EXPECT_EQ(m_popups.shown, std::vector<std::string>{});
    EXPECT_EQ(CKeloServer::GetInstance()->GetLoggedUser()->id, strGuest);
}

// Counts the files replaced in a folder, by name: every save of the game's files ends by renaming a new file over
// the old one, which the kernel reports as a move out of the new file's name and one into the old. Watching both
// keeps two replacements in a row from being merged into one event.
class CFileReplacements
{
public:
    explicit CFileReplacements(const std::filesystem::path& dir) : m_nFd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        m_bWatching = m_nFd >= 0 && inotify_add_watch(m_nFd, dir.c_str(), IN_MOVED_FROM | IN_MOVED_TO) >= 0;
    }
    ~CFileReplacements()
    {
        if (m_nFd >= 0)
            close(m_nFd);
    }
    CFileReplacements(const CFileReplacements&) = delete;
    CFileReplacements& operator=(const CFileReplacements&) = delete;

    bool IsWatching() const { return m_bWatching; }
    // The replacements so far, by file name.
    std::map<std::string, int> Counts()
    {
        alignas(inotify_event) char buffer[4096];
        ssize_t nRead = 0;
        while ((nRead = read(m_nFd, buffer, sizeof(buffer))) > 0)
        {
            for (ssize_t nAt = 0; nAt < nRead;)
            {
                const auto* pEvent = reinterpret_cast<const inotify_event*>(buffer + nAt);
                if ((pEvent->mask & IN_MOVED_TO) != 0 && pEvent->len > 0)
                    ++m_counts[pEvent->name];
                nAt += static_cast<ssize_t>(sizeof(inotify_event) + pEvent->len);
            }
        }
        return m_counts;
    }

private:
    int m_nFd;
    bool m_bWatching = false;
    std::map<std::string, int> m_counts;
};

// A first start and the start of a returning player, each with reminders an earlier run left scheduled.
struct SStartupWritesCase
{
    const char* name;
    bool bReturning;
};

class CStartupWritesGLTest : public CNextRunGLTest, public ::testing::WithParamInterface<SStartupWritesCase>
{
protected:
    void SetUp() override
    {
        CNextRunGLTest::SetUp();
        m_pNotifications = CKeloNotificationsMgr_linux::Create();
        CBulletinMgr::SetNotificationsMgr(m_pNotifications.get());
    }
    void TearDown() override
    {
        CNextRunGLTest::TearDown();
        CBulletinMgr::SetNotificationsMgr(nullptr);
        m_pNotifications.reset();
    }

    std::unique_ptr<CKeloNotificationsMgr_linux> m_pNotifications;
};

// The start-up's changes (the account's credentials and session, the content's versions, the new game's mail) are
// one change set: the game's store, the reminders' file and the offline back end's user defaults are each written at
// most once on the way to the city, and read back they hold every change the start made.
TEST_P(CStartupWritesGLTest, EachFileIsWrittenAtMostOnceOnTheWayToTheCityAndHoldsEveryChange)
{
    std::optional<CFileReplacements> replaced;
    // A new player's universe choice waits for the player, and what the start made until then is written first.
    int nPlayerWaits = 0;
    const auto watch = [this, &replaced, &nPlayerWaits]
    {
        replaced.emplace(CKeloPlatformPaths::GetUserDataDir());
        m_popups.onUniverseJoin = [&nPlayerWaits] { ++nPlayerWaits; };
    };
    CStartupScene* pScene = nullptr;
    if (GetParam().bReturning)
    {
        pScene = RunStartup();
        ASSERT_TRUE(RunUntil([] { return CityRunning(); })) << "stopped at " << pScene->GetStep();
        m_pNotifications->ScheduleNotification("come back", 1700000000);
        pScene = NextRun(watch);
    }
    else
    {
        m_pNotifications->ScheduleNotification("come back", 1700000000);
        watch();
        pScene = RunStartup();
    }
    ASSERT_TRUE(replaced->IsWatching());
    const bool bCity = RunUntil([] { return CityRunning(); });
    m_popups.onUniverseJoin = nullptr;
    ASSERT_TRUE(bCity) << "stopped at " << pScene->GetStep();
    const std::map<std::string, int> counts = replaced->Counts();
    const auto Count = [&counts](const char* szFile)
    {
        const auto it = counts.find(szFile);
        return it != counts.end() ? it->second : 0;
    };
    // The store: once, and once more on a stretch where the offline back end's file changes after it, to carry the
    // copy of that file before the file itself is written.
    EXPECT_LE(Count(CGameControllerBase::kStoreFile), 1 + nPlayerWaits);
    EXPECT_LE(Count("notifications.json"), 1);
    // The offline back end's file: once on each stretch the start runs without the player.
    EXPECT_EQ(nPlayerWaits, GetParam().bReturning ? 0 : 1);
    EXPECT_LE(Count(CKeloUserDefaults_linux::kFileName), 1 + nPlayerWaits);

    const auto pStored = CKeloKeyValueStore_linux::Create(CGameControllerBase::kStoreFile);
    EXPECT_EQ(pStored->GetValues(), m_service.GetKeyValueStore()->GetValues());
    EXPECT_EQ(pStored->GetString("authType", ""), "internal2");
    EXPECT_EQ(pStored->GetString("lastUserID", ""), CKeloServer::GetInstance()->GetLoggedUser()->id);
    EXPECT_TRUE(CKeloNotificationsMgr_linux::Create()->GetScheduledNotifications().empty());
    const CKeloUserDefaults* pDefaults = m_service.GetUserDefaults();
    ASSERT_NE(pDefaults, nullptr);
    const auto pDefaultsStored = CKeloUserDefaults_linux::Create();
    for (const char* szKey : {KeloServer::CKeloServerDummy::kUsersKey, KeloServer::CKeloServerDummy::kEntitiesKey,
                              KeloServer::CKeloServerDummy::kSecretsKey})
    {
        EXPECT_TRUE(pDefaultsStored->HasKey(szKey)) << szKey;
        EXPECT_EQ(pDefaultsStored->GetString(szKey, ""), pDefaults->GetString(szKey, "")) << szKey;
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, CStartupWritesGLTest,
                         ::testing::Values(SStartupWritesCase{"First", false}, SStartupWritesCase{"Returning", true}),
                         [](const auto& info) { return std::string(info.param.name); });

using CRestNextRunGLTest = TNextRunGLTest<CStartupRestGLTest>;

// A REST back end that does not know the device's account may only be unreachable or mistaken for a while: the
// store stays where it is, no guest takes its place, and the start stops at the login error until it is known again.
TEST_F(CRestNextRunGLTest, AnAccountTheBackEndDoesNotKnowKeepsItsStoreAndTheLoginErrorStays)
{
    CStartupScene* pScene = RunStartup();
    ASSERT_TRUE(RunUntil([] { return CityRunning(); })) << "stopped at " << pScene->GetStep();
    const std::filesystem::path store = CKeloPlatformPaths::GetUserDataDir() / CGameControllerBase::kStoreFile;
    const std::string strAccount = m_service.GetCredentials().strIdentifier;
    // The peer forgets every user, the configuration seeded again.
    m_damage = [this](const std::filesystem::path&) { UseLoopback(Loopback(), m_config); };
    CLogCapture log;
    pScene = NextRun();
    ASSERT_TRUE(RunUntil([this] { return ErrorPopupUp(); })) << "stopped at " << pScene->GetStep();
    EXPECT_EQ(m_popups.shown, std::vector<std::string>{"error:##IDS_STARTUP_INVALID_CREDENTIALS##"});
    EXPECT_FALSE(log.Contains("its store is kept aside and a new guest starts"));
    EXPECT_EQ(KeptAside("GameData.dat.orphaned-"), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(store));
    EXPECT_EQ(m_service.GetCredentials().strIdentifier, strAccount);
    // The retry meets the same answer: still no new guest.
    m_popups.error.Complete(true, 0);
    ASSERT_TRUE(RunUntil([this] { return m_popups.shown.size() >= 2 && ErrorPopupUp(); }))
        << "stopped at " << pScene->GetStep();
    EXPECT_EQ(m_popups.shown.back(), "error:##IDS_STARTUP_INVALID_CREDENTIALS##");
    EXPECT_EQ(KeptAside("GameData.dat.orphaned-"), 0);
    EXPECT_EQ(m_service.GetCredentials().strIdentifier, strAccount);
    EXPECT_FALSE(CityRunning());
}

// Saves that cannot reach the device's file fail and tell the player once; a save that does reach it ends the
// spell, and the next failure tells again.
TEST_F(CStartupSceneGLTest, ASaveThatCannotBeWrittenFailsAndThePlayerIsToldOnce)
{
    CStartupScene* pScene = RunStartup();
    ASSERT_TRUE(RunUntil([] { return CityRunning(); })) << "stopped at " << pScene->GetStep();
    const std::filesystem::path file = CKeloPlatformPaths::GetUserDataDir() / CGameControllerBase::kStoreFile;
    // A folder that is not empty in the file's place: no save can replace it.
    const auto block = [&file]
    {
        std::filesystem::remove(file);
        std::filesystem::create_directories(file / "x");
    };
    const auto save = [this]
    {
        TKeloLatentResult<bool>* pSave = m_service.SaveGame(true);
        EXPECT_TRUE(pSave != nullptr && RunUntil([pSave] { return pSave->IsReady(); }));
        return pSave != nullptr && pSave->GetState() == CKeloLatentObject::STATE_DONE;
    };
    const std::string strTold = "error:" + IGameLocalization::Get().Localize("##IDS_ERROR_SAVE_FAILED##");
    m_view.shown.clear();
    block();
    EXPECT_FALSE(save());
    EXPECT_FALSE(save());
    EXPECT_EQ(m_view.shown, std::vector<std::string>{strTold});
    EXPECT_EQ(m_service.GetDataMgr()->GetLocalSaveFailure(), "cannot replace: " + file.string() + ": Is a directory");
    std::filesystem::remove_all(file);
    EXPECT_TRUE(save());
    EXPECT_EQ(m_service.GetDataMgr()->GetLocalSaveFailure(), "");
    // A game the device holds as it is has nothing to write: the next save must carry a change to meet the block.
    m_service.GetDataMgr()->GetMainData()->SetNick("Pepe", true);
    block();
    EXPECT_FALSE(save());
    EXPECT_EQ(m_view.shown, (std::vector<std::string>{strTold, strTold}));
    std::filesystem::remove_all(file);
}

TEST_F(CStartupSceneGLTest, ASecondErrorWhileOneIsShownIsDropped)
{
    UseScriptedServer();
    m_script.create = CScriptedLoginServer::kLater;
    CStartupScene* pScene = RunStartup();
    ASSERT_TRUE(RunUntil([this] { return !m_popups.shown.empty() || m_pScripted; }));
    pScene->ShowError("##IDS_DIN_DOWNLOAD_FAIL##");
    pScene->ShowError("##IDS_STARTUP_ERROR_UNABLE_TO_LOGIN##");
    EXPECT_EQ(m_popups.shown, std::vector<std::string>{"error:##IDS_DIN_DOWNLOAD_FAIL##"});
    EXPECT_TRUE(pScene->IsErrorPopupShown());
}

struct SBranchCase
{
    const char* name;
    const char* stored[3]; // type, id, last good id
    CScriptedLoginServer::SScript script;
    const char* popup;
};

using E = CScriptedLoginServer::EAnswer;
CScriptedLoginServer::SScript Failing(E eCreate, E eLogin, int nStatus, E eInfo, E eToken2)
{
    return CScriptedLoginServer::SScript::Of(eCreate, eLogin, nStatus, E::kDone, true, eInfo, eToken2);
}

const SBranchCase kBranchCases[] = {
    {"UserNotCreated",
     {"", "", ""},
     Failing(E::kFailed, E::kDone, 1, E::kDone, E::kDone),
     "error:##IDS_STARTUP_ERROR_CREATING_USER##"},
    {"InvalidCredentials",
     {"email", "a@b.c", ""},
     Failing(E::kDone, E::kFailed, 4, E::kDone, E::kDone),
     "error:##IDS_STARTUP_INVALID_CREDENTIALS##"},
    {"UserInfoNotRead",
     {"internal", "dev-1", ""},
     Failing(E::kDone, E::kDone, 1, E::kFailed, E::kDone),
     "error:##IDS_STARTUP_ERROR_LOADING_USER_INFO##"},
    {"NoSecondToken",
     {"internal", "dev-1", ""},
     Failing(E::kDone, E::kDone, 1, E::kDone, E::kFailed),
     "error:##LOGIN_ERROR_INTERNALTOKEN2##"},
    // Without the association popup the error popup stands in its place.
    {"AccountToAssociate",
     {"internal2", "tok9", ""},
     Failing(E::kDone, E::kFailed, 3, E::kDone, E::kDone),
     "error:##IDS_STARTUP_ERROR_UNABLE_TO_LOGIN##"},
};

class CStartupBranchGLTest : public CStartupSceneGLTest, public ::testing::WithParamInterface<SBranchCase>
{
};

TEST_P(CStartupBranchGLTest, TheErrorPopupsRetryRunsAgainFromTheControllerStart)
{
    const SBranchCase& c = GetParam();
    UseScriptedServer();
    m_script = c.script;
    m_service.GetKeyValueStore()->SetString("authType", c.stored[0]);
    m_service.GetKeyValueStore()->SetString("authID", c.stored[1]);
    m_service.GetKeyValueStore()->SetString("authIDSuccess", c.stored[2]);
    CStartupScene* pScene = RunStartup();
    ASSERT_TRUE(RunUntil([this] { return ErrorPopupUp(); })) << "stopped at " << pScene->GetStep();
    EXPECT_EQ(m_popups.shown.back(), c.popup);
    EXPECT_EQ(pScene->GetPendingCount(), 1u);
    m_popups.error.Complete(true, 0);
    ASSERT_TRUE(RunUntil([this] { return m_popups.shown.size() >= 2 && m_popups.shown.back() != "associate"; }))
        << "stopped at " << pScene->GetStep();
    EXPECT_EQ(m_popups.shown.back(), c.popup);
    EXPECT_FALSE(CityRunning());
}

INSTANTIATE_TEST_SUITE_P(Branches, CStartupBranchGLTest, ::testing::ValuesIn(kBranchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CStartupRestGLTest, ALostConnectionShowsItsPopupAndTheRetryLetsTheRequestThrough)
{
    ReachTheCity();
    m_service.Pause();
    ASSERT_TRUE(Loopback().AddRule(R"({"pathPrefix":"/v1","action":"drop","times":0})"));
    m_service.Resume();
    ASSERT_TRUE(RunUntil([this] { return Shown("error:##IDS_CONNECTION_LOST##"); }, 600));
    EXPECT_EQ(m_service.GetPopupState(), CGameService::kPopupConnectionLost);
    EXPECT_TRUE(m_service.AreUpdatesSuspended());
    EXPECT_EQ(CGameScene::GetRunning()->GetInputBlockCount(), 0);
    ASSERT_TRUE(Loopback().ClearRules());
    // The retry lets the validation through: the restore ends and the blocks come back.
    m_view.CloseError();
    ASSERT_TRUE(RunUntil([this] { return m_service.GetPopupState() == CGameService::kPopupNone; }, 600));
    EXPECT_FALSE(m_service.AreUpdatesSuspended());
    EXPECT_FALSE(m_service.IsSessionRestorePending());
    EXPECT_EQ(CGameScene::GetRunning()->GetInputBlockCount(), 2);
}

TEST_F(CStartupRestGLTest, ASaveWhoseRequestsAreDroppedEndsAfterTheRetry)
{
    ReachTheCity();
    ASSERT_TRUE(Loopback().AddRule(R"({"pathPrefix":"/v1","action":"drop","times":0})"));
    CResultCapture save;
    TKeloLatentResult<bool>* pSave = m_service.SaveGame(true);
    ASSERT_NE(pSave, nullptr);
    save.Listen(pSave);
    ASSERT_TRUE(RunUntil([this] { return Shown("error:##IDS_CONNECTION_LOST##"); }, 600));
    EXPECT_TRUE(m_service.AreUpdatesSuspended());
    EXPECT_EQ(CGameScene::GetRunning()->GetInputBlockCount(), 0);
    EXPECT_EQ(save.nCalls, 0);
    ASSERT_TRUE(Loopback().ClearRules());
    m_view.CloseError();
    ASSERT_TRUE(RunUntil([&save] { return save.nCalls > 0; }, 600));
    EXPECT_TRUE(save.Done());
    EXPECT_EQ(m_service.GetPopupState(), CGameService::kPopupNone);
    EXPECT_FALSE(m_service.AreUpdatesSuspended());
    EXPECT_EQ(CGameScene::GetRunning()->GetInputBlockCount(), 2);
}

enum class EProvoke
{
    kResume,
    kSave
};

struct SRestRestartCase
{
    const char* name;
    bool maintenance;
    EProvoke provoke;
    const char* popup;
};

// A session that ended on the back end is found by the resume's check or by the answers of the next save's
// batch; maintenance answers the next save.
void Provoke(CGameService& service, EProvoke provoke)
{
    if (provoke == EProvoke::kSave)
    {
        (void)service.SaveGame(true);
        return;
    }
    service.Pause();
    service.Resume();
}

const SRestRestartCase kRestRestartCases[] = {
    {"SessionError", false, EProvoke::kResume, "basic:##IDS_CONNECTION_EXP##"},
    {"SessionErrorInASave", false, EProvoke::kSave, "basic:##IDS_CONNECTION_EXP##"},
    {"Maintenance", true, EProvoke::kSave, "basic:##IDS_STARTUP_CLIENT_BLOQUED##"},
};

class CStartupRestRestartGLTest : public CStartupRestGLTest, public ::testing::WithParamInterface<SRestRestartCase>
{
};

TEST_P(CStartupRestRestartGLTest, EndsInANewStartupScene)
{
    ReachTheCity();
    ASSERT_TRUE(GetParam().maintenance ? Loopback().SetMaintenance(true) : Loopback().ExpireSessions());
    Provoke(m_service, GetParam().provoke);
    ASSERT_TRUE(RunUntil([this] { return Shown(GetParam().popup); }, 600));
    EXPECT_EQ(CGameScene::GetRunning()->GetInputBlockCount(), 0);
    ASSERT_TRUE(Loopback().SetMaintenance(false));
    CRecordingServiceView::CloseBasicImagePopup();
    ASSERT_TRUE(RunUntil([] { return dynamic_cast<CStartupScene*>(CGameScene::GetRunning()) != nullptr; }, 10));
    EXPECT_EQ(m_view.nRestarts, 1);
    EXPECT_FALSE(m_service.IsGameRunning());
    // The new start-up scene logs in again and reaches the city.
    ASSERT_TRUE(RunUntil([] { return CityRunning(); }));
}

INSTANTIATE_TEST_SUITE_P(Signals, CStartupRestRestartGLTest, ::testing::ValuesIn(kRestRestartCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CStartupRestGLTest, AResumeWithALiveSessionShowsTheWaitPopupAndCarriesOn)
{
    ReachTheCity();
    m_service.Pause();
    EXPECT_TRUE(m_service.AreUpdatesSuspended());
    m_service.Resume();
    EXPECT_EQ(m_view.shown.back(), "wait:##IDS_RESTORING_SESSION##");
    EXPECT_EQ(CGameScene::GetRunning()->GetInputBlockCount(), 0);
    ASSERT_TRUE(RunUntil([this] { return m_service.GetPopupState() == CGameService::kPopupNone; }, 600));
    EXPECT_FALSE(m_service.AreUpdatesSuspended());
    EXPECT_EQ(CGameScene::GetRunning()->GetInputBlockCount(), 2);
    EXPECT_TRUE(m_service.IsLoggedIn());
}

// The game's own popups (the service's and the start-up chain's) instead of the recording ones, and taps sent
// through the GL view and the engine's touch dispatcher.
template <class TBase> class TRealPopupsGLTest : public TBase
{
protected:
    void SetUp() override
    {
        TBase::SetUp();
        CGameServiceView::Install();
        CStartupPopups::Install();
        GLView().setTouchDelegate(sg2d::SGDirector::sharedDirector()->getTouchDispatcher());
    }
    void TearDown() override
    {
        GLView().setTouchDelegate(nullptr);
        TBase::TearDown();
        CStartupPopups::Uninstall();
        CGameServiceView::Uninstall();
    }
    sg2d_test::NoSurfaceView& GLView() { return framework_test::FrameworkGLTest::m_view; }

    using TBase::ErrorPopup;
    // A tap at the centre of the node, in points from the bottom-left corner of the 320 x 480 frame.
    void Tap(sg2d::SGNode* pNode)
    {
        const sg2d::SGRect box = pNode->boundingBox();
        const sg2d::SGPoint centre = pNode->getParent()->convertToWorldSpace(
            sg2d::SGPoint(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2));
        int nId = 1;
        float fx = centre.x, fy = 480.0f - centre.y;
        GLView().handleTouchesBegin(1, &nId, &fx, &fy);
        GLView().handleTouchesEnd(1, &nId, &fx, &fy);
    }
    void TapButtonOf(CErrorPopup* pPopup) { Tap(pPopup->GetButton()->GetControlButton()); }
};

using CRealPopupsGLTest = TRealPopupsGLTest<CStartupSceneGLTest>;
using CRealPopupsRestGLTest = TRealPopupsGLTest<CStartupRestGLTest>;

TEST_F(CRealPopupsGLTest, TheStartupErrorPopupTappedRunsTheChainAgainFromTheControllerStart)
{
    UseScriptedServer();
    m_script.create = CScriptedLoginServer::kFailed;
    CStartupScene* pScene = RunStartup();
    ASSERT_TRUE(RunUntil([] { return ErrorPopup() != nullptr; })) << "stopped at " << pScene->GetStep();
    CErrorPopup* pPopup = ErrorPopup();
    EXPECT_EQ(pPopup->GetInfo().text, "##IDS_STARTUP_ERROR_CREATING_USER##");
    EXPECT_EQ(pPopup->GetInfo().buttonText, "##IDS_BT_ACCEPT##");
    EXPECT_TRUE(pPopup->GetReportLink()->isVisible());
    EXPECT_TRUE(pScene->IsErrorPopupShown());
    // The popup stays until it is answered: the chain waits on it.
    EXPECT_FALSE(RunUntil([this] { return m_pScripted->Calls() != "create"; }, 30));
    TapButtonOf(pPopup);
    EXPECT_EQ(ErrorPopup(), nullptr);
    // The retry starts the controller again: a new back end that is asked to create the user again.
    ASSERT_TRUE(RunUntil([] { return ErrorPopup() != nullptr; })) << "stopped at " << pScene->GetStep();
    EXPECT_EQ(m_pScripted->Calls(), "create");
    EXPECT_EQ(ErrorPopup()->GetInfo().text, "##IDS_STARTUP_ERROR_CREATING_USER##");
    m_script.create = CScriptedLoginServer::kDone;
    TapButtonOf(ErrorPopup());
    ASSERT_TRUE(RunUntil([] { return CityRunning(); })) << "stopped at " << pScene->GetStep();
}

TEST_F(CRealPopupsGLTest, AStartupErrorPopupThatCannotBeShownStillRetries)
{
    UseScriptedServer();
    m_script.create = CScriptedLoginServer::kFailed;
    CStartupScene* pScene = RunStartup();
    ASSERT_TRUE(RunUntil([] { return ErrorPopup() != nullptr; })) << "stopped at " << pScene->GetStep();
    // The popup goes away with the overlay, unanswered: its failed answer lets the chain retry.
    CGameScene::GetRunning()->GetOverlayNode()->removeAllChildrenWithCleanup(true);
    ASSERT_TRUE(RunUntil([] { return ErrorPopup() != nullptr; })) << "stopped at " << pScene->GetStep();
    EXPECT_EQ(m_pScripted->Calls(), "create");
}

// Where the peer drops the save: its clock synchronisation, or the batch that carries the records.
struct SDroppedSaveCase
{
    const char* name;
    const char* rule;
};

const SDroppedSaveCase kDroppedSaveCases[] = {
    {"ClockSync", R"({"path":"/v1/currentTime","action":"drop","times":0})"},
    {"Batch", R"({"path":"/v1/batch","action":"drop","times":0})"},
};

class CDroppedSaveGLTest : public CRealPopupsRestGLTest, public ::testing::WithParamInterface<SDroppedSaveCase>
{
};

TEST_P(CDroppedSaveGLTest, ShowsTheConnectionPopupAndItsTappedRetryLetsTheSaveThrough)
{
    ReachTheCity();
    ASSERT_TRUE(Loopback().AddRule(GetParam().rule));
    TKeloLatentResult<bool>* pSave = m_service.SaveGame(true);
    ASSERT_NE(pSave, nullptr);
    ASSERT_TRUE(RunUntil([] { return ErrorPopup() != nullptr; }, 600));
    CErrorPopup* pPopup = ErrorPopup();
    EXPECT_EQ(pPopup->GetInfo().text, "##IDS_CONNECTION_LOST##");
    EXPECT_EQ(pPopup->GetInfo().buttonText, "##IDS_CONNECTION_RETRY##");
    EXPECT_FALSE(pPopup->GetReportLink()->isVisible());
    EXPECT_EQ(m_service.GetPopupState(), CGameService::kPopupConnectionLost);
    EXPECT_TRUE(m_service.AreUpdatesSuspended());
    EXPECT_EQ(CGameScene::GetRunning()->GetInputBlockCount(), 0);
    // Nothing goes through while the popup is up.
    EXPECT_FALSE(RunUntil([pSave] { return pSave->IsReady(); }, 30));
    ASSERT_TRUE(Loopback().ClearRules());
    TapButtonOf(pPopup);
    EXPECT_EQ(ErrorPopup(), nullptr);
    EXPECT_EQ(m_service.GetPopupState(), CGameService::kPopupNone);
    EXPECT_FALSE(m_service.AreUpdatesSuspended());
    EXPECT_EQ(CGameScene::GetRunning()->GetInputBlockCount(), 2);
    ASSERT_TRUE(RunUntil([pSave] { return pSave->IsReady(); }, 600));
    EXPECT_EQ(pSave->GetState(), CKeloLatentObject::STATE_DONE);
}

INSTANTIATE_TEST_SUITE_P(Requests, CDroppedSaveGLTest, ::testing::ValuesIn(kDroppedSaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

class CRealRestartPopupsGLTest : public CRealPopupsRestGLTest, public ::testing::WithParamInterface<SRestRestartCase>
{
};

TEST_P(CRealRestartPopupsGLTest, TheTappedImagePopupClosesOnceAndRestartsTheGame)
{
    CImagePopupClosedCount closed;
    ReachTheCity();
    ASSERT_TRUE(GetParam().maintenance ? Loopback().SetMaintenance(true) : Loopback().ExpireSessions());
    Provoke(m_service, GetParam().provoke);
    // Up once its push is done.
    ASSERT_TRUE(RunUntil(
        []
        {
            CGameScene* pScene = CGameScene::GetRunning();
            return dynamic_cast<CBasicPopupImage*>(pScene->GetTopLayer()) && pScene->GetQueuedRequestCount() == 0;
        },
        600));
    auto* pPopup = dynamic_cast<CBasicPopupImage*>(CGameScene::GetRunning()->GetTopLayer());
    EXPECT_EQ(CGameScene::GetRunning()->GetInputBlockCount(), 0);
    ASSERT_TRUE(Loopback().SetMaintenance(false));
    // The popup stays until it is tapped.
    EXPECT_FALSE(RunUntil([this] { return m_service.GetPopupState() == CGameService::kPopupNone; }, 30));
    Tap(pPopup->GetButton()->GetControlButton());
    ASSERT_TRUE(RunUntil([] { return dynamic_cast<CStartupScene*>(CGameScene::GetRunning()) != nullptr; }, 60));
    EXPECT_EQ(closed.Get(), 1);
    EXPECT_FALSE(m_service.IsGameRunning());
    ASSERT_TRUE(RunUntil([] { return CityRunning(); }));
    EXPECT_EQ(closed.Get(), 1);
}

INSTANTIATE_TEST_SUITE_P(Signals, CRealRestartPopupsGLTest, ::testing::ValuesIn(kRestRestartCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CRealPopupsRestGLTest, TheResumesWaitPopupIsOnTopWhileTheSessionIsChecked)
{
    ReachTheCity();
    m_service.Pause();
    m_service.Resume();
    ASSERT_EQ(m_service.GetPopupState(), CGameService::kPopupRestoringSession);
    ASSERT_TRUE(RunUntil(
        [this]
        {
            return dynamic_cast<CWaitPopup*>(CGameScene::GetRunning()->GetTopLayer()) != nullptr ||
                   m_service.GetPopupState() == CGameService::kPopupNone;
        },
        600));
    const auto* pWait = dynamic_cast<CWaitPopup*>(CGameScene::GetRunning()->GetTopLayer());
    ASSERT_NE(pWait, nullptr) << "the check ended before the popup was up";
    EXPECT_STREQ(pWait->GetDescription()->GetMainLabel()->getString(), "##IDS_RESTORING_SESSION##");
    ASSERT_TRUE(RunUntil([this] { return m_service.GetPopupState() == CGameService::kPopupNone; }, 600));
    ASSERT_TRUE(
        RunUntil([] { return dynamic_cast<CWaitPopup*>(CGameScene::GetRunning()->GetTopLayer()) == nullptr; }, 60));
    EXPECT_FALSE(m_service.AreUpdatesSuspended());
    EXPECT_EQ(CGameScene::GetRunning()->GetInputBlockCount(), 2);
}
} // namespace
