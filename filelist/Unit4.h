#pragma once
// The add-type dialog: one edit field and "添加". It has no OK or Cancel: Enter and Esc do
// nothing, and its close box closes it without adding anything. Created once and reused; the edit
// field keeps the text last typed.
#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;
class TForm3;

class TForm4 : public QDialog {
    Q_OBJECT

public:
    // Adds to the type list of folderDialog, which shows this dialog from its "添加" button.
    explicit TForm4(TForm3& folderDialog, QWidget* parent = nullptr);
    ~TForm4() override;

    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr; // "添加"

public slots:
    // Adds the text of Edit1 (letters lowered, unless present) and closes the dialog.
    void Button1Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<TForm3> m_folderDialog; // null once the folder dialog is gone
};

// The add-type dialog while it exists; null otherwise.
extern TForm4* Form4;
