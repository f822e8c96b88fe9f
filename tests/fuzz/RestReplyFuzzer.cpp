// Replies of the REST back end into its parsers: each input asks one operation or a batch (its first two bytes pick
// which and the HTTP status) and answers it with the rest as the reply body. The transport's workers talk to a closed
// port; their own late answers come back as lost connections, which the next input clears.
#include "BrevCore/brevcore/BrevDiag.h"
#include "KeloFramework/classes/server/CKeloServerBrev.h"

#include <memory>
#include <sstream>

#include "tests/fuzz/FuzzSupport.h"

namespace
{
using KeloServer::CKeloServer;

KeloServer::CKeloServerBrev* g_pServer = nullptr;
int g_nLastJob = 0;

const long kStatuses[] = {200, 201, 204, 400, 401, 404, 409, 503};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::SilenceLogs();
    BrevCoreLib::setDiagSink([](const char*) {});
    auto pServer = std::make_unique<KeloServer::CKeloServerBrev>();
    g_pServer = pServer.get();
    CKeloServer::SStartupInfo info;
    info.serverType = KeloServer::SERVER_TYPE_REST;
    info.appId = "0123456789abcdef01234567";
    info.serverURL = "http://127.0.0.1:1/v1";
    info.maxBatchSize = 50;
    if (!CKeloServer::Startup(std::move(pServer), info))
        return 0;
    g_pServer->RegisterEntityType("mainData", false, false);
    g_pServer->SetFlushTimeout(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    if (uSize < 2 || CKeloServer::GetInstance() != g_pServer)
        return 0;
    // The workers' answers to earlier inputs come in here, as lost connections.
    g_pServer->Update();
    g_pServer->ClearConnectionLost();
    CKeloServer::SLoginCredentials credentials;
    credentials.strType = "internal";
    credentials.strIdentifier = "device";
    credentials.strSecret = "secret";
    const bool bBatch = pData[0] % 8 == 6;
    switch (pData[0] % 8)
    {
    case 0:
        (void)g_pServer->Login(credentials);
        break;
    case 1:
        (void)g_pServer->CreateUser(credentials);
        break;
    case 2:
        (void)g_pServer->GetUserInfo("u1");
        break;
    case 3:
        (void)g_pServer->GetEntity("mainData", "e1");
        break;
    case 4:
        (void)g_pServer->FindEntities("mainData", "{}", 0, 10, "", "");
        break;
    case 6:
        // A batch of two: its commit's request carries the answers of both.
        (void)g_pServer->BeginBatch();
        (void)g_pServer->GetEntity("mainData", "e1");
        (void)g_pServer->ChangeEntity("mainData", "e1", "{}");
        (void)g_pServer->CommitBatch();
        break;
    case 7:
        // The back end's clock, in milliseconds since 1970.
        (void)g_pServer->SynchronizeTimestamp(10);
        break;
    default:
        (void)g_pServer->CountEntities("mainData", "{}");
        break;
    }
    for (int i = 0; i < (bBatch ? 8 : 1); ++i)
        g_pServer->Update();
    // The operation's request, when it went out, is the transport's last job.
    const int nJob = BrevCoreLib::BrevCore::getSingleton()->getLastJobId();
    if (nJob == g_nLastJob)
        return 0;
    g_nLastJob = nJob;
    std::stringstream reply(FuzzSupport::Text(pData + 2, uSize - 2));
    g_pServer->onResponse(nJob, 0, kStatuses[pData[1] % (sizeof(kStatuses) / sizeof(kStatuses[0]))], &reply);
    g_pServer->Update();
    return 0;
}
