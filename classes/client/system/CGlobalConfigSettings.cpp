// The sectioned records of the global configuration and the plain records read from the bundle's files.
#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/system/CGlobalConfig.h"
#include "classes/client/system/CSettingsReader.h"

#include <cjson/cJSON.h>

#include <cfloat>
#include <string>

namespace
{
using SGameSettings = CGlobalConfig::SGameSettings;

const CSettingsReader kReader("CGlobalConfig::LoadSettings()");

int ReadInt(const cJSON* pObject, const char* szKey, int nDefault)
{
    return kReader.ReadInt(pObject, szKey, nDefault);
}

double ReadDouble(const cJSON* pObject, const char* szKey, double fDefault)
{
    return kReader.ReadDouble(pObject, szKey, fDefault);
}

bool ReadBool(const cJSON* pObject, const char* szKey, bool bDefault)
{
    return kReader.ReadBool(pObject, szKey, bDefault);
}

std::string ReadString(const cJSON* pObject, const char* szKey, const std::string& strDefault)
{
    return kReader.ReadString(pObject, szKey, strDefault);
}

// Numbers are merged as single-precision values; figures beyond the float range are held at its ends.
double AsFloat(double fValue)
{
    // Converting a double outside the float range to float is undefined in C++, so the range is
    // checked before the cast: 1e39 becomes FLT_MAX.
    if (fValue > FLT_MAX)
        return FLT_MAX;
    if (fValue < -FLT_MAX)
        return -FLT_MAX;
    // Whole numbers above 16777216 may be rounded by the cast: 16777217 comes back as 16777216.
    return static_cast<double>(static_cast<float>(fValue));
}

// Puts the value into the object, which then owns it, and keeps one member per key. Merely adding
// would leave two members of the same name, and a lookup would still find the older one, so a
// later section could not override an earlier one.
void SetMember(cJSON* pObject, const char* szKey, cJSON* pValue)
{
    if (cJSON_GetObjectItemCaseSensitive(pObject, szKey) != nullptr)
        cJSON_ReplaceItemInObjectCaseSensitive(pObject, szKey, pValue);
    else
        cJSON_AddItemToObject(pObject, szKey, pValue);
}

// Ties a stored key to the member it fills, so that one table serves both LoadSettings and
// FindNumber.
struct SIntKey
{
    const char* szKey;
    int SGameSettings::*pMember;
};

// An integer setting needs a row here: without one it is neither read from the server's data nor
// found by GetNumber, and keeps its in-class default.
const SIntKey kIntKeys[] = {
    {"chat_maxUsers", &SGameSettings::chat_maxUsers},
    {"chat_ticksToUpdateInside", &SGameSettings::chat_ticksToUpdateInside},
    {"chat_ticksToUpdateOutside", &SGameSettings::chat_ticksToUpdateOutside},
    {"chat_ticksToRefresh", &SGameSettings::chat_ticksToRefresh},
    {"chat_maxLifeTime", &SGameSettings::chat_maxLifeTime},
    {"chat_maxChatLines", &SGameSettings::chat_maxChatLines},
    {"league_resultsTime", &SGameSettings::league_resultsTime},
    {"duelsMaxLifeTime", &SGameSettings::duelsMaxLifeTime},
    {"duelMaxUsersToFind", &SGameSettings::duelMaxUsersToFind},
    {"duelMaxReports", &SGameSettings::duelMaxReports},
    {"ranking_maxUsers", &SGameSettings::ranking_maxUsers},
    {"ranking_updateTime", &SGameSettings::ranking_updateTime},
    {"eventsMaxLifetime", &SGameSettings::eventsMaxLifetime},
    {"accountCreationGems", &SGameSettings::accountCreationGems},
    {"socialNotifications_UpdateTicks", &SGameSettings::socialNotifications_UpdateTicks},
    {"socialNotifications_ExpirationSeconds", &SGameSettings::socialNotifications_ExpirationSeconds},
    {"maxServerTimeDiscrepancy", &SGameSettings::maxServerTimeDiscrepancy},
    {"recalculateActiveUsersSeconds", &SGameSettings::recalculateActiveUsersSeconds},
    {"activeUserTimeInSeconds", &SGameSettings::activeUserTimeInSeconds},
    {"occupancyMedium", &SGameSettings::occupancyMedium},
    {"occupancyHigh", &SGameSettings::occupancyHigh},
    {"occupancyFull", &SGameSettings::occupancyFull},
    {"mailDefaultExpireSeconds", &SGameSettings::mailDefaultExpireSeconds},
    {"mailExpireAdditionalSeconds", &SGameSettings::mailExpireAdditionalSeconds},
    {"gemsPack1NonBuyerOffer", &SGameSettings::gemsPack1NonBuyerOffer},
    {"gemsPack2NonBuyerOffer", &SGameSettings::gemsPack2NonBuyerOffer},
    {"gemsPack3NonBuyerOffer", &SGameSettings::gemsPack3NonBuyerOffer},
    {"gemsPack4NonBuyerOffer", &SGameSettings::gemsPack4NonBuyerOffer},
    {"gemsPack5NonBuyerOffer", &SGameSettings::gemsPack5NonBuyerOffer},
    {"gemsPack6NonBuyerOffer", &SGameSettings::gemsPack6NonBuyerOffer},
    {"numSessionsForStarterPackOffer", &SGameSettings::numSessionsForStarterPackOffer},
    {"numSessionsForStarterPackOfferReminder", &SGameSettings::numSessionsForStarterPackOfferReminder},
    {"starterPackOfferExpireSeconds", &SGameSettings::starterPackOfferExpireSeconds},
    {"numSessionsForNonBuyerOfferPopup", &SGameSettings::numSessionsForNonBuyerOfferPopup},
    {"starterPackId", &SGameSettings::starterPackId},
    {"starterPackOffer", &SGameSettings::starterPackOffer},
};

struct SStringKey
{
    const char* szKey;
    std::string SGameSettings::*pMember;
};

// The stored key may differ from the member's name, as "support_link" does. contentLink has no row
// because LoadSettings joins it from two keys.
const SStringKey kStringKeys[] = {
    {"support_link", &SGameSettings::supportLink},
    {"registerNewMailTemplate", &SGameSettings::registerNewMailTemplate},
    {"registerNewMailUnderageTemplate", &SGameSettings::registerNewMailUnderageTemplate},
    {"changePasswordMailTemplate", &SGameSettings::changePasswordMailTemplate},
    {"changePasswordMailUnderageTemplate", &SGameSettings::changePasswordMailUnderageTemplate},
    {"QZPrivacyURL", &SGameSettings::QZPrivacyURL},
};

// A record that is never loaded into, so it holds the in-class initial values. LoadSettings falls
// back on these, which means a key dropped from the server's data returns to its default instead
// of keeping the previous load's value.
const SGameSettings& Defaults()
{
    static const SGameSettings s_defaults;
    return s_defaults;
}
} // namespace

// --- Versions ---

void CGlobalConfig::SVersion::Parse(const std::string& strText)
{
    // Without this exit an empty text would set major to 0; callers rely on it leaving the version
    // as it was.
    if (strText.empty())
        return;
    int* const fields[] = {&major, &minor, &patch};
    size_t nStart = 0;
    for (int* pField : fields)
    {
        const size_t nDot = strText.find('.', nStart);
        // Without a further dot, npos serves as the length and takes the rest of the text.
        // "2.10.3b" gives 2, 10 and 3; "4.x" gives major 4 and minor 0 and leaves patch alone.
        const std::string strField = strText.substr(nStart, nDot == std::string::npos ? nDot : nDot - nStart);
        long nValue = 0;
        // Digits stop being taken once the value reaches 100000000, so the result is at most
        // 999999999 and fits an int: "12345678901" gives 123456789.
        for (size_t i = 0; i < strField.size() && strField[i] >= '0' && strField[i] <= '9' && nValue < 100000000; ++i)
            nValue = nValue * 10 + (strField[i] - '0');
        *pField = static_cast<int>(nValue);
        if (nDot == std::string::npos)
            return;
        nStart = nDot + 1;
    }
}

std::string CGlobalConfig::SVersion::ToString() const
{
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

// --- Sectioned records ---

bool CGlobalConfig::SVersionedSettings::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    // The values go into a "default" section because loading expects sections at the top level and
    // the base class accepts that name.
    CDataSnapshot::CObjectItemHandler section = handler.SaveInnerObject("default");
    return section.HasJSON() && SaveSettings(section);
}

// Merges the accepted sections into a scratch object and passes that to the record's LoadSettings.
// The source tree is only read, and the scratch object is freed on return, so LoadSettings must
// copy what it keeps.
bool CGlobalConfig::SVersionedSettings::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    const cJSON* pObject = handler.GetJSON();
    // The record keeps its values when there is no object to read. An object without an accepted
    // section still reaches LoadSettings, with nothing merged.
    if (!CJson::IsObject(pObject))
        return false;
    CJson::Ptr merged(cJSON_CreateObject());
    bool bOk = true;
    // Position decides priority, not the section's name: with "default" setting language 1 and a
    // following "ios" setting 2, the result is 2; in the opposite order it is 1.
    for (const cJSON* pSection = pObject->child; pSection; pSection = pSection->next)
    {
        if (pSection->string == nullptr || !IsSectionAccepted(pSection->string))
            continue;
        if (!CJson::IsObject(pSection))
        {
            g_pLogFunc("WARN", "CGlobalConfig::SVersionedSettings::LoadFromSnapshot(): section \"%s\" is not an object",
                       pSection->string);
            continue;
        }
        // The call stands before the flag so that the remaining sections are merged even after one
        // has failed. The return below is ordered the same way for LoadSettings.
        bOk = MergeSection(pSection, merged.get()) && bOk;
    }
    return LoadSettings(merged.get()) && bOk;
}

bool CGlobalConfig::SVersionedSettings::IsSectionAccepted(const std::string& strSection) const
{
    return strSection == "default" || strSection == "ios";
}

bool CGlobalConfig::SVersionedSettings::SaveSettings(CDataSnapshot::CObjectItemHandler&) const
{
    // A record without an override saves an empty section and counts as saved.
    return true;
}

// Copies each member into the destination, replacing plain values and arrays whole but merging
// objects key by key. With {"a":{"x":1},"b":[1,2]} already merged, {"a":{"y":2},"b":[3]} leaves
// "a" with both x and y, and "b" as [3]. Everything put in is a new node, since the source tree
// keeps ownership of its own.
bool CGlobalConfig::SVersionedSettings::MergeSection(const cJSON* pSource, cJSON* pDestination)
{
    for (const cJSON* pMember = pSource->child; pMember; pMember = pMember->next)
    {
        const char* szKey = pMember->string;
        // A null is passed over, so a later section cannot use it to remove an earlier value.
        if (szKey == nullptr || cJSON_IsNull(pMember))
            continue;
        if (CJson::IsBool(pMember))
            SetMember(pDestination, szKey, cJSON_CreateBool(CJson::IsTrue(pMember)));
        else if (CJson::IsNumber(pMember))
            SetMember(pDestination, szKey, CJson::CreateNumber(AsFloat(pMember->valuedouble)));
        else if (CJson::IsString(pMember))
            SetMember(pDestination, szKey, cJSON_CreateString(pMember->valuestring ? pMember->valuestring : ""));
        else if (CJson::IsArray(pMember))
            SetMember(pDestination, szKey, cJSON_Duplicate(pMember, true));
        else if (CJson::IsObject(pMember))
        {
            cJSON* pInner = cJSON_GetObjectItemCaseSensitive(pDestination, szKey);
            // A plain value or array under this key gives way to an empty object. The pointer
            // stays usable after SetMember because the destination holds that very node.
            if (!CJson::IsObject(pInner))
            {
                pInner = cJSON_CreateObject();
                SetMember(pDestination, szKey, pInner);
            }
            MergeSection(pMember, pInner);
        }
    }
    return true;
}

bool CGlobalConfig::SDeviceSettings::SaveSettings(CDataSnapshot::CObjectItemHandler& handler) const
{
    // Saving stops at the first property that fails, and the failure is returned. The keys must
    // match those in LoadSettings.
    return handler.SaveProperty("language", language) && handler.SaveProperty("audio_music", audio_music) &&
           handler.SaveProperty("audio_fx", audio_fx) && handler.SaveProperty("notifs_city", notifs_city) &&
           handler.SaveProperty("notifs_team", notifs_team) && handler.SaveProperty("notifs_manage", notifs_manage);
}

bool CGlobalConfig::SDeviceSettings::LoadSettings(const cJSON* pMerged)
{
    // Missing keys go to these fixed values, not to what the record held before. They repeat the
    // in-class initial values and have to change with them.
    language = ReadInt(pMerged, "language", -1);
    audio_music = ReadBool(pMerged, "audio_music", true);
    audio_fx = ReadBool(pMerged, "audio_fx", true);
    notifs_city = ReadBool(pMerged, "notifs_city", true);
    notifs_team = ReadBool(pMerged, "notifs_team", true);
    notifs_manage = ReadBool(pMerged, "notifs_manage", true);
    return true;
}

bool CGlobalConfig::SClientVersions::LoadSettings(const cJSON* pMerged)
{
    // Here a missing key keeps the current value, unlike in the device settings.
    min_build_version = ReadInt(pMerged, "min_build_version", min_build_version);
    cur_build_version = ReadInt(pMerged, "cur_build_version", cur_build_version);
    // The current version serves as the default text, so an absent key parses back to the same
    // numbers. A shorter text changes only its own fields: "3" over 2.5.1 gives 3.5.1.
    cur_game_version.Parse(ReadString(pMerged, "cur_game_version", cur_game_version.ToString()));
    app_link = ReadString(pMerged, "app_link", app_link);
    return true;
}

bool CGlobalConfig::SContentVersions::IsSectionAccepted(const std::string& strSection) const
{
    // With buildVersion 120 only the section "120" counts, and "default" is skipped. buildVersion
    // is not part of the stored record, so the owner sets it before loading.
    return strSection == std::to_string(buildVersion);
}

bool CGlobalConfig::SContentVersions::LoadSettings(const cJSON* pMerged)
{
    // The value is -2 after a load that finds no section for this build, or one without the key;
    // before the first load it is 0.
    versionID = ReadInt(pMerged, "versionID", -2);
    return true;
}

bool CGlobalConfig::SGameSettings::LoadSettings(const cJSON* pMerged)
{
    const SGameSettings& defaults = Defaults();
    // Each row's member pointer picks the same member in this record and in the defaults, so key,
    // target and fallback cannot drift apart.
    for (const SIntKey& key : kIntKeys)
        this->*key.pMember = ReadInt(pMerged, key.szKey, defaults.*key.pMember);
    for (const SStringKey& key : kStringKeys)
        this->*key.pMember = ReadString(pMerged, key.szKey, defaults.*key.pMember);
    // The two parts are joined without a separator: "files/" and "pro" give "files/pro". A missing
    // part adds nothing, and with both missing the link becomes empty whatever it was before.
    contentLink = ReadString(pMerged, "content_link", "") + ReadString(pMerged, "app_pro", "");
    flagUseNewRankingEntity = ReadBool(pMerged, "flagUseNewRankingEntity", defaults.flagUseNewRankingEntity);
    // Although kept as doubles, these values have passed through the single-precision merge:
    // 1209600000 survives exactly, while 1209600050 arrives as 1209600000.
    blackBoardExpiration = ReadDouble(pMerged, "blackBoardExpiration", defaults.blackBoardExpiration);
    leagueExpiration = ReadDouble(pMerged, "leagueExpiration", defaults.leagueExpiration);
    return true;
}

// Looks the name up by its stored key, case-sensitively, and leaves fOut untouched when it returns
// false. String settings are not found here.
bool CGlobalConfig::SGameSettings::FindNumber(const std::string& strName, double& fOut) const
{
    for (const SIntKey& key : kIntKeys)
        if (strName == key.szKey)
        {
            fOut = this->*key.pMember;
            return true;
        }
    // The doubles and the switch have no row in the integer table, so a new setting of either type
    // needs its own branch here as well as a line in LoadSettings.
    if (strName == "blackBoardExpiration" || strName == "leagueExpiration")
    {
        fOut = strName == "leagueExpiration" ? leagueExpiration : blackBoardExpiration;
        return true;
    }
    if (strName == "flagUseNewRankingEntity")
    {
        // The switch is offered as a number so that callers of GetNumber can read it too.
        fOut = flagUseNewRankingEntity ? 1.0 : 0.0;
        return true;
    }
    return false;
}

// --- Plain records ---

bool CGlobalConfig::SLocalConfig::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    const cJSON* pRoot = handler.GetJSON();
    if (!CJson::IsObject(pRoot))
        return false;
    // An absent version leaves client_version as it was, since Parse ignores empty text; the other
    // plain members are reset to 0 or to an empty string.
    client_version.Parse(ReadString(pRoot, "client_version", ""));
    build_version = ReadInt(pRoot, "build_version", 0);
    bool bOk = true;
    // The device settings are themselves a sectioned record, so their values have to stand inside
    // "default" or "ios" to be read. Without the object the current ones stay.
    if (const cJSON* pDevice = kReader.ReadObject(pRoot, "device_settings"))
    {
        // The handler takes a mutable pointer, hence the cast; loading the record only reads the
        // tree.
        CDataSnapshot::CObjectItemHandler device(const_cast<cJSON*>(pDevice));
        bOk = device_settings.LoadFromSnapshot(device);
    }
    content_version = ReadInt(pRoot, "content_version", 0);
    adMediationAppKey = ReadString(pRoot, "ad_mediation_app_key", "");
    installTrackingAdvertiserId = ReadString(pRoot, "install_tracking_advertiser_id", "");
    installTrackingConversionKey = ReadString(pRoot, "install_tracking_conversion_key", "");
    internalLoginToken = ReadString(pRoot, "internal_login_token", "");
    // Not read from the file: LoadLocal builds the environment file's name from this constant, so
    // a change here needs a bundle file of the matching name.
    environmentName = "PRO";
    return bOk;
}

bool CGlobalConfig::SAppEnvironment::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    const cJSON* pRoot = handler.GetJSON();
    if (!CJson::IsObject(pRoot))
        return false;
    // Each missing key goes back to its default, so a second load leaves nothing behind from the
    // first.
    appName = ReadString(pRoot, "appName", "");
    appID = ReadString(pRoot, "appID", "");
    serverURL = ReadString(pRoot, "serverURL", "");
    serverMaxBatchSize = ReadInt(pRoot, "serverMaxBatchSize", 50);
    return true;
}

bool CGlobalConfig::SAppConfig::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    const cJSON* pRoot = handler.GetJSON();
    // Unlike the two bundle records, this one reports success without an object and keeps every
    // value.
    if (!CJson::IsObject(pRoot))
        return true;
    // Pointers to the common base let one loop load all three; the virtual section test and
    // LoadSettings make the difference between them.
    const std::pair<const char*, SVersionedSettings*> records[] = {{"client_versions", &client_versions},
                                                                   {"content_versions", &content_versions},
                                                                   {"game_settings", &game_settings}};
    // A record missing from the entity is not touched, whereas one that is present but lacks a key
    // follows its own LoadSettings rule for that key.
    for (const auto& [szKey, pRecord] : records)
        if (const cJSON* pObject = kReader.ReadObject(pRoot, szKey))
        {
            CDataSnapshot::CObjectItemHandler inner(const_cast<cJSON*>(pObject));
            // The result is not passed on, so one record that fails to load neither stops the
            // others nor fails the entity.
            pRecord->LoadFromSnapshot(inner);
        }
    return true;
}
