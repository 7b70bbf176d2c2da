#pragma once
// Two small controls of the main window.
#include <QCheckBox>
#include <QLabel>

namespace lumo {

// A label that reports clicks (the option label and the home-page link).
class ClickableLabel : public QLabel {
    Q_OBJECT

  public:
    using QLabel::QLabel;

  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// An option check box with three states that code may set, while a click only ever turns it on
// (from off or indeterminate) or off (from on): the user never makes it indeterminate.
class OptionCheckBox : public QCheckBox {
    Q_OBJECT

  public:
    explicit OptionCheckBox(const QString& text = QString(), QWidget* parent = nullptr);

  protected:
    void nextCheckState() override;
};

} // namespace lumo
