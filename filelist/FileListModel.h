#pragma once
// The file list as the window shows it: a Qt list model over PathList. Every edit of the list goes
// through here so that the view hears of it; the run sees it as a lumo::FileList.
#include "batch/FileList.h"
#include "filelist/PathList.h"

#include <QAbstractListModel>

namespace lumo {

// Rows are the entries in list order, shown decoded as the desktop's file-name encoding
// (QFile::decodeName); the entries themselves stay bytes. Selected flags live in PathList; the
// window copies them from and to its view's selection around the commands that use them.
// Index errors and a full list fail as PathList does (ListError).
class FileListModel : public QAbstractListModel, public FileList {
    Q_OBJECT

  public:
    explicit FileListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    int Count() const override { return m_list.Count(); }
    AnsiText Entry(int i) const override { return m_list.Entry(i); }
    void Replace(int i, const AnsiText& path) override;

    int Append(const AnsiText& path);
    // Appends path unless an equal entry is present; true when it was appended.
    bool AppendIfAbsent(const AnsiText& path);
    int Find(const AnsiText& path) const { return m_list.Find(path); }
    void Delete(int i);
    void Clear();
    void MoveSelectedUp();
    void MoveSelectedDown();
    void DeleteSelected();

    // Read access and selection flags; edits of entries must use the functions above.
    const PathList& List() const { return m_list; }
    PathList& Selection() { return m_list; }

  signals:
    // Entry row was replaced; it is no longer selected.
    void EntryReplaced(int row);

  private:
    void AllRowsChanged();

    PathList m_list;
};

} // namespace lumo
