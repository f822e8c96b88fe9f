#include "KeloFramework/classes/core/CKeloSecretDigest.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
// What one offline login or password change costs: a digest at the default iteration count.
void BM_SecretDigestVerify(benchmark::State& state)
{
    const std::string strStored = CKeloSecretDigest::Make("a guest's access token");
    for (auto _ : state)
        benchmark::DoNotOptimize(CKeloSecretDigest::Verify("a guest's access token", strStored));
}
BENCHMARK(BM_SecretDigestVerify)->Unit(benchmark::kMillisecond);

void BM_SHA256(benchmark::State& state)
{
    const std::string strText(static_cast<size_t>(state.range(0)), 'x');
    for (auto _ : state)
        benchmark::DoNotOptimize(CSHA256::Hash(strText));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SHA256)->Arg(64)->Arg(64 << 10);
} // namespace
