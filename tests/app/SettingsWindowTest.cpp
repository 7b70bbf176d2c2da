// The settings as the user meets them, offscreen: what a start shows for a given settings file,
// what a close leaves in it, and a close that cannot write it.
#include "app/Unit1.h"
#include "app/Widgets.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include <memory>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using lumo::test::FileSizeLimit;
using lumo::test::ReadFile;
using lumo::test::TempDir;

void EnsureApplication() {
    static int argc = 1;
    static char name[] = "settings_window_tests";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() == nullptr) {
        new QApplication(argc, argv); // lives until the process ends
    }
}

class SettingsWindow : public testing::Test {
  protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    // The settings file of this test program (its name has no "."), in the scratch folder.
    std::string SettingsFile() const {
        return dir / (QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString() + ".INI");
    }

    void Start(const char* stored = nullptr) {
        if (stored != nullptr) {
            dir.Write(SettingsFile().substr(dir.Path().size()), stored);
        }
        form = std::make_unique<TForm1>(nullptr, dir.Path());
        form->MessageBoxHook = [this](const MessageBoxRequest& request) {
            boxes.push_back(request);
            return QMessageBox::Ok;
        };
        form->show();
    }

    void ClickTab(int index) {
        QTabBar* tabs = form->PageControl2->tabBar();
        const QPointF at = tabs->tabRect(index).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, tabs->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(tabs, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, tabs->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(tabs, &release);
    }

    bool PageVisible() const { return form->PageControl2->currentWidget()->isVisible(); }

    TempDir dir;
    std::unique_ptr<TForm1> form;
    std::vector<MessageBoxRequest> boxes;
};

TEST_F(SettingsWindow, SettingsFileLivesInConfigurationFolder) {
    Start();
    EXPECT_EQ(form->ConfigFolderPath(), dir.Path());
    EXPECT_EQ(form->SettingsPath(), SettingsFile());
}

TEST_F(SettingsWindow, NoFileShowsAboutPageAndDefaultsAndFirstCloseCreatesIt) {
    Start();
    EXPECT_EQ(form->ActivePageIndex(), 4);
    EXPECT_EQ(form->PageControl2->currentIndex(), 4);
    EXPECT_TRUE(PageVisible());
    EXPECT_EQ(form->ChkAlterTag->checkState(), Qt::Checked);
    EXPECT_EQ(form->ChkDoubleQuotation->checkState(), Qt::Checked);
    EXPECT_EQ(form->ChkQuotation->checkState(), Qt::Unchecked);
    EXPECT_EQ(form->ChkFileName->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(form->Direction(), lumo::ConversionDirection::None);
    EXPECT_EQ(ReadFile(SettingsFile()), "<missing>") << "starting writes nothing";

    ASSERT_TRUE(form->close());
    EXPECT_EQ(ReadFile(SettingsFile()), "[Option]\r\nActivePageIndex=4\r\nChkAlterTag=1\r\nChkDoubleQuotation=1\r\n"
                                        "ChkQuotation=0\r\nChkFileName=2\r\n");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SettingsWindow, CloseWritesWhatTheUserChose) {
    Start();
    ClickTab(0);
    form->RbGB2Big5->click();
    ASSERT_TRUE(form->close());
    EXPECT_EQ(ReadFile(SettingsFile()), "[Option]\r\nActivePageIndex=0\r\nRb=3\r\nChkAlterTag=1\r\n"
                                        "ChkDoubleQuotation=1\r\nChkQuotation=0\r\nChkFileName=2\r\n");
}

TEST_F(SettingsWindow, FileNameAtDefaultClickedOnceIsOnAndNeverIndeterminateAgain) {
    Start();
    form->ChkFileName->click();
    EXPECT_EQ(form->ChkFileName->checkState(), Qt::Checked);
    ASSERT_TRUE(form->close());
    EXPECT_NE(ReadFile(SettingsFile()).find("ChkFileName=1\r\n"), std::string::npos);
    form->ChkFileName->click();
    form->ChkFileName->click();
    EXPECT_EQ(form->ChkFileName->checkState(), Qt::Checked);
}

// ---- A stored file: what the window shows, and what a close that changes nothing leaves ---------

struct StoredCase {
    const char* name;
    const char* stored;
    int page; // -1: no page shown
    lumo::ConversionDirection direction;
    Qt::CheckState alterTag;
    Qt::CheckState quotation;
    Qt::CheckState fileName;
    const char* afterClose;
};

void PrintTo(const StoredCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsWindowStored : public SettingsWindow, public testing::WithParamInterface<StoredCase> {};

TEST_P(SettingsWindowStored, AppliedAtStartAndWrittenBackAtClose) {
    const auto& c = GetParam();
    Start(c.stored);
    EXPECT_EQ(form->ActivePageIndex(), c.page);
    EXPECT_EQ(PageVisible(), c.page >= 0);
    EXPECT_EQ(form->Direction(), c.direction);
    EXPECT_EQ(form->ChkAlterTag->checkState(), c.alterTag);
    EXPECT_EQ(form->ChkQuotation->checkState(), c.quotation);
    EXPECT_EQ(form->ChkFileName->checkState(), c.fileName);
    ASSERT_TRUE(form->close());
    EXPECT_EQ(ReadFile(SettingsFile()), c.afterClose);
}

constexpr auto kNone = lumo::ConversionDirection::None;
constexpr auto kOn = Qt::Checked;
constexpr auto kOff = Qt::Unchecked;
constexpr auto kPartly = Qt::PartiallyChecked;

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsWindowStored,
    testing::Values(
        StoredCase{"RbZeroSelectsNoneAndStays", "[Option]\r\nRb=0\r\n", 4, kNone, kOn, kOff, kPartly,
                   "[Option]\r\nRb=0\r\nActivePageIndex=4\r\nChkAlterTag=1\r\nChkDoubleQuotation=1\r\n"
                   "ChkQuotation=0\r\nChkFileName=2\r\n"},
        StoredCase{"RbSevenSelectsNoneAndStays", "[Option]\nActivePageIndex=1\nRb=7\n", 1, kNone, kOn, kOff, kPartly,
                   "[Option]\nActivePageIndex=1\nRb=7\nChkAlterTag=1\r\nChkDoubleQuotation=1\r\n"
                   "ChkQuotation=0\r\nChkFileName=2\r\n"},
        StoredCase{"RbWordSelectsNoneAndStays", "[Option]\r\nRb=big5\r\n", 4, kNone, kOn, kOff, kPartly,
                   "[Option]\r\nRb=big5\r\nActivePageIndex=4\r\nChkAlterTag=1\r\nChkDoubleQuotation=1\r\n"
                   "ChkQuotation=0\r\nChkFileName=2\r\n"},
        StoredCase{"RbSixSelectsGbkToBig5", "[Option]\r\nRb=6\r\n", 4, lumo::ConversionDirection::GbkToBig5, kOn, kOff,
                   kPartly,
                   "[Option]\r\nRb=6\r\nActivePageIndex=4\r\nChkAlterTag=1\r\nChkDoubleQuotation=1\r\n"
                   "ChkQuotation=0\r\nChkFileName=2\r\n"},
        StoredCase{"PageNineShowsNoPageAndWritesMinusOne", "[Option]\r\nActivePageIndex=9\r\n", -1, kNone, kOn, kOff,
                   kPartly,
                   "[Option]\r\nActivePageIndex=-1\r\nChkAlterTag=1\r\nChkDoubleQuotation=1\r\n"
                   "ChkQuotation=0\r\nChkFileName=2\r\n"},
        StoredCase{"PageMinusOneShowsNoPage", "[Option]\r\nActivePageIndex=-1\r\n", -1, kNone, kOn, kOff, kPartly,
                   "[Option]\r\nActivePageIndex=-1\r\nChkAlterTag=1\r\nChkDoubleQuotation=1\r\n"
                   "ChkQuotation=0\r\nChkFileName=2\r\n"},
        StoredCase{"PageZeroXTwoShowsHelp", "[Option]\r\nActivePageIndex=0x2\r\n", 2, kNone, kOn, kOff, kPartly,
                   "[Option]\r\nActivePageIndex=2\r\nChkAlterTag=1\r\nChkDoubleQuotation=1\r\n"
                   "ChkQuotation=0\r\nChkFileName=2\r\n"},
        StoredCase{"PageDollarTwoShowsHelp", "[Option]\r\nActivePageIndex=$2\r\n", 2, kNone, kOn, kOff, kPartly,
                   "[Option]\r\nActivePageIndex=2\r\nChkAlterTag=1\r\nChkDoubleQuotation=1\r\n"
                   "ChkQuotation=0\r\nChkFileName=2\r\n"},
        StoredCase{"AlterTagTwoIsOnAndWritesOne", "[Option]\r\nChkAlterTag=2\r\n", 4, kNone, kOn, kOff, kPartly,
                   "[Option]\r\nChkAlterTag=1\r\nActivePageIndex=4\r\nChkDoubleQuotation=1\r\n"
                   "ChkQuotation=0\r\nChkFileName=2\r\n"},
        StoredCase{"AlterTagYesIsDefaultOn", "[Option]\r\nChkAlterTag=yes\r\n", 4, kNone, kOn, kOff, kPartly,
                   "[Option]\r\nChkAlterTag=1\r\nActivePageIndex=4\r\nChkDoubleQuotation=1\r\n"
                   "ChkQuotation=0\r\nChkFileName=2\r\n"},
        StoredCase{"AlterTagZeroIsOff", "[Option]\r\nChkAlterTag=0\r\n", 4, kNone, kOff, kOff, kPartly,
                   "[Option]\r\nChkAlterTag=0\r\nActivePageIndex=4\r\nChkDoubleQuotation=1\r\n"
                   "ChkQuotation=0\r\nChkFileName=2\r\n"},
        StoredCase{"EmptyQuotationIsDefaultOff", "[Option]\r\nChkQuotation=\r\n", 4, kNone, kOn, kOff, kPartly,
                   "[Option]\r\nChkQuotation=0\r\nActivePageIndex=4\r\nChkAlterTag=1\r\nChkDoubleQuotation=1\r\n"
                   "ChkFileName=2\r\n"},
        StoredCase{"KeyNamesInOtherCase", "[option]\r\nchkquotation=1\r\nchkfilename=0\r\n", 4, kNone, kOn, kOn, kOff,
                   "[option]\r\nchkquotation=1\r\nchkfilename=0\r\nActivePageIndex=4\r\nChkAlterTag=1\r\n"
                   "ChkDoubleQuotation=1\r\n"},
        StoredCase{"QuotedValues", "[Option]\r\nActivePageIndex=\"3\"\r\nRb='1'\r\n", 3,
                   lumo::ConversionDirection::Big5ToGb2312, kOn, kOff, kPartly,
                   "[Option]\r\nActivePageIndex=3\r\nRb=1\r\nChkAlterTag=1\r\nChkDoubleQuotation=1\r\n"
                   "ChkQuotation=0\r\nChkFileName=2\r\n"},
        StoredCase{"FileNameOtherNumberShowsOnAndWritesOne", "[Option]\r\nChkFileName=7\r\n", 4, kNone, kOn, kOff, kOn,
                   "[Option]\r\nChkFileName=1\r\nActivePageIndex=4\r\nChkAlterTag=1\r\nChkDoubleQuotation=1\r\n"
                   "ChkQuotation=0\r\n"},
        StoredCase{"OtherSectionsAndKeysKept", "; kept\n[Window]\nLeft = 3\n\n[Option]\nExtra='x'\nRb=2\n\n[Tail]\nZ=1",
                   4, lumo::ConversionDirection::Big5ToGbk, kOn, kOff, kPartly,
                   "; kept\n[Window]\nLeft = 3\n\n[Option]\nExtra='x'\nRb=2\nActivePageIndex=4\r\nChkAlterTag=1\r\n"
                   "ChkDoubleQuotation=1\r\nChkQuotation=0\r\nChkFileName=2\r\n\n[Tail]\nZ=1"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- No page shown ------------------------------------------------------------------------------

TEST_F(SettingsWindow, PickingATabAfterNoPageShowsIt) {
    Start("[Option]\r\nActivePageIndex=9\r\n");
    ASSERT_EQ(form->ActivePageIndex(), -1);
    // The tab bar still has a current tab, unmarked; picking that one shows its page.
    const int current = form->PageControl2->currentIndex();
    ClickTab(current);
    EXPECT_EQ(form->ActivePageIndex(), current);
    EXPECT_TRUE(PageVisible());

    // Picking another tab shows that page; the page hidden for "no page" shows again when picked.
    form->SetActivePageIndex(-1);
    ClickTab(3);
    EXPECT_EQ(form->ActivePageIndex(), 3);
    EXPECT_TRUE(PageVisible());
    ClickTab(current);
    EXPECT_EQ(form->ActivePageIndex(), current);
    EXPECT_TRUE(PageVisible());
}

// ---- Failures -----------------------------------------------------------------------------------

TEST_F(SettingsWindow, ReadOnlyFileReportsFailureKeepsWindowOpenAndFileUnchanged) {
    const char* stored = "[Option]\r\nActivePageIndex=1\r\nRb=4\r\n";
    Start(stored);
    ::chmod(SettingsFile().c_str(), 0444);
    bool typeListSaved = false;
    form->OnFormClose = [&] { typeListSaved = true; };
    form->RbBig52GB->click();

    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(typeListSaved) << "a failed settings write ends the close before the type list";
    EXPECT_EQ(ReadFile(SettingsFile()), stored);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.toStdString(), "Unable to write to " + SettingsFile() + ".");
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Lumo"));
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_NE(form->SettingsIni, nullptr) << "a failed write keeps the settings object";

    // Once the file may be written, a later close writes every key from the first.
    ::chmod(SettingsFile().c_str(), 0644);
    ClickTab(2);
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(typeListSaved);
    EXPECT_EQ(ReadFile(SettingsFile()), "[Option]\r\nActivePageIndex=2\r\nRb=1\r\nChkAlterTag=1\r\n"
                                        "ChkDoubleQuotation=1\r\nChkQuotation=0\r\nChkFileName=2\r\n");
    EXPECT_EQ(form->SettingsIni, nullptr);
}

TEST_F(SettingsWindow, CloseFailingPartWayKeepsWindowOpenAndLaterCloseWritesFromFirstKey) {
    Start();
    ClickTab(0);
    form->RbGB2Big5->click();
    bool typeListSaved = false;
    form->OnFormClose = [&] { typeListSaved = true; };
    const std::string twoKeys = "[Option]\r\nActivePageIndex=0\r\nRb=3\r\n";
    bool closed = true;
    {
        FileSizeLimit diskFullAfterTwoKeys(twoKeys.size() + 4);
        closed = form->close();
    }
    EXPECT_FALSE(closed);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(typeListSaved);
    EXPECT_EQ(ReadFile(SettingsFile()), twoKeys) << "the keys before the failing one are in the file";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.toStdString(), "Unable to write to " + SettingsFile() + ".");

    ClickTab(2);
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(typeListSaved);
    EXPECT_EQ(ReadFile(SettingsFile()), "[Option]\r\nActivePageIndex=2\r\nRb=3\r\nChkAlterTag=1\r\n"
                                        "ChkDoubleQuotation=1\r\nChkQuotation=0\r\nChkFileName=2\r\n");
}

TEST_F(SettingsWindow, CloseAfterSettingsObjectWasReleasedWritesThroughANewOne) {
    Start();
    // The step after the settings fails (the type list cannot be saved) once.
    int closes = 0;
    form->OnFormClose = [&] {
        if (++closes == 1) {
            throw std::runtime_error("Cannot create file /x/vexa_ext.txt");
        }
    };
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->SettingsIni, nullptr);

    form->RbGBK2GB->click();
    EXPECT_TRUE(form->close());
    EXPECT_EQ(closes, 2);
    EXPECT_NE(ReadFile(SettingsFile()).find("Rb=5\r\n"), std::string::npos);
}

} // namespace
