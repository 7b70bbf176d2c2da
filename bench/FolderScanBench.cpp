// The recursive folder scan over a tree of 100,000 files in 5,000 folders, appending into the
// file list: the scan alone into PathList, and (with the window built) the whole folder command,
// handling the window's events while the list view shows the growing list.
#include "filelist/FolderScan.h"
#include "filelist/PathList.h"

#ifdef LUMO_BENCH_GUI
#include "app/Unit1.h"
#include "filelist/FileListModel.h"
#include "filelist/Unit3.h"
#include "filelist/Unit4.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QTimer>
#endif

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kTopFolders = 50;
constexpr int kSubFoldersEach = 99; // 50 + 50 * 99 = 5,000 folders
constexpr int kFilesPerFolder = 20; // 100,000 files

const char* const kExtensions[] = {".txt", ".log", ".htm", ".html", ".ini", ".php", ".cpp"};

void FillFolder(const std::string& folder) {
    std::filesystem::create_directory(folder);
    for (int i = 0; i < kFilesPerFolder; ++i) {
        std::ofstream(folder + "file" + std::to_string(i) + kExtensions[i % std::size(kExtensions)]) << "x";
    }
}

// Made once per process, removed at exit.
const std::string& Tree() {
    static const std::string root = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "lumo-scan-bench-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr) {
            std::abort();
        }
        const std::string path = tmpl + "/";
        for (int t = 0; t < kTopFolders; ++t) {
            const std::string top = path + "top" + std::to_string(t) + "/";
            FillFolder(top);
            for (int s = 0; s < kSubFoldersEach; ++s) {
                FillFolder(top + "sub" + std::to_string(s) + "/");
            }
        }
        std::atexit([] { std::filesystem::remove_all(Tree()); });
        return path;
    }();
    return root;
}

constexpr int kFiles = kTopFolders * (1 + kSubFoldersEach) * kFilesPerFolder;

void BM_IndexDiskIntoPathList(benchmark::State& state) {
    const std::string& root = Tree();
    const lumo::TypePatternList types;
    for (auto _ : state) {
        lumo::PathList list;
        lumo::ListScanTarget<lumo::PathList> target(list);
        lumo::IndexDisk(root, types, target, [] { return true; });
        if (list.Count() != kFiles) {
            state.SkipWithError("the scan missed files");
            break;
        }
        benchmark::DoNotOptimize(list.Count());
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_IndexDiskIntoPathList)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef LUMO_BENCH_GUI
// The folder command of the window as the user runs it: the folder dialog answered with the tree
// and its sub-folder box on, the window shown (offscreen) and repainting while the list grows.
void BM_FolderCommandInWindow(benchmark::State& state) {
    const std::string& root = Tree();
    const std::string config = root + "config/"; // never written: the window is not closed
    TForm1 window(nullptr, config);
    window.MessageBoxHook = [](const MessageBoxRequest&) { return QMessageBox::Ok; };
    new TForm3(window.ConfigFolderPath(), &window);
    new TForm4(*Form3, &window);
    window.show();
    for (auto _ : state) {
        state.PauseTiming();
        window.FileList().Clear();
        QCoreApplication::processEvents();
        QTimer::singleShot(0, &window, [&root] {
            Form3->SetPath(QFile::decodeName(QByteArray::fromStdString(root)));
            Form3->CheckBox1->setChecked(true);
            Form3->accept();
        });
        state.ResumeTiming();
        window.BtnOpenFolderClick();
        if (window.FileList().Count() != kFiles) {
            state.SkipWithError("the scan missed files");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_FolderCommandInWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
#endif

} // namespace

int main(int argc, char** argv) {
#ifdef LUMO_BENCH_GUI
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    Tree();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
