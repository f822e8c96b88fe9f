#include "classes/3rd/polygon/Triangulator.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/support/BenchSupport.h"

using sg2d::SGPoint;

namespace
{
// The upper half of a torn card 300 points wide: its two far corners and a jagged tear line of the given points,
// rising and falling like the line the finger draws.
std::vector<SGPoint> TearOutline(int nLinePoints)
{
    std::vector<SGPoint> outline = {{300, 200}, {300, 400}, {0, 400}, {0, 200}};
    for (int i = 1; i <= nLinePoints; ++i)
    {
        const float x = 300.0f * i / (nLinePoints + 1);
        outline.push_back(SGPoint(x, 200.0f + 12.0f * std::sin(i * 1.7f) + 5.0f * std::sin(i * 0.31f)));
    }
    return outline;
}

void BM_TriangulateTearOutline(benchmark::State& state)
{
    const std::vector<SGPoint> outline = TearOutline(static_cast<int>(state.range(0)) - 4);
    const Triangulator triangulator;
    std::vector<SGPoint> triangles;
    double fTriangles = 0.0;
    for (auto _ : state)
    {
        triangles.clear();
        if (triangulator.TriangulatePolygon(outline, triangles))
            fTriangles += static_cast<double>(triangles.size() / 3);
    }
    BenchSupport::ReportWork(state, "triangles", fTriangles);
}
BENCHMARK(BM_TriangulateTearOutline)->Arg(200)->Arg(50)->Unit(benchmark::kMicrosecond);
} // namespace
