#include "BrevCore/curlworker/GzipDeflate.h"

#include <zlib.h>

namespace BrevCoreLib
{
bool gzipDeflate(const std::string& body, std::string& out)
{
    out.clear();
    z_stream strm{};
    if (deflateInit2(&strm, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    std::string buffer(deflateBound(&strm, static_cast<uLong>(body.size())), '\0');
    strm.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    strm.avail_in = static_cast<uInt>(body.size());
    strm.next_out = reinterpret_cast<Bytef*>(buffer.data());
    strm.avail_out = static_cast<uInt>(buffer.size());
    int ret = deflate(&strm, Z_FINISH);
    bool ok = ret == Z_STREAM_END && strm.avail_in == 0;
    if (ok)
    {
        buffer.resize(buffer.size() - strm.avail_out);
        out = std::move(buffer);
    }
    deflateEnd(&strm);
    return ok;
}
} // namespace BrevCoreLib
