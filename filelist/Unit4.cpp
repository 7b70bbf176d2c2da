#include "filelist/Unit4.h"

#include "filelist/Unit3.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

TForm4* Form4 = nullptr;

TForm4::TForm4(TForm3& folderDialog, QWidget* parent) : QDialog(parent), m_folderDialog(&folderDialog) {
    setWindowTitle(QStringLiteral("添加文本文件类型："));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(190, 40);

    Edit1 = new QLineEdit(QStringLiteral("*."), this);
    Edit1->setGeometry(42, 13, 81, 21);
    Button1 = new QPushButton(QStringLiteral("添加"), this);
    Button1->setGeometry(132, 13, 49, 21);
    // Enter must not click it: this dialog has no default button.
    Button1->setAutoDefault(false);
    Button1->setDefault(false);
    setTabOrder(Edit1, Button1);
    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);

    folderDialog.SetAddTypeDialog(this);
    Form4 = this;
}

TForm4::~TForm4() {
    if (Form4 == this) {
        Form4 = nullptr;
    }
}

void TForm4::Button1Click() {
    const QByteArray typed = Edit1->text().toUtf8();
    if (m_folderDialog) {
        m_folderDialog->AddType(lumo::AnsiText(typed.constData(), static_cast<size_t>(typed.size())));
    }
    accept();
}

void TForm4::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept(); // neither closes the dialog nor adds anything
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
