#include "app/Unit1.h"

#include "app/FailureReport.h"
#include "app/Widgets.h"
#include "batch/ConvertFileList.h"
#include "filelist/FileListModel.h"
#include "filelist/FileListView.h"
#include "filelist/FolderScan.h"
#include "filelist/NonTextFileName.h"
#include "filelist/TypePatternList.h"
#include "filelist/Unit3.h"
#include "settings/ConfigFolder.h"
#include "settings/Settings.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

TForm1* Form1 = nullptr;

// The pictures live in lumo_gui, a static library: their resource must be registered by hand.
static void InitIconResources() { Q_INIT_RESOURCE(icons); }

namespace {

using lumo::AnsiText;

const QString kTitle = QStringLiteral("Lumo");
const QColor kNavy(0, 0, 128);

// The desktop's CJK serif face, standing in for "仿宋_GB2312" and "宋体".
QFont CjkSerifFont(int pixelSize) {
    QFont font;
    font.setFamilies({QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Serif CJK"),
                      QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Sans CJK SC")});
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(pixelSize);
    return font;
}

AnsiText ToBytes(const QString& localPath) {
    const QByteArray bytes = QFile::encodeName(localPath);
    return AnsiText(bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A read-only text page: no frame, the window's grey behind navy text.
QPlainTextEdit* MakeMemo(const QStringList& lines, const QFont& font, QWidget* parent) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setReadOnly(true);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setFont(font);
    QPalette pal = memo->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Window));
    pal.setColor(QPalette::Text, kNavy);
    memo->setPalette(pal);
    memo->setPlainText(lines.join(QLatin1Char('\n')));
    // The text scrolls: it does not make the page control taller.
    memo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    return memo;
}

void SetNavy(QWidget* widget) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, kNavy);
    widget->setPalette(pal);
}

// The desktop theme's picture when it has one drawn at 32 x 32; otherwise Lumo's own, so that the
// buttons never mix sizes (Qt does not scale a smaller theme picture up).
QIcon ToolIcon(const char* themeName, const char* fallback) {
    const QIcon themed = QIcon::fromTheme(QLatin1String(themeName));
    if (!themed.isNull() && themed.availableSizes().contains(QSize(32, 32))) {
        return themed;
    }
    return QIcon(QLatin1String(fallback));
}

} // namespace

TForm1::TForm1(QWidget* parent, std::string configFolder)
    : QMainWindow(parent), m_configFolder(configFolder.empty() ? lumo::ConfigFolder() : std::move(configFolder)) {
    InitIconResources();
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

QToolButton* TForm1::AddToolButton(const QString& caption, const QString& hint, const char* themeIcon,
                                   const char* fallbackIcon) {
    auto* button = new QToolButton(ToolBar1);
    button->setText(caption);
    button->setToolTip(hint);
    button->setIcon(ToolIcon(themeIcon, fallbackIcon));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setMinimumSize(55, 52);
    ToolBar1->addWidget(button);
    return button;
}

void TForm1::BuildControls() {
    setWindowIcon(QIcon(QStringLiteral(":/icons/lumo.png")));
    resize(671, 543);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
    }

    // Main menu.
    F1 = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    X1 = F1->addAction(QStringLiteral("退出(&X)"));
    connect(X1, &QAction::triggered, this, Handler(&TForm1::X1Click));

    // Status bar: two panels that nothing writes to.
    StatusBar1 = new QStatusBar(this);
    for (const int width : {400, 50}) {
        auto* panel = new QLabel(StatusBar1);
        panel->setFixedWidth(width);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        StatusBar1->addWidget(panel);
    }
    setStatusBar(StatusBar1);

    Panel3 = new QFrame(this);
    Panel3->setFrameShape(QFrame::StyledPanel);
    Panel3->setFrameShadow(QFrame::Sunken);
    auto* panelLayout = new QVBoxLayout(Panel3);
    panelLayout->setContentsMargins(2, 2, 2, 2);
    panelLayout->setSpacing(2);
    setCentralWidget(Panel3);

    ToolBar1 = new QToolBar(Panel3);
    ToolBar1->setIconSize(QSize(32, 32));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    BtnOpenFolder = AddToolButton(QStringLiteral("添加目录"), QStringLiteral("增加文件夹下所有文件"), "folder-open",
                                  ":/icons/folder-open.png");
    BtnAddFile =
        AddToolButton(QStringLiteral("添加文件"), QStringLiteral("添加文件"), "document-open", ":/icons/add-file.png");
    ToolButton3 = ToolBar1->addSeparator();
    BtnUp = AddToolButton(QStringLiteral("上移"), QStringLiteral("上移文件"), "go-up", ":/icons/up.png");
    BtnDown = AddToolButton(QStringLiteral("下移"), QStringLiteral("下移文件"), "go-down", ":/icons/down.png");
    ToolButton6 = ToolBar1->addSeparator();
    BtnDelete = AddToolButton(QStringLiteral("移除"), QStringLiteral("删除一条"), "list-remove", ":/icons/remove.png");
    BtnDeleteAll =
        AddToolButton(QStringLiteral("移除全部"), QStringLiteral("删除全部"), "edit-clear", ":/icons/remove-all.png");
    ToolButton10 = ToolBar1->addSeparator();
    ToolButton1 = AddToolButton(QStringLiteral("编码知识"), QStringLiteral("中文编码知识库"), "help-browser",
                                ":/icons/knowledge.png");
    BtnExit = AddToolButton(QStringLiteral("退出"), QStringLiteral("退出"), "application-exit", ":/icons/exit.png");
    panelLayout->addWidget(ToolBar1);

    connect(BtnOpenFolder, &QToolButton::clicked, this, Handler(&TForm1::BtnOpenFolderClick));
    connect(BtnAddFile, &QToolButton::clicked, this, Handler(&TForm1::BtnAddFileClick));
    connect(BtnUp, &QToolButton::clicked, this, Handler(&TForm1::BtnUpClick));
    connect(BtnDown, &QToolButton::clicked, this, Handler(&TForm1::BtnDownClick));
    connect(BtnDelete, &QToolButton::clicked, this, Handler(&TForm1::BtnDeleteClick));
    connect(BtnDeleteAll, &QToolButton::clicked, this, Handler(&TForm1::BtnDeleteAllClick));
    connect(ToolButton1, &QToolButton::clicked, this, Handler(&TForm1::ToolButton1Click));
    connect(BtnExit, &QToolButton::clicked, this, Handler(&TForm1::BtnExitClick));

    m_fileList = new lumo::FileListModel(this);
    ListBox1 = new lumo::FileListView(Panel3);
    ListBox1->setModel(m_fileList);
    ListBox1->setAcceptDrops(false); // until FormCreate installs the drop handling
    panelLayout->addWidget(ListBox1, 1);
    connect(ListBox1, &lumo::FileListView::KeyDown, this, [this](int key, Qt::KeyboardModifiers modifiers) {
        RunHandler([&] { ListBox1KeyDown(key, modifiers); });
    });
    connect(ListBox1, &lumo::FileListView::DoubleClicked, this, Handler(&TForm1::ListBox1DblClick));
    connect(m_fileList, &lumo::FileListModel::EntryReplaced, this, [this](int row) {
        ListBox1->selectionModel()->select(m_fileList->index(row), QItemSelectionModel::Deselect);
    });

    PageControl2 = new QTabWidget(Panel3);
    PageControl2->setDocumentMode(true);
    // Tabs drawn as flat buttons: no frame until pointed at, the shown page's tab pressed in.
    PageControl2->tabBar()->setDrawBase(false);
    PageControl2->tabBar()->setStyleSheet(QStringLiteral(
        "QTabBar::tab { border: 1px solid transparent; border-radius: 2px; padding: 3px 10px; margin: 2px 2px 0 0;"
        " background: transparent; }"
        "QTabBar::tab:hover { border-color: palette(mid); }"
        "QTabBar::tab:selected { border-color: palette(dark); background: palette(midlight); }"));
    // As high as the tallest page needs (the text pages scroll), and no more: the list takes the rest.
    PageControl2->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    PageControl2->setMinimumHeight(139);
    PageControl2->addTab(BuildConversionPage(), QStringLiteral("中文字繁简转换"));
    PageControl2->addTab(BuildOptionsPage(), QStringLiteral("选项"));
    PageControl2->addTab(BuildHelpPage(), QStringLiteral("使用帮助：选用什么样的编码？"));
    PageControl2->addTab(BuildNoticesPage(), QStringLiteral("使用须知！"));
    PageControl2->addTab(BuildAboutPage(), QStringLiteral("关于"));
    PageControl2->setCurrentIndex(1);
    panelLayout->addWidget(PageControl2);

    OpenDialog1 = new QFileDialog(this);
    OpenDialog1->setFileMode(QFileDialog::ExistingFiles);
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog1->setDefaultSuffix(QStringLiteral("txt"));
    // The display texts stay as they are; Qt reads the patterns from the trailing parentheses.
    OpenDialog1->setOption(QFileDialog::HideNameFilterDetails);
    OpenDialog1->setNameFilters({
        QStringLiteral("网页文件(*.htm;*.xml,*.asp,*.php等) (*.htm *.html *.xml *.asp *.php *.jsp *.css *.js *xsl)"),
        QStringLiteral("文本文件(*.txt) (*.txt)"),
        QStringLiteral("所有文件 (*)"),
    });
}

QWidget* TForm1::BuildConversionPage() {
    TabSheet3 = new QWidget;
    auto* layout = new QGridLayout(TabSheet3);
    layout->setContentsMargins(5, 7, 5, 4);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(6);

    DirectionGroup = new QButtonGroup(TabSheet3);
    DirectionGroup->setExclusive(true);
    const auto addRadio = [&](QRadioButton*& member, const char* caption, lumo::ConversionDirection code, int row,
                              int column) {
        member = new QRadioButton(QString::fromUtf8(caption), TabSheet3);
        DirectionGroup->addButton(member, lumo::DirectionCode(code));
        layout->addWidget(member, row, column);
    };
    addRadio(RbGB2GBK, "简体中文GB2312转换为GBK码繁体中文", lumo::ConversionDirection::Gb2312ToGbk, 0, 0);
    addRadio(RbGBK2GB, "GBK码繁体中文转达换为简体中文GB2312", lumo::ConversionDirection::GbkToGb2312, 0, 1);
    addRadio(RbGB2Big5, "简体中文GB2312转换为Big5码繁体中文", lumo::ConversionDirection::Gb2312ToBig5, 1, 0);
    addRadio(RbBig52GB, "Big5码繁体中文转换为简体中文GB2312", lumo::ConversionDirection::Big5ToGb2312, 1, 1);
    addRadio(RbBig52GBK, "Big5码繁体中文转换为GBK码繁体中文", lumo::ConversionDirection::Big5ToGbk, 2, 0);
    addRadio(RbGBK2Big5, "GBK码繁体中文转换为Big5码繁体中文", lumo::ConversionDirection::GbkToBig5, 2, 1);

    BtnSc2Tc = new QPushButton(QStringLiteral("转换"), TabSheet3);
    BtnSc2Tc->setMinimumWidth(72);
    layout->addWidget(BtnSc2Tc, 3, 0, 1, 2, Qt::AlignHCenter);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(4, 1);
    connect(BtnSc2Tc, &QPushButton::clicked, this, Handler(&TForm1::BtnSc2TcClick));
    return TabSheet3;
}

QWidget* TForm1::BuildOptionsPage() {
    TabSheet5 = new QWidget;
    auto* layout = new QGridLayout(TabSheet5);
    layout->setContentsMargins(16, 5, 8, 4);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(8);

    ChkAlterTag = new lumo::OptionCheckBox(QString(), TabSheet5);
    ChkAlterTag->setCheckState(Qt::PartiallyChecked);
    lblChkAlterTag = new lumo::ClickableLabel(TabSheet5);
    lblChkAlterTag->setWordWrap(true);
    lblChkAlterTag->setAutoFillBackground(true);
    lblChkAlterTag->setBackgroundRole(QPalette::Midlight);
    lblChkAlterTag->setMargin(2);
    connect(lblChkAlterTag, &lumo::ClickableLabel::clicked, this, Handler(&TForm1::lblChkAlterTagClick));
    auto* alterRow = new QHBoxLayout;
    alterRow->addWidget(ChkAlterTag, 0, Qt::AlignTop);
    alterRow->addWidget(lblChkAlterTag, 1);
    layout->addLayout(alterRow, 0, 0, 1, 2);

    ChkDoubleQuotation = new lumo::OptionCheckBox(QStringLiteral("转换繁简双引号 “” <->「」"), TabSheet5);
    ChkDoubleQuotation->setFont(CjkSerifFont(14));
    ChkDoubleQuotation->setCheckState(Qt::PartiallyChecked);
    ChkQuotation = new lumo::OptionCheckBox(QStringLiteral("转换繁简引号 ‘’ <->『』"), TabSheet5);
    ChkQuotation->setFont(CjkSerifFont(14));
    ChkQuotation->setCheckState(Qt::Unchecked);
    ChkFileName = new lumo::OptionCheckBox(QStringLiteral("同时转换文件名编码"), TabSheet5);
    ChkFileName->setCheckState(Qt::PartiallyChecked);
    layout->addWidget(ChkDoubleQuotation, 1, 0);
    layout->addWidget(ChkQuotation, 1, 1);
    layout->addWidget(ChkFileName, 2, 0);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(3, 1);
    return TabSheet5;
}

QWidget* TForm1::BuildHelpPage() {
    TabSheet4 = new QWidget;
    auto* layout = new QVBoxLayout(TabSheet4);
    layout->setContentsMargins(0, 0, 0, 0);
    Memo1 = MakeMemo(
        {
            QStringLiteral("GB2312字集是简体字集，全称为GB2312(80)字集，共包括国标简体汉字6763个。 "),
            QStringLiteral("BIG5字集是台湾繁体字集，共包括国标繁体汉字13053个。 "),
            QStringLiteral("GBK字集是简繁字集，包括了GB字集、BIG5字集和一些符号，共包括21003个字符。 "),
            QString(),
            QStringLiteral("一般来说，如果您在简体中文操作系统中使用繁体字，选GBK码繁体中文；如果您在繁体中文操"),
            QStringLiteral("作系统中使用繁体字,选Big5码繁体中文。"),
        },
        font(), TabSheet4);
    layout->addWidget(Memo1);
    return TabSheet4;
}

QWidget* TForm1::BuildNoticesPage() {
    TabSheet6 = new QWidget;
    auto* layout = new QVBoxLayout(TabSheet6);
    layout->setContentsMargins(3, 3, 3, 3);
    Memo2 = MakeMemo(
        {
            QStringLiteral("1、本软件只能用于文本文件（如TXT文件、HTML网页文件）中文繁简字体转换，不能用于其它非"),
            QStringLiteral("文本文件，如XLS、EXE、DLL等类型文件。"),
            QString(),
            QStringLiteral("2、使用前建议您先做好原文件的备份，发防信息损失。"),
        },
        CjkSerifFont(12), TabSheet6);
    layout->addWidget(Memo2);
    return TabSheet6;
}

QWidget* TForm1::BuildAboutPage() {
    TabSheet7 = new QWidget;
    auto* layout = new QGridLayout(TabSheet7);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setHorizontalSpacing(16);
    layout->setVerticalSpacing(12);

    Image1 = new QLabel(TabSheet7);
    Image1->setPixmap(QIcon(QStringLiteral(":/icons/lumo.png")).pixmap(32, 32));
    Image1->setFixedSize(32, 32);
    lblVersion = new QLabel(TabSheet7);
    lblEmail = new QLabel(QStringLiteral("欢迎提出意见与建议"), TabSheet7);
    lblHome = new lumo::ClickableLabel(QStringLiteral("主页"), TabSheet7);
    QFont linkFont = lblHome->font();
    linkFont.setUnderline(true);
    lblHome->setFont(linkFont);
    lblHome->setCursor(Qt::PointingHandCursor);
    lblHome->setToolTip(QString::fromLatin1(kHomePageUrl));
    for (QWidget* label : {static_cast<QWidget*>(lblVersion), static_cast<QWidget*>(lblEmail),
                           static_cast<QWidget*>(lblHome)}) {
        SetNavy(label);
    }
    connect(lblHome, &lumo::ClickableLabel::clicked, this, Handler(&TForm1::lblHomeClick));

    layout->addWidget(Image1, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(lblVersion, 0, 1, 1, 2);
    layout->addWidget(lblEmail, 1, 1);
    layout->addWidget(lblHome, 1, 2);
    layout->setColumnStretch(3, 1);
    layout->setRowStretch(2, 1);
    return TabSheet7;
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
// File list commands

void TForm1::TakeSelectionFromView() {
    lumo::PathList& list = m_fileList->Selection();
    for (int i = 0; i < list.Count(); ++i) {
        list.SetSelected(i, false);
    }
    for (const QItemSelectionRange& range : ListBox1->selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            if (row >= 0 && row < list.Count()) {
                list.SetSelected(row, true);
            }
        }
    }
}

void TForm1::GiveSelectionToView() {
    const lumo::PathList& list = m_fileList->List();
    QItemSelection selection;
    int i = 0;
    while (i < list.Count()) {
        if (!list.Selected(i)) {
            ++i;
            continue;
        }
        const int first = i;
        while (i < list.Count() && list.Selected(i)) {
            ++i;
        }
        selection.select(m_fileList->index(first), m_fileList->index(i - 1));
    }
    ListBox1->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void TForm1::SaveTypeList() {
    if (Form3 != nullptr) {
        lumo::SaveTypeList(Form3->Types(), Form3->ConfigFolder());
    }
}

namespace {

// How often a recursive scan lets the window handle its pending events: about 100 times a second.
constexpr std::chrono::milliseconds kScanEventSlice{10};

// The busy cursor from the start of a scan to its end, also when a failure ends it.
class BusyCursorScope {
public:
    explicit BusyCursorScope(lumo::ConversionHost& host) : m_host(host) { m_host.SetBusyCursor(true); }
    ~BusyCursorScope() { m_host.SetBusyCursor(false); }
    BusyCursorScope(const BusyCursorScope&) = delete;
    BusyCursorScope& operator=(const BusyCursorScope&) = delete;

private:
    lumo::ConversionHost& m_host;
};

} // namespace

void TForm1::BtnOpenFolderClick() {
    if (Form3 == nullptr || Form3->exec() != QDialog::Accepted) {
        return;
    }
    const AnsiText chosen = Form3->Path();
    if (!lumo::IsExistingFolder(chosen)) {
        return; // nothing chosen, or the folder is gone: no message
    }
    const AnsiText folder = lumo::ScanFolderFor(chosen);
    lumo::ListScanTarget<lumo::FileListModel> target(*m_fileList);
    BusyCursorScope busy(*this);
    if (!Form3->CheckBox1->isChecked()) {
        lumo::ScanSingleFolder(folder, Form3->Types(), target);
        return;
    }
    // The recursive scan hands control to the window between directory entries (paced, see
    // PacedEvents), so any command can run in between, another scan and a close included. The list and the type list are asked
    // afresh at every entry. A close during the scan runs the close steps at once and then ends
    // the scan (and any scan below it) early: the window closes when the outermost scan has
    // returned to the event loop, never under a running scan.
    ++m_scanDepth;
    struct DepthScope {
        TForm1& window;
        ~DepthScope() {
            if (--window.m_scanDepth == 0 && window.m_closedDuringScan) {
                QMetaObject::invokeMethod(&window, &QWidget::close, Qt::QueuedConnection);
            }
        }
    } depth{*this};
    lumo::IndexDisk(folder, Form3->Types(), target,
                    lumo::PacedEvents([] { QCoreApplication::processEvents(); }, kScanEventSlice,
                                      [this] { return !m_closedDuringScan; }));
}

QStringList TForm1::RunOpenDialog() {
    if (OpenDialog1->exec() != QDialog::Accepted) {
        return {};
    }
    const QStringList files = OpenDialog1->selectedFiles();
    if (!files.isEmpty()) {
        // The next time, the dialog opens on the first file of this choice.
        OpenDialog1->selectFile(files.first());
    }
    return files;
}

void TForm1::BtnAddFileClick() {
    const QStringList files = OpenFilesHook();
    if (files.isEmpty()) {
        return;
    }
    // The second, third, ... chosen files first, then the first one: the dialog's own order.
    for (qsizetype i = 1; i < files.size(); ++i) {
        m_fileList->AppendIfAbsent(ToBytes(files.at(i)));
    }
    m_fileList->AppendIfAbsent(ToBytes(files.first()));
}

void TForm1::BtnUpClick() {
    TakeSelectionFromView();
    m_fileList->MoveSelectedUp();
    GiveSelectionToView();
}

void TForm1::BtnDownClick() {
    TakeSelectionFromView();
    m_fileList->MoveSelectedDown();
    GiveSelectionToView();
}

void TForm1::BtnDeleteClick() {
    TakeSelectionFromView();
    m_fileList->DeleteSelected();
}

void TForm1::BtnDeleteAllClick() { m_fileList->Clear(); }

void TForm1::ListBox1KeyDown(int key, Qt::KeyboardModifiers /*modifiers*/) {
    if (key == Qt::Key_Delete) {
        BtnDeleteClick();
    }
}

void TForm1::ListBox1DblClick() {
    const QModelIndex current = ListBox1->currentIndex();
    const AnsiText path = m_fileList->Entry(current.isValid() ? current.row() : -1);
    const QString shown = QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
    const auto answer = MessageBoxHook({QStringLiteral("要打开文件“") + shown + QStringLiteral("”吗？"), kTitle,
                                        QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, QMessageBox::Yes});
    if (answer == QMessageBox::Yes) {
        OpenUrlHook(QUrl::fromLocalFile(shown));
    }
}

void TForm1::AddDroppedFiles(const QList<QUrl>& urls) {
    for (const QUrl& url : urls) {
        if (!url.isLocalFile()) {
            continue;
        }
        QString local = url.toLocalFile();
        // A folder arrives with a trailing "/" from some file managers; the entry is the folder's path.
        while (local.size() > 1 && local.endsWith(QLatin1Char('/'))) {
            local.chop(1);
        }
        const AnsiText name = ToBytes(local);
        if (!lumo::IsNonTextFileName(name)) {
            m_fileList->Append(name);
        }
    }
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
