/*
 * Turns a secret into a self-describing text and checks a secret against such a text. Make draws a
 * salt, derives a digest with Pbkdf2 and joins scheme, iteration count, salt and digest with "$".
 * Verify takes the text apart, repeats the derivation with the salt and count found there and
 * compares the results. The only shared state is the iteration count for new digests.
 */
#include "KeloFramework/classes/core/CKeloSecretDigest.h"

#include "KeloFramework/classes/core/KeloLog.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <openssl/evp.h>
#include <random>
#include <utility>
#include <vector>

namespace
{
const char kScheme[] = "pbkdf2-sha256";
const size_t kSaltBytes = 16;
// Bounds both SetIterations and the count read from a stored form, so a stored text cannot ask for
// an endless derivation.
const int kMaxIterations = 10000000;

int& Iterations()
{
    static int nIterations = CKeloSecretDigest::kDefaultIterations;
    return nIterations;
}

bool HexValue(char c, int& nOut)
{
    // Upper-case hexadecimal digits are refused.
    if (c >= '0' && c <= '9')
        nOut = c - '0';
    else if (c >= 'a' && c <= 'f')
        nOut = c - 'a' + 10;
    else
        return false;
    return true;
}

bool FromHex(std::string_view hex, std::string& strOut)
{
    // An empty field fails here, so a stored form without a salt does not verify.
    if (hex.empty() || hex.size() % 2 != 0)
        return false;
    strOut.clear();
    for (size_t i = 0; i < hex.size(); i += 2)
    {
        int nHigh = 0;
        int nLow = 0;
        if (!HexValue(hex[i], nHigh) || !HexValue(hex[i + 1], nLow))
            return false;
        // The first digit is the high half: "a7" gives 10 * 16 + 7 = 167.
        strOut += static_cast<char>(nHigh * 16 + nLow);
    }
    return true;
}

// Splits "a$b$c$d" into its four fields.
bool SplitFields(std::string_view stored, std::string_view (&fields)[4])
{
    for (int i = 0; i < 3; ++i)
    {
        const size_t nDollar = stored.find('$');
        if (nDollar == std::string_view::npos)
            return false;
        fields[i] = stored.substr(0, nDollar);
        stored.remove_prefix(nDollar + 1);
    }
    fields[3] = stored;
    // The last field must hold no further "$", so a text of five fields is refused like one of
    // three.
    return stored.find('$') == std::string_view::npos;
}

bool ParseIterations(std::string_view text, int& nOut)
{
    // Eight digits are enough for kMaxIterations and give at most 99999999, so the sum below
    // cannot overflow an int.
    if (text.empty() || text.size() > 8)
        return false;
    int nValue = 0;
    for (char c : text)
    {
        if (c < '0' || c > '9')
            return false;
        nValue = nValue * 10 + (c - '0');
    }
    if (nValue < 1 || nValue > kMaxIterations)
        return false;
    nOut = nValue;
    return true;
}
} // namespace

CSHA256::Digest CKeloSecretDigest::Pbkdf2(std::string_view secret, std::string_view salt, int nIterations)
{
    CSHA256::Digest digest{};
    (void)PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()),
                            reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                            nIterations < 1 ? 1 : nIterations, EVP_sha256(), static_cast<int>(digest.size()),
                            digest.data());
    return digest;
}

std::string CKeloSecretDigest::Make(std::string_view secret, std::string_view salt, int nIterations)
{
    // For Verify to accept the text, the salt must not be empty and the count must lie between 1
    // and kMaxIterations.
    const CSHA256::Digest digest = Pbkdf2(secret, salt, nIterations);
    return std::string(kScheme) + "$" + std::to_string(nIterations) + "$" +
           CSHA256::ToHex(reinterpret_cast<const uint8_t*>(salt.data()), salt.size()) + "$" + CSHA256::ToHex(digest);
}

bool CKeloSecretDigest::RandomBytes(size_t nBytes, std::string& strOut)
{
    // Filled apart from strOut, because the device may throw after some bytes have been drawn.
    std::string strBytes;
    try
    {
        std::random_device device;
        while (strBytes.size() < nBytes)
        {
            // Each word gives up to four bytes, lowest first: 16 bytes take four words, and 5
            // bytes take two, the second giving one byte.
            const unsigned int uWord = device();
            for (int i = 0; i < 4 && strBytes.size() < nBytes; ++i)
                strBytes += static_cast<char>((uWord >> (8 * i)) & 0xff);
        }
    }
    catch (const std::exception& e)
    {
        g_pLogFunc("ERROR", "CKeloSecretDigest::RandomBytes(): no random source: %s", e.what());
        return false;
    }
    strOut = std::move(strBytes);
    return true;
}

std::string CKeloSecretDigest::Make(std::string_view secret)
{
    std::string strSalt;
    if (!RandomBytes(kSaltBytes, strSalt))
        return "";
    return Make(secret, strSalt, Iterations());
}

bool CKeloSecretDigest::Verify(std::string_view secret, std::string_view stored)
{
    std::string_view fields[4];
    int nIterations = 0;
    std::string strSalt;
    std::string strExpected;
    // The length check also guards the loop below, which indexes strExpected by the digest's size.
    if (!SplitFields(stored, fields) || fields[0] != kScheme || !ParseIterations(fields[1], nIterations) ||
        !FromHex(fields[2], strSalt) || !FromHex(fields[3], strExpected) || strExpected.size() != 32)
        return false;
    // The count comes from the stored form, so digests made before a SetIterations still verify.
    const CSHA256::Digest digest = Pbkdf2(secret, strSalt, nIterations);
    // Every byte is compared, so that the time taken does not tell how much of a guess was right.
    unsigned int uDifference = 0;
    for (size_t i = 0; i < digest.size(); ++i)
        uDifference |= static_cast<unsigned int>(digest[i] ^ static_cast<uint8_t>(strExpected[i]));
    return uDifference == 0;
}

void CKeloSecretDigest::SetIterations(int nIterations)
{
    // Keeps the count within what ParseIterations accepts: 0 becomes 1 and 20000000 becomes
    // 10000000.
    Iterations() = std::clamp(nIterations, 1, kMaxIterations);
}

int CKeloSecretDigest::GetIterations()
{
    return Iterations();
}
