#include "sg2d/platform/linux/SGDriverCodePages.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <link.h>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace sg2d
{
namespace
{
// Only the library's executable segments: they are mapped read-only from its file and never written, unlike its
// relocated data, whose pages hold what the loader wrote and would be lost.
int ReleaseLibraryCode(struct dl_phdr_info* pInfo, size_t, void* pData)
{
    if (pInfo->dlpi_name == nullptr || std::strstr(pInfo->dlpi_name, "/libLLVM") == nullptr)
        return 0;
    const uintptr_t uPage = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    for (ElfW(Half) i = 0; i < pInfo->dlpi_phnum; ++i)
    {
        const ElfW(Phdr)& segment = pInfo->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || (segment.p_flags & PF_X) == 0 || (segment.p_flags & PF_W) != 0)
            continue;
        // Whole pages inside the segment only, so that no neighbouring segment's page is touched.
        const uintptr_t uStart = (pInfo->dlpi_addr + segment.p_vaddr + uPage - 1) / uPage * uPage;
        const uintptr_t uEnd = (pInfo->dlpi_addr + segment.p_vaddr + segment.p_memsz) / uPage * uPage;
        if (uEnd > uStart && madvise(reinterpret_cast<void*>(uStart), uEnd - uStart, MADV_DONTNEED) == 0)
            *static_cast<size_t*>(pData) += uEnd - uStart;
    }
    return 0;
}

// The process's resident bytes (the second figure of /proc/self/statm, in pages), or 0 when unknown.
size_t ResidentBytes()
{
    static const int s_nStatm = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    char szText[128] = {};
    if (s_nStatm < 0 || pread(s_nStatm, szText, sizeof(szText) - 1, 0) <= 0)
        return 0;
    const char* szResident = std::strchr(szText, ' ');
    return szResident ? std::strtoull(szResident, nullptr, 10) * static_cast<size_t>(sysconf(_SC_PAGESIZE)) : 0;
}
} // namespace

size_t SGDriverCodePages::release()
{
    size_t uBytes = 0;
    // The loader's lock is held during the walk: the library cannot be unloaded under the call.
    dl_iterate_phdr(ReleaseLibraryCode, &uBytes);
    return uBytes;
}

void SGDriverCodePages::releaseAfterGrowth()
{
    static std::mutex s_mutex;
    static size_t s_uBase = 0;
    std::lock_guard<std::mutex> lock(s_mutex);
    const size_t uResident = ResidentBytes();
    if (uResident == 0)
        return;
    if (uResident < s_uBase + kGrowthBytes)
    {
        s_uBase = std::min(s_uBase == 0 ? uResident : s_uBase, uResident);
        return;
    }
    release();
    s_uBase = ResidentBytes();
}
} // namespace sg2d
