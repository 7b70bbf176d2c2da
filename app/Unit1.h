#pragma once
// Lumo's main window: the file list with its commands, the direction and option pages, help and
// about pages, and the window's part in start-up, shutdown and the failure report.
#include "batch/ConversionHost.h"
#include "batch/ConversionOptions.h"
#include "convert/Direction.h"
#include "settings/IniFile.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <string>

class QAction;
class QButtonGroup;
class QCheckBox;
class QFileDialog;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QToolButton;
class QPushButton;

namespace lumo {
class FileListModel;
class FileListView;
class ClickableLabel;
class OptionCheckBox;
} // namespace lumo

// Addresses opened by the tool button "编码知识" and the link "主页". Lumo has no web page of its
// own yet; the link leads to OpenCC, whose character tables Lumo's conversions are built from.
inline constexpr const char* kEncodingKnowledgeUrl = "https://en.wikipedia.org/wiki/Chinese_character_encoding";
inline constexpr const char* kHomePageUrl = "https://github.com/BYVoid/OpenCC";

// One modal message box the window wants shown: what QMessageBox is given.
struct MessageBoxRequest {
    QString text;
    QString caption;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton defaultButton;
};

class TForm1 : public QMainWindow, public lumo::ConversionHost {
    Q_OBJECT

public:
    // configFolder: the folder of Lumo's own files (ending in "/"); empty for lumo::ConfigFolder().
    // Tests pass a scratch folder.
    explicit TForm1(QWidget* parent = nullptr, std::string configFolder = {});
    ~TForm1() override;

    // --- What the desktop does for the window; tests replace these to avoid modal loops. ---
    // Shows a modal message box owned by the window; returns the button pressed.
    std::function<QMessageBox::StandardButton(const MessageBoxRequest&)> MessageBoxHook;
    // Runs OpenDialog1; returns the chosen paths in the dialog's order, empty when cancelled.
    std::function<QStringList()> OpenFilesHook;
    // Opens a file or web address with the desktop's program for it; the result is not looked at.
    std::function<void(const QUrl&)> OpenUrlHook;
    // Called at the end of FormClose, after the close steps (tests watch the close with it).
    std::function<void()> OnFormClose;

    // ConversionHost: the run's message boxes and busy cursor.
    lumo::DialogResult ShowMessageBox(const std::string& text, const std::string& caption,
                                      lumo::MessageButtons buttons, lumo::MessageIcon icon,
                                      int defaultButton) override;
    void SetBusyCursor(bool on) override;

    // The failure report: a modal box with FailureReportText(message), caption "Lumo", error icon, OK.
    void ShowFailureReport(const QString& message);

    // The selected direction radio button's code, or None.
    lumo::ConversionDirection Direction() const;
    // Selects the radio button of direction; None clears them all.
    void SetDirection(lumo::ConversionDirection direction);
    // The four option boxes, in the run's order.
    lumo::ConversionOptions Options() const;

    lumo::FileListModel& FileList() { return *m_fileList; }

    // The page shown in PageControl2, 0 to 4, or -1 when no page is shown.
    int ActivePageIndex() const;
    // Shows page index; any other value shows no page and marks no tab, until the user picks one.
    void SetActivePageIndex(int index);

    // --- Settings: the page shown, the four options and the direction, kept between runs. ---
    // The folder of Lumo's own files (settings, type list), ending in "/".
    const std::string& ConfigFolderPath() const { return m_configFolder; }
    // The settings file: the folder above + the executable's name with ".INI" for its extension.
    const std::string& SettingsPath() const { return m_settingsPath; }
    // The settings file object: made ready by FormCreate, released by SaveSettings once every key
    // is written. Making it touches no disk.
    std::unique_ptr<lumo::IniFile> SettingsIni;
    // Applies the stored settings to the controls (the last step of FormCreate).
    void LoadSettings();
    // Writes the controls' settings key by key and releases SettingsIni (the first step of
    // FormClose). A key that cannot be written throws SettingsWriteError and keeps SettingsIni.
    void SaveSettings();

    // --- Controls, named as the layout names them. ---
    QStatusBar* StatusBar1 = nullptr;
    QFrame* Panel3 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolButton* BtnOpenFolder = nullptr;
    QToolButton* BtnAddFile = nullptr;
    QAction* ToolButton3 = nullptr;
    QToolButton* BtnUp = nullptr;
    QToolButton* BtnDown = nullptr;
    QAction* ToolButton6 = nullptr;
    QToolButton* BtnDelete = nullptr;
    QToolButton* BtnDeleteAll = nullptr;
    QAction* ToolButton10 = nullptr;
    QToolButton* ToolButton1 = nullptr;
    QToolButton* BtnExit = nullptr;
    lumo::FileListView* ListBox1 = nullptr;
    QTabWidget* PageControl2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QRadioButton* RbGB2GBK = nullptr;
    QRadioButton* RbGBK2GB = nullptr;
    QRadioButton* RbGB2Big5 = nullptr;
    QRadioButton* RbBig52GB = nullptr;
    QRadioButton* RbBig52GBK = nullptr;
    QRadioButton* RbGBK2Big5 = nullptr;
    QButtonGroup* DirectionGroup = nullptr;
    QPushButton* BtnSc2Tc = nullptr;
    QWidget* TabSheet5 = nullptr;
    lumo::OptionCheckBox* ChkAlterTag = nullptr;
    lumo::ClickableLabel* lblChkAlterTag = nullptr;
    lumo::OptionCheckBox* ChkDoubleQuotation = nullptr;
    lumo::OptionCheckBox* ChkQuotation = nullptr;
    lumo::OptionCheckBox* ChkFileName = nullptr;
    QWidget* TabSheet4 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QWidget* TabSheet6 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QWidget* TabSheet7 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblEmail = nullptr;
    lumo::ClickableLabel* lblHome = nullptr;
    QFileDialog* OpenDialog1 = nullptr;
    QMenu* F1 = nullptr;
    QAction* X1 = nullptr;

public slots:
    // Window handlers.
    void FormCreate();
    void FormClose();
    void BtnExitClick();
    void X1Click();
    void ToolButton1Click();
    void lblHomeClick();
    void lblChkAlterTagClick();
    void BtnSc2TcClick();
    // The last close step: writes the folder dialog's type list to its file.
    void SaveTypeList();

    // File list commands.
    void BtnOpenFolderClick();
    void BtnAddFileClick();
    void BtnUpClick();
    void BtnDownClick();
    void BtnDeleteClick();
    void BtnDeleteAllClick();
    void ListBox1KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void ListBox1DblClick();
    // Appends the dropped local files whose names pass IsNonTextFileName, without a presence test.
    void AddDroppedFiles(const QList<QUrl>& urls);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    QWidget* BuildConversionPage();
    QWidget* BuildOptionsPage();
    QWidget* BuildHelpPage();
    QWidget* BuildNoticesPage();
    QWidget* BuildAboutPage();
    QToolButton* AddToolButton(const QString& caption, const QString& hint, const char* themeIcon,
                               const char* fallbackIcon);
    QStringList RunOpenDialog();
    QMessageBox::StandardButton AskMessageBox(const MessageBoxRequest& request);
    // Runs an event handler; a failure escaping it goes to the failure report and the program goes on.
    void RunHandler(const std::function<void()>& handler);
    // A slot that runs the handler member through RunHandler.
    auto Handler(void (TForm1::*handler)()) {
        return [this, handler] { RunHandler([this, handler] { (this->*handler)(); }); };
    }
    // Copies the view's selection into the list's flags, and back after a command changed them.
    void TakeSelectionFromView();
    void GiveSelectionToView();
    // Leaves the "no page shown" state when the user picks a tab.
    void ShowPickedPage();

    lumo::FileListModel* m_fileList = nullptr;
    bool m_busyCursor = false;
    // Recursive folder scans running below the current handler (nested ones count too).
    int m_scanDepth = 0;
    // The close steps ran while a scan was running; the window closes when the last scan returns.
    bool m_closedDuringScan = false;
    std::string m_configFolder;
    std::string m_settingsPath;
    bool m_noPageShown = false;
};

// The main window while it exists (the failure report's owner); null otherwise.
extern TForm1* Form1;
