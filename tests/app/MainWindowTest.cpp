// The main window driven as the user drives it, offscreen: list commands, drops, the open-file
// dialog's order, the option label, closing, and the failure report.
#include "app/FailureReport.h"
#include "app/LumoApplication.h"
#include "app/Unit1.h"
#include "app/Widgets.h"
#include "filelist/FileListModel.h"
#include "filelist/FileListView.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QWindow>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using lumo::AnsiText;

void EnsureApplication() {
    static int argc = 1;
    static char name[] = "app_tests";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() == nullptr) {
        new lumo::LumoApplication(argc, argv); // lives until the process ends
    }
}

// A main window whose desktop services are recorded instead of shown.
class Window : public testing::Test {
  protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    void SetUp() override {
        form = std::make_unique<TForm1>(nullptr, config.Path()); // settings go to a scratch folder
        form->MessageBoxHook = [this](const MessageBoxRequest& request) {
            boxes.push_back(request);
            return answer;
        };
        form->OpenFilesHook = [this] { return chosenFiles; };
        form->OpenUrlHook = [this](const QUrl& url) { openedUrls.push_back(url); };
    }

    void Fill(int count) {
        for (int i = 0; i < count; ++i) {
            form->FileList().Append(std::to_string(i));
        }
    }

    void Select(const std::vector<int>& rows) {
        QItemSelectionModel* model = form->ListBox1->selectionModel();
        model->clearSelection();
        for (const int row : rows) {
            model->select(form->FileList().index(row), QItemSelectionModel::Select);
        }
    }

    std::string Entries() const {
        std::string out;
        for (int i = 0; i < form->FileList().Count(); ++i) {
            out += (i > 0 ? "," : "") + form->FileList().Entry(i);
        }
        return out;
    }

    std::vector<int> SelectedRows() const {
        std::vector<int> rows;
        for (int i = 0; i < form->FileList().Count(); ++i) {
            if (form->ListBox1->selectionModel()->isSelected(form->FileList().index(i))) {
                rows.push_back(i);
            }
        }
        return rows;
    }

    void Drop(const QList<QUrl>& urls) {
        // As the desktop delivers it: the drag enters the list, then the drop.
        QMimeData mime;
        mime.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form->ListBox1->viewport(), &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form->ListBox1->viewport(), &drop);
    }

    lumo::test::TempDir config;
    std::unique_ptr<TForm1> form;
    std::vector<MessageBoxRequest> boxes;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    QStringList chosenFiles;
    std::vector<QUrl> openedUrls;
};

// --- Moving entries ------------------------------------------------------------------------------

struct MoveCase {
    const char* name;
    std::vector<int> selected;
    bool up;
    int presses;
    const char* order;
    std::vector<int> selectedAfter;
};

class WindowMove : public Window, public testing::WithParamInterface<MoveCase> {};

TEST_P(WindowMove, ButtonsMoveRunsAsBlocksAndKeepThemSelected) {
    const MoveCase& c = GetParam();
    Fill(5);
    Select(c.selected);
    for (int i = 0; i < c.presses; ++i) {
        (c.up ? form->BtnUp : form->BtnDown)->click();
    }
    EXPECT_EQ(Entries(), c.order);
    EXPECT_EQ(SelectedRows(), c.selectedAfter);
}

INSTANTIATE_TEST_SUITE_P(Table, WindowMove,
                         testing::Values(MoveCase{"TwoAndThreeUpOnce", {2, 3}, true, 1, "0,2,3,1,4", {1, 2}},
                                         MoveCase{"TwoAndThreeUpTwice", {2, 3}, true, 2, "2,3,0,1,4", {0, 1}},
                                         MoveCase{"TwoAndThreeUpThrice", {2, 3}, true, 3, "2,3,0,1,4", {0, 1}},
                                         MoveCase{"ZeroAndTwoUp", {0, 2}, true, 1, "0,2,1,3,4", {0, 1}},
                                         MoveCase{"LastDown", {4}, false, 1, "0,1,2,3,4", {4}},
                                         MoveCase{"ThreeDown", {3}, false, 1, "0,1,2,4,3", {4}},
                                         MoveCase{"NothingSelected", {}, true, 1, "0,1,2,3,4", {}}),
                         [](const testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

TEST_F(Window, MovesAndRemovalsOnAnEmptyListDoNothing) {
    form->BtnUp->click();
    form->BtnDown->click();
    form->BtnDelete->click();
    form->BtnDeleteAll->click();
    EXPECT_EQ(form->FileList().Count(), 0);
    EXPECT_TRUE(boxes.empty());
}

// --- Removing ------------------------------------------------------------------------------------

struct KeyCase {
    const char* name;
    Qt::KeyboardModifiers modifiers;
};

class WindowDeleteKey : public Window, public testing::WithParamInterface<KeyCase> {};

TEST_P(WindowDeleteKey, RemovesTheSelectedEntriesWithAnyModifiersAndPassesTheKeyOn) {
    Fill(5);
    Select({1, 3});
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Delete, GetParam().modifiers);
    QApplication::sendEvent(form->ListBox1, &key);
    EXPECT_EQ(Entries(), "0,2,4");
    EXPECT_FALSE(key.isAccepted()) << "the Delete key must not be consumed";
}

INSTANTIATE_TEST_SUITE_P(Table, WindowDeleteKey,
                         testing::Values(KeyCase{"Plain", Qt::NoModifier}, KeyCase{"Shift", Qt::ShiftModifier},
                                         KeyCase{"Ctrl", Qt::ControlModifier}, KeyCase{"Alt", Qt::AltModifier},
                                         KeyCase{"CtrlShiftAlt",
                                                 Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier}),
                         [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST_F(Window, OtherKeysRemoveNothing) {
    Fill(3);
    Select({1});
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(form->ListBox1, &key);
    EXPECT_EQ(Entries(), "0,1,2");
}

TEST_F(Window, RemoveButtonsTakeTheSelectedOrEverything) {
    Fill(6);
    Select({0, 2, 3, 5});
    form->BtnDelete->click();
    EXPECT_EQ(Entries(), "1,4");
    form->BtnDeleteAll->click();
    EXPECT_EQ(form->FileList().Count(), 0);
}

// --- Dropping files ------------------------------------------------------------------------------

TEST_F(Window, DropKeepsOnlyTextNamesAndFoldersUnopened) {
    lumo::test::TempDir dir;
    const std::string setup = dir.Write("Setup.EXE", "x");
    const std::string photo = dir.Write("Photo.JPG", "x");
    const std::string readme = dir.Write("readme.txt", "x");
    const std::string src = dir / "src";
    std::filesystem::create_directory(src);
    dir.Write("src/inner.txt", "x");
    Drop({QUrl::fromLocalFile(QString::fromStdString(setup)), QUrl::fromLocalFile(QString::fromStdString(photo)),
          QUrl::fromLocalFile(QString::fromStdString(readme)), QUrl::fromLocalFile(QString::fromStdString(src))});
    EXPECT_EQ(Entries(), readme + "," + src);
}

TEST_F(Window, DroppingTheSameFileTwiceListsItTwice) {
    lumo::test::TempDir dir;
    const QUrl readme = QUrl::fromLocalFile(QString::fromStdString(dir.Write("readme.txt", "x")));
    Drop({readme});
    Drop({readme});
    EXPECT_EQ(form->FileList().Count(), 2);
    EXPECT_EQ(form->FileList().Entry(0), form->FileList().Entry(1));
}

TEST_F(Window, DroppedNamesStayWholeAndKeepTheirBytes) {
    // Longer than the 259 bytes an old drop buffer held, with a Chinese folder name.
    const std::string longName = "/tmp/\xE4\xB8\xAD\xE6\x96\x87/" + std::string(300, 'a') + ".txt";
    Drop({QUrl::fromLocalFile(QString::fromUtf8(longName.c_str()))});
    ASSERT_EQ(form->FileList().Count(), 1);
    EXPECT_EQ(form->FileList().Entry(0), longName);
}

TEST_F(Window, NonLocalDropsAreRefused) {
    QMimeData mime;
    mime.setUrls({QUrl(QStringLiteral("https://example.org/a.txt"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form->ListBox1->viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    Drop({QUrl(QStringLiteral("https://example.org/a.txt"))});
    EXPECT_EQ(form->FileList().Count(), 0);
}

// --- The open-file dialog ------------------------------------------------------------------------

struct DialogCase {
    const char* name;
    std::vector<const char*> before; // entries already in the list
    QStringList chosen;              // in the dialog's order
    const char* after;
};

class WindowAddFile : public Window, public testing::WithParamInterface<DialogCase> {};

TEST_P(WindowAddFile, AppendsTheSecondAndLaterThenTheFirstWhenAbsent) {
    const DialogCase& c = GetParam();
    for (const char* entry : c.before) {
        form->FileList().Append(entry);
    }
    chosenFiles = c.chosen;
    form->BtnAddFile->click();
    EXPECT_EQ(Entries(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WindowAddFile,
    testing::Values(DialogCase{"One", {}, {"/a/x.txt"}, "/a/x.txt"},
                    DialogCase{"ThreeGiveSecondThirdFirst", {}, {"/a/x", "/a/y", "/a/z"}, "/a/y,/a/z,/a/x"},
                    DialogCase{"PresentOnesSkipped", {"/a/z"}, {"/a/x", "/a/y", "/a/z"}, "/a/z,/a/y,/a/x"},
                    DialogCase{"FirstPresent", {"/a/x"}, {"/a/x", "/a/y"}, "/a/x,/a/y"},
                    // Linux names tell case apart: another case is another file.
                    DialogCase{"OtherCaseIsAnotherFile", {"/a/a.txt"}, {"/a/A.TXT"}, "/a/a.txt,/a/A.TXT"},
                    DialogCase{"Cancelled", {"/a/a.txt"}, {}, "/a/a.txt"}),
    [](const testing::TestParamInfo<DialogCase>& info) { return info.param.name; });

TEST_F(Window, TheDialogKeepsThePartsFilter) {
    const QStringList filters = form->OpenDialog1->nameFilters();
    ASSERT_EQ(filters.size(), 3);
    EXPECT_TRUE(filters[0].startsWith(QStringLiteral("网页文件(*.htm;*.xml,*.asp,*.php等) (")));
    EXPECT_TRUE(filters[0].contains(QStringLiteral("*.jsp")));
    EXPECT_TRUE(filters[1].startsWith(QStringLiteral("文本文件(*.txt) (*.txt)")));
    EXPECT_TRUE(filters[2].startsWith(QStringLiteral("所有文件 (*)")));
    EXPECT_EQ(form->OpenDialog1->fileMode(), QFileDialog::ExistingFiles);
}

// --- Opening an entry ----------------------------------------------------------------------------

void DoubleClickList(TForm1& form) {
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.ListBox1->viewport(), &press);
    QApplication::sendEvent(form.ListBox1->viewport(), &release);
    QApplication::sendEvent(form.ListBox1->viewport(), &dbl);
}

TEST_F(Window, DoubleClickAsksAndOpensOnYes) {
    form->resize(671, 543);
    form->FileList().Append("/tmp/\xE4\xB8\xAD.txt");
    answer = QMessageBox::Yes;
    DoubleClickList(*form);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("要打开文件“/tmp/中.txt”吗？"));
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Lumo"));
    EXPECT_EQ(boxes[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Question);
    EXPECT_EQ(boxes[0].defaultButton, QMessageBox::Yes);
    ASSERT_EQ(openedUrls.size(), 1u);
    EXPECT_EQ(openedUrls[0], QUrl::fromLocalFile(QStringLiteral("/tmp/中.txt")));
}

TEST_F(Window, DoubleClickAnsweredNoOpensNothing) {
    form->resize(671, 543);
    form->FileList().Append("/tmp/a.txt");
    answer = QMessageBox::No;
    DoubleClickList(*form);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(openedUrls.empty());
    EXPECT_EQ(Entries(), "/tmp/a.txt");
}

// The index error escapes the handler and reaches the failure report through the application.
TEST_F(Window, DoubleClickOnAnEmptyListShowsTheIndexErrorOnly) {
    DoubleClickList(*form);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("List index out of bounds (-1)"));
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Lumo"));
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_TRUE(openedUrls.empty());
}

// --- Options, directions, links ------------------------------------------------------------------

void ClickLabel(QWidget* label) {
    const QPointF at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, label->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, label->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(label, &press);
    QApplication::sendEvent(label, &release);
}

TEST_F(Window, OptionLabelTurnsAnIndeterminateBoxOnAndTwoClicksRestore) {
    // The layout's state; the stored settings leave the box on or off at creation.
    form->ChkAlterTag->setCheckState(Qt::PartiallyChecked);
    form->lblChkAlterTag->resize(200, 30);
    ClickLabel(form->lblChkAlterTag);
    EXPECT_EQ(form->ChkAlterTag->checkState(), Qt::Checked);
    ClickLabel(form->lblChkAlterTag);
    EXPECT_EQ(form->ChkAlterTag->checkState(), Qt::Unchecked);
    ClickLabel(form->lblChkAlterTag);
    EXPECT_EQ(form->ChkAlterTag->checkState(), Qt::Checked);
}

TEST_F(Window, ClicksOnOptionBoxesNeverMakeThemIndeterminate) {
    for (lumo::OptionCheckBox* box :
         {form->ChkAlterTag, form->ChkDoubleQuotation, form->ChkQuotation, form->ChkFileName}) {
        box->setCheckState(Qt::PartiallyChecked);
        box->click();
        EXPECT_EQ(box->checkState(), Qt::Checked);
        box->click();
        EXPECT_EQ(box->checkState(), Qt::Unchecked);
        box->click();
        EXPECT_EQ(box->checkState(), Qt::Checked);
    }
}

TEST_F(Window, LayoutStatesAndTexts) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Lumo"));
    EXPECT_EQ(form->lblVersion->text(), QStringLiteral("Lumo 2.0 版"));
    // No settings file: the stored settings' defaults replace the layout's indeterminate boxes.
    const lumo::ConversionOptions options = form->Options();
    EXPECT_EQ(options.AlterTag, lumo::OptionState::On);
    EXPECT_EQ(options.DoubleQuotation, lumo::OptionState::On);
    EXPECT_EQ(options.Quotation, lumo::OptionState::Off);
    EXPECT_EQ(options.FileName, lumo::OptionState::Indeterminate);
    EXPECT_EQ(form->Direction(), lumo::ConversionDirection::None);
    EXPECT_EQ(form->PageControl2->count(), 5);
}

TEST_F(Window, DirectionsAreExclusiveAndCanAllBeCleared) {
    form->RbGB2Big5->click();
    EXPECT_EQ(form->Direction(), lumo::ConversionDirection::Gb2312ToBig5);
    form->RbGBK2GB->click();
    EXPECT_EQ(form->Direction(), lumo::ConversionDirection::GbkToGb2312);
    EXPECT_FALSE(form->RbGB2Big5->isChecked());
    form->SetDirection(lumo::ConversionDirection::None);
    EXPECT_EQ(form->Direction(), lumo::ConversionDirection::None);
    form->SetDirection(lumo::ConversionDirection::Big5ToGbk);
    EXPECT_TRUE(form->RbBig52GBK->isChecked());
}

TEST_F(Window, LinksOpenTheirAddressesAndReportNothing) {
    form->ToolButton1->click();
    form->lblHome->resize(40, 20);
    ClickLabel(form->lblHome);
    ASSERT_EQ(openedUrls.size(), 2u);
    EXPECT_EQ(openedUrls[0], QUrl(QString::fromLatin1(kEncodingKnowledgeUrl)));
    EXPECT_EQ(openedUrls[1], QUrl(QString::fromLatin1(kHomePageUrl)));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Window, BusyCursorStaysPaired) {
    form->SetBusyCursor(true);
    form->SetBusyCursor(true);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    form->SetBusyCursor(false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    form->SetBusyCursor(false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Window, HostMessageBoxesCarryTheRunsRequest) {
    answer = QMessageBox::Cancel;
    const lumo::DialogResult result =
        form->ShowMessageBox("确定？", "Lumo", lumo::MessageButtons::OkCancel, lumo::MessageIcon::Question, 2);
    EXPECT_EQ(result, lumo::DialogResult::Cancel);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("确定？"));
    EXPECT_EQ(boxes[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Question);
    EXPECT_EQ(boxes[0].defaultButton, QMessageBox::Cancel);
}

// --- Converting ----------------------------------------------------------------------------------

TEST_F(Window, ConvertWithoutADirectionShowsOnlyTheDirectionMessage) {
    lumo::test::TempDir dir;
    const std::string path = dir.Write("a.txt", "\xD6\xD0\xCE\xC4");
    form->FileList().Append(path);
    form->BtnSc2Tc->click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("请选择要进行的编码转换方式！"));
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Lumo"));
    EXPECT_EQ(boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(lumo::test::ReadFile(path), "\xD6\xD0\xCE\xC4");
    EXPECT_EQ(Entries(), path);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The window hands its list, direction and options to the run and takes the renamed entry back.
TEST_F(Window, ConvertRunsOverTheListAndRenamesTheEntry) {
    lumo::test::TempDir dir;
    const std::string path = dir.Write("\xE7\xAE\x80\xE4\xBD\x93.txt", "\xD6\xD0\xCE\xC4"); // 简体.txt, "中文"
    form->FileList().Append(path);
    Select({0});
    form->RbGB2Big5->click(); // the name option is indeterminate in the layout: it works as on
    answer = QMessageBox::Ok;
    form->BtnSc2Tc->click();
    const std::string renamed = dir / "\xE7\xB0\xA1\xE9\xAB\x94.txt"; // 簡體.txt
    EXPECT_EQ(Entries(), renamed);
    EXPECT_TRUE(SelectedRows().empty()) << "a replaced entry is not selected";
    EXPECT_EQ(lumo::test::ReadFile(renamed).substr(0, 4), "\xA4\xA4\xA4\xE5");
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_GE(boxes.size(), 2u); // the confirmation, then the final report
    EXPECT_TRUE(boxes.back().text.startsWith(QStringLiteral("编码转换完成！共转换")))
        << boxes.back().text.toStdString();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Window, AFailingFileReachesTheFailureReportAndTheCursorComesBack) {
    lumo::test::TempDir dir;
    const std::string missing = dir / "gone.txt";
    form->FileList().Append(missing);
    form->RbGB2GBK->click();
    answer = QMessageBox::Ok;
    form->BtnSc2Tc->click();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, QString::fromStdString("Cannot open file " + missing + "."));
    EXPECT_EQ(boxes.back().icon, QMessageBox::Critical);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Entries(), missing);
}

// --- Closing -------------------------------------------------------------------------------------

struct CloseCase {
    const char* name;
    void (*close)(TForm1&);
};

class WindowClose : public Window, public testing::WithParamInterface<CloseCase> {};

TEST_P(WindowClose, EveryWayRunsFormCloseAndCloses) {
    int closeRuns = 0;
    form->OnFormClose = [&] { ++closeRuns; };
    form->show();
    GetParam().close(*form);
    EXPECT_EQ(closeRuns, 1);
    EXPECT_FALSE(form->isVisible());
}

TEST_P(WindowClose, AFailedCloseStepKeepsTheWindowOpenAndIsReported) {
    int closeRuns = 0;
    form->OnFormClose = [&] {
        ++closeRuns;
        throw std::runtime_error("Unable to write to /x/lumo.INI");
    };
    form->show();
    GetParam().close(*form);
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Unable to write to /x/lumo.INI."));
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    // A later close runs the steps again.
    form->OnFormClose = [&] { ++closeRuns; };
    GetParam().close(*form);
    EXPECT_EQ(closeRuns, 2);
    EXPECT_FALSE(form->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Table, WindowClose,
                         testing::Values(CloseCase{"ExitButton", [](TForm1& f) { f.BtnExit->click(); }},
                                         CloseCase{"MenuItem", [](TForm1& f) { f.X1->trigger(); }},
                                         CloseCase{"CloseBox", [](TForm1& f) { f.windowHandle()->close(); }}),
                         [](const testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

// --- The failure report's text -------------------------------------------------------------------

struct ReportCase {
    const char* name;
    const char* message;
    const char* shown;
};

class FailureReport : public testing::TestWithParam<ReportCase> {};

TEST_P(FailureReport, AddsADotOnlyAfterCharactersSortingAfterIt) {
    EXPECT_EQ(lumo::FailureReportText(QString::fromUtf8(GetParam().message)), QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    Table, FailureReport,
    testing::Values(ReportCase{"Letter", "Cannot open file /a.txt", "Cannot open file /a.txt."},
                    ReportCase{"Digit", "List index out of bounds 5", "List index out of bounds 5."},
                    ReportCase{"Chinese", "无法打开", "无法打开."}, ReportCase{"Question", "why?", "why?."},
                    ReportCase{"Colon", "path:", "path:."}, ReportCase{"Paren", "bounds (3)", "bounds (3)"},
                    ReportCase{"Dot", "done.", "done."}, ReportCase{"Bang", "stop!", "stop!"},
                    ReportCase{"Comma", "a,", "a,"}, ReportCase{"Dash", "a-", "a-"}, ReportCase{"Blank", "a ", "a "},
                    ReportCase{"Slash", "/a/", "/a/."}, ReportCase{"Empty", "", ""},
                    // A character beyond the basic plane counts once, not as two halves.
                    ReportCase{"Supplementary", "\xF0\xA0\x80\x80", "\xF0\xA0\x80\x80."}),
    [](const testing::TestParamInfo<ReportCase>& info) { return info.param.name; });

} // namespace
