#pragma once

#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "KeloFramework/classes/core/IStorableObject.h"
#include "classes/common/IContentSettings.h"
#include "classes/common/IGameSettings.h"
#include "classes/common/INotificationSwitches.h"

#include <cstdint>
#include <map>
#include <string>

class CKeloKeyValueStore;
class CKeloStorageMgr;
struct cJSON;

// The client's one configuration: "common/config.json", the environment file, the player's device settings in the
// key-value store and the server's "appConfig" entity, read into typed members that the game reads directly.
// Sectioned records ("default", "ios", a build number) are deep-merged in file order before their keys are read.
class CGlobalConfig : public IStorableObject,
                      public IGameSettings,
                      public IContentSettings,
                      public INotificationSwitches
{
public:
    static constexpr const char* kConfigPath = "common/config.json";
    static constexpr const char* kDeviceSettingsKey = "device_settings";

    struct SVersion
    {
        int major = 0;
        int minor = 0;
        int patch = 0;
        // Fields split at "."; each field's leading decimal number; fields the text lacks keep their value.
        void Parse(const std::string& strText);
        std::string ToString() const;
    };

    // The base of every sectioned record: its stored form is an object of sections, of which the accepted ones are
    // merged, in the order they stand, before the plain keys are read.
    struct SVersionedSettings : public IStorableObject
    {
        using IStorableObject::LoadFromSnapshot;
        bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
        bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;

        virtual bool IsSectionAccepted(const std::string& strSection) const;
        virtual bool SaveSettings(CDataSnapshot::CObjectItemHandler& handler) const;
        virtual bool LoadSettings(const cJSON* pMerged) = 0;
        virtual bool MergeSection(const cJSON* pSource, cJSON* pDestination);
    };

    struct SDeviceSettings : public SVersionedSettings
    {
        int language = -1;
        bool audio_music = true;
        bool audio_fx = true;
        bool notifs_city = true;
        bool notifs_team = true;
        bool notifs_manage = true;

        bool SaveSettings(CDataSnapshot::CObjectItemHandler& handler) const override;
        bool LoadSettings(const cJSON* pMerged) override;
    };

    struct SClientVersions : public SVersionedSettings
    {
        int min_build_version = 0;
        int cur_build_version = 0;
        SVersion cur_game_version;
        std::string app_link;

        bool LoadSettings(const cJSON* pMerged) override;
    };

    // Accepts only the section named after the local build version.
    struct SContentVersions : public SVersionedSettings
    {
        int versionID = 0;
        int buildVersion = 0;

        bool IsSectionAccepted(const std::string& strSection) const override;
        bool LoadSettings(const cJSON* pMerged) override;
    };

    struct SGameSettings : public SVersionedSettings
    {
        int chat_maxUsers = 100;
        int chat_ticksToUpdateInside = 5;
        int chat_ticksToUpdateOutside = 20;
        int chat_ticksToRefresh = 60;
        int chat_maxLifeTime = 86400;
        int chat_maxChatLines = 200;
        int league_resultsTime = 0;
        int duelsMaxLifeTime = 259200;
        int duelMaxUsersToFind = 16;
        int duelMaxReports = 20;
        int ranking_maxUsers = 200;
        int ranking_updateTime = 86400;
        int eventsMaxLifetime = 1209600;
        int accountCreationGems = 50;
        int socialNotifications_UpdateTicks = 1800;
        int socialNotifications_ExpirationSeconds = 43200;
        std::string contentLink;
        std::string supportLink = "https://support.kelofootball.example/";
        int maxServerTimeDiscrepancy = 3800;
        int recalculateActiveUsersSeconds = 86400;
        int activeUserTimeInSeconds = 1296000;
        int occupancyMedium = 10000;
        int occupancyHigh = 30000;
        int occupancyFull = 35000;
        int mailDefaultExpireSeconds = 2592000;
        int mailExpireAdditionalSeconds = 86400;
        int gemsPack1NonBuyerOffer = 40;
        int gemsPack2NonBuyerOffer = 100;
        int gemsPack3NonBuyerOffer = 200;
        int gemsPack4NonBuyerOffer = 400;
        int gemsPack5NonBuyerOffer = 900;
        int gemsPack6NonBuyerOffer = 2000;
        int numSessionsForStarterPackOffer = 2;
        int numSessionsForStarterPackOfferReminder = 3;
        int starterPackOfferExpireSeconds = 129600;
        int numSessionsForNonBuyerOfferPopup = 4;
        int starterPackId = 5450;
        int starterPackOffer = 90;
        bool flagUseNewRankingEntity = false;
        double blackBoardExpiration = 1209600000.0;
        double leagueExpiration = 1209600000.0;
        std::string registerNewMailTemplate = "welcome";
        std::string registerNewMailUnderageTemplate = "welcome_underage";
        std::string changePasswordMailTemplate = "reset_password";
        std::string changePasswordMailUnderageTemplate = "reset_password_underage";
        std::string QZPrivacyURL = "https://www.kelofootball.example/privacy";

        bool LoadSettings(const cJSON* pMerged) override;
        // A number setting by key; false for a key that is not one.
        bool FindNumber(const std::string& strName, double& fOut) const;
    };

    struct SLocalConfig : public IStorableObject
    {
        SVersion client_version;
        int build_version = 0;
        std::string environmentName;
        SDeviceSettings device_settings;
        int content_version = 0;
        // Keys of the platform services and the internal login's default token: never logged.
        std::string adMediationAppKey;
        std::string installTrackingAdvertiserId;
        std::string installTrackingConversionKey;
        std::string internalLoginToken;

        bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler&) const override { return true; }
        bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
        using IStorableObject::LoadFromSnapshot;
    };

    struct SAppEnvironment : public IStorableObject
    {
        std::string appName;
        std::string appID;
        std::string serverURL;
        int serverMaxBatchSize = 50;

        bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler&) const override { return true; }
        bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
        using IStorableObject::LoadFromSnapshot;
    };

    struct SAppConfig : public IStorableObject
    {
        SClientVersions client_versions;
        SContentVersions content_versions;
        SGameSettings game_settings;

        const char* GetStorageKey() const override { return "app_config"; }
        bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler&) const override { return true; }
        bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
        using IStorableObject::LoadFromSnapshot;
    };

    CGlobalConfig() = default;
    ~CGlobalConfig() override;
    CGlobalConfig(const CGlobalConfig&) = delete;
    CGlobalConfig& operator=(const CGlobalConfig&) = delete;

    // The instance its owner registered (null before).
    static CGlobalConfig* GetInstance() { return ms_pInstance; }
    // Also answers the game library's settings, content settings and notification switches (null: none).
    static void SetInstance(CGlobalConfig* pInstance);

    // The owner's "GameData.dat" store and storage manager (not owned; null until given).
    void SetKeyValueStore(CKeloKeyValueStore* pStore) { m_pStore = pStore; }
    void SetStorageMgr(CKeloStorageMgr* pStorageMgr) { m_pStorageMgr = pStorageMgr; }

    // Loads the bundle's two files and the stored device settings; the result is the ok flag.
    [[nodiscard]] virtual bool Init();
    virtual void Release();
    bool IsOk() const { return m_bOk; }

    // The "appConfig" entity, read leniently: a member of another type keeps its value with a log line, and an
    // entity that cannot be read fails the load and keeps every value. The shared failed result while a load is
    // pending.
    CKeloLatentResult* LoadAppConfig();
    void SaveDeviceSettings(const SDeviceSettings& settings);

    const char* GetStorageKey() const override { return "gc"; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler&) const override { return true; }
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using IStorableObject::LoadFromSnapshot;

    // IGameSettings: number settings by key.
    double GetNumber(const std::string& strName, double fDefault) override;
    // IContentSettings.
    int32_t GetBuildVersion() override { return m_localConfig.build_version; }
    int32_t GetBuildContentVersion() override { return m_localConfig.content_version; }
    int32_t GetNewestContentVersion() override { return m_appConfig.content_versions.versionID; }
    std::string GetContentBaseUrl() override { return m_appConfig.game_settings.contentLink; }
    CKeloKeyValueStore* GetKeyValueStore() override { return m_pStore; }
    // INotificationSwitches: the device settings' switches.
    bool IsCityOn() override { return m_localConfig.device_settings.notifs_city; }
    bool IsManageOn() override { return m_localConfig.device_settings.notifs_manage; }
    bool IsTeamOn() override { return m_localConfig.device_settings.notifs_team; }

    bool m_bOk = false;
    SLocalConfig m_localConfig;
    SAppEnvironment m_environment;
    SAppConfig m_appConfig;
    bool m_bAppConfigLoaded = false;
    CKeloLatentResult m_appConfigResult;
    std::map<std::string, std::string> m_customValues;
    std::map<std::string, int> m_contentFileVersions;

private:
    bool LoadLocal();
    // Reads a bundle file as a JSON object into the record; false (logged) when it cannot.
    static bool LoadBundleFile(const std::string& strRelativePath, IStorableObject& record);
    bool LoadStoredDeviceSettings();
    void OnAppConfigLoaded(CKeloLatentResult* pResult);

    CKeloKeyValueStore* m_pStore = nullptr;
    CKeloStorageMgr* m_pStorageMgr = nullptr;
    static CGlobalConfig* ms_pInstance;
};
