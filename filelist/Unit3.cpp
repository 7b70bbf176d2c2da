#include "filelist/Unit3.h"

#include "filelist/Unit4.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>

TForm3* Form3 = nullptr;

TForm3::TForm3(const std::string& configFolder, QWidget* parent) : QDialog(parent), m_configFolder(configFolder) {
    setWindowTitle(QStringLiteral("Form3"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(401, 432);

    // The folder tree: every folder from "/" down, hidden ones left out, following the disk.
    m_folders = new QFileSystemModel(this);
    m_folders->setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
    m_folders->setReadOnly(true);
    m_folders->setRootPath(QStringLiteral("/"));
    ShellTreeView1 = new QTreeView(this);
    ShellTreeView1->setGeometry(0, 0, 401, 313);
    ShellTreeView1->setModel(m_folders);
    for (int column = 1; column < m_folders->columnCount(); ++column) {
        ShellTreeView1->hideColumn(column);
    }
    ShellTreeView1->setHeaderHidden(true);
    ShellTreeView1->setRootIsDecorated(false);
    ShellTreeView1->setIndentation(19);
    ShellTreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ShellTreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ShellTreeView1->setFocusPolicy(Qt::StrongFocus);
    SetPath(QDir::homePath());

    CheckBox1 = new QCheckBox(QStringLiteral("包括选定目录下的所有子目录"), this);
    CheckBox1->setGeometry(9, 319, 250, 17);

    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setGeometry(323, 398, 75, 25);
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitBtn1->setDefault(true); // Enter chooses it
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setGeometry(323, 350, 75, 25);
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    BitBtn2->setAutoDefault(false);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject); // Esc rejects as well

    GroupBox1 = new QGroupBox(QStringLiteral("包括以下类型文本文件"), this);
    GroupBox1->setGeometry(8, 344, 185, 89);
    ListBox1 = new QListWidget(GroupBox1);
    ListBox1->setGeometry(8, 16, 97, 65);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    Button1 = new QPushButton(QStringLiteral("添加"), GroupBox1);
    Button1->setGeometry(112, 19, 61, 25);
    Button1->setAutoDefault(false);
    Button2 = new QPushButton(QStringLiteral("删除"), GroupBox1);
    Button2->setGeometry(112, 53, 61, 25);
    Button2->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm3::Button2Click);

    setTabOrder(ShellTreeView1, CheckBox1);
    setTabOrder(CheckBox1, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    setTabOrder(BitBtn2, ListBox1);
    setTabOrder(ListBox1, Button1);
    setTabOrder(Button1, Button2);

    Form3 = this;
    FormCreate();
}

TForm3::~TForm3() {
    if (Form3 == this) {
        Form3 = nullptr;
    }
}

void TForm3::FormCreate() {
    setWindowTitle(QStringLiteral("选择目录"));
    LoadTypeList();
}

void TForm3::LoadTypeList() {
    lumo::LoadTypeList(m_types, m_configFolder);
    RefreshTypeList();
}

lumo::AnsiText TForm3::Path() const {
    const QModelIndexList selected = ShellTreeView1->selectionModel()->selectedRows();
    if (selected.isEmpty()) {
        return {};
    }
    const QByteArray bytes = QFile::encodeName(m_folders->filePath(selected.first()));
    return lumo::AnsiText(bytes.constData(), static_cast<size_t>(bytes.size()));
}

bool TForm3::SetPath(const QString& folder) {
    const QModelIndex index = m_folders->index(folder);
    if (!index.isValid()) {
        return false;
    }
    for (QModelIndex above = index.parent(); above.isValid(); above = above.parent()) {
        ShellTreeView1->expand(above);
    }
    ShellTreeView1->setCurrentIndex(index);
    ShellTreeView1->scrollTo(index);
    return true;
}

void TForm3::SetAddTypeDialog(TForm4* dialog) {
    m_addTypeDialog = dialog;
}

void TForm3::AddType(const lumo::AnsiText& typed) {
    if (m_types.Add(typed)) {
        RefreshTypeList();
    }
}

void TForm3::RefreshTypeList() {
    const int row = ListBox1->currentRow();
    const bool hadSelection = !ListBox1->selectedItems().isEmpty();
    ListBox1->clear();
    for (const lumo::AnsiText& pattern : m_types.Patterns()) {
        ListBox1->addItem(QString::fromUtf8(pattern.data(), static_cast<qsizetype>(pattern.size())));
    }
    if (hadSelection && row >= 0 && row < ListBox1->count()) {
        ListBox1->setCurrentRow(row);
    }
}

void TForm3::Button1Click() {
    if (m_addTypeDialog) {
        m_addTypeDialog->exec();
    }
}

void TForm3::Button2Click() {
    const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
    if (selected.isEmpty()) {
        return;
    }
    m_types.Delete(ListBox1->row(selected.first()));
    RefreshTypeList();
    // No pattern is current after a deletion, so a second click cannot delete a neighbour.
    ListBox1->clearSelection();
    ListBox1->setCurrentRow(-1);
}
