#pragma once
// The list control of the main window: a list view that takes files dropped from the desktop and
// reports the keys pressed in it.
#include <QList>
#include <QListView>
#include <QUrl>

namespace lumo {

// Extended selection, one uniform row height (so that 100 000 entries scroll smoothly) and a
// sideways scroll extent of at least 1024 pixels; longer paths are elided in the middle and shown
// whole in their tool tip. Drops of local files (text/uri-list) are offered to FilesDropped; the
// view itself never moves or copies items.
class FileListView : public QListView {
    Q_OBJECT

  public:
    explicit FileListView(QWidget* parent = nullptr);

  signals:
    // Files or folders dropped on the list, in the order the drop gives them.
    void FilesDropped(const QList<QUrl>& urls);
    // A key was pressed while the list had the focus; the view handles it afterwards as usual.
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);
    // A double click anywhere in the list, also where no entry is (the handler decides).
    void DoubleClicked();

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

} // namespace lumo
