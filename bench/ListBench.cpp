// Filling the file list: 100 000 paths, each tested with Find before it is appended, as the
// folder scan and the open-file dialog do. Goal: well under a second.
#include "filelist/PathList.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

std::vector<lumo::AnsiText> MakePaths(int count) {
    std::vector<lumo::AnsiText> paths;
    paths.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        paths.push_back("/home/user/\xE6\x96\x87\xE6\xA1\xA3/project-" + std::to_string(i % 97) + "/chapter-" +
                        std::to_string(i) + ".txt");
    }
    return paths;
}

void BM_AppendWithFind(benchmark::State& state) {
    const auto paths = MakePaths(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        lumo::PathList list;
        for (const auto& path : paths) {
            if (list.Find(path) < 0) {
                list.Append(path);
            }
        }
        benchmark::DoNotOptimize(list.Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AppendWithFind)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same paths offered a second time (a folder scanned again): every Find hits.
void BM_RescanAllPresent(benchmark::State& state) {
    const auto paths = MakePaths(static_cast<int>(state.range(0)));
    lumo::PathList list;
    for (const auto& path : paths) {
        list.Append(path);
    }
    for (auto _ : state) {
        int appended = 0;
        for (const auto& path : paths) {
            if (list.Find(path) < 0) {
                ++appended;
            }
        }
        benchmark::DoNotOptimize(appended);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RescanAllPresent)->Arg(100000)->Unit(benchmark::kMillisecond);

// A removal in the middle, then the next Find rebuilds the index once.
void BM_FindAfterDelete(benchmark::State& state) {
    const auto paths = MakePaths(static_cast<int>(state.range(0)));
    lumo::PathList list;
    for (const auto& path : paths) {
        list.Append(path);
    }
    for (auto _ : state) {
        list.Delete(list.Count() / 2);
        benchmark::DoNotOptimize(list.Find(paths.back()));
        state.PauseTiming();
        list.Append(paths[paths.size() / 2]);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FindAfterDelete)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
