#pragma once
// A routing line of the unit picture: a short conduit from an input panel to
// a junction or to the output panel, shown or hidden as the working mode
// routes the inputs.
#include <QColor>
#include <QWidget>

class Pipe : public QWidget {
  Q_OBJECT

 public:
  explicit Pipe(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);

  Qt::Orientation Orientation() const { return orientation_; }
  QColor Color() const { return color_; }
  bool Visible() const { return !isHidden(); }

  void SetOrientation(Qt::Orientation orientation);
  void SetColor(const QColor& color);
  void SetVisible(bool visible) { setVisible(visible); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Qt::Orientation orientation_;
  QColor color_{91, 141, 184};
};
