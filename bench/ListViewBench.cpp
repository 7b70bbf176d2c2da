// The file list as the window holds it: 100 000 paths appended through the list model with the
// list view attached and shown (offscreen), each tested with Find first; then scrolling the view
// from top to bottom a page at a time, which must not depend on the list's length.
#include "filelist/FileListModel.h"
#include "filelist/FileListView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>

#include <string>
#include <vector>

namespace {

std::vector<lumo::AnsiText> MakePaths(int count) {
    std::vector<lumo::AnsiText> paths;
    paths.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        paths.push_back("/home/user/\xE6\x96\x87\xE6\xA1\xA3/chapter-" + std::to_string(i) + ".txt");
    }
    return paths;
}

void BM_ModelAppendWithFind(benchmark::State& state) {
    const auto paths = MakePaths(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        lumo::FileListModel model;
        lumo::FileListView view;
        view.setModel(&model);
        view.resize(660, 250);
        view.show();
        for (const auto& path : paths) {
            model.AppendIfAbsent(path);
        }
        QApplication::processEvents(); // the view lays out and paints what was added
        benchmark::DoNotOptimize(model.Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ModelAppendWithFind)->Arg(100000)->Unit(benchmark::kMillisecond);

// One page scrolled and repainted, in a list of range(0) entries.
void BM_ScrollOnePage(benchmark::State& state) {
    const auto paths = MakePaths(static_cast<int>(state.range(0)));
    lumo::FileListModel model;
    lumo::FileListView view;
    view.setModel(&model);
    view.resize(660, 250);
    for (const auto& path : paths) {
        model.Append(path);
    }
    view.show();
    QApplication::processEvents();
    QScrollBar* bar = view.verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(bar->value() + bar->pageStep() > bar->maximum() ? 0 : bar->value() + bar->pageStep());
        view.viewport()->repaint();
    }
}
BENCHMARK(BM_ScrollOnePage)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
