#pragma once

#include <cjson/cJSON.h>
#include <curl/curl.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

// Starts the loopback test back end (loopback_server.py beside this header) on free ports of 127.0.0.1, over HTTP
// and HTTPS with a certificate from a test CA made once per process, and stops it again. Header-only, so that
// tests and benchmarks of every library can use it. The server ends by itself when this process ends.
class CLoopbackServer
{
public:
    struct SOptions
    {
        bool bHttps = true;
        // Served under /content/ when set.
        std::filesystem::path contentDir;
        // The only application id the server accepts; any when empty.
        std::string appId;
    };

    // One request as the server received it (a gzip body already inflated).
    struct SRequest
    {
        std::string scheme;
        std::string method;
        std::string target;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        long rawLength = 0;
        bool bGzip = false;
        std::string gzipError;
        int connection = 0;

        // The value of the first header of that name (compared without regard to case); "" when absent.
        std::string Header(const std::string& name) const
        {
            for (const auto& [n, v] : headers)
                if (strcasecmp(n.c_str(), name.c_str()) == 0)
                    return v;
            return "";
        }
        bool HasHeader(const std::string& name) const
        {
            for (const auto& header : headers)
                if (strcasecmp(header.first.c_str(), name.c_str()) == 0)
                    return true;
            return false;
        }
    };

    CLoopbackServer() = default;
    explicit CLoopbackServer(const SOptions& options) : m_options(options) {}
    ~CLoopbackServer() { Stop(); }
    CLoopbackServer(const CLoopbackServer&) = delete;
    CLoopbackServer& operator=(const CLoopbackServer&) = delete;

    // Starts the server and waits until it listens. False, with Error() telling why, when it could not.
    [[nodiscard]] bool Start()
    {
        if (m_pid > 0)
            return true;
        const STestCa& ca = TestCa();
        if (m_options.bHttps && !ca.bOk)
            return Failed("the test CA could not be made with openssl");
        std::vector<std::string> args = {"python3", ScriptPath().string()};
        if (m_options.bHttps)
            args.insert(args.end(), {"--cert", ca.serverCert.string(), "--key", ca.serverKey.string()});
        if (!m_options.contentDir.empty())
            args.insert(args.end(), {"--content-dir", m_options.contentDir.string()});
        if (!m_options.appId.empty())
            args.insert(args.end(), {"--app-id", m_options.appId});
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0)
            return Failed("pipe failed");
        if (pipe2(out, O_CLOEXEC) != 0)
        {
            close(in[0]);
            close(in[1]);
            return Failed("pipe failed");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        pid_t pid = -1;
        int spawned = Spawn(args, &actions, pid);
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        if (spawned != 0)
        {
            close(in[1]);
            close(out[0]);
            return Failed("python3 could not be started");
        }
        m_pid = pid;
        m_stdin = in[1];
        bool ready = ReadPorts(out[0]);
        close(out[0]);
        if (!ready)
        {
            Stop();
            return Failed("the server did not start: " + ScriptPath().string());
        }
        return true;
    }

    // Stops the server and waits for it to end (it ends at once: its standard input closes).
    void Stop()
    {
        if (m_stdin >= 0)
            close(m_stdin);
        m_stdin = -1;
        if (m_pid > 0)
        {
            kill(m_pid, SIGTERM);
            int status = 0;
            waitpid(m_pid, &status, 0);
        }
        m_pid = -1;
        m_httpPort = m_httpsPort = 0;
    }

    const std::string& Error() const { return m_error; }
    int HttpPort() const { return m_httpPort; }
    int HttpsPort() const { return m_httpsPort; }
    // "http://127.0.0.1:PORT" (or https).
    std::string RootUrl(bool bHttps = false) const
    {
        return std::string(bHttps ? "https" : "http") +
               "://127.0.0.1:" + std::to_string(bHttps ? m_httpsPort : m_httpPort);
    }
    // The base URL of the REST service: the root URL followed by "/v1".
    std::string BaseUrl(bool bHttps = false) const { return RootUrl(bHttps) + "/v1"; }
    std::string ContentUrl(const std::string& name, bool bHttps = false) const
    {
        return RootUrl(bHttps) + "/content/" + name;
    }
    // The CA that signed the HTTPS certificate (for the client's peer verification).
    static std::filesystem::path CaFile() { return TestCa().caCert; }

    // Control of the running server. Each returns false when the server did not answer 200.
    [[nodiscard]] bool AddRule(const std::string& ruleJson) { return Control("POST", "rules", ruleJson); }
    [[nodiscard]] bool ClearRules() { return Control("DELETE", "rules"); }
    [[nodiscard]] bool Reset() { return Control("POST", "reset"); }
    // Keeps a copy of the peer's data; Restore puts it back (many runs started from the same data).
    [[nodiscard]] bool Snapshot() { return Control("POST", "snapshot"); }
    [[nodiscard]] bool Restore() { return Control("POST", "restore"); }
    [[nodiscard]] bool ClearRequests() { return Control("DELETE", "requests"); }
    [[nodiscard]] bool SetTimeMillis(int64_t millis)
    {
        return Control("PUT", "time", "{\"millis\":" + std::to_string(millis) + "}");
    }
    [[nodiscard]] bool SetMaintenance(bool bOn)
    {
        return Control("POST", "maintenance", bOn ? "{\"on\":true}" : "{\"on\":false}");
    }
    // Blocks until the server has received that many requests since the start or the last reset (false after
    // the given seconds): how a test waits for a request to reach the server without sleeping.
    [[nodiscard]] bool WaitForRequests(int count, int seconds = 20)
    {
        return Control("POST", "wait",
                       "{\"requests\":" + std::to_string(count) + ",\"seconds\":" + std::to_string(seconds) + "}");
    }
    [[nodiscard]] bool ExpireSessions() { return Control("POST", "expireSessions"); }
    [[nodiscard]] bool PutFile(const std::string& name, const std::string& bytes)
    {
        return Control("PUT", "files/" + name, bytes);
    }
    // Stores an entity directly: family "plain" or "occ"; entityJson an object; aclJson the access lists or "".
    [[nodiscard]] bool Seed(const std::string& family, const std::string& type, const std::string& entityJson,
                            const std::string& owner = "", const std::string& aclJson = "")
    {
        std::string body = "{\"family\":\"" + family + "\",\"type\":\"" + type + "\",\"entity\":" + entityJson;
        if (!owner.empty())
            body += ",\"owner\":\"" + owner + "\"";
        if (!aclJson.empty())
            body += ",\"acl\":" + aclJson;
        return Control("POST", "seed", body + "}");
    }

    // Sends one control request; the reply text goes to pReply when given.
    [[nodiscard]] bool Control(const std::string& method, const std::string& name, const std::string& body = "",
                               std::string* pReply = nullptr) const
    {
        long status = 0;
        std::string reply = Fetch(method, RootUrl() + "/_control/" + name, body, status);
        if (pReply)
            *pReply = reply;
        return status == 200;
    }

    // The ids of every user the server made, sorted.
    std::vector<std::string> UserIds() const
    {
        std::vector<std::string> ids;
        std::string reply;
        if (!Control("GET", "users", "", &reply))
            return ids;
        cJSON* pRoot = cJSON_Parse(reply.c_str());
        cJSON* pItem = nullptr;
        cJSON_ArrayForEach(pItem, cJSON_GetObjectItemCaseSensitive(pRoot, "users")) if (cJSON_IsString(pItem))
            ids.emplace_back(pItem->valuestring);
        cJSON_Delete(pRoot);
        return ids;
    }

    // Every request received since the start or the last reset, in arrival order.
    std::vector<SRequest> Requests() const
    {
        std::vector<SRequest> requests;
        std::string reply;
        if (!Control("GET", "requests", "", &reply))
            return requests;
        cJSON* pRoot = cJSON_Parse(reply.c_str());
        cJSON* pItem = nullptr;
        cJSON_ArrayForEach(pItem, cJSON_GetObjectItemCaseSensitive(pRoot, "requests"))
        {
            SRequest request;
            request.scheme = Text(pItem, "scheme");
            request.method = Text(pItem, "method");
            request.target = Text(pItem, "target");
            request.body = DecodeBase64(Text(pItem, "bodyBase64"));
            request.gzipError = Text(pItem, "gzipError");
            request.bGzip = cJSON_IsTrue(cJSON_GetObjectItemCaseSensitive(pItem, "gzip"));
            request.rawLength =
                static_cast<long>(cJSON_GetNumberValue(cJSON_GetObjectItemCaseSensitive(pItem, "rawLength")));
            request.connection =
                static_cast<int>(cJSON_GetNumberValue(cJSON_GetObjectItemCaseSensitive(pItem, "connection")));
            cJSON* pHeader = nullptr;
            cJSON_ArrayForEach(pHeader, cJSON_GetObjectItemCaseSensitive(pItem, "headers"))
                request.headers.emplace_back(cJSON_GetStringValue(cJSON_GetArrayItem(pHeader, 0)),
                                             cJSON_GetStringValue(cJSON_GetArrayItem(pHeader, 1)));
            requests.push_back(std::move(request));
        }
        cJSON_Delete(pRoot);
        return requests;
    }

    // A plain HTTP exchange with the server (the test's own client, not the code under test).
    static std::string Fetch(const std::string& method, const std::string& url, const std::string& body, long& status,
                             const std::vector<std::string>& headers = {})
    {
        std::string reply;
        status = 0;
        CURL* pCurl = curl_easy_init();
        if (!pCurl)
            return reply;
        curl_slist* pHeaders = nullptr;
        for (const std::string& header : headers)
            pHeaders = curl_slist_append(pHeaders, header.c_str());
        curl_easy_setopt(pCurl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(pCurl, CURLOPT_NOPROXY, "*");
        curl_easy_setopt(pCurl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(pCurl, CURLOPT_CUSTOMREQUEST, method.c_str());
        curl_easy_setopt(pCurl, CURLOPT_HTTPHEADER, pHeaders);
        if (!body.empty())
        {
            curl_easy_setopt(pCurl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(pCurl, CURLOPT_POSTFIELDS, body.data());
        }
        curl_easy_setopt(pCurl, CURLOPT_WRITEFUNCTION, &CLoopbackServer::Collect);
        curl_easy_setopt(pCurl, CURLOPT_WRITEDATA, &reply);
        if (curl_easy_perform(pCurl) == CURLE_OK)
            curl_easy_getinfo(pCurl, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_cleanup(pCurl);
        curl_slist_free_all(pHeaders);
        return reply;
    }

    // The server script: $BREV_LOOPBACK_SERVER, else loopback_server.py beside this header. A relative path of
    // this header (the compiler cache makes them relative to the build folder) is looked up from the working
    // folder and from the executable's folder and its parent.
    static std::filesystem::path ScriptPath()
    {
        if (const char* szPath = std::getenv("BREV_LOOPBACK_SERVER"))
            return szPath;
        std::filesystem::path here = std::filesystem::path(__FILE__).parent_path() / "loopback_server.py";
        if (here.is_absolute())
            return here;
        std::error_code ec;
        std::filesystem::path exeDir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
        for (const std::filesystem::path& base :
             {std::filesystem::current_path(ec), exeDir, exeDir.parent_path(), exeDir.parent_path().parent_path()})
            if (std::filesystem::is_regular_file(base / here, ec))
                return std::filesystem::weakly_canonical(base / here, ec);
        return here;
    }

private:
    struct STestCa
    {
        std::filesystem::path dir;
        std::filesystem::path caCert;
        std::filesystem::path serverCert;
        std::filesystem::path serverKey;
        bool bOk = false;

        ~STestCa()
        {
            std::error_code ec;
            if (!dir.empty())
                std::filesystem::remove_all(dir, ec);
        }
    };

    // A CA and a server certificate for 127.0.0.1 and localhost signed by it, made once per process.
    static const STestCa& TestCa()
    {
        static STestCa ca = MakeTestCa();
        return ca;
    }

    static STestCa MakeTestCa()
    {
        STestCa ca;
        const char* szBase = std::getenv("GAME_TEST_TMP");
        std::error_code ec;
        std::filesystem::path base = szBase ? std::filesystem::path(szBase) : std::filesystem::temp_directory_path(ec);
        std::filesystem::create_directories(base, ec);
        std::string pattern = (base / "loopback-ca-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return ca;
        ca.dir = pattern;
        ca.caCert = ca.dir / "ca.pem";
        ca.serverCert = ca.dir / "server.pem";
        ca.serverKey = ca.dir / "server.key";
        std::filesystem::path caKey = ca.dir / "ca.key";
        const std::vector<std::string> ecKey = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
        std::vector<std::string> makeCa = {"openssl", "req", "-x509"};
        makeCa.insert(makeCa.end(), ecKey.begin(), ecKey.end());
        makeCa.insert(makeCa.end(), {"-keyout", caKey.string(), "-out", ca.caCert.string(), "-days", "2", "-subj",
                                     "/CN=Loopback Test CA", "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                                     "keyUsage=critical,keyCertSign,cRLSign"});
        std::vector<std::string> makeServer = {"openssl", "req", "-x509"};
        makeServer.insert(makeServer.end(), ecKey.begin(), ecKey.end());
        makeServer.insert(makeServer.end(),
                          {"-keyout", ca.serverKey.string(), "-out", ca.serverCert.string(), "-days", "2", "-subj",
                           "/CN=127.0.0.1", "-CA", ca.caCert.string(), "-CAkey", caKey.string(), "-addext",
                           "subjectAltName=IP:127.0.0.1,DNS:localhost", "-addext", "basicConstraints=CA:FALSE"});
        ca.bOk = RunQuietly(makeCa) && RunQuietly(makeServer);
        return ca;
    }

    static int Spawn(const std::vector<std::string>& args, posix_spawn_file_actions_t* pActions, pid_t& pid)
    {
        std::vector<char*> argv;
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        return posix_spawnp(&pid, argv[0], pActions, nullptr, argv.data(), environ);
    }

    static bool RunQuietly(const std::vector<std::string>& args)
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        int spawned = Spawn(args, &actions, pid);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        return spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // Reads "HTTP <port>", "HTTPS <port>" and "READY" from the server's output.
    bool ReadPorts(int fd)
    {
        std::string text;
        char buffer[256];
        while (text.find("READY\n") == std::string::npos)
        {
            ssize_t n = read(fd, buffer, sizeof(buffer));
            if (n <= 0)
                return false;
            text.append(buffer, static_cast<size_t>(n));
        }
        size_t http = text.find("HTTP ");
        size_t https = text.find("HTTPS ");
        m_httpPort = http == std::string::npos ? 0 : std::atoi(text.c_str() + http + 5);
        m_httpsPort = https == std::string::npos ? 0 : std::atoi(text.c_str() + https + 6);
        return m_httpPort > 0 && (!m_options.bHttps || m_httpsPort > 0);
    }

    bool Failed(const std::string& error)
    {
        m_error = error;
        return false;
    }

    static std::string Text(cJSON* pItem, const char* szName)
    {
        const char* szValue = cJSON_GetStringValue(cJSON_GetObjectItemCaseSensitive(pItem, szName));
        return szValue ? szValue : "";
    }

    static std::string DecodeBase64(const std::string& text)
    {
        std::string out;
        unsigned value = 0;
        int bits = 0;
        for (char c : text)
        {
            const char* szAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
            const char* pFound = c ? std::strchr(szAlphabet, c) : nullptr;
            if (!pFound)
                continue;
            value = (value << 6) | static_cast<unsigned>(pFound - szAlphabet);
            bits += 6;
            if (bits >= 8)
            {
                bits -= 8;
                out.push_back(static_cast<char>((value >> bits) & 0xff));
            }
        }
        return out;
    }

    static size_t Collect(char* pData, size_t size, size_t count, void* pOut)
    {
        static_cast<std::string*>(pOut)->append(pData, size * count);
        return size * count;
    }

    SOptions m_options;
    pid_t m_pid = -1;
    int m_stdin = -1;
    int m_httpPort = 0;
    int m_httpsPort = 0;
    std::string m_error;
};
