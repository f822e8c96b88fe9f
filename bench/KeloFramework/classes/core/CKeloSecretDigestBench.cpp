#include "KeloFramework/classes/core/CKeloSecretDigest.h"

#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/BenchSupport.h"

namespace
{
// What one offline login or password change costs: a digest at the default iteration count.
void BM_SecretDigestVerify(benchmark::State& state)
{
    const std::string strStored = CKeloSecretDigest::Make("a guest's access token");
    double fVerified = 0.0;
    for (auto _ : state)
        fVerified += CKeloSecretDigest::Verify("a guest's access token", strStored) ? 1.0 : 0.0;
    BenchSupport::ReportWork(state, "verified", fVerified);
}
BENCHMARK(BM_SecretDigestVerify)->Unit(benchmark::kMillisecond);

void BM_SHA256(benchmark::State& state)
{
    const std::string strText(static_cast<size_t>(state.range(0)), 'x');
    // Each digest is checked against the first, so the hashing cannot be left out.
    const auto first = CSHA256::Hash(strText);
    double fDigests = 0.0;
    for (auto _ : state)
        fDigests += CSHA256::Hash(strText) == first ? 1.0 : 0.0;
    BenchSupport::ReportWork(state, "digests", fDigests);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SHA256)->Arg(64)->Arg(64 << 10);
} // namespace
