// The main window's controls, pages, texts and pictures.
#include "app/Unit1.h"

#include "app/QtText.h"
#include "app/Widgets.h"
#include "filelist/FileListModel.h"
#include "filelist/FileListView.h"

#include <QAction>
#include <QButtonGroup>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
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

// The pictures live in lumo_gui, a static library: their resource must be registered by hand.
static void InitIconResources() { Q_INIT_RESOURCE(icons); }

using lumo::kTitle;

namespace {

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
    InitIconResources();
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
