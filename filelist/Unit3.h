#pragma once
// The folder dialog: the folder tree, the sub-folder check box, OK and Cancel, and the list of
// accepted text-file types with its "添加" and "删除" buttons. Created once at start-up, hidden,
// and shown again for every folder scan; every control keeps its state between showings.
#include "convert/AnsiText.h"
#include "filelist/TypePatternList.h"

#include <QDialog>
#include <QPointer>

#include <string>

class QCheckBox;
class QFileSystemModel;
class QGroupBox;
class QListWidget;
class QPushButton;
class QTreeView;
class TForm4;

class TForm3 : public QDialog {
    Q_OBJECT

public:
    // configFolder (ending in "/") holds the type list file; FormCreate loads the list from it.
    TForm3(const std::string& configFolder, QWidget* parent = nullptr);
    ~TForm3() override;

    // The accepted text-file types. They live as long as the dialog; edits show in ListBox1.
    lumo::TypePatternList& Types() { return m_types; }
    const std::string& ConfigFolder() const { return m_configFolder; }

    // The selected folder's path as bytes; empty when nothing is selected.
    lumo::AnsiText Path() const;
    // Selects folder in the tree, opening the folders above it; false when the tree does not hold it
    // (it does not exist or is hidden).
    bool SetPath(const QString& folder);

    // The add-type dialog that "添加" shows; set by TForm4 when it is created.
    void SetAddTypeDialog(TForm4* dialog);

    // Adds the typed pattern as the add-type dialog asks (letters lowered, only when absent).
    void AddType(const lumo::AnsiText& typed);
    // Shows the type list again after it changed; the selection stays on the same row when it can.
    void RefreshTypeList();

    // --- Controls, named as the layout names them, in tab order. ---
    QTreeView* ShellTreeView1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // "确定"
    QPushButton* BitBtn2 = nullptr; // "取消"
    QGroupBox* GroupBox1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* Button1 = nullptr; // "添加"
    QPushButton* Button2 = nullptr; // "删除"

public slots:
    void FormCreate();
    // Shows the add-type dialog modally; its result is not looked at.
    void Button1Click();
    // Deletes the current pattern; with none selected nothing happens.
    void Button2Click();

private:
    void LoadTypeList();

    std::string m_configFolder;
    lumo::TypePatternList m_types;
    QFileSystemModel* m_folders = nullptr;
    QPointer<TForm4> m_addTypeDialog;
};

// The folder dialog while it exists; null otherwise.
extern TForm3* Form3;
