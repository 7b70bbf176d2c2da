// The folder dialog, the add-type dialog and the folder command of the main window, driven
// offscreen. Modal dialogs are answered from timers that run inside their event loops.
#include "app/Unit1.h"
#include "convert/Errors.h"
#include "filelist/FileListModel.h"
#include "filelist/Unit3.h"
#include "filelist/Unit4.h"
#include "settings/Settings.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace {

using lumo::AnsiText;
using lumo::test::ReadFile;
using lumo::test::TempDir;

QApplication& App() {
    static int argc = 1;
    static char name[] = "app_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        auto* a = new QApplication(argc, argv);
        // Closing a test's window must not end the event loops of later tests.
        QApplication::setQuitOnLastWindowClosed(false);
        return a;
    }();
    return *app;
}

std::vector<AnsiText> Entries(TForm1& window) {
    std::vector<AnsiText> out;
    for (int i = 0; i < window.FileList().Count(); ++i) {
        out.push_back(window.FileList().Entry(i));
    }
    return out;
}

std::vector<AnsiText> Sorted(std::vector<AnsiText> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// The widget that Tab moves the focus to from w.
QWidget* NextTabStop(QWidget* w) {
    QWidget* next = w->nextInFocusChain();
    while (next != w && (!(next->focusPolicy() & Qt::TabFocus) || !next->isEnabled())) {
        next = next->nextInFocusChain();
    }
    return next;
}

// Runs action from the event loop of the next modal dialog (or of whatever loop runs next).
void WhenModal(std::function<void()> action) {
    QTimer::singleShot(0, &App(), std::move(action));
}

// The main window with its two dialogs, made as start-up makes them, with a scratch
// configuration folder.
class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        App();
        window = std::make_unique<TForm1>(nullptr, config.Path());
        window->MessageBoxHook = [this](const MessageBoxRequest& request) {
            messages.push_back(request.text);
            return QMessageBox::Ok;
        };
        window->OnFormClose = [this] { ++closeSteps; };
        new TForm3(window->ConfigFolderPath(), window.get());
        new TForm4(*Form3, window.get());
        window->show();
    }
    void TearDown() override {
        window.reset();
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the busy cursor was left on";
    }

    // Answers the folder dialog with folder (or Cancel when folder is empty) and the box as given.
    static void AnswerFolderDialog(const std::string& folder, bool subFolders) {
        WhenModal([folder, subFolders] {
            if (folder.empty()) {
                Form3->reject();
                return;
            }
            Form3->SetPath(QFile::decodeName(QByteArray::fromStdString(folder)));
            Form3->CheckBox1->setChecked(subFolders);
            Form3->accept();
        });
    }

    static std::string Folder(const TempDir& dir) { return dir.Path().substr(0, dir.Path().size() - 1); }

    TempDir config;
    std::unique_ptr<TForm1> window;
    std::vector<QString> messages;
    int closeSteps = 0;
};

// The folder of a.TXT, b.log, c.exe, README, the hidden .e.txt and s/f.txt.
void MakeSampleFolder(const TempDir& dir) {
    for (const char* name : {"a.TXT", "b.log", "c.exe", "README", ".e.txt"}) {
        dir.Write(name, "x");
    }
    ::mkdir((dir / "s").c_str(), 0755);
    dir.Write("s/f.txt", "x");
}

TEST_F(WindowTest, FolderDialogLayout) {
    EXPECT_EQ(Form3->windowTitle(), QStringLiteral("选择目录"));
    EXPECT_EQ(Form3->size(), QSize(401, 432));
    EXPECT_EQ(Form3->minimumSize(), Form3->maximumSize());
    EXPECT_EQ(Form3->CheckBox1->text(), QStringLiteral("包括选定目录下的所有子目录"));
    EXPECT_FALSE(Form3->CheckBox1->isChecked());
    EXPECT_EQ(Form3->BitBtn1->text(), QStringLiteral("确定"));
    EXPECT_TRUE(Form3->BitBtn1->isDefault());
    EXPECT_EQ(Form3->BitBtn2->text(), QStringLiteral("取消"));
    EXPECT_EQ(Form3->GroupBox1->title(), QStringLiteral("包括以下类型文本文件"));
    EXPECT_EQ(Form3->Button1->text(), QStringLiteral("添加"));
    EXPECT_EQ(Form3->Button2->text(), QStringLiteral("删除"));
    EXPECT_EQ(Form3->ListBox1->selectionMode(), QAbstractItemView::SingleSelection);
    // Tab order.
    const std::vector<QWidget*> order{Form3->ShellTreeView1, Form3->CheckBox1, Form3->BitBtn1, Form3->BitBtn2,
                                      Form3->ListBox1,       Form3->Button1,   Form3->Button2};
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        EXPECT_EQ(NextTabStop(order[i]), order[i + 1]) << i;
    }
    // Opened at the home folder; the ten default patterns shown.
    EXPECT_EQ(Form3->Path(), QFile::encodeName(QDir::homePath()).toStdString());
    ASSERT_EQ(Form3->ListBox1->count(), 10);
    EXPECT_EQ(Form3->ListBox1->item(0)->text(), QStringLiteral("*.txt"));
    EXPECT_EQ(Form3->ListBox1->item(9)->text(), QStringLiteral("*.cpp"));
    EXPECT_EQ(Form4->windowTitle(), QStringLiteral("添加文本文件类型："));
    EXPECT_EQ(Form4->Edit1->text(), QStringLiteral("*."));
}

TEST_F(WindowTest, FolderTreeShowsFoldersButNoHiddenOnes) {
    TempDir dir;
    ::mkdir((dir / "visible").c_str(), 0755);
    ::mkdir((dir / ".hidden").c_str(), 0755);
    dir.Write("file.txt", "x");
    auto* model = static_cast<QFileSystemModel*>(Form3->ShellTreeView1->model());
    const QModelIndex parent = model->index(QString::fromStdString(Folder(dir)));
    ASSERT_TRUE(parent.isValid());
    QStringList names;
    for (int attempt = 0; attempt < 200 && names.isEmpty(); ++attempt) {
        if (model->canFetchMore(parent)) {
            model->fetchMore(parent);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        for (int row = 0; row < model->rowCount(parent); ++row) {
            names << model->fileName(model->index(row, 0, parent));
        }
    }
    EXPECT_EQ(names, QStringList{QStringLiteral("visible")});
    // The root of the tree is "/", and it can be chosen.
    EXPECT_TRUE(Form3->SetPath(QStringLiteral("/")));
    EXPECT_EQ(Form3->Path(), "/");
}

TEST_F(WindowTest, AddTypeDialogAddsLoweredPatternsOnlyWhenAbsentAndKeepsItsText) {
    Form4->Edit1->setText(QStringLiteral("*.MD"));
    Form4->show();
    Form4->Button1->click();
    EXPECT_FALSE(Form4->isVisible());
    ASSERT_EQ(Form3->Types().Count(), 11);
    EXPECT_EQ(Form3->Types().Entry(10), "*.md");
    EXPECT_EQ(Form3->ListBox1->item(10)->text(), QStringLiteral("*.md"));
    EXPECT_EQ(Form4->Edit1->text(), QStringLiteral("*.MD")); // never reset

    Form4->Edit1->setText(QStringLiteral("*.TXT"));
    Form4->Button1->click();
    EXPECT_EQ(Form3->Types().Count(), 11);
}

TEST_F(WindowTest, AddTypeDialogIgnoresEnterAndEscAndItsCloseBoxAddsNothing) {
    Form4->Edit1->setText(QStringLiteral("*.new"));
    Form4->show();
    for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        for (QWidget* target : {static_cast<QWidget*>(Form4->Edit1), static_cast<QWidget*>(Form4->Button1)}) {
            target->setFocus();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
            QApplication::sendEvent(target, &press);
            QApplication::sendEvent(target, &release);
        }
    }
    EXPECT_TRUE(Form4->isVisible());
    EXPECT_EQ(Form3->Types().Count(), 10);
    Form4->close();
    EXPECT_FALSE(Form4->isVisible());
    EXPECT_EQ(Form3->Types().Count(), 10);
}

TEST_F(WindowTest, AddButtonOfTheFolderDialogShowsTheAddTypeDialog) {
    WhenModal([] {
        Form4->Edit1->setText(QStringLiteral("*.Log2"));
        Form4->Button1->click();
    });
    Form3->Button1Click();
    EXPECT_EQ(Form3->Types().Entry(Form3->Types().Count() - 1), "*.log2");
}

TEST_F(WindowTest, DeleteRemovesTheCurrentPatternOnly) {
    Form3->Button2Click(); // nothing selected: nothing happens
    EXPECT_EQ(Form3->Types().Count(), 10);
    Form3->ListBox1->setCurrentRow(1);
    Form3->Button2->click();
    ASSERT_EQ(Form3->Types().Count(), 9);
    EXPECT_EQ(Form3->Types().Entry(1), "*.htm");
    EXPECT_EQ(Form3->ListBox1->item(1)->text(), QStringLiteral("*.htm"));
    Form3->Button2->click(); // no current pattern after a deletion
    EXPECT_EQ(Form3->Types().Count(), 9);
}

TEST_F(WindowTest, SingleFolderScanTakesThePlainAcceptedFiles) {
    TempDir dir;
    MakeSampleFolder(dir);
    AnswerFolderDialog(Folder(dir), false);
    window->BtnOpenFolderClick();
    EXPECT_EQ(Sorted(Entries(*window)), (std::vector<AnsiText>{dir / "a.TXT", dir / "b.log"}));
    // The same folder again appends nothing.
    AnswerFolderDialog(Folder(dir), false);
    window->BtnOpenFolderClick();
    EXPECT_EQ(Entries(*window).size(), 2u);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(WindowTest, RecursiveScanTakesHiddenFilesAndSubFolders) {
    TempDir dir;
    MakeSampleFolder(dir);
    AnswerFolderDialog(Folder(dir), true);
    window->BtnOpenFolderClick();
    const std::vector<AnsiText> got = Entries(*window);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got.back(), dir / "s/f.txt");
    EXPECT_EQ(Sorted({got.begin(), got.end() - 1}),
              (std::vector<AnsiText>{dir / ".e.txt", dir / "a.TXT", dir / "b.log"}));
    EXPECT_TRUE(Form3->CheckBox1->isChecked()); // the dialog keeps its state
    AnswerFolderDialog(Folder(dir), true);
    window->BtnOpenFolderClick();
    EXPECT_EQ(Entries(*window).size(), 4u);
}

TEST_F(WindowTest, CancelOrAVanishedFolderScansNothing) {
    TempDir dir;
    MakeSampleFolder(dir);
    AnswerFolderDialog("", false);
    window->BtnOpenFolderClick();
    EXPECT_EQ(window->FileList().Count(), 0);

    // A folder chosen and then removed before OK.
    TempDir gone;
    const std::string folder = Folder(gone);
    WhenModal([folder] {
        Form3->SetPath(QString::fromStdString(folder));
        ::rmdir(folder.c_str());
        Form3->accept();
    });
    window->BtnOpenFolderClick();
    ::mkdir(folder.c_str(), 0700); // for the TempDir's own removal
    EXPECT_EQ(window->FileList().Count(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(WindowTest, TypeListIsSavedAtClose) {
    Form3->Types().Assign({"*.a", "", "*.b"});
    EXPECT_TRUE(window->close());
    EXPECT_EQ(ReadFile(config / "vexa_ext.txt"), "*.a\r\n\r\n*.b\r\n");
}

TEST(FolderDialog, ReadsTheTypeListFileWhenCreated) {
    App();
    TempDir config;
    config.Write("vexa_ext.txt", "*.md\n*.TXT");
    TForm3 folderDialog(config.Path());
    EXPECT_EQ(folderDialog.Types().Patterns(), (std::vector<AnsiText>{"*.md", "*.TXT"}));
    ASSERT_EQ(folderDialog.ListBox1->count(), 2);
    EXPECT_EQ(folderDialog.ListBox1->item(1)->text(), QStringLiteral("*.TXT"));
}

TEST_F(WindowTest, ReadOnlyTypeListFileStopsTheClose) {
    const std::string path = config.Write("vexa_ext.txt", "*.old\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const std::string settings =
        lumo::SettingsPath(config.Path(), QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString());
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_NE(ReadFile(settings), "<missing>"); // the settings were written first
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QString::fromStdString("Cannot create file " + path + "."));
    // A second close fails the same way.
    EXPECT_FALSE(window->close());
    EXPECT_EQ(messages.size(), 2u);
    ::chmod(path.c_str(), 0644);
    EXPECT_TRUE(window->close());
}

// The window while a recursive scan handles its events.

TEST_F(WindowTest, CloseDuringAScanSavesAtOnceAndClosesWhenTheScanReturns) {
    TempDir dir;
    MakeSampleFolder(dir);
    bool visibleAfterClose = false;
    int stepsDuringScan = -1;
    std::string savedDuringScan;
    WhenModal([&] {
        Form3->SetPath(QString::fromStdString(Folder(dir)));
        Form3->CheckBox1->setChecked(true);
        Form3->accept();
        // Runs inside the scan, at its first directory entry.
        QTimer::singleShot(0, window.get(), [&] {
            window->close();
            window->close(); // a second close while the scan winds down runs no close step again
            visibleAfterClose = window->isVisible();
            stepsDuringScan = closeSteps;
            savedDuringScan = ReadFile(config / "vexa_ext.txt");
        });
    });
    window->BtnOpenFolderClick();
    EXPECT_TRUE(visibleAfterClose); // the window outlived the close while the scan ran
    EXPECT_EQ(stepsDuringScan, 1);  // the close steps ran at once
    EXPECT_EQ(savedDuringScan.size(), 72u);
    QCoreApplication::processEvents(); // back in the event loop: the close completes
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(closeSteps, 1);
}

TEST_F(WindowTest, FailedCloseDuringAScanLetsTheScanFinish) {
    TempDir dir;
    MakeSampleFolder(dir);
    const std::string typeList = config.Write("vexa_ext.txt", "*.txt\r\n*.log\r\n");
    ASSERT_EQ(::chmod(typeList.c_str(), 0444), 0);
    WhenModal([&] {
        Form3->SetPath(QString::fromStdString(Folder(dir)));
        Form3->CheckBox1->setChecked(true);
        Form3->accept();
        QTimer::singleShot(0, window.get(), [&] { window->close(); });
    });
    window->BtnOpenFolderClick();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Cannot create file ")));
    EXPECT_EQ(window->FileList().Count(), 4); // the whole folder was scanned
    ::chmod(typeList.c_str(), 0644);
}

TEST_F(WindowTest, NestedScanWorksOnTheListAsItStands) {
    TempDir outer;
    MakeSampleFolder(outer);
    TempDir inner;
    inner.Write("i.txt", "x");
    bool nestedRan = false;
    WhenModal([&] {
        Form3->SetPath(QString::fromStdString(Folder(outer)));
        Form3->CheckBox1->setChecked(true);
        Form3->accept();
        QTimer::singleShot(0, window.get(), [&] {
            window->BtnDeleteAllClick();
            AnswerFolderDialog(Folder(inner), true);
            window->BtnOpenFolderClick();
            AnswerFolderDialog(Folder(outer), false);
            window->BtnOpenFolderClick();
            nestedRan = true;
        });
    });
    window->BtnOpenFolderClick();
    ASSERT_TRUE(nestedRan);
    const std::vector<AnsiText> got = Entries(*window);
    // Every file once: the outer scan skipped what the nested scans had appended meanwhile.
    EXPECT_EQ(Sorted(got),
              Sorted({outer / "a.TXT", outer / "b.log", outer / ".e.txt", outer / "s/f.txt", inner / "i.txt"}));
    EXPECT_EQ(got.back(), outer / "s/f.txt");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
