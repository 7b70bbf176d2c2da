// The file list's commands in the main window: adding files and folders, moving, removing,
// opening, and files dropped on the list.
#include "app/Unit1.h"

#include "app/QtText.h"
#include "filelist/FileListModel.h"
#include "filelist/FileListView.h"
#include "filelist/FolderScan.h"
#include "filelist/NonTextFileName.h"
#include "filelist/TypePatternList.h"
#include "filelist/Unit3.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QItemSelection>
#include <QItemSelectionModel>

#include <chrono>

using lumo::AnsiText;
using lumo::kTitle;
using lumo::ToBytes;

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
    lumo::BusyCursor busy(*this);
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
