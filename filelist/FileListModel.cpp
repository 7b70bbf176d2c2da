#include "filelist/FileListModel.h"

#include <QByteArray>
#include <QFile>

namespace lumo {
namespace {

constexpr int kMaxSeparateRemovals = 64;

} // namespace

FileListModel::FileListModel(QObject* parent) : QAbstractListModel(parent) {}

int FileListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_list.Count();
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_list.Count()) {
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        const AnsiText path = m_list.Entry(index.row());
        return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
    }
    return {};
}

void FileListModel::Replace(int i, const AnsiText& path) {
    m_list.Replace(i, path);
    const QModelIndex at = index(i);
    emit dataChanged(at, at);
    emit EntryReplaced(i);
}

int FileListModel::Append(const AnsiText& path) {
    if (!m_list.CanAppend()) {
        return m_list.Append(path); // fails with the list's message before the view hears of a row
    }
    const int row = m_list.Count();
    beginInsertRows(QModelIndex(), row, row);
    m_list.Append(path);
    endInsertRows();
    return row;
}

bool FileListModel::AppendIfAbsent(const AnsiText& path) {
    if (m_list.Find(path) >= 0) {
        return false;
    }
    Append(path);
    return true;
}

void FileListModel::Delete(int i) {
    (void)m_list.Entry(i); // index error before the view hears of a removal
    beginRemoveRows(QModelIndex(), i, i);
    m_list.Delete(i);
    endRemoveRows();
}

void FileListModel::Clear() {
    beginResetModel();
    m_list.Clear();
    endResetModel();
}

void FileListModel::AllRowsChanged() {
    if (m_list.Count() > 0) {
        emit dataChanged(index(0), index(m_list.Count() - 1));
    }
}

void FileListModel::MoveSelectedUp() {
    m_list.MoveSelectedUp();
    AllRowsChanged();
}

void FileListModel::MoveSelectedDown() {
    m_list.MoveSelectedDown();
    AllRowsChanged();
}

void FileListModel::DeleteSelected() {
    // Runs of selected entries go from the bottom up, one removal per run, so the view keeps
    // its place instead of being reset. Past a few runs each removal would shift the rest of a
    // long list again, so then the list drops them in one pass and the view starts over.
    int runs = 0;
    for (int k = 0; k < m_list.Count(); ++k) {
        runs += m_list.Selected(k) && (k == 0 || !m_list.Selected(k - 1)) ? 1 : 0;
    }
    if (runs > kMaxSeparateRemovals) {
        beginResetModel();
        m_list.DeleteSelected();
        endResetModel();
        return;
    }
    int i = m_list.Count() - 1;
    while (i >= 0) {
        if (!m_list.Selected(i)) {
            --i;
            continue;
        }
        const int last = i;
        while (i > 0 && m_list.Selected(i - 1)) {
            --i;
        }
        beginRemoveRows(QModelIndex(), i, last);
        m_list.DeleteRange(i, last);
        endRemoveRows();
        --i;
    }
}

} // namespace lumo
