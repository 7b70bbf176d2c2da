#include "app/Unit1.h"

#include "app/FailureReport.h"
#include "app/QtText.h"
#include "app/Widgets.h"
#include "batch/ConvertFileList.h"
#include "filelist/FileListModel.h"
#include "filelist/FileListView.h"
#include "filelist/Unit3.h"
#include "settings/ConfigFolder.h"
#include "settings/Settings.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include <exception>

TForm1* Form1 = nullptr;

using lumo::AnsiText;
using lumo::FromUtf8;
using lumo::kTitle;
using lumo::ToBytes;

TForm1::TForm1(QWidget* parent, std::string configFolder)
    : QMainWindow(parent), m_configFolder(configFolder.empty() ? lumo::ConfigFolder() : std::move(configFolder)) {
    Form1 = this;
    m_settingsPath = lumo::SettingsPath(m_configFolder, ToBytes(QCoreApplication::applicationFilePath()));
    MessageBoxHook = [this](const MessageBoxRequest& request) { return AskMessageBox(request); };
    OpenFilesHook = [this] { return RunOpenDialog(); };
    OpenUrlHook = [](const QUrl& url) { (void)QDesktopServices::openUrl(url); };

    BuildControls();
    try {
        FormCreate();
    } catch (const std::exception& e) {
        // The rest of the creation steps is skipped; start-up goes on.
        ShowFailureReport(QString::fromUtf8(e.what()));
    }
}

TForm1::~TForm1() {
    if (m_busyCursor) {
        QGuiApplication::restoreOverrideCursor();
    }
    if (Form1 == this) {
        Form1 = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// Start-up and shutdown

void TForm1::FormCreate() {
    SettingsIni = std::make_unique<lumo::IniFile>(m_settingsPath);

    setWindowTitle(kTitle);
    lblVersion->setText(kTitle + QStringLiteral(" 2.0 版"));
    lblChkAlterTag->setText(QStringLiteral("Big5 编码的网页文件更改为GB2312编码；或GB2312 编码的网页文件改为 "
                                           "Big5编码时，同步修改网页文件的charset 中字符编码标签"));

    // Drop handling of the list: only the list takes dropped files.
    connect(ListBox1, &lumo::FileListView::FilesDropped, this,
            [this](const QList<QUrl>& urls) { RunHandler([&] { AddDroppedFiles(urls); }); });
    ListBox1->setAcceptDrops(true);

    LoadSettings();
}

void TForm1::FormClose() {
    SaveSettings();
    SaveTypeList();
    if (OnFormClose) {
        OnFormClose();
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (m_closedDuringScan) {
        // The close steps already ran when the close came in during a scan; a further close while
        // the scan winds down changes nothing. The window goes once no scan runs below us.
        event->setAccepted(m_scanDepth == 0);
        return;
    }
    try {
        FormClose();
    } catch (const std::exception& e) {
        // A failed close step keeps the window open; a later close starts from the first step.
        event->ignore();
        ShowFailureReport(QString::fromUtf8(e.what()));
        return;
    }
    if (m_scanDepth > 0) {
        // A scan is handling events below this handler and still uses the window and its list.
        m_closedDuringScan = true;
        event->ignore();
        return;
    }
    event->accept();
}

void TForm1::BtnExitClick() { close(); }

void TForm1::X1Click() { close(); }

void TForm1::ToolButton1Click() { OpenUrlHook(QUrl(QString::fromLatin1(kEncodingKnowledgeUrl))); }

void TForm1::lblHomeClick() { OpenUrlHook(QUrl(QString::fromLatin1(kHomePageUrl))); }

void TForm1::lblChkAlterTagClick() {
    ChkAlterTag->setCheckState(ChkAlterTag->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void TForm1::BtnSc2TcClick() {
    // Failures of the run are not caught here: they go to the failure report.
    lumo::ConvertFileList(*m_fileList, Direction(), Options(), *this);
}

// ---------------------------------------------------------------------------------------------
// Directions and options

lumo::ConversionDirection TForm1::Direction() const {
    return lumo::DirectionFromCode(DirectionGroup->checkedId());
}

void TForm1::SetDirection(lumo::ConversionDirection direction) {
    if (QAbstractButton* button = DirectionGroup->button(lumo::DirectionCode(direction))) {
        button->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked; clearing them all needs it lifted for a moment.
    DirectionGroup->setExclusive(false);
    for (QAbstractButton* button : DirectionGroup->buttons()) {
        button->setChecked(false);
    }
    DirectionGroup->setExclusive(true);
}

lumo::ConversionOptions TForm1::Options() const {
    const auto state = [](const QCheckBox* box) {
        switch (box->checkState()) {
        case Qt::Checked:
            return lumo::OptionState::On;
        case Qt::PartiallyChecked:
            return lumo::OptionState::Indeterminate;
        default:
            return lumo::OptionState::Off;
        }
    };
    return {state(ChkAlterTag), state(ChkDoubleQuotation), state(ChkQuotation), state(ChkFileName)};
}

// ---------------------------------------------------------------------------------------------
// Message boxes, busy cursor, failure report

QMessageBox::StandardButton TForm1::AskMessageBox(const MessageBoxRequest& request) {
    QMessageBox box(request.icon, request.caption, request.text, request.buttons, this);
    box.setDefaultButton(request.defaultButton);
    box.exec();
    const auto pressed = box.standardButton(box.clickedButton());
    if (pressed != QMessageBox::NoButton) {
        return pressed;
    }
    // Esc or the close box: the escape button, else the box's only or "no" answer.
    return request.buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel
           : request.buttons.testFlag(QMessageBox::No)   ? QMessageBox::No
                                                         : QMessageBox::Ok;
}

lumo::DialogResult TForm1::ShowMessageBox(const std::string& text, const std::string& caption,
                                          lumo::MessageButtons buttons, lumo::MessageIcon icon, int defaultButton) {
    MessageBoxRequest request;
    request.text = FromUtf8(text);
    request.caption = FromUtf8(caption);
    request.buttons = buttons == lumo::MessageButtons::OkCancel ? QMessageBox::Ok | QMessageBox::Cancel
                                                                : QMessageBox::StandardButtons(QMessageBox::Ok);
    switch (icon) {
    case lumo::MessageIcon::Information:
        request.icon = QMessageBox::Information;
        break;
    case lumo::MessageIcon::Question:
        request.icon = QMessageBox::Question;
        break;
    case lumo::MessageIcon::Error:
        request.icon = QMessageBox::Critical;
        break;
    }
    request.defaultButton = buttons == lumo::MessageButtons::OkCancel && defaultButton == 2 ? QMessageBox::Cancel
                                                                                              : QMessageBox::Ok;
    return MessageBoxHook(request) == QMessageBox::Ok ? lumo::DialogResult::Ok : lumo::DialogResult::Cancel;
}

void TForm1::SetBusyCursor(bool on) {
    // Kept paired: a second "on" or an "off" without "on" changes nothing.
    if (on && !m_busyCursor) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_busyCursor = true;
    } else if (!on && m_busyCursor) {
        QGuiApplication::restoreOverrideCursor();
        m_busyCursor = false;
    }
}

void TForm1::RunHandler(const std::function<void()>& handler) {
    // Failures are reported here, before they could unwind through Qt's own frames, which are not
    // built to pass exceptions on; LumoApplication::notify catches whatever else escapes.
    try {
        handler();
    } catch (const std::exception& e) {
        ShowFailureReport(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowFailureReport(QString());
    }
}

void TForm1::ShowFailureReport(const QString& message) {
    MessageBoxHook({lumo::FailureReportText(message), kTitle, QMessageBox::Ok, QMessageBox::Critical,
                    QMessageBox::Ok});
}

// ---------------------------------------------------------------------------------------------
// Settings kept between runs

int TForm1::ActivePageIndex() const { return m_noPageShown ? -1 : PageControl2->currentIndex(); }

void TForm1::SetActivePageIndex(int index) {
    // A tab widget always has a current tab. "No page" hides the current page and unmarks its tab;
    // the first tab the user picks (a click, also on the unmarked current tab, or the keyboard)
    // shows its page again.
    connect(PageControl2, &QTabWidget::tabBarClicked, this, &TForm1::ShowPickedPage, Qt::UniqueConnection);
    connect(PageControl2, &QTabWidget::currentChanged, this, &TForm1::ShowPickedPage, Qt::UniqueConnection);
    const bool show = index >= 0 && index < PageControl2->count();
    if (show) {
        PageControl2->setCurrentIndex(index);
    }
    m_noPageShown = !show;
    PageControl2->currentWidget()->setVisible(show);
    QTabBar* tabs = PageControl2->tabBar();
    tabs->setProperty("lumoNoPage", !show);
    static const QString kUnmarked = QStringLiteral(
        "QTabBar[lumoNoPage=\"true\"]::tab:selected { border-color: transparent; background: transparent; }");
    QString sheet = tabs->styleSheet();
    if (!sheet.contains(kUnmarked)) {
        sheet += kUnmarked;
    }
    // Setting the sheet again applies the changed property and lays the tabs out anew.
    tabs->setStyleSheet(sheet);
}

void TForm1::ShowPickedPage() {
    if (m_noPageShown) {
        // Before a switch the current page is shown and then hidden by the switch; after one
        // the new page is shown already.
        SetActivePageIndex(PageControl2->currentIndex());
    }
}

void TForm1::LoadSettings() {
    if (!SettingsIni) {
        SettingsIni = std::make_unique<lumo::IniFile>(m_settingsPath);
    }
    const lumo::StoredSettings values = lumo::ReadSettings(*SettingsIni);
    const auto onOff = [](bool on) { return on ? Qt::Checked : Qt::Unchecked; };
    SetActivePageIndex(values.activePageIndex);
    ChkAlterTag->setCheckState(onOff(values.alterTag));
    ChkDoubleQuotation->setCheckState(onOff(values.doubleQuotation));
    ChkQuotation->setCheckState(onOff(values.quotation));
    switch (values.fileName) {
    case lumo::OptionState::Off:
        ChkFileName->setCheckState(Qt::Unchecked);
        break;
    case lumo::OptionState::On:
        ChkFileName->setCheckState(Qt::Checked);
        break;
    case lumo::OptionState::Indeterminate:
        ChkFileName->setCheckState(Qt::PartiallyChecked);
        break;
    }
    SetDirection(values.direction);
}

void TForm1::SaveSettings() {
    // A close after an earlier one released the object (the type list could not be saved, or a
    // close while the program is ending) writes the settings again through a new one.
    if (!SettingsIni) {
        SettingsIni = std::make_unique<lumo::IniFile>(m_settingsPath);
    }
    const lumo::ConversionOptions options = Options();
    lumo::StoredSettings values;
    values.activePageIndex = ActivePageIndex();
    values.alterTag = lumo::IsOn(options.AlterTag);
    values.doubleQuotation = lumo::IsOn(options.DoubleQuotation);
    values.quotation = lumo::IsOn(options.Quotation);
    values.fileName = options.FileName;
    values.direction = Direction();
    lumo::WriteSettings(*SettingsIni, values);
    SettingsIni.reset();
}
